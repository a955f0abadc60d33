// qmuxsim: a QMI modem on a pseudo-terminal.
//
// It creates a pseudo-terminal, prints the slave path as its first line of output and speaks QMUX
// on it until SIGTERM or SIGINT: the control service hands out client ids, the services it serves
// (DMS, WDS, NAS, PDS, ...) answer from the modem's state (modem.cpp and a file per service), other
// services refuse every message. Each request, answer and indication is logged as a line on
// standard output, flushed, so that tests can follow. Fault knobs make the Nth request of a
// non-control service (counted from 1 across services) go wrong in the ways a host must survive.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "modem.hpp"
#include "mt_version.h"
#include "pty_line.hpp"
#include "qmuxframe.hpp"

namespace {

using qmuxsim::Bytes;

// How a fault changes the answer to one request; onFrame has a case for each kind, and None means
// the request is answered as asked.
enum class FaultKind { None, Delay, Silent, Malformed, Stale, Reorder, Vanish };

// Pairs the spelling accepted in --fault KIND@N with its kind; parseFault compares the whole name
// exactly, so case matters.
struct FaultName {
    const char *name;
    FaultKind kind;
};
// Searched in order by parseFault; a new kind needs an entry here as well as a case in the switch
// of onFrame.
constexpr FaultName kFaultNames[] = {
    {"delay", FaultKind::Delay},   {"silent", FaultKind::Silent},   {"malformed", FaultKind::Malformed},
    {"stale", FaultKind::Stale},   {"reorder", FaultKind::Reorder}, {"vanish", FaultKind::Vanish},
};

// request is the 1-based number of a non-control request, counted in requests_ across all
// services; parseOptions refuses two faults with the same number, so faultFor finds at most one.
struct Fault {
    FaultKind kind;
    long request;
};

// Defaults as declared here, overwritten by parseOptions; Server keeps a reference to these
// options, so they must outlive it, as they do in main.
struct Options {
    std::string link;
    std::vector<Fault> faults;
    long delayMs = 3000;
    long vanishMs = 1000;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> unknownMessages;
    std::vector<qmuxsim::Modem::RefusedApn> refusedApns;
    bool sessionUp = false, refuseIpv6 = false, newAddressEachSession = false;
    // -1 turns the timed drop or stall off; 0 and above are milliseconds after a session came up.
    long dropAfterMs = -1, stallAfterMs = -1;
    long signalDbm = qmuxsim::profile::kInitialSignalDbm;
    long scanMs = qmuxsim::profile::kScanMs;
    // -1 means sent messages get no reply.
    long smsReplyMs = -1;
    qmuxsim::Fix fix;
    // Seconds; the Server constructor converts it to milliseconds for the modem.
    long fixAfterS = 0;
    bool quiet = false; // no line per request answered as asked
    long lockLossMs = qmuxsim::profile::kLockLossMs;
};

// Set by the SIGTERM and SIGINT handler and tested once per loop of run; poll waits at most 250
// ms, so the stop is seen within that even if no signal interrupts poll.
volatile sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }
// Counts SIGUSR1 arrivals; run performs one signal step per arrival, so two signals between loops
// give two steps.
std::atomic<int> signalSteps{0}; // lock-free: safe in a signal handler
void onSignalStep(int) { signalSteps.fetch_add(1); }
// Counts SIGUSR2 arrivals; run drops every data session once per arrival.
std::atomic<int> sessionDrops{0};
void onSessionDrop(int) { sessionDrops.fetch_add(1); }

