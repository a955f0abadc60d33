// modemd: the SDK process for a QMI modem reached through its QMUX control device
// (/dev/cdc-wdmN). It serves the library's request and notification channels in the socket
// directory, forwards each QMI request to the modem and the modem's answer back to the request
// that waits for it, hands the modem's indications to the notification channel, and answers the
// SDK process's own services (device connectivity, firmware management) itself. Applications hear
// of the device coming and going, and of modemd stopping, through the DCS event report. libqmi
// tools share the modem through libqmi's proxy socket, which modemd serves (proxy.hpp).
//   usage: modemd --device PATH [--ipc-dir DIR] [--group NAME] [--no-qmi-proxy | --qmi-proxy-name NAME]
//                 [--verbose]
// Runs in the foreground until SIGTERM or SIGINT; then releases its client ids and removes its
// sockets. A device that goes away is reported and opened again, with back-off, until it is back.
// Logs on standard error, one line per event with its level: with the journal's priority prefix
// when standard error is the journal (a systemd service), with a time stamp on a terminal.
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "device.hpp"
#include "modemapi/amapi.h"
#include "modemapi/qaradio.h"
#include "modemapi/qmsdksvc.h"
#include "modemrt/sdkserver.h"
#include "modemrt/runtime.h"
#include "proxy.hpp"
#include "proxy_socket.hpp"
#include "radio_guard.hpp"
#include "qmuxframe.hpp"
#include "mt_version.h"
#include "sdk_response.hpp"
#include "session.hpp"

namespace {

constexpr long long kFirstRetryMs = 100;
constexpr long long kLongestRetryMs = 5000;
// A device that stayed open this long starts the back-off afresh when it goes away.
constexpr long long kStableMs = 10000;
// A frame not completed within this time of its first byte is noise: its first byte goes, the rest
// is searched again.
constexpr long long kPartialFrameMs = 1000;
// A device that takes no byte of what waits for it this long has stopped: it is taken as gone and
// opened again.
constexpr long long kWriteStallMs = 3000;
// At exit, how long the modem has to confirm the release of the client ids.
constexpr long long kReleaseWaitMs = 1000;

volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The log's levels, numbered as syslog's priorities (the journal reads them from the prefix).
enum class Level { Error = 3, Warning = 4, Notice = 5, Info = 6, Debug = 7 };
const char *levelName(Level level) {
    switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Notice: return "notice";
    case Level::Info: return "info";
    case Level::Debug: break;
    }
    return "debug";
}

// Where standard error goes decides the form of a line: the journal takes "<N>text" (it stamps the
// time and the program itself), a terminal gets the local time first, anything else (a file, a
// pipe) "modemd: level: text".
enum class LogForm { Journal, Terminal, Plain };
LogForm g_logForm = LogForm::Plain;
bool g_verbose = false;

// The journal sets JOURNAL_STREAM to "device:inode" of the stream it connected to a service.
bool stderrIsJournal() {
    const char *stream = std::getenv("JOURNAL_STREAM");
    unsigned long long dev = 0, ino = 0;
    struct stat st{};
    return stream && std::sscanf(stream, "%llu:%llu", &dev, &ino) == 2 && ::fstat(2, &st) == 0 &&
           static_cast<unsigned long long>(st.st_dev) == dev && static_cast<unsigned long long>(st.st_ino) == ino;
}

// One line of the log on standard error, in the form its destination wants.
void emit(Level level, const char *text) {
    if (g_logForm == LogForm::Journal) {
        std::fprintf(stderr, "<%d>%s\n", static_cast<int>(level), text);
    } else if (g_logForm == LogForm::Terminal) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        std::fprintf(stderr, "%s.%03ld modemd %s: %s\n", stamp, now.tv_nsec / 1000000, levelName(level), text);
    } else {
        std::fprintf(stderr, "modemd: %s: %s\n", levelName(level), text);
    }
    std::fflush(stderr);
}

