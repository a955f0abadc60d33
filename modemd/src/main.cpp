// modemd: the SDK process for a QMI modem reached through its QMUX control device
// (/dev/cdc-wdmN). It serves the library's request and notification channels in the socket
// directory, forwards each QMI request to the modem and the modem's answer back to the request
// that waits for it, hands the modem's indications to the notification channel, and answers the
// SDK process's own services (device connectivity, firmware management) itself. Applications hear
// of the device coming and going, and of modemd stopping, through the DCS event report.
//   usage: modemd --device PATH [--ipc-dir DIR] [--verbose]
// Runs in the foreground until SIGTERM or SIGINT; then releases its client ids and removes its
// sockets. A device that goes away is reported and opened again, with back-off, until it is back.
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device.hpp"
#include "modemapi/amapi.h"
#include "modemapi/qmsdksvc.h"
#include "modemrt/sdkserver.h"
#include "modemrt/runtime.h"
#include "qmuxframe.hpp"
#include "session.hpp"

namespace {

constexpr long long kFirstRetryMs = 100;
constexpr long long kLongestRetryMs = 5000;
// A device that stayed open this long starts the back-off afresh when it goes away.
constexpr long long kStableMs = 10000;
// A frame not completed within this time of its first byte is noise: its first byte goes, the rest
// is searched again.
constexpr long long kPartialFrameMs = 1000;
// At exit, how long the modem has to confirm the release of the client ids.
constexpr long long kReleaseWaitMs = 1000;

volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// One line of the log, on standard output.
__attribute__((format(printf, 1, 2))) void say(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

struct Daemon {
    modemd::Device device;
    qmux::Reader reader;
    bool verbose = false;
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
                                        ports.dm.c_str(), static_cast<BYTE>(device.isOpen() ? 1 : 0)};
        sdkserver_setdevice(&description);
    }
};

Daemon *g_daemon = nullptr;

bool writeFrame(void *ctx, const std::uint8_t *frame, std::size_t n) {
    return static_cast<Daemon *>(ctx)->device.write(frame, n);
}

void replyTo(void *, const sdkserver_replyto &to, const std::uint8_t *message, std::size_t n) {
    (void)sdkserver_reply(&to, message, static_cast<nuv_uint32>(n));
}

void indicate(void *ctx, std::uint8_t service, const std::uint8_t *message, std::size_t n) {
    const int reached = sdkserver_indicate(AMTYPEQMIREQ, service, 0, message, static_cast<nuv_uint32>(n));
    if (static_cast<Daemon *>(ctx)->verbose) {
        std::printf("modemd: indication of service 0x%02X message 0x%04X to %d listener(s)\n", service,
                    message[0] | (message[1] << 8), reached);
        std::fflush(stdout);
    }
}

modemd::Session *g_session = nullptr;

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

sdkserver_action respond(void *ctx, const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
    Daemon &d = *static_cast<Daemon *>(ctx);
    if (req->packettype == AMTYPESDKREQ) {
        // The SDK process's own services: answered here, whatever the device does.
        d.describe();
        return sdkserver_answer_sdk_service(req, out, room, pLength) && *pLength ? SDKSERVER_REPLY
                                                                                  : SDKSERVER_NO_REPLY;
    }
    sdkserver_replyto to{};
    sdkserver_replyto_of(req, &to);
    if (d.verbose) {
        std::printf("modemd: request to service 0x%02X message 0x%04X\n", req->service,
                    req->message[0] | (req->message[1] << 8));
        std::fflush(stdout);
    }
    g_session->request(to, req->service, req->message, req->length, nowMs());
    return SDKSERVER_NO_REPLY;
}

// Reads what the device has and hands every whole frame to the session; false when it went away.
bool pump(Daemon &d, modemd::Session &session) {
    std::string why;
    for (;;) {
        const modemd::Device::ReadResult r = d.device.read(d.reader, &why);
        qmux::Frame f;
        while (d.reader.next(&f)) session.frame(f, nowMs());
        if (r == modemd::Device::ReadResult::Gone) {
            say("modemd: device %s gone (%s)", d.device.path().c_str(), why.c_str());
            return false;
        }
        if (r == modemd::Device::ReadResult::Nothing) return true;
    }
}