// Milliseconds on the monotonic clock, so wall-clock changes do not move deadlines; every due time
// here (timed answers, reopenAt_, the modem's next times) is compared against this value.
long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void logLine(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Each log line carries the "qmuxsim: " prefix, unlike the bare slave path printed first, and is
// flushed at once so a test reading a pipe sees it without waiting for the buffer to fill.
void logLine(const char *format, ...) {
    std::fputs("qmuxsim: ", stdout);
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Exit status 2 sets usage errors apart from 1, a pseudo-terminal that could not be made, and 0, a
// normal stop.
[[noreturn]] void usageError(const std::string &what) {
    std::fprintf(stderr, "qmuxsim: %s (try --help)\n", what.c_str());
    std::exit(2);
}

void usage() {
    std::printf(
        "usage: qmuxsim [--link PATH] [--fault KIND@N]... [--delay-ms MS] [--vanish-ms MS]\n"
        "               [--refuse-apn APN[:TYPE:REASON[:GENERIC]]]... [--signal DBM] [--scan-ms MS]\n"
        "               [--sms-reply-ms MS] [--session-up] [--refuse-ipv6] [--new-address-each-session]\n"
        "               [--drop-after-ms MS] [--stall-after-ms MS] [--quiet] [--unknown-message SERVICE:ID]...\n"
        "               [--fix LAT,LON,ALT] [--fix-after S] [--lock-loss-ms MS] [--help] [--version]\n"
        "Creates a pseudo-terminal, prints its slave path as the first line and serves QMUX on it as a\n"
        "QMI modem (control service, DMS, WDS, NAS, PDS, ...) until SIGTERM or SIGINT. Later lines log\n"
        "each request.\n"
        "  --link PATH      keep a symbolic link PATH pointing at the current pseudo-terminal\n"
        "  --fault KIND@N   misbehave on the Nth request of a non-control service (from 1); KIND is\n"
        "                   delay     answer after --delay-ms, later requests still at once\n"
        "                   silent    never answer\n"
        "                   malformed send a frame whose lengths agree but whose TLVs are broken\n"
        "                   stale     answer with the transaction id before the request's\n"
        "                   reorder   hold the answer back until the next request's answer is sent\n"
        "                   vanish    the device disappears (clients forgotten, modem state kept) and\n"
        "                             comes back on a new pseudo-terminal after --vanish-ms\n"
        "  --delay-ms MS    the delay of delay faults (default 3000)\n"
        "  --vanish-ms MS   how long a vanished device stays away (default 1000)\n"
        "  --refuse-apn APN[:TYPE:REASON[:GENERIC]]\n"
        "                   data sessions on APN fail (call failed) with the verbose call end reason\n"
        "                   TYPE:REASON (TYPE a number or mip, internal, cm, 3gpp, ppp, ehrpd, ipv6)\n"
        "                   and the generic reason GENERIC (default 1); without them unknown APN\n"
        "                   (3gpp:27, generic 1013)\n"
        "  --session-up     start with an IPv4 data session up (handle 2318093328), as a modem that\n"
        "                   connects by itself; without it the modem starts with none\n"
        "  --refuse-ipv6    IPv6 data sessions fail (3gpp:50, IPv4 only allowed); IPv4 ones work\n"
        "  --new-address-each-session\n"
        "                   each new session of a family gets an address of its own\n"
        "  --drop-after-ms MS  the network drops each data session MS after it came up (as SIGUSR2\n"
        "                   drops every session at once: disconnected, internal reason 204)\n"
        "  --stall-after-ms MS  a data session stalls MS after it came up: it stays up, its sent\n"
        "                   bytes keep growing, its received bytes stop\n"
        "  --signal DBM     the LTE signal strength, -125 to -25 (default -71); SIGUSR1 lowers it\n"
        "                   by 6 dB (back to the start below -110) and tells the NAS clients that\n"
        "                   asked for signal reports\n"
        "  --scan-ms MS     how long a network scan takes (default 2000)\n"
        "  --sms-reply-ms MS  answer each sent short message with a reply in the message store after\n"
        "                   MS, with the new-message indication (default: no replies)\n"
        "  --unknown-message SERVICE:ID  answer this message INVALID_QMI_CMD, as a modem whose\n"
        "                   firmware predates it (SERVICE and ID numbers, e.g. 3:0x4F for NAS Get\n"
        "                   Signal Info)\n"
        "  --fix LAT,LON,ALT  the position the GNSS engine (LOC) reports while a session runs, in\n"
        "                   degrees and metres above sea level (default 52.52,13.405,34.0)\n"
        "  --fix-after S    a session reports no fix for its first S seconds (default 0)\n"
        "  --quiet          no line for a request answered as asked (faults, held answers and device\n"
        "                   events are still logged): keeps the log out of a benchmark's way\n"
        "  --lock-loss-ms MS  a system selection preference that leaves out the serving cell's mode or\n"
        "                   band (LTE band 3) loses service after MS (default 5000); allowing it again\n"
        "                   brings service back at once\n"
        "  --help           this text\n"
        "  --version        the version\n");
}

// Decimal only; rejects empty text, trailing characters ("12x" leaves end on 'x'), overflow
// (strtol sets errno) and values outside lo..hi, exiting through usageError.
long parseNumber(const char *text, long lo, long hi, const char *what) {
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || v < lo || v > hi)
        usageError(std::string("bad ") + what + ": " + text);
    return v;
}

// SERVICE:ID, each a number in C notation (3:0x4F).
std::pair<std::uint8_t, std::uint16_t> parseMessage(const char *text) {
    // Base 0 lets each part be decimal, hex with 0x or octal with a leading 0; "3:0x4F" gives
    // service 3 and id 0x4F. Without a colon the id is set out of range, and the checks stop at
    // *colon before end, still null, is read; ":5" fails on colon == text and "3:" on end == colon
    // + 1.
    char *colon = nullptr, *end = nullptr;
    errno = 0;
    const unsigned long service = std::strtoul(text, &colon, 0);
    const unsigned long id = *colon == ':' ? std::strtoul(colon + 1, &end, 0) : 0x10000;
    if (errno != 0 || colon == text || *colon != ':' || end == colon + 1 || *end != '\0' || service > 0xFF || id > 0xFFFF)
        usageError(std::string("bad --unknown-message (SERVICE:ID): ") + text);
    return {static_cast<std::uint8_t>(service), static_cast<std::uint16_t>(id)};
}

// Everything before the first '@' names the kind and the rest is the request number, 1 to
// 1000000000; "delay@3" gives a Delay fault on the third request. usageError does not return, so
// no value is needed after the loop.
Fault parseFault(const char *text) {
    const char *at = std::strchr(text, '@');
    if (!at) usageError(std::string("bad fault (KIND@N): ") + text);
    const std::string name(text, at);
    for (const FaultName &f : kFaultNames)
        if (name == f.name) return Fault{f.kind, parseNumber(at + 1, 1, 1000000000, "fault request number")};
    usageError("unknown fault kind: " + name);
}

qmuxsim::Fix parseFix(const char *text) {
    qmuxsim::Fix f;
    char tail = 0;
    // The trailing %c makes sscanf return 4 when text follows the altitude, so "1,2,3x" is
    // refused; the ranges are written as negated comparisons so NaN, which fails every comparison,
    // is refused too.
    if (std::sscanf(text, "%lf,%lf,%lf%c", &f.latitude, &f.longitude, &f.altitude, &tail) != 3 ||
        !(f.latitude >= -90 && f.latitude <= 90) || !(f.longitude >= -180 && f.longitude <= 180) ||
        !(f.altitude >= -1000 && f.altitude <= 100000))
        usageError(std::string("bad --fix (LAT,LON,ALT): ") + text);
    return f;
}

// APN[:TYPE:REASON[:GENERIC]]: the verbose reason's type by name or number.
qmuxsim::Modem::RefusedApn parseRefusedApn(const char *text) {
    // Names accepted for the verbose reason type; a number from 1 to 0xFFFF is accepted in their
    // place, and since 0 is never a valid type it marks "no name matched".
    struct TypeName {
        const char *name;
        std::uint16_t type;
    };
    static const TypeName kTypes[] = {{"mip", 1}, {"internal", 2}, {"cm", 3}, {"3gpp", 6},
                                      {"ppp", 7}, {"ehrpd", 8},    {"ipv6", 9}};
    std::vector<std::string> parts;
    // Splits on every colon: p lands on the colon and ++p steps past it. "foo:3gpp:27" gives foo,
    // 3gpp and 27; empty pieces are kept, so "apn::5" gives an empty type that parseNumber
    // refuses.
    for (const char *p = text;; ++p) {
        const char *colon = std::strchr(p, ':');
        parts.emplace_back(p, colon ? colon : p + std::strlen(p));
        if (!colon) break;
        p = colon;
    }
    qmuxsim::Modem::RefusedApn r;
    r.apn = parts[0];
    // An APN alone keeps the reasons that RefusedApn starts with.
    if (parts.size() == 1) return r;
    if (parts.size() < 3 || parts.size() > 4 || r.apn.empty())
        usageError(std::string("bad --refuse-apn (APN[:TYPE:REASON[:GENERIC]]): ") + text);
    r.verboseType = 0;
    for (const TypeName &t : kTypes)
        if (parts[1] == t.name) r.verboseType = t.type;
    if (r.verboseType == 0) r.verboseType = static_cast<std::uint16_t>(parseNumber(parts[1].c_str(), 1, 0xFFFF, "call end reason type"));
    r.verboseReason = static_cast<std::int16_t>(parseNumber(parts[2].c_str(), -32768, 32767, "call end reason"));
    // With TYPE:REASON but no GENERIC, the generic reason is profile::kCallEndUnspecified.
    r.reason = parts.size() == 4 ? static_cast<std::uint16_t>(parseNumber(parts[3].c_str(), 0, 0xFFFF, "generic call end reason"))
                                 : qmuxsim::profile::kCallEndUnspecified;
    return r;
}

Options parseOptions(int argc, char **argv) {
    // Long options only: the letters are just keys for the switch below, and since the optstring
    // lists no short options, none is accepted.
    static const option longOptions[] = {
        {"link", required_argument, nullptr, 'l'},     {"fault", required_argument, nullptr, 'f'},
        {"delay-ms", required_argument, nullptr, 'd'}, {"vanish-ms", required_argument, nullptr, 'v'},
        {"refuse-apn", required_argument, nullptr, 'a'}, {"signal", required_argument, nullptr, 's'},
        {"scan-ms", required_argument, nullptr, 'n'},
        {"sms-reply-ms", required_argument, nullptr, 'r'},
        {"unknown-message", required_argument, nullptr, 'u'},
        {"fix", required_argument, nullptr, 'x'},        {"fix-after", required_argument, nullptr, 'F'},
        {"quiet", no_argument, nullptr, 'q'},
        {"session-up", no_argument, nullptr, 'S'},
        {"refuse-ipv6", no_argument, nullptr, '6'},
        {"new-address-each-session", no_argument, nullptr, 'N'},
        {"drop-after-ms", required_argument, nullptr, 'D'},
        {"stall-after-ms", required_argument, nullptr, 'T'},
        {"lock-loss-ms", required_argument, nullptr, 'L'},
        {"help", no_argument, nullptr, 'h'},           {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    Options opt;
    // Silences getopt's own messages; the leading ':' in the optstring makes a missing value come
    // back as ':' rather than '?', so usageError reports both cases itself.
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv, ":", longOptions, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'l': opt.link = optarg; break;
        case 'f': {
            const Fault f = parseFault(optarg);
            // Two faults on one request number are refused here, so each request has at most one
            // fault.
            for (const Fault &g : opt.faults)
                if (g.request == f.request) usageError("two faults on request " + std::to_string(f.request));
            opt.faults.push_back(f);
            break;
        }
        case 'd': opt.delayMs = parseNumber(optarg, 0, 3600000, "--delay-ms"); break;
        case 'v': opt.vanishMs = parseNumber(optarg, 0, 3600000, "--vanish-ms"); break;
        case 'a': opt.refusedApns.push_back(parseRefusedApn(optarg)); break;
        case 'S': opt.sessionUp = true; break;
        case '6': opt.refuseIpv6 = true; break;
        case 'N': opt.newAddressEachSession = true; break;
        case 'D': opt.dropAfterMs = parseNumber(optarg, 0, 86400000, "--drop-after-ms"); break;
        case 'T': opt.stallAfterMs = parseNumber(optarg, 0, 86400000, "--stall-after-ms"); break;
        case 's': opt.signalDbm = parseNumber(optarg, -125, -25, "--signal"); break;
        case 'n': opt.scanMs = parseNumber(optarg, 0, 3600000, "--scan-ms"); break;
        case 'r': opt.smsReplyMs = parseNumber(optarg, 0, 3600000, "--sms-reply-ms"); break;
        case 'u': opt.unknownMessages.push_back(parseMessage(optarg)); break;
        case 'x': opt.fix = parseFix(optarg); break;
        case 'F': opt.fixAfterS = parseNumber(optarg, 0, 86400, "--fix-after"); break;
        case 'q': opt.quiet = true; break;
        case 'L': opt.lockLossMs = parseNumber(optarg, 0, 3600000, "--lock-loss-ms"); break;
        case 'h': usage(); std::exit(0);
        case 'V': std::printf("qmuxsim %s\n", MT_VERSION); std::exit(0);
        // argv[optind - 1] is the option just consumed, which names the culprit in the message.
        case ':': usageError(std::string("missing value: ") + argv[optind - 1]);
        default: usageError(std::string("unknown option: ") + argv[optind - 1]);
        }
    }
    // Positional arguments are not accepted.
    if (optind < argc) usageError(std::string("unexpected argument: ") + argv[optind]);
    // A path ending in a slash cannot name the link itself, so it is refused before the
    // pseudo-terminal is made.
    if (opt.link.empty() == false && opt.link.back() == '/') usageError("bad --link: " + opt.link);
    return opt;
}

// Frames from the host are reassembled here (two largest frames: static, not on the stack).
qmux::Reader reader;

// Serves one pseudo-terminal at a time: poll, then read into reader, then readFrames, then
// onFrame, which asks modem_ for the answer and then sends it, delays it, holds it or drops it,
// with flush writing the backlog. It is constructed, then started once, then run until a stop; a
// vanish fault closes the line and comeBack opens a new one with the modem state kept.
class Server {
public:
    // Applies every option to the modem before any frame arrives; fixAfterS is converted from
    // seconds to milliseconds here.
    explicit Server(const Options &opt) : opt_(opt) {
        for (const qmuxsim::Modem::RefusedApn &r : opt.refusedApns) modem_.refuseApn(r);
        if (opt.sessionUp) modem_.startWithSession();
        if (opt.refuseIpv6) modem_.refuseIpv6();
        if (opt.newAddressEachSession) modem_.newAddressEachSession();
        modem_.setDropAfterMs(opt.dropAfterMs);
        modem_.setStallAfterMs(opt.stallAfterMs);
        modem_.setSignal(static_cast<int>(opt.signalDbm));
        for (const auto &[service, message] : opt.unknownMessages) modem_.forgetMessage(service, message);
        modem_.setScanMs(opt.scanMs);
        modem_.setSmsReplyDelay(opt.smsReplyMs);
        modem_.setFix(opt.fix, opt.fixAfterS * 1000);
        modem_.setLockLossMs(opt.lockLossMs);
    }

    // The slave path is printed bare and flushed only after the link points at it, so whoever
    // reads the first line can open it at once. A link failure returns false after pointLink has
    // printed its own reason.
    bool start() {
        if (!line_.open(true)) return false;
        if (!pointLink()) return false;
        std::printf("%s\n", line_.path.c_str());
        std::fflush(stdout);
        return true;
    }

    // Each loop first does the work due by now, in a fixed order: timed answers, signal steps,
    // SIGUSR2 drops, timed drops, message deliveries, LOC reports, radio changes and the reopen of
    // a vanished device. It then polls until the earliest next due time, 250 ms at most. lastInput
    // records the last read, for abandoning a partial frame.
    void run() {
        long long lastInput = nowMs();
        while (!stopRequested) {
            const long long now = nowMs();
            sendDue(now);
            // One step per counted signal; the count is lowered only after each step, so a signal
            // arriving meanwhile is still counted.
            for (; signalSteps.load() > 0; signalSteps.fetch_sub(1)) changeSignal();
            for (; sessionDrops.load() > 0; sessionDrops.fetch_sub(1)) dropSessions(false, now);
            // Drops set up by --drop-after-ms that have come due.
            if (modem_.nextDropMs() >= 0 && modem_.nextDropMs() <= now) dropSessions(true, now);
            deliverMessages(now);
            sendLocReports(now);
            changeRadio(now);
            if (reopenAt_ >= 0 && now >= reopenAt_) comeBack();
            int timeout = 250;
            // A timed answer due in 40 ms with nothing else pending gives a 40 ms timeout; an
            // overdue one gives 0.
            for (const Timed &t : timed_) timeout = clampTimeout(timeout, t.due - now);
            if (modem_.nextDeliveryMs() >= 0) timeout = clampTimeout(timeout, modem_.nextDeliveryMs() - now);
            if (modem_.nextLocReportMs() >= 0) timeout = clampTimeout(timeout, modem_.nextLocReportMs() - now);
            if (modem_.nextDropMs() >= 0) timeout = clampTimeout(timeout, modem_.nextDropMs() - now);
            if (modem_.nextRadioChangeMs() >= 0) timeout = clampTimeout(timeout, modem_.nextRadioChangeMs() - now);
            if (reopenAt_ >= 0) timeout = clampTimeout(timeout, reopenAt_ - now);
            // While the device is away there is nothing to read or write: sleep until the next due
            // time and let the top of the loop reopen it.
            if (line_.master < 0) {
                poll(nullptr, 0, timeout);
                continue;
            }
            // POLLOUT is asked for only while a backlog waits, or a writable line would wake poll
            // at once on every loop.
            pollfd p{line_.master, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0};
            // A timeout, or an error such as EINTR when a signal arrives; both just go round the
            // loop again.
            if (poll(&p, 1, timeout) <= 0) {
                if (reader.pending() && nowMs() - lastInput > 1000) {
                    // A frame that began and never completed: search again past its first byte.
                    reader.giveUpPartial();
                    readFrames();
                }
                continue;
            }
            // The backlog is written before new input is handled.
            if (p.revents & POLLOUT) flush();
            if (p.revents & POLLIN) {
                // Reads no more than the reader's free room, straight into its buffer; end of file
                // and errors are ignored, and the next poll tries again.
                const ssize_t n = read(line_.master, reader.space(), reader.room());
                if (n > 0) {
                    reader.received(static_cast<std::size_t>(n));
                    lastInput = nowMs();
                    readFrames();
                }
            } else if (p.revents & (POLLHUP | POLLERR)) {
                poll(nullptr, 0, 10); // cannot happen while the holder is open; do not spin if it does
            }
        }
        // On stop the link is removed so it does not point at a pseudo-terminal that no longer
        // exists.
        line_.close();
        if (!opt_.link.empty()) unlink(opt_.link.c_str());
    }

private:
    // An answer due later: due is on the nowMs clock, bytes hold the answer frame and any
    // indication frames that go with it, and log is written when they are sent.
    struct Timed {
        long long due;
        Bytes bytes;
        std::string log;
    };

    // Returns the smaller of timeout and left, with left floored at 0: with timeout 250, left -5
    // gives 0, left 40 gives 40 and left 1000 gives 250.
    static int clampTimeout(int timeout, long long left) {
        if (left < 0) left = 0;
        return left < timeout ? static_cast<int>(left) : timeout;
    }

    // Without --link there is nothing to point and the answer is true; on failure the message
    // carries errno's text.
    bool pointLink() {
        if (opt_.link.empty() || emulator::pointLink(opt_.link, line_.path, "qmuxsim")) return true;
        std::fprintf(stderr, "qmuxsim: cannot point %s at %s: %s\n", opt_.link.c_str(), line_.path.c_str(),
                     std::strerror(errno));
        return false;
    }

    // Hands each complete frame to onFrame in arrival order. A vanish fault closes the line and
    // resets the reader, so the rest of the input is left alone. The reader's skipped and
    // malformed totals are logged only when they differ from the last logged ones.
    void readFrames() {
        qmux::Frame f;
        while (reader.next(&f)) {
            onFrame(f);
            if (line_.master < 0) return; // the device vanished
        }
        if (reader.skippedBytes() != skipped_ || reader.malformedFrames() != malformed_) {
            logLine("skipped %llu bytes and %llu malformed frames so far",
                    static_cast<unsigned long long>(reader.skippedBytes()),
                    static_cast<unsigned long long>(reader.malformedFrames()));
            skipped_ = reader.skippedBytes();
            malformed_ = reader.malformedFrames();
        }
    }

    // Builds into a buffer of the largest frame size, then trims it to the length qmux::build
    // returns.
    static Bytes frameOf(const qmuxsim::Outbound &o) {
        Bytes b(qmux::kLargestFrame);
        const std::size_t n = qmux::build(b.data(), b.size(), qmux::kFromModem, o.service, o.client, o.kind,
                                          o.transaction, o.message.data(), o.message.size());
        b.resize(n);
        return b;
    }

    // The answer with its first TLV's length running past the end of the TLV run: the QMUX and QMI
    // lengths still agree with each other.
    static Bytes malformedFrameOf(const qmuxsim::Outbound &o) {
        // The offset steps past the first TLV's one-byte type to its two-byte length, which
        // becomes 0xFFFF; a frame too short to hold those two bytes goes out unchanged.
        Bytes b = frameOf(o);
        const std::size_t firstTlvLength =
            qmux::kQmuxHeader + qmux::qmiHeaderSize(o.service) + qmux::kMessageHeader + 1;
        if (b.size() >= firstTlvLength + 2) b[firstTlvLength] = b[firstTlvLength + 1] = 0xFF;
        return b;
    }

    // Dropped while the device is away; otherwise appended to the backlog, and writing starts at
    // once.
    void send(const Bytes &bytes) {
        if (line_.master < 0) return;
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        flush();
    }

    // Writes until the backlog is empty or the line takes no more, erasing only the bytes a
    // partial write took. EINTR retries; on EAGAIN the backlog is kept unless it grew past 1 MiB
    // (1 << 20), when it is dropped whole; any other error drops it without a log line.
    void flush() {
        while (!out_.empty()) {
            const ssize_t n = write(line_.master, out_.data(), out_.size());
            if (n > 0) {
                out_.erase(out_.begin(), out_.begin() + n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                // Nobody reads the line: keep a bounded backlog, drop it beyond that.
                if (out_.size() > (1u << 20)) {
                    logLine("nobody reads the line: %zu bytes dropped", out_.size());
                    out_.clear();
                }
                return;
            } else {
                out_.clear();
                return;
            }
        }
    }

    // Each indication goes out as a frame of its own after whatever was sent before it. The log
    // shows the message id read little-endian from the first two bytes, so bytes 0x51 0x00 log as
    // 0x0051; these lines are written even with --quiet.
    void sendIndications(const qmuxsim::Answer &a) {
        for (const qmuxsim::Outbound &i : a.indications) {
            send(frameOf(i));
            logLine("%s indication 0x%04X to client %u", qmuxsim::serviceName(i.service).c_str(),
                    i.message[0] | i.message[1] << 8, i.client);
        }
    }

    // Error 0 reads "answered" and any other error as four hex digits; 48 bytes hold the longest
    // form, "answered with error 0xFFFF". A note from the modem follows in parentheses.
    static std::string outcome(const qmuxsim::Answer &a) {
        char buf[48];
        if (a.error == 0) std::snprintf(buf, sizeof buf, "answered");
        else std::snprintf(buf, sizeof buf, "answered with error 0x%04X", a.error);
        std::string s = buf;
        if (!a.note.empty()) s += " (" + a.note + ")";
        return s;
    }

    // Sends an answer at once; an answer held back by a reorder fault follows it.
    void answerNow(const Bytes &frame, const std::string &log, long request, bool asAsked = false) {
        send(frame);
        if (!(asAsked && opt_.quiet)) logLine("%s", log.c_str());
        if (held_.active && request > held_.request) {
            held_.active = false;
            send(held_.bytes);
            logLine("%s", held_.log.c_str());
        }
    }

    // Linear search; at most one fault matches a request number.
    FaultKind faultFor(long request) const {
        for (const Fault &f : opt_.faults)
            if (f.request == request) return f.kind;
        return FaultKind::None;
    }

    // The modem handles the frame before any fault is chosen, so its state changes even when the
    // answer is then withheld, delayed or broken. The label prefixes every log line about this
    // frame.
    void onFrame(const qmux::Frame &f) {
        const qmuxsim::Answer a = modem_.handle(f);
        char label[96];
        if (f.service == qmux::kControlService)
            std::snprintf(label, sizeof label, "CTL 0x%04X transaction %u", f.messageId(), f.transaction);
        else
            std::snprintf(label, sizeof label, "%s 0x%04X client %u transaction %u",
                          qmuxsim::serviceName(f.service).c_str(), f.messageId(), f.client, f.transaction);
        // Frames the modem does not answer are not counted as requests, so they do not shift the
        // fault numbers.
        if (!a.respond) {
            logLine("%s: not a request from the host, ignored", label);
            return;
        }
        const Bytes response = frameOf(a.response);
        // Control requests are never counted or faulted; their indications follow the answer.
        if (f.service == qmux::kControlService) {
            send(response);
            if (!opt_.quiet) logLine("%s: %s", label, outcome(a).c_str());
            sendIndications(a);
            return;
        }
        const long request = ++requests_;
        FaultKind fault = faultFor(request);
        // A delay the modem asks for applies only without a fault; a fault on the same request
        // takes its place, and a delay fault uses --delay-ms instead.
        if (fault == FaultKind::None && a.delayMs > 0) {
            // The modem itself takes its time (a network scan): later requests are answered meanwhile.
            logLine("%s: answer in %ld ms", label, a.delayMs);
            // The indications are queued with the answer, so they leave together and after it when
            // it comes due.
            timed_.push_back(Timed{nowMs() + a.delayMs, withIndications(response, a), std::string(label) + ": " + outcome(a)});
            return;
        }
        switch (fault) {
        case FaultKind::None: answerNow(response, std::string(label) + ": " + outcome(a), request, true); break;
        case FaultKind::Delay: {
            logLine("%s: delayed %ld ms", label, opt_.delayMs);
            timed_.push_back(
                Timed{nowMs() + opt_.delayMs, withIndications(response, a), std::string(label) + ": " + outcome(a) + " late"});
            return;
        }
        // The answer is never sent, but the break still reaches sendIndications, so any
        // indications go out.
        case FaultKind::Silent: logLine("%s: never answered", label); break;
        case FaultKind::Malformed: {
            answerNow(malformedFrameOf(a.response), std::string(label) + ": malformed answer sent", request);
            break;
        }
        case FaultKind::Stale: {
            qmuxsim::Outbound stale = a.response;
            // The cast wraps around, so transaction 7 is answered as 6 and transaction 0 as 65535.
            stale.transaction = static_cast<std::uint16_t>(stale.transaction - 1);
            answerNow(frameOf(stale),
                      std::string(label) + ": answered with stale transaction " + std::to_string(stale.transaction),
                      request);
            break;
        }
        // Any answer already held is replaced; the indications wait with the held answer.
        case FaultKind::Reorder:
            logLine("%s: answer held back", label);
            held_.active = true;
            held_.request = request;
            held_.bytes = withIndications(response, a);
            held_.log = std::string(label) + ": " + outcome(a) + " after the next answer";
            return;
        // Neither the answer nor its indications are sent.
        case FaultKind::Vanish: vanish(label); return;
        }
        sendIndications(a);
    }

    // One byte run (answer first, then each indication frame) lets a single send keep them in
    // order.
    static Bytes withIndications(const Bytes &response, const qmuxsim::Answer &a) {
        Bytes all = response;
        for (const qmuxsim::Outbound &i : a.indications) {
            const Bytes b = frameOf(i);
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }

    // The modem lowers the signal and returns indications for the NAS clients that asked for
    // reports; the note is logged even when there are none.
    void changeSignal() {
        std::string note;
        qmuxsim::Answer a;
        a.indications = modem_.stepSignal(&note);
        logLine("%s", note.c_str());
        sendIndications(a);
    }

    // Sends every entry due by now in queue order; after an erase the index stays put, since the
    // next entry has moved into its place. The entry is copied first because erase would
    // invalidate a reference to it.
    void sendDue(long long now) {
        for (std::size_t i = 0; i < timed_.size();) {
            if (timed_[i].due > now) {
                ++i;
                continue;
            }
            const Timed t = timed_[i];
            timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(i));
            send(t.bytes);
            logLine("%s", t.log.c_str());
        }
    }

    // The network drops every data session (SIGUSR2), or only those due by now (--drop-after-ms).
    void dropSessions(bool onlyDue, long long now) {
        std::string note;
        qmuxsim::Answer a;
        a.indications = onlyDue ? modem_.dueDrops(now, &note) : modem_.dropSessions(&note);
        logLine("WDS: %s", note.c_str());
        sendIndications(a);
    }

    // Short messages that arrive now: stored by the modem, announced to the clients that asked.
    void deliverMessages(long long now) {
        // Returns early unless a delivery is due, so the log line appears only when a reply is
        // stored.
        if (modem_.nextDeliveryMs() < 0 || modem_.nextDeliveryMs() > now) return;
        qmuxsim::Answer a;
        a.indications = modem_.dueDeliveries(now);
        logLine("WMS: a reply arrived in the message store");
        sendIndications(a);
    }

    // The GNSS engine's reports of this second, to the LOC clients registered for them.
    void sendLocReports(long long now) {
        // Sent without a line per indication: one summary line per batch, and nothing at all when
        // the modem has no reports.
        if (modem_.nextLocReportMs() < 0 || modem_.nextLocReportMs() > now) return;
        bool fixed = false;
        qmuxsim::Answer a;
        a.indications = modem_.dueLocReports(now, &fixed);
        if (a.indications.empty()) return;
        logLine("LOC: %zu reports %s", a.indications.size(), fixed ? "with the fix" : "without a fix");
        for (const qmuxsim::Outbound &i : a.indications) send(frameOf(i));
    }

    // Service lost once a preference that left out the serving cell has taken effect.
    void changeRadio(long long now) {
        std::string note;
        qmuxsim::Answer a;
        a.indications = modem_.dueRadioChanges(now, &note);
        if (note.empty()) return;
        logLine("%s", note.c_str());
        sendIndications(a);
    }

    // The device leaves with no trace on the host side: the line and link go, along with partial
    // input, unsent bytes, timed answers, any held answer and the clients' ids, while the rest of
    // the modem state stays. The new pseudo-terminal opens after --vanish-ms.
    void vanish(const char *label) {
        line_.close();
        if (!opt_.link.empty()) unlink(opt_.link.c_str());
        reader.reset();
        out_.clear();
        timed_.clear();
        held_.active = false;
        modem_.forgetClients();
        reopenAt_ = nowMs() + opt_.vanishMs;
        logLine("%s: device gone", label);
    }

    // reopenAt_ is cleared first so that a failure can set a retry one second later. On success
    // the new path is logged and the link repointed; it is not printed bare the way the first path
    // is.
    void comeBack() {
        reopenAt_ = -1;
        if (!line_.open(true) || !pointLink()) {
            logLine("cannot create a new pseudo-terminal; trying again in a second");
            line_.close();
            reopenAt_ = nowMs() + 1000;
            return;
        }
        logLine("device back at %s", line_.path.c_str());
    }

    // A reference: the Options passed in must stay alive as long as the Server.
    const Options &opt_;
    emulator::PtyLine line_;
    qmuxsim::Modem modem_;
    // Bytes not yet written to the line, oldest first.
    Bytes out_;
    // Answers waiting for their due time, in the order they were queued.
    std::vector<Timed> timed_;
    // The answer held by a reorder fault; request is compared in answerNow so that only a later
    // request releases it.
    struct {
        bool active = false;
        long request = 0;
        Bytes bytes;
        std::string log;
    } held_;
    // Not reset by a vanish, so fault numbers keep counting across pseudo-terminals.
    long requests_ = 0;
    // -1 while the device is present; otherwise the nowMs time at which comeBack runs.
    long long reopenAt_ = -1;
    // The reader's totals as last logged, so that readFrames logs only changes.
    std::uint64_t skipped_ = 0, malformed_ = 0;
};

} // namespace

// Options are parsed first, so a usage error exits before any pseudo-terminal exists; the handlers
// are in place before the first path is printed.
int main(int argc, char **argv) {
    const Options opt = parseOptions(argc, argv);

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    struct sigaction step {};
    step.sa_handler = onSignalStep;
    sigaction(SIGUSR1, &step, nullptr);
    struct sigaction drop {};
    drop.sa_handler = onSessionDrop;
    sigaction(SIGUSR2, &drop, nullptr);
    // Ignored so that a write to a closed reader, such as a departed reader of standard output,
    // fails with an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    Server server(opt);
    if (!server.start()) {
        std::fprintf(stderr, "qmuxsim: cannot create a pseudo-terminal\n");
        return 1;
    }
    server.run();
    return 0;
}