// One line of the log; debug lines only with --verbose.
__attribute__((format(printf, 2, 3))) void say(Level level, const char *format, ...) {
    if (level == Level::Debug && !g_verbose) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    emit(level, text);
}

// The libqmi proxy's lines ("modemd: ..."), as information of the log.
void emitProxyLine(const char *line) {
    constexpr char kOwnName[] = "modemd: ";
    emit(Level::Info, std::strncmp(line, kOwnName, sizeof kOwnName - 1) == 0 ? line + sizeof kOwnName - 1 : line);
}
__attribute__((format(printf, 1, 2))) void sayForProxy(const char *format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    emitProxyLine(text);
}

struct Daemon {
    modemd::Device device;
    qmux::Reader reader;
    // What DCS tells of the device.
    std::string key;
    modemd::SerialPorts ports;
    sdkserver_device description{};

    explicit Daemon(const std::string &path) : device(path) {}

    void describe() {
        const char *root = std::getenv("MODEMD_SYSFS_ROOT");
        ports = modemd::findSerialPorts(device.path(), root && *root ? root : "/sys");
        const std::size_t slash = device.path().rfind('/');
        key = slash == std::string::npos ? device.path() : device.path().substr(slash + 1);
        description = sdkserver_device{device.path().c_str(), key.c_str(), ports.at.c_str(), ports.nmea.c_str(),
                                        ports.dm.c_str(), static_cast<BYTE>(device.isOpen() && !g_stop ? 1 : 0)};
        sdkserver_setdevice(&description);
    }
};

Daemon *g_daemon = nullptr;

bool writeFrame(void *ctx, const std::uint8_t *frame, std::size_t n) {
    return static_cast<Daemon *>(ctx)->device.write(frame, n);
}

bool radioGuardAnswer(const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n);

void replyTo(void *, const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n) {
    if (radioGuardAnswer(to, message, n)) return; // an answer to modemd's own request
    (void)sdkserver_reply(&to, message, static_cast<nuv_uint32>(n));
}

void indicate(void *ctx, std::uint8_t service, const std::uint8_t *message, std::size_t n) {
    const int reached = sdkserver_indicate(AMTYPEQMIREQ, service, 0, message, static_cast<nuv_uint32>(n));
    (void)ctx;
    say(Level::Debug, "indication of service 0x%02X message 0x%04X to %d listener(s)", service,
        message[0] | (message[1] << 8), reached);
}

modemd::Session *g_session = nullptr;
modemd::Proxy *g_proxy = nullptr;

// The proxy's view of modemd: the same device, the same control transaction counter, and the
// session's client ids, which no proxy client may use.
std::uint8_t controlTransaction(void *) { return g_session->nextControlTransaction(); }
bool ownClient(void *, std::uint8_t service, std::uint8_t client) {
    return client != 0 && g_session->clientOf(service) == client;
}
bool servesPath(void *ctx, const char *path) {
    char asked[PATH_MAX], served[PATH_MAX];
    return realpath(path, asked) && realpath(static_cast<Daemon *>(ctx)->device.path().c_str(), served) &&
           std::strcmp(asked, served) == 0;
}
void proxyLog(void *, const char *line) { emitProxyLine(line); }

// A frame from the modem: the proxy's clients' own, or the session's.
void dispatch(const qmux::Frame &f) {
    if (!g_proxy->frame(f, nowMs())) g_session->frame(f, nowMs());
}

