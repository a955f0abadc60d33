// modemd: the SDK process for a QMI modem reached through its QMUX control device
// (/dev/cdc-wdmN). It serves the library's request and notification channels in the socket
// directory, forwards each QMI request to the modem and the modem's answer back to the request
// that waits for it, hands the modem's indications to the notification channel, and answers the
// SDK process's own services (device connectivity, firmware management) itself. Applications hear
// of the device coming and going, and of modemd stopping, through the DCS event report. libqmi
// tools share the modem through libqmi's proxy socket, which modemd serves (proxy.hpp).
//   usage: modemd --device PATH [--ipc-dir DIR] [--group NAME] [--no-qmi-proxy | --qmi-proxy-name NAME]
//                 [--gnss] [--gnss-nmea TYPES] [--gnss-interval MS] [--gnss-mode MODE] [--nmea-link PATH]
//                 [--verbose]
// With --gnss it keeps a position session of the modem's GNSS receiver running (gnss.hpp); with
// --nmea-link it hands every NMEA sentence to a pseudo-terminal for gpsd (nmea_link.hpp).
// Runs in the foreground until SIGTERM or SIGINT; then releases its client ids and removes its
// sockets. A device that goes away is reported and opened again, with back-off, until it is back.
// Logs on standard error, one line per event with its level: with the journal's priority prefix
// when standard error is the journal (a systemd service), with a time stamp on a terminal.
#include <grp.h>
#include <pwd.h>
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
#include <vector>

#include "connections.hpp"
#include "device.hpp"
#include "gnss.hpp"
#include "logtext.hpp"
#include "nmea_link.hpp"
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
// The retries of a device that is no QMUX device: from this, doubling up to the longest.
constexpr long long kFirstNotQmuxRetryMs = 1000;
constexpr long long kLongestNotQmuxRetryMs = 5 * 60 * 1000;

volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

using Level = modemd::LogLevel;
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