void usage(FILE *to) {
    std::fprintf(to, "usage: modemd --device PATH [--ipc-dir DIR] [--verbose]\n"
                     "  --device PATH  the modem's QMUX control device, e.g. /dev/cdc-wdm0\n"
                     "  --ipc-dir DIR  the socket directory (default: $MODEMAPI_IPC_DIR, else /run/modemapi)\n"
                     "  --verbose      one line per request and indication\n");
}

} // namespace

int main(int argc, char **argv) {
    std::string devicePath;
    const char *ipcDir = nullptr;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--device" && i + 1 < argc) {
            devicePath = argv[++i];
        } else if (a == "--ipc-dir" && i + 1 < argc) {
            ipcDir = argv[++i];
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
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    static Daemon daemon(devicePath);
    daemon.verbose = verbose;
    g_daemon = &daemon;
    static modemd::Session session(modemd::SessionIo{writeFrame, replyTo, indicate, &daemon});
    g_session = &session;

    if (sdkserver_open() != 0) {
        std::fprintf(stderr,
                     "modemd: cannot open the SDK end in %s (in use, or not a directory of this user closed to others)\n",
                     nuv_osipcgetdir());
        return 1;
    }
    say("modemd: serving in %s for %s", nuv_osipcgetdir(), devicePath.c_str());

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
                daemon.describe();
                say("modemd: device %s open%s", devicePath.c_str(), reportedDown ? " again" : "");
                openedAt = nowMs();
                announceDeviceState(true);
            } else {
                if (!reportedDown) say("modemd: cannot open %s (%s); retrying", devicePath.c_str(), why.c_str());
                reportedDown = true;
                reopenAt = now + retryIn;
                retryIn = retryIn * 2 > kLongestRetryMs ? kLongestRetryMs : retryIn * 2;
            }
        }
        long long wake = session.nextDeadline();
        if (!daemon.device.isOpen() && reopenAt < wake) wake = reopenAt;
        if (daemon.reader.partialDeadline(kPartialFrameMs) < wake) wake = daemon.reader.partialDeadline(kPartialFrameMs);
        long long timeout = wake - now;
        if (timeout > 100) timeout = 100; // signals are seen within this time
        if (timeout < 0) timeout = 0;

        // Requests, subscriptions to indications (read as they come: a listener waits for the answer)
        // and the device.
        pollfd p[3] = {{sdkserver_request_fd(), POLLIN, 0}, {sdkserver_notify_fd(), POLLIN, 0}, {daemon.device.fd(), POLLIN, 0}};
        const int ready = ::poll(p, daemon.device.isOpen() ? 3 : 2, static_cast<int>(timeout));
        if (ready > 0 && ((p[0].revents | p[1].revents) & POLLIN)) sdkserver_serve_ready(respond, &daemon);
        if (ready > 0 && daemon.device.isOpen() && p[2].revents) {
            if (!pump(daemon, session)) {
                daemon.device.close();
                session.deviceDown();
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
            while (daemon.reader.next(&f)) session.frame(f, nowMs());
        }
        session.tick(nowMs());
    }

    // Waiting requesters hear at once that no answer comes, as when the device goes away.
    session.failWaiting();
    // Give the client ids back, so that the modem does not run out of them over restarts.
    if (daemon.device.isOpen() && session.releaseAll() > 0) {
        const long long until = nowMs() + kReleaseWaitMs;
        while (session.releasing() && nowMs() < until) {
            pollfd p{daemon.device.fd(), POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && !pump(daemon, session)) break;
        }
    }
    const modemd::SessionStats &s = session.stats();
    std::printf("modemd: stopped: %llu requests, %llu answered by the modem, %llu failed, %llu timed out, "
                "%llu stale answers dropped, %llu indications, %llu frames skipped as malformed, %llu noise bytes\n",
                static_cast<unsigned long long>(s.requests), static_cast<unsigned long long>(s.answered),
                static_cast<unsigned long long>(s.failed), static_cast<unsigned long long>(s.timedOut),
                static_cast<unsigned long long>(s.stale), static_cast<unsigned long long>(s.indications),
                static_cast<unsigned long long>(daemon.reader.malformedFrames()),
                static_cast<unsigned long long>(daemon.reader.skippedBytes()));
    daemon.device.close();
    announceTermination("modemd stopped");
    sdkserver_close();
    return 0;
}