// The DCS event report (0x000F) to the applications: the device state (TLV 0x10: 1 the device is
// open, 0 it is not) or the SDK process's termination (TLV 0x11: the reason, as text).
constexpr WORD kDcsEventReport = 0x000F;
void announce(BYTE tlvType, const BYTE *value, WORD length) {
    BYTE m[4 + 3 + 64];
    if (length > sizeof m - 7) length = sizeof m - 7;
    const WORD run = static_cast<WORD>(3 + length);
    const BYTE head[] = {static_cast<BYTE>(kDcsEventReport), static_cast<BYTE>(kDcsEventReport >> 8), static_cast<BYTE>(run),
                         static_cast<BYTE>(run >> 8), tlvType, static_cast<BYTE>(length), static_cast<BYTE>(length >> 8)};
    std::memcpy(m, head, sizeof head);
    std::memcpy(m + sizeof head, value, length);
    (void)sdkserver_indicate(AMTYPESDKREQ, eQMI_SDK_SVC_DCS, 0, m, sizeof head + length);
}
void announceDeviceState(bool open) {
    const BYTE state = open ? 1 : 0;
    announce(0x10, &state, 1);
}
void announceTermination(const char *reason) {
    announce(0x11, reinterpret_cast<const BYTE *>(reason), static_cast<WORD>(std::strlen(reason)));
}

// The QMI error of a request to an SDK-internal service that modemd does not have.
constexpr WORD kQmiErrInvalidServiceType = 0x001F;

// The band lock's rollback guard (radio_guard.hpp): armed and asked through the SDK service
// eQMI_SDK_SVC_RADIO (modemapi/qaradio.h); its requests to the modem go through the session under
// a requester of modemd's own (no socket address), whose answers come back here.
modemd::RadioGuard g_radio;
constexpr nuv_uint32 kGuardServingSystem = 1, kGuardRestore = 2;
constexpr nuv_uint32 kGuardAnswerMs = 10000;
constexpr std::uint8_t kNasService = 0x03;
constexpr ULONG kLongestRollbackSeconds = 86400;

void radioGuardSend(const modemd::RadioGuard::Send &s, nuv_uint32 tag) {
    if (!s.length) return;
    sdkserver_replyto own{};
    own.tag = tag;
    own.value = kGuardAnswerMs;
    g_session->request(own, kNasService, s.message, s.length, nowMs());
}

bool radioGuardAnswer(const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n) {
    if (to.addrlen != 0) return false;
    if (to.tag == kGuardServingSystem) {
        radioGuardSend(g_radio.servingSystem(message, n), kGuardRestore);
    } else if (to.tag == kGuardRestore) {
        g_radio.restored(message, n);
    }
    if (g_radio.state() == modemd::RadioGuard::State::Idle && g_radio.lastOutcome() != modemd::RadioGuard::Outcome::None)
        say(g_radio.lastOutcome() == modemd::RadioGuard::Outcome::Kept ? Level::Info : Level::Warning,
            "band lock check: %s", g_radio.lastOutcomeText().c_str());
    return true;
}

void radioGuardTick(long long now) {
    const modemd::RadioGuard::Send s = g_radio.tick(now);
    if (!s.length) return;
    say(Level::Info, "band lock check: the rollback time ran out; asking the modem for its serving system");
    radioGuardSend(s, kGuardServingSystem);
}