// One line of the log on standard error, in the form its destination wants. Control bytes that
// reached the text anyway are escaped: a line stays one line of its own level.
void emit(Level level, const char *line) {
    char text[1024];
    modemd::escapeLine(line, text, sizeof text);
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

// The connection manager's lines, at their levels.
void connectionLog(void *, int level, const char *text) { say(static_cast<Level>(level), "%s", text); }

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
// The proxy's clients leave room in the device queue for every request modemd's session may have
// waiting, so that a flood of theirs never fails modemd's own.
constexpr std::size_t kSessionQueueReserve =
    modemd::Session::kMaxPending * (modemd::Session::kMaxMessage + qmux::kQmuxHeader + 3) + 4096;
static_assert(kSessionQueueReserve < modemd::Device::kQueueRoom * 3 / 4, "the proxy keeps a quarter of the device queue");
bool writeProxyFrame(void *ctx, const std::uint8_t *frame, std::size_t n) {
    return static_cast<Daemon *>(ctx)->device.write(frame, n, kSessionQueueReserve);
}

modemd::Gnss *g_gnss = nullptr;
modemd::NmeaLink *g_nmeaLink = nullptr;
constexpr std::uint8_t kLocService = 0x10;
constexpr std::uint16_t kLocNmea = 0x0026;

// modemd's own requests (the position session's) carry a requester without an address.
bool ownRequester(const sdkserver_replyto &to) { return to.addrlen == 0; }

bool radioGuardAnswer(const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n);

void replyTo(void *, const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n) {
    if (radioGuardAnswer(to, message, n)) return; // an answer to the band lock guard's own request
    if (ownRequester(to)) return g_gnss->answer(message, n, nowMs());
    (void)sdkserver_reply(&to, message, static_cast<nuv_uint32>(n));
}

// A LOC indication: the position session hears of it, and an NMEA sentence goes to the link.
void locIndication(const std::uint8_t *message, std::size_t n) {
    g_gnss->indication(message, n, nowMs());
    std::uint16_t length = 0;
    const std::uint8_t *sentence = nullptr;
    if (n >= qmux::kMessageHeader && (message[0] | (message[1] << 8)) == kLocNmea &&
        (sentence = qmux::findTlv(message, n, 0x01, &length)) != nullptr)
        g_nmeaLink->write(reinterpret_cast<const char *>(sentence), length);
    static bool toldOfDrops = false;
    if (g_nmeaLink->dropped() > 0 && !toldOfDrops) {
        toldOfDrops = true;
        say(Level::Notice, "NMEA link: its reader does not keep up; sentences are dropped (counted at the end)");
    }
}

void indicate(void *ctx, std::uint8_t service, const std::uint8_t *message, std::size_t n) {
    if (service == kLocService) locIndication(message, n);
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
bool proxyControlInFlight(void *, std::uint8_t transaction) { return g_proxy && g_proxy->controlInFlight(transaction); }
bool ownClient(void *, std::uint8_t service, std::uint8_t client) {
    return client != 0 && g_session->clientOf(service) == client;
}
bool servesPath(void *ctx, const char *path) {
    char asked[PATH_MAX], served[PATH_MAX];
    return realpath(path, asked) && realpath(static_cast<Daemon *>(ctx)->device.path().c_str(), served) &&
           std::strcmp(asked, served) == 0;
}
void logLine(void *, Level level, const char *line) { emit(level, line); }

// A device just opened is on probation until it answers as a modem does.
modemd::QmuxProbe g_probe;
bool g_probeAnswered = false;

// A frame from the modem: the proxy's clients' own, or the session's. While the device is on
// probation, its frames only tell whether it speaks QMUX.
void dispatch(const qmux::Frame &f) {
    if (g_probe.active()) {
        if (g_probe.frame(f)) g_probeAnswered = true;
        return;
    }
    if (!g_proxy->frame(f, nowMs())) g_session->frame(f, nowMs());
}

// The position session's requests go through the session on modemd's own behalf.
void gnssRequest(void *ctx, const std::uint8_t *message, std::size_t n) {
    sdkserver_replyto own{};
    own.value = static_cast<nuv_uint32>(modemd::Gnss::kAnswerTimeoutMs);
    static_cast<modemd::Session *>(ctx)->request(own, kLocService, message, n, nowMs());
}
void gnssLog(void *, int level, const char *text) { say(static_cast<Level>(level), "%s", text); }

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
    // The position session's requests carry no address either: only the guard's tags are its own.
    if (to.addrlen != 0 || (to.tag != kGuardServingSystem && to.tag != kGuardRestore)) return false;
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
    if (req->service == kLocService) g_gnss->applicationRequest(req->message, req->length, nowMs());
    g_session->request(to, req->service, req->message, req->length, nowMs());
    return SDKSERVER_NO_REPLY;
}

// Reads what the device has and hands every whole frame on (dispatch); false, with the reason,
// when it went away.
bool pump(Daemon &d, std::string *pWhy) {
    for (;;) {
        const std::uint8_t *before = d.reader.space();
        const modemd::Device::ReadResult r = d.device.read(d.reader, pWhy);
        if (g_probe.active()) g_probe.saw(before, static_cast<std::size_t>(d.reader.space() - before));
        qmux::Frame f;
        while (d.reader.next(&f)) dispatch(f);
        if (r == modemd::Device::ReadResult::Gone) return false;
        if (r == modemd::Device::ReadResult::Nothing) return true;
    }
}

// Asks a device just opened for its control service's version: a QMUX device answers.
bool startProbe(Daemon &d, modemd::Session &session, long long now) {
    const std::uint8_t m[] = {static_cast<std::uint8_t>(qmux::kCtlGetVersionInfo), 0, 0, 0};
    std::uint8_t frame[32];
    const std::size_t n = qmux::build(frame, sizeof frame, qmux::kFromHost, qmux::kControlService, 0, qmux::Kind::Request,
                                      session.nextControlTransaction(), m, sizeof m);
    g_probe.start(now);
    g_probeAnswered = false;
    return n > 0 && d.device.write(frame, n);
}

void usage(FILE *to) {
    std::fprintf(to, "usage: modemd --device PATH [--ipc-dir DIR] [--group NAME] [--no-qmi-proxy | --qmi-proxy-name NAME]\n"
                     "              [--gnss] [--gnss-nmea TYPES] [--gnss-interval MS] [--gnss-mode MODE]\n"
                     "              [--nmea-link PATH] [--verbose] [--connect PATH]\n"
                     "       modemd --check-config PATH\n"
                     "  --device PATH          the modem's QMUX control device, e.g. /dev/cdc-wdm0\n"
                     "  --ipc-dir DIR          the socket directory (default: $MODEMAPI_IPC_DIR, else /run/modemapi)\n"
                     "  --group NAME           serve the members of group NAME too: the socket directory 0750 and\n"
                     "                         the sockets 0660 of that group (default: this user only, 0700, 0600)\n"
                     "  --no-qmi-proxy         do not serve libqmi clients (qmicli -p) on the proxy socket\n"
                     "  --qmi-proxy-name NAME  the proxy socket's abstract name (default qmi-proxy, the one\n"
                     "                         libqmi tools use)\n"
                     "  --gnss                 keep a position session of the modem's GNSS receiver running: started\n"
                     "                         when the device opens, again when it comes back or the modem resets\n"
                     "  --gnss-nmea TYPES      the NMEA sentences the session asks for: gga,rmc,gsv,gsa,vtg or a\n"
                     "                         bit mask (default gga,rmc,gsv,gsa; implies --gnss)\n"
                     "  --gnss-interval MS     the least interval between position reports (default 1000; implies\n"
                     "                         --gnss)\n"
                     "  --gnss-mode MODE       the operation mode: default, ms-based, ms-assisted, standalone,\n"
                     "                         cell-id or wwan (default: the modem's; implies --gnss)\n"
                     "  --nmea-link PATH       a pseudo-terminal for gpsd, named by a symbolic link PATH, that\n"
                     "                         receives every NMEA sentence of the modem, one per line; a reader\n"
                     "                         that does not read loses sentences, never stops modemd\n"
                     "  --verbose              log one line per request and indication (level debug)\n"
                     "  --connect PATH         bring up and keep up the data connection of the file PATH, or one\n"
                     "                         per *.conf file of the directory PATH (key=value, see modemd(8))\n"
                     "  --check-config PATH    check the connection file(s) at PATH, print them (password hidden)\n"
                     "                         and exit: 0 when they are right, 2 with the line and reason\n"
                     "  --help                 this text\n"
                     "  --version              the version\n"
                     "Logs on standard error, each line with its level (error, warning, notice, info, debug);\n"
                     "as a systemd service with the journal's priority prefix, on a terminal with the time.\n"
                     "Exit status: 0 stopped by SIGTERM or SIGINT, 1 the sockets could not be opened,\n"
                     "2 bad arguments or a connection file refused.\n");
}

// NMEA types by name (gga,rmc,...) or as a number; false for anything else.
bool nmeaTypes(const char *text, std::uint32_t *pTypes) {
    static const char *const kNames[] = {"gga", "rmc", "gsv", "gsa", "vtg", "pqxfi", "pstis"};
    char *end = nullptr;
    const unsigned long n = std::strtoul(text, &end, 0);
    if (*text >= '0' && *text <= '9') {
        *pTypes = static_cast<std::uint32_t>(n);
        return *end == '\0' && n > 0 && n <= 0xFFFF;
    }
    std::uint32_t types = 0;
    for (const char *p = text; *p;) {
        const char *comma = std::strchr(p, ',');
        const std::size_t len = comma ? static_cast<std::size_t>(comma - p) : std::strlen(p);
        bool known = false;
        for (std::size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i) {
            if (std::strlen(kNames[i]) == len && std::strncmp(p, kNames[i], len) == 0) {
                types |= 1u << i;
                known = true;
            }
        }
        if (!known) return false;
        p = comma ? comma + 1 : p + len;
    }
    *pTypes = types;
    return types != 0;
}

// An operation mode by name or number (1 to 6).
bool operationMode(const char *text, std::uint32_t *pMode) {
    static const char *const kModes[] = {"default", "ms-based", "ms-assisted", "standalone", "cell-id", "wwan"};
    for (std::uint32_t i = 0; i < 6; ++i) {
        if (std::strcmp(text, kModes[i]) == 0 || (text[0] == static_cast<char>('1' + i) && text[1] == '\0')) {
            *pMode = i + 1;
            return true;
        }
    }
    return false;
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

namespace {

// A user or group as "name (id)", or the id alone when it has no name.
std::string idText(long id, bool group) {
    const char *name = nullptr;
    if (group) {
        const struct group *g = getgrgid(static_cast<gid_t>(id));
        name = g ? g->gr_name : nullptr;
    } else {
        const struct passwd *u = getpwuid(static_cast<uid_t>(id));
        name = u ? u->pw_name : nullptr;
    }
    return name ? std::string(name) + " (" + std::to_string(id) + ")" : std::to_string(id);
}

// What a refused socket directory was and what modemd wanted of it (empty when it found none).
std::string foundAndExpected(long group) {
    long uid = 0, gid = 0;
    unsigned mode = 0;
    if (!nuv_osipcfounddir(&uid, &gid, &mode)) return "";
    char found[16], want[16];
    std::snprintf(found, sizeof found, "%04o", mode);
    std::snprintf(want, sizeof want, "%04o", group >= 0 ? 0750u : 0700u);
    return "; found owner " + idText(uid, false) + ", group " + idText(gid, true) + ", mode " + found +
           "; expected owner " + idText(static_cast<long>(geteuid()), false) +
           (group >= 0 ? ", group " + idText(group, true) : std::string(", any group")) + ", mode " + want +
           " (a directory of modemd's own user is put in that form; remove or hand over another)";
}

} // namespace

int main(int argc, char **argv) {
    std::string devicePath;
    const char *ipcDir = nullptr;
    const char *groupName = nullptr;
    bool verbose = false;
    const char *proxyName = modemd::kQmiProxyName;
    modemd::GnssConfig gnss;
    const char *nmeaLinkPath = nullptr;
    std::string connectPath;
    bool checkOnly = false;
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
        } else if (a == "--gnss") {
            gnss.enabled = true;
        } else if (a == "--gnss-nmea" && i + 1 < argc) {
            if (!nmeaTypes(argv[++i], &gnss.nmeaTypes)) {
                std::fprintf(stderr, "modemd: --gnss-nmea: bad NMEA types %s\n", argv[i]);
                return 2;
            }
            gnss.enabled = true;
        } else if (a == "--gnss-interval" && i + 1 < argc) {
            char *end = nullptr;
            const unsigned long ms = std::strtoul(argv[++i], &end, 10);
            if (!*argv[i] || *end || ms < 100 || ms > 3600000) {
                std::fprintf(stderr, "modemd: --gnss-interval: bad interval %s (100 to 3600000 ms)\n", argv[i]);
                return 2;
            }
            gnss.intervalMs = static_cast<std::uint32_t>(ms);
            gnss.enabled = true;
        } else if (a == "--gnss-mode" && i + 1 < argc) {
            if (!operationMode(argv[++i], &gnss.operationMode)) {
                std::fprintf(stderr, "modemd: --gnss-mode: bad operation mode %s\n", argv[i]);
                return 2;
            }
            gnss.enabled = true;
        } else if (a == "--nmea-link" && i + 1 < argc && *argv[i + 1]) {
            nmeaLinkPath = argv[++i];
        } else if ((a == "--connect" || a == "--check-config") && i + 1 < argc) {
            connectPath = argv[++i];
            checkOnly = a == "--check-config";
        } else {
            std::fprintf(stderr, "modemd: unknown or incomplete option: %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    std::vector<modemd::ConnectionConfig> connectionConfigs;
    if (!connectPath.empty()) {
        std::string why;
        if (!modemd::loadConnectionConfigs(connectPath, &connectionConfigs, &why)) {
            std::fprintf(stderr, "modemd: %s\n", why.c_str());
            return 2;
        }
        if (checkOnly) {
            for (const modemd::ConnectionConfig &c : connectionConfigs)
                std::printf("%s%s", &c == &connectionConfigs.front() ? "" : "\n", modemd::describeConnectionConfig(c).c_str());
            return 0;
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
    daemon.reader.deliverMalformed(true);
    static modemd::Session session(modemd::SessionIo{writeFrame, replyTo, indicate, &daemon, proxyControlInFlight, logLine});
    g_session = &session;
    static modemd::Gnss gnssSession(gnss, modemd::GnssIo{gnssRequest, gnssLog, &session});
    g_gnss = &gnssSession;
    static modemd::NmeaLink nmeaLink;
    g_nmeaLink = &nmeaLink;
    static modemd::Proxy proxy(modemd::ProxyIo{writeProxyFrame, controlTransaction, ownClient, servesPath, logLine, &daemon});
    g_proxy = &proxy;
    static modemd::ProxySocket proxySocket(proxy, say);
    // The proxy admits whom the library's sockets admit: with --group, that group's members too.
    if (groupName) proxySocket.allowGroup(gid);

    if (sdkserver_open() != 0) {
        say(Level::Error, "cannot serve in the socket directory %s: %s%s", nuv_osipcgetdir(),
            nuv_osipcverdicttext(nuv_osipclastrefusal()), foundAndExpected(groupName ? static_cast<long>(gid) : -1).c_str());
        return 1;
    }
    if (groupName)
        say(Level::Info, "serving in %s for %s, shared with group %s", nuv_osipcgetdir(), devicePath.c_str(), groupName);
    else
        say(Level::Info, "serving in %s for %s", nuv_osipcgetdir(), devicePath.c_str());
    if (nmeaLinkPath && !nmeaLink.open(nmeaLinkPath)) {
        say(Level::Error, "cannot make the NMEA link %s: %s", nmeaLinkPath, std::strerror(errno));
        sdkserver_close();
        return 1;
    }
    if (nmeaLinkPath) say(Level::Info, "NMEA sentences on %s (%s)", nmeaLinkPath, nmeaLink.slavePath().c_str());
    // Listening before any device is open: a libqmi client finding nobody would start a qmi-proxy of
    // its own, which would take the device. A name already held (a qmi-proxy runs) is not fatal.
    if (proxyName && proxySocket.listen(proxyName)) say(Level::Info, "serving libqmi clients on @%s", proxyName);
    else if (proxyName)
        say(Level::Warning, "cannot listen on @%s (%s); libqmi clients are not served", proxyName, std::strerror(errno));

    static modemd::Connections connections;
    {
        const char *root = std::getenv("MODEMD_SYSFS_ROOT");
        std::string why;
        if (!connections.start(connectionConfigs, proxy, devicePath, root && *root ? root : "/sys", connectionLog, nullptr,
                               nowMs(), &why)) {
            say(Level::Error, "%s", why.c_str());
            sdkserver_close();
            return 2;
        }
    }

    // A device that goes away again soon after it opened keeps the back-off growing. One that is no
    // QMUX device is said so once, and tried again less and less often (it may be replaced).
    long long retryIn = kFirstRetryMs, reopenAt = 0, openedAt = 0, notQmuxRetryIn = kFirstNotQmuxRetryMs;
    bool reportedDown = false, reportedNotQmux = false;
    const auto notQmux = [&](const char *why) {
        char sent[4 * modemd::QmuxProbe::kKept + 8];
        g_probe.sent(sent, sizeof sent);
        g_probe.stop();
        daemon.device.close();
        if (!reportedNotQmux)
            say(Level::Warning, "%s is not a QMUX device: %s (it sent: %s); trying again later, less and less often",
                devicePath.c_str(), why, sent);
        else
            say(Level::Debug, "%s is still not a QMUX device: %s (it sent: %s)", devicePath.c_str(), why, sent);
        reportedNotQmux = reportedDown = true;
        reopenAt = nowMs() + notQmuxRetryIn;
        notQmuxRetryIn = notQmuxRetryIn * 2 > kLongestNotQmuxRetryMs ? kLongestNotQmuxRetryMs : notQmuxRetryIn * 2;
    };
    while (!g_stop) {
        const long long now = nowMs();
        if (!daemon.device.isOpen() && now >= reopenAt) {
            std::string why;
            if (daemon.device.open(&why)) {
                daemon.reader.reset();
                // A regular file or a directory never is one, and is not written to.
                struct stat st{};
                if (::fstat(daemon.device.fd(), &st) == 0 && !S_ISCHR(st.st_mode)) notQmux("not a character device");
                else if (!startProbe(daemon, session, now)) notQmux("it took no request");
            } else {
                if (!reportedDown) say(Level::Warning, "cannot open %s (%s); retrying", devicePath.c_str(), why.c_str());
                reportedDown = true;
                reopenAt = now + retryIn;
                retryIn = retryIn * 2 > kLongestRetryMs ? kLongestRetryMs : retryIn * 2;
            }
        }
        radioGuardTick(now);
        long long wake = session.nextDeadline();
        if (gnssSession.nextDeadline() < wake) wake = gnssSession.nextDeadline();
        if (g_radio.nextDeadline() < wake) wake = g_radio.nextDeadline();
        if (!daemon.device.isOpen() && reopenAt < wake) wake = reopenAt;
        if (g_probe.deadline() < wake) wake = g_probe.deadline();
        if (daemon.reader.partialDeadline(kPartialFrameMs) < wake) wake = daemon.reader.partialDeadline(kPartialFrameMs);
        if (connections.nextDeadline() < wake) wake = connections.nextDeadline();
        long long timeout = wake - now;
        if (timeout > 100) timeout = 100; // signals are seen within this time
        if (timeout < 0) timeout = 0;

        // Requests, subscriptions to indications (read as they come: a listener waits for the answer),
        // the device (a closed device's descriptor is -1, which poll passes over) and the proxy's
        // socket and connections.
        const short deviceEvents = static_cast<short>(POLLIN | (daemon.device.wantsWrite() ? POLLOUT : 0));
        pollfd p[3 + modemd::ProxySocket::kPollFds] = {
            {sdkserver_request_fd(), POLLIN, 0}, {sdkserver_notify_fd(), POLLIN, 0}, {daemon.device.fd(), deviceEvents, 0}};
        const int proxyFds = proxySocket.pollFds(p + 3, modemd::ProxySocket::kPollFds);
        const int ready = ::poll(p, static_cast<nfds_t>(3 + proxyFds), static_cast<int>(timeout));
        if (ready > 0 && ((p[0].revents | p[1].revents) & POLLIN)) sdkserver_serve_ready(respond, &daemon);
        if (daemon.device.isOpen()) {
            const short events = ready > 0 ? p[2].revents : 0;
            std::string why;
            bool lost = (events & ~POLLOUT) && !pump(daemon, &why);
            if (!lost && (events & POLLOUT) && !daemon.device.flush()) {
                why = std::string("write: ") + std::strerror(errno);
                lost = true;
            }
            if (!lost && daemon.device.writeStalled(nowMs(), kWriteStallMs)) {
                why = "it accepted nothing for " + std::to_string(kWriteStallMs) + " ms";
                lost = true;
            }
            if (lost && g_probe.active()) {
                notQmux(("no answer of a modem before " + why).c_str());
            } else if (!lost && g_probe.expired(nowMs())) {
                notQmux(("no answer of a modem to a control request within " +
                         std::to_string(modemd::QmuxProbe::kProbeMs) + " ms").c_str());
            } else if (!lost && g_probeAnswered) {
                // It speaks QMUX: served from now on.
                g_probeAnswered = false;
                reportedNotQmux = false;
                notQmuxRetryIn = kFirstNotQmuxRetryMs;
                session.deviceUp();
                proxy.deviceUp();
                connections.deviceUp(nowMs());
                daemon.describe();
                say(Level::Notice, "device %s open%s", devicePath.c_str(), reportedDown ? " again" : "");
                openedAt = nowMs();
                announceDeviceState(true);
                gnssSession.deviceUp(nowMs());
            } else if (lost) {
                say(Level::Warning, "device %s gone (%s)", devicePath.c_str(), why.c_str());
                daemon.device.close();
                session.deviceDown();
                gnssSession.deviceDown();
                proxy.deviceDown();
                connections.deviceDown(nowMs());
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
        if (daemon.device.isOpen()) gnssSession.tick(nowMs(), session.clientOf(kLocService));
        proxy.tick(nowMs());
        connections.service(nowMs());
    }

    // The data connections go down first: their sessions stopped, what they configured removed.
    connections.stop(nowMs());
    for (const long long until = nowMs() + kReleaseWaitMs; connections.stopping() && daemon.device.isOpen() && nowMs() < until;) {
        const short deviceEvents = static_cast<short>(POLLIN | (daemon.device.wantsWrite() ? POLLOUT : 0));
        pollfd p{daemon.device.fd(), deviceEvents, 0};
        if (::poll(&p, 1, 50) > 0) {
            if ((p.revents & POLLOUT) && !daemon.device.flush()) break;
            std::string why;
            if ((p.revents & ~POLLOUT) && !pump(daemon, &why)) break;
        }
        connections.service(nowMs());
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
            std::string why;
            if ((p[0].revents & ~POLLOUT) && !pump(daemon, &why)) break;
        }
    }
    const modemd::SessionStats &s = session.stats();
    say(Level::Info, "stopped: %llu requests, %llu answered by the modem, %llu failed, %llu timed out, "
        "%llu stale answers dropped, %llu indications, %llu malformed frames, %llu noise bytes",
                static_cast<unsigned long long>(s.requests), static_cast<unsigned long long>(s.answered),
                static_cast<unsigned long long>(s.failed), static_cast<unsigned long long>(s.timedOut),
                static_cast<unsigned long long>(s.stale), static_cast<unsigned long long>(s.indications),
                static_cast<unsigned long long>(daemon.reader.malformedFrames()),
                static_cast<unsigned long long>(daemon.reader.skippedBytes()));
    if (gnss.enabled || nmeaLinkPath)
        say(Level::Info, "position session: %llu setups, %llu position reports, %llu NMEA sentences; NMEA link: %llu written, "
            "%llu dropped (not read)", static_cast<unsigned long long>(gnssSession.setups()),
            static_cast<unsigned long long>(gnssSession.reports()), static_cast<unsigned long long>(gnssSession.sentences()),
            static_cast<unsigned long long>(nmeaLink.written()), static_cast<unsigned long long>(nmeaLink.dropped()));
    nmeaLink.close();
    const modemd::ProxyStats &ps = proxy.stats();
    if (ps.connections) {
        say(Level::Info, "proxy: %llu connections, %llu frames to the modem, %llu to clients, %llu requests refused, "
                    "%llu frames dropped, %llu connections closed for not reading",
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