sdkserver_action answerRadioGuard(const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
    constexpr WORD kMalformed = 0x0001, kNoEffect = 0x001A, kMissingArg = 0x0011, kInvalidArg = 0x0030,
                   kInvalidCommand = 0x0047;
    const WORD id = sdkserver::requestId(*req);
    const long long now = nowMs();
    WORD error = 0;
    if (id == eQMI_RADIO_ARM_ROLLBACK) {
        nuv_uint32 secondsLength = 0, restoreLength = 0;
        const BYTE *seconds = sdkserver::requestTlv(*req, eTLV_RADIO_ROLLBACK_SECONDS, &secondsLength);
        const BYTE *restore = sdkserver::requestTlv(*req, eTLV_RADIO_RESTORE_MESSAGE, &restoreLength);
        const ULONG s = seconds && secondsLength == 4 ? seconds[0] | seconds[1] << 8 | seconds[2] << 16 | static_cast<ULONG>(seconds[3]) << 24 : 0;
        if (!seconds || !restore) error = kMissingArg;
        else if (secondsLength != 4) error = kMalformed;
        else if (s == 0 || s > kLongestRollbackSeconds || !g_radio.arm(restore, restoreLength, now + 1000ll * s)) error = kInvalidArg;
        else say(Level::Notice, "band lock: the previous preference is restored unless the modem has service in %lu s",
                 static_cast<unsigned long>(s));
        *pLength = sdkserver::Response(out, room, id, error).finish();
    } else if (id == eQMI_RADIO_DISARM_ROLLBACK) {
        if (g_radio.disarm()) say(Level::Info, "band lock: the rollback was called off");
        else error = kNoEffect;
        *pLength = sdkserver::Response(out, room, id, error).finish();
    } else if (id == eQMI_RADIO_ROLLBACK_STATUS) {
        const bool armed = g_radio.state() == modemd::RadioGuard::State::Armed;
        const long long left = armed && g_radio.deadline() > now ? (g_radio.deadline() - now + 999) / 1000 : 0;
        *pLength = sdkserver::Response(out, room, id, 0)
                       .tlv8(eTLV_RADIO_ARMED, static_cast<BYTE>(g_radio.state()))
                       .tlv32(eTLV_RADIO_SECONDS_LEFT, static_cast<ULONG>(left))
                       .tlv8(eTLV_RADIO_LAST_OUTCOME, static_cast<BYTE>(g_radio.lastOutcome()))
                       .tlvText(eTLV_RADIO_LAST_OUTCOME_TEXT, g_radio.lastOutcomeText().c_str(), QA_RADIO_OUTCOME_ROOM)
                       .finish();
    } else {
        *pLength = sdkserver::Response(out, room, id, kInvalidCommand).finish();
    }
    return *pLength ? SDKSERVER_REPLY : SDKSERVER_NO_REPLY;
}

sdkserver_action respond(void *ctx, const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
    Daemon &d = *static_cast<Daemon *>(ctx);
    if (req->packettype == AMTYPESDKREQ) {
        // The SDK process's own services: answered here, whatever the device does.
        d.describe();
        if (req->service == eQMI_SDK_SVC_RADIO) return answerRadioGuard(req, out, room, pLength);
        // A service modemd does not have is said so at once, not left to the requester's time-out.
        if (!sdkserver_answer_sdk_service(req, out, room, pLength))
            *pLength = sdkserver::Response(out, room, sdkserver::requestId(*req), kQmiErrInvalidServiceType).finish();
        return *pLength ? SDKSERVER_REPLY : SDKSERVER_NO_REPLY;
    }
    if (g_stop) { // stopping: nothing more goes to the modem
        *pLength = sdkserver::Response(out, room, sdkserver::requestId(*req), modemd::kQmiErrDeviceNotReady).finish();
        return *pLength ? SDKSERVER_REPLY : SDKSERVER_NO_REPLY;
    }
    sdkserver_replyto to{};
    sdkserver_replyto_of(req, &to);
    say(Level::Debug, "request to service 0x%02X message 0x%04X", req->service, req->message[0] | (req->message[1] << 8));
    g_session->request(to, req->service, req->message, req->length, nowMs());
    return SDKSERVER_NO_REPLY;
}

// Reads what the device has and hands every whole frame on (dispatch); false when it went away.
bool pump(Daemon &d) {
    std::string why;
    for (;;) {
        const modemd::Device::ReadResult r = d.device.read(d.reader, &why);
        qmux::Frame f;
        while (d.reader.next(&f)) dispatch(f);
        if (r == modemd::Device::ReadResult::Gone) {
            say(Level::Warning, "device %s gone (%s)", d.device.path().c_str(), why.c_str());
            return false;
        }
        if (r == modemd::Device::ReadResult::Nothing) return true;
    }
}

void usage(FILE *to) {
    std::fprintf(to, "usage: modemd --device PATH [--ipc-dir DIR] [--group NAME] [--no-qmi-proxy | --qmi-proxy-name NAME]\n"
                     "              [--verbose]\n"
                     "  --device PATH          the modem's QMUX control device, e.g. /dev/cdc-wdm0\n"
                     "  --ipc-dir DIR          the socket directory (default: $MODEMAPI_IPC_DIR, else /run/modemapi)\n"
                     "  --group NAME           serve the members of group NAME too: the socket directory 0750 and\n"
                     "                         the sockets 0660 of that group (default: this user only, 0700, 0600)\n"
                     "  --no-qmi-proxy         do not serve libqmi clients (qmicli -p) on the proxy socket\n"
                     "  --qmi-proxy-name NAME  the proxy socket's abstract name (default qmi-proxy, the one\n"
                     "                         libqmi tools use)\n"
                     "  --verbose              log one line per request and indication (level debug)\n"
                     "  --help                 this text\n"
                     "  --version              the version\n"
                     "Logs on standard error, each line with its level (error, warning, notice, info, debug);\n"
                     "as a systemd service with the journal's priority prefix, on a terminal with the time.\n"
                     "Exit status: 0 stopped by SIGTERM or SIGINT, 1 the sockets could not be opened,\n"
                     "2 bad arguments.\n");
}

// A group by name, or by number; false when there is none.
bool groupId(const char *name, gid_t *pGid) {
    if (const group *g = ::getgrnam(name)) {
        *pGid = g->gr_gid;
        return true;
    }
    char *end = nullptr;
    const unsigned long n = std::strtoul(name, &end, 10);
    if (!*name || *end || n > 0x7FFFFFFFul) return false;
    *pGid = static_cast<gid_t>(n);
    return true;
}

} // namespace

int main(int argc, char **argv) {
    std::string devicePath;
    const char *ipcDir = nullptr;
    const char *groupName = nullptr;
    bool verbose = false;
    const char *proxyName = modemd::kQmiProxyName;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("modemd %s\n", MT_VERSION);
            return 0;
        } else if (a == "--device" && i + 1 < argc) {
            devicePath = argv[++i];
        } else if (a == "--ipc-dir" && i + 1 < argc) {
            ipcDir = argv[++i];
        } else if (a == "--group" && i + 1 < argc) {
            groupName = argv[++i];
        } else if (a == "--no-qmi-proxy") {
            proxyName = nullptr;
        } else if (a == "--qmi-proxy-name" && i + 1 < argc && *argv[i + 1]) {
            proxyName = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "modemd: unknown or incomplete option: %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (devicePath.empty()) {
        std::fprintf(stderr, "modemd: --device PATH is required\n");
        usage(stderr);
        return 2;
    }
    if (ipcDir && nuv_osipcsetdir(ipcDir) != 0) {
        std::fprintf(stderr, "modemd: socket directory path too long\n");
        return 2;
    }
    gid_t gid = 0;
    if (groupName && !groupId(groupName, &gid)) {
        std::fprintf(stderr, "modemd: --group: no group named %s\n", groupName);
        return 2;
    }
    if (groupName) (void)nuv_osipcsetgroup(static_cast<long>(gid));
    g_logForm = stderrIsJournal() ? LogForm::Journal : ::isatty(2) ? LogForm::Terminal : LogForm::Plain;
    g_verbose = verbose;
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    static Daemon daemon(devicePath);
    g_daemon = &daemon;
    static modemd::Session session(modemd::SessionIo{writeFrame, replyTo, indicate, &daemon});
    g_session = &session;
    static modemd::Proxy proxy(modemd::ProxyIo{writeFrame, controlTransaction, ownClient, servesPath, proxyLog, &daemon});
    g_proxy = &proxy;
    static modemd::ProxySocket proxySocket(proxy, sayForProxy);
    // The proxy admits whom the library's sockets admit: with --group, that group's members too.
    if (groupName) proxySocket.allowGroup(gid);

    if (sdkserver_open() != 0) {
        say(Level::Error, "cannot serve in the socket directory %s: %s", nuv_osipcgetdir(),
            nuv_osipcverdicttext(nuv_osipclastrefusal()));
        return 1;
    }
    if (groupName)
        say(Level::Info, "serving in %s for %s, shared with group %s", nuv_osipcgetdir(), devicePath.c_str(), groupName);
    else
        say(Level::Info, "serving in %s for %s", nuv_osipcgetdir(), devicePath.c_str());
    // Listening before any device is open: a libqmi client finding nobody would start a qmi-proxy of
    // its own, which would take the device. A name already held (a qmi-proxy runs) is not fatal.
    if (proxyName && proxySocket.listen(proxyName)) say(Level::Info, "serving libqmi clients on @%s", proxyName);
    else if (proxyName)
        say(Level::Warning, "cannot listen on @%s (%s); libqmi clients are not served", proxyName, std::strerror(errno));

    // A device that goes away again soon after it opened keeps the back-off growing.
    long long retryIn = kFirstRetryMs, reopenAt = 0, openedAt = 0;
    bool reportedDown = false;
    while (!g_stop) {
        const long long now = nowMs();
        if (!daemon.device.isOpen() && now >= reopenAt) {
            std::string why;
            if (daemon.device.open(&why)) {
                daemon.reader.reset();
                session.deviceUp();
                proxy.deviceUp();
                daemon.describe();
                say(Level::Notice, "device %s open%s", devicePath.c_str(), reportedDown ? " again" : "");
                openedAt = nowMs();
                announceDeviceState(true);
            } else {
                if (!reportedDown) say(Level::Warning, "cannot open %s (%s); retrying", devicePath.c_str(), why.c_str());
                reportedDown = true;
                reopenAt = now + retryIn;
                retryIn = retryIn * 2 > kLongestRetryMs ? kLongestRetryMs : retryIn * 2;
            }
        }
        radioGuardTick(now);
        long long wake = session.nextDeadline();
        if (g_radio.nextDeadline() < wake) wake = g_radio.nextDeadline();
        if (!daemon.device.isOpen() && reopenAt < wake) wake = reopenAt;
        if (daemon.reader.partialDeadline(kPartialFrameMs) < wake) wake = daemon.reader.partialDeadline(kPartialFrameMs);
        long long timeout = wake - now;
        if (timeout > 100) timeout = 100; // signals are seen within this time
        if (timeout < 0) timeout = 0;

        // Requests, subscriptions to indications (read as they come: a listener waits for the answer),
        // the device (a closed device's descriptor is -1, which poll passes over) and the proxy's
        // socket and connections.
        const short deviceEvents = static_cast<short>(POLLIN | (daemon.device.wantsWrite() ? POLLOUT : 0));
        pollfd p[3 + 1 + modemd::Proxy::kMaxConnections] = {
            {sdkserver_request_fd(), POLLIN, 0}, {sdkserver_notify_fd(), POLLIN, 0}, {daemon.device.fd(), deviceEvents, 0}};
        const int proxyFds = proxySocket.pollFds(p + 3, 1 + modemd::Proxy::kMaxConnections);
        const int ready = ::poll(p, static_cast<nfds_t>(3 + proxyFds), static_cast<int>(timeout));
        if (ready > 0 && ((p[0].revents | p[1].revents) & POLLIN)) sdkserver_serve_ready(respond, &daemon);
        if (daemon.device.isOpen()) {
            const short events = ready > 0 ? p[2].revents : 0;
            bool lost = (events & ~POLLOUT) && !pump(daemon);
            if (!lost && (events & POLLOUT) && !daemon.device.flush()) {
                say(Level::Warning, "device %s gone (write: %s)", devicePath.c_str(), std::strerror(errno));
                lost = true;
            }
            if (!lost && daemon.device.writeStalled(nowMs(), kWriteStallMs)) {
                say(Level::Warning, "device %s gone (it accepted nothing for %lld ms)", devicePath.c_str(), kWriteStallMs);
                lost = true;
            }
            if (lost) {
                daemon.device.close();
                session.deviceDown();
                proxy.deviceDown();
                daemon.describe();
                announceDeviceState(false);
                reportedDown = true;
                if (nowMs() - openedAt >= kStableMs) retryIn = kFirstRetryMs;
                reopenAt = nowMs() + retryIn;
                retryIn = retryIn * 2 > kLongestRetryMs ? kLongestRetryMs : retryIn * 2;
            }
        }
        while (daemon.reader.expirePartial(nowMs(), kPartialFrameMs)) {
            qmux::Frame f;
            while (daemon.reader.next(&f)) dispatch(f);
        }
        proxySocket.serve(p + 3, ready > 0 ? proxyFds : 0, nowMs());
        session.tick(nowMs());
        proxy.tick(nowMs());
    }

    // Waiting requesters hear at once that no answer comes, as when the device goes away.
    session.failWaiting();
    // Give the client ids back, so that the modem does not run out of them over restarts.
    // The proxy's clients' ids too: connections closed, and those still open at this moment.
    proxySocket.close();
    if (daemon.device.isOpen() && session.releaseAll() + proxy.releaseAll(nowMs()) > 0) {
        const long long until = nowMs() + kReleaseWaitMs;
        // Requests that come meanwhile are still answered (modemd's own services; the others: not ready).
        while ((session.releasing() || proxy.releasing()) && nowMs() < until) {
            const short deviceEvents = static_cast<short>(POLLIN | (daemon.device.wantsWrite() ? POLLOUT : 0));
            pollfd p[3] = {{daemon.device.fd(), deviceEvents, 0}, {sdkserver_request_fd(), POLLIN, 0}, {sdkserver_notify_fd(), POLLIN, 0}};
            if (::poll(p, 3, 50) <= 0) continue;
            if ((p[1].revents | p[2].revents) & POLLIN) sdkserver_serve_ready(respond, &daemon);
            if ((p[0].revents & POLLOUT) && !daemon.device.flush()) break;
            if ((p[0].revents & ~POLLOUT) && !pump(daemon)) break;
        }
    }
    const modemd::SessionStats &s = session.stats();
    say(Level::Info, "stopped: %llu requests, %llu answered by the modem, %llu failed, %llu timed out, "
        "%llu stale answers dropped, %llu indications, %llu frames skipped as malformed, %llu noise bytes",
                static_cast<unsigned long long>(s.requests), static_cast<unsigned long long>(s.answered),
                static_cast<unsigned long long>(s.failed), static_cast<unsigned long long>(s.timedOut),
                static_cast<unsigned long long>(s.stale), static_cast<unsigned long long>(s.indications),
                static_cast<unsigned long long>(daemon.reader.malformedFrames()),
                static_cast<unsigned long long>(daemon.reader.skippedBytes()));
    const modemd::ProxyStats &ps = proxy.stats();
    if (ps.connections) {
        std::printf("modemd: proxy: %llu connections, %llu frames to the modem, %llu to clients, %llu requests refused, "
                    "%llu frames dropped, %llu connections closed for not reading\n",
                    static_cast<unsigned long long>(ps.connections), static_cast<unsigned long long>(ps.toDevice),
                    static_cast<unsigned long long>(ps.toClients), static_cast<unsigned long long>(ps.refused),
                    static_cast<unsigned long long>(ps.dropped), static_cast<unsigned long long>(ps.slowClosed));
    }
    daemon.device.close();
    announceTermination("modemd stopped");
    sdkserver_serve_ready(respond, &daemon); // the last requests that came
    sdkserver_close();
    return 0;
}
