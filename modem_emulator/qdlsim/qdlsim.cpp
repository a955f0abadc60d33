// qdlsim: a modem in download mode on a pseudo-terminal, taking firmware packages by streaming
// download.
//
// It creates a pseudo-terminal, prints the slave path as its first line of output and answers the
// streaming download requests a host sends on it until SIGTERM or SIGINT. It never speaks first.
// Framed requests (flag, escaped message, CRC-16/X-25 low byte first, flag) are answered with one
// frame each, written whole; the unframed write goes in raw (13-byte header with its own check, then the data).
// Each image is checked against its open request (header check, sequence, length) and, with
// --out, stored as the open request's header followed by the written data. Every request is logged
// as a line on standard output, flushed, so that tests can follow. The framing here is written
// apart from the library's on purpose: the emulator checks the library, not itself.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "mt_version.h"
#include "pty_line.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Commands and answers of the protocol.
enum : std::uint8_t {
    kHello = 0x01,
    kHelloAnswer = 0x02,
    kError = 0x0D,
    // Framed requests carry one of these as their first byte; kWrite alone arrives unframed and is
    // recognised by feed in the idle state.
    kOpen = 0x25,
    kOpenAnswer = 0x26,
    kWrite = 0x27,
    kWriteAnswer = 0x28,
    kClose = 0x29,
    kCloseAnswer = 0x2A,
    kReset = 0x2D,
    kImagePreference = 0x2E,
    kImagePreferenceAnswer = 0x2F,
    kSwitchToStreaming = 0x70,
};
// Flags delimit frames, and a flag or escape byte inside a frame is sent as kEscape followed by
// the byte XORed with 0x20, so 0x7E goes out as 7D 5E.
constexpr std::uint8_t kFlag = 0x7E, kEscape = 0x7D, kEscapeXor = 0x20;
// An open of this type carries a 400-byte header after its 13 bytes; the announced length counts
// that header, so the writes must bring length minus 400.
constexpr std::uint8_t kTypeWithHeader = 0x80;
constexpr std::uint32_t kHeaderSize = 400;
constexpr std::uint32_t kChunkSize = 1u << 20; // the most one write may carry, told in the open answer
constexpr std::uint32_t kWriteHeader = 13;      // command, sequence, address, length, check
// The error code put in every kError answer, for unknown commands and for hellos too short to
// read.
constexpr std::uint32_t kErrorNotSupported = 0x16;
constexpr std::size_t kLargestFrame = 2048;     // the open request with its header is 413 bytes

// Statuses of the answers (0: success).
enum Status : std::uint16_t {
    kOk = 0,
    kWriteRefused = 1,   // the nak fault
    kOpenRefused = 2,    // the refuse-open fault
    kBadSequence = 3,
    kBadLength = 4,
    kBadHeaderCheck = 5,
    kNoOpenImage = 6,
    kImageIncomplete = 7,
    kStorageFailed = 8,
    kImageRejected = 9,  // the done-fails fault
    kBadRequest = 10,
};

// Misbehaviours chosen with --fault; counted kinds fire at one request, answer or write number,
// the others at every open or close.
enum class FaultKind { Nak, BadCrc, Silent, RefuseOpen, DoneFails, Vanish, Stall, Trickle };
struct FaultName {
    const char *name;
    FaultKind kind;
    bool counted; // takes @N
};
// Maps each --fault name to its kind; counted tells parseFault whether @N must follow (true) or
// must not (false).
constexpr FaultName kFaultNames[] = {
    {"nak", FaultKind::Nak, true},           {"badcrc", FaultKind::BadCrc, true},
    {"silent", FaultKind::Silent, true},     {"refuse-open", FaultKind::RefuseOpen, false},
    {"done-fails", FaultKind::DoneFails, false}, {"vanish", FaultKind::Vanish, true},
    {"stall", FaultKind::Stall, true},       {"trickle", FaultKind::Trickle, true},
};
struct Fault {
    FaultKind kind;
    long n; // 0 for the knobs without a count
};

struct Options {
    std::string link;
    std::string out;
    std::vector<Fault> faults;
    std::string doneText = "image rejected: signature check failed";
};

// Set by the SIGTERM and SIGINT handler and checked on each turn of run's loop, whose waits last
// at most 250 ms before the flag is looked at again.
volatile sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

void logLine(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Each line gets the qdlsim: prefix and is flushed at once, so a reader on a pipe sees every
// request as it is handled.
void logLine(const char *format, ...) {
    std::fputs("qdlsim: ", stdout);
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Any command-line mistake ends the program with status 2 after one line on standard error.
[[noreturn]] void usageError(const std::string &what) {
    std::fprintf(stderr, "qdlsim: %s (try --help)\n", what.c_str());
    std::exit(2);
}

void usage() {
    std::printf(
        "usage: qdlsim [--link PATH] [--out DIR] [--fault KIND[@N]]... [--done-text TEXT] [--help] [--version]\n"
        "Creates a pseudo-terminal, prints its slave path as the first line and answers streaming\n"
        "download requests on it as a modem in download mode does, until SIGTERM or SIGINT. Later\n"
        "lines log each request.\n"
        "  --link PATH      keep a symbolic link PATH pointing at the pseudo-terminal\n"
        "  --out DIR        store each image written and closed as DIR/image-TT.bin (TT: its type in\n"
        "                   hex; a second image of a type in one run: image-TT.2.bin, ...), the header\n"
        "                   of its open request followed by the written data\n"
        "  --fault KIND@N   misbehave (requests, answers and writes counted from 1):\n"
        "                   nak@N       answer the Nth write with status 1 and drop its data\n"
        "                   badcrc@N    send the Nth answer with a wrong frame check\n"
        "                   silent@N    never answer the Nth request\n"
        "                   vanish@N    close the pseudo-terminal at the Nth request\n"
        "                   stall@N     answer the Nth request, then read the line no more\n"
        "                   trickle@N   answer the Nth request, then read the line 16 bytes each\n"
        "                               0.2 s\n"
        "  --fault KIND     refuse-open  answer every open with status 2\n"
        "                   done-fails   answer every close with status 9, the image type and a text\n"
        "  --done-text TEXT the text of done-fails (at most 255 characters)\n"
        "  --help           this text\n"
        "  --version        the version\n"
        "Statuses: 0 success, 1 write refused, 2 open refused, 3 bad sequence, 4 bad length, 5 bad\n"
        "header check, 6 no open image, 7 image incomplete, 8 storage failed, 9 image rejected,\n"
        "10 bad request. A request sent again because its answer was lost (the same open before\n"
        "any write, the last write with the same sequence and length, the close just answered) is\n"
        "answered as the first was and stored once.\n");
}

// Only a whole decimal number in lo..hi passes: empty text, trailing characters, overflow (errno
// set) or a value out of range all end the program through usageError.
long parseNumber(const char *text, long lo, long hi, const char *what) {
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || v < lo || v > hi)
        usageError(std::string("bad ") + what + ": " + text);
    return v;
}

// Splits at the first '@': "nak@3" gives {Nak, 3} and "refuse-open" gives {RefuseOpen, 0}, while
// "nak" or "refuse-open@1" is refused because the counted flag and the presence of '@' must agree.
Fault parseFault(const char *text) {
    const char *at = std::strchr(text, '@');
    const std::string name = at ? std::string(text, at) : std::string(text);
    for (const FaultName &f : kFaultNames) {
        if (name != f.name) continue;
        if (f.counted != (at != nullptr))
            usageError(std::string("fault ") + f.name + (f.counted ? " needs @N" : " takes no @N") + ": " + text);
        return Fault{f.kind, at ? parseNumber(at + 1, 1, 1000000000, "fault number") : 0};
    }
    // Reached only when no table name matched; usageError does not return.
    usageError("unknown fault kind: " + name);
}

Options parseOptions(int argc, char **argv) {
    static const option longOptions[] = {
        {"link", required_argument, nullptr, 'l'}, {"out", required_argument, nullptr, 'o'},
        {"fault", required_argument, nullptr, 'f'}, {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},    {"done-text", required_argument, nullptr, 't'},
        {nullptr, 0, nullptr, 0},
    };
    Options opt;
    // getopt's own messages are off, and the leading ':' makes a missing value come back as ':'
    // rather than '?', so both cases get usageError's wording.
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv, ":", longOptions, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'l': opt.link = optarg; break;
        case 'o': opt.out = optarg; break;
        case 'f': opt.faults.push_back(parseFault(optarg)); break;
        case 't':
            opt.doneText = optarg;
            if (opt.doneText.size() > 255) usageError("--done-text longer than 255 characters");
            break;
        case 'h': usage(); std::exit(0);
        case 'V': std::printf("qdlsim %s\n", MT_VERSION); std::exit(0);
        // optind has already moved past the option, so argv[optind - 1] names it.
        case ':': usageError(std::string("missing value: ") + argv[optind - 1]);
        default: usageError(std::string("unknown option: ") + argv[optind - 1]);
        }
    }
    // Positional arguments are not taken.
    if (optind < argc) usageError(std::string("unexpected argument: ") + argv[optind]);
    // A --link ending in '/' names a directory rather than a link, so it is refused.
    if (!opt.link.empty() && opt.link.back() == '/') usageError("bad --link: " + opt.link);
    struct stat st {};
    // --out must already be a directory at start; the image files are created inside it later.
    if (!opt.out.empty() && (stat(opt.out.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        usageError("--out is not a directory: " + opt.out);
    return opt;
}

// CRC-16/X-25, bit by bit.
std::uint16_t x25(const std::uint8_t *p, std::size_t n) {
    // Reflected polynomial 0x8408 from an initial 0xFFFF, with the result inverted; callers send
    // and check the 16-bit value low byte first.
    std::uint16_t reg = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        reg ^= p[i];
        for (int b = 0; b < 8; ++b) reg = static_cast<std::uint16_t>((reg & 1) ? (reg >> 1) ^ 0x8408 : reg >> 1);
    }
    return static_cast<std::uint16_t>(~reg);
}

// Every multi-byte field of the protocol is little-endian; for example, put32 of 0x00100000
// appends 00 00 10 00.
std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t *p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void put16(Bytes &b, std::uint16_t v) { b.insert(b.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}); }
void put32(Bytes &b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}

// The image being written: what its open request announced and how far the writes got.
struct Image {
    bool open = false;
    std::uint8_t type = 0;
    std::uint32_t dataBytes = 0;  // bytes the writes must bring
    std::uint32_t written = 0;
    std::uint16_t nextSequence = 0;
    long writes = 0;              // accepted writes
    // lastSequence and lastLength describe the latest accepted write, so a header arriving again
    // with both unchanged is taken as a resend rather than a sequence error.
    std::uint16_t lastSequence = 0;
    std::uint32_t lastLength = 0;
    Bytes openRequest;            // to know the same open sent again
    int fd = -1;                  // the stored copy under construction
    // path is the final name; the data goes to path plus ".part" until a successful close renames
    // it.
    std::string partPath, path;
};

class Server {
public:
    explicit Server(const Options &opt) : opt_(opt) {}

    // Opens the line with a blocking master, points --link at it, then prints the slave path as
    // the first line of output; false when the line or the link cannot be made.
    bool start() {
        if (!line_.open(false)) return false;
        if (!pointLink()) return false;
        std::printf("%s\n", line_.path.c_str());
        std::fflush(stdout);
        return true;
    }

    void run() {
        // Static, so the 64 KiB buffer is not on the stack; one read may bring several requests or
        // part of a write's data, and all of it is passed to feed.
        static std::uint8_t in[1 << 16];
        while (!stopRequested) {
            // After vanish the master is -1, and after a stall fault reading stops; either way the
            // loop only sleeps until a stop is requested.
            if (line_.master < 0 || stalled_) {
                poll(nullptr, 0, 250);
                continue;
            }
            if (trickling_) {
                // A line that takes a few bytes at a time: the host's writes never stop nor finish.
                poll(nullptr, 0, 200);
                std::uint8_t few[16];
                const ssize_t n = read(line_.master, few, sizeof few);
                if (n > 0) feed(few, static_cast<std::size_t>(n));
                continue;
            }
            pollfd p{line_.master, POLLIN, 0};
            // A poll that times out also marks the end of a discarded write's data.
            const int ready = poll(&p, 1, 200);
            if (ready <= 0) {
                // A write whose header failed its check: its data has stopped coming; answer it now.
                if (state_ == State::Discard) finishDiscardedWrite();
                continue;
            }
            if (p.revents & POLLIN) {
                const ssize_t n = read(line_.master, in, sizeof in);
                if (n > 0) feed(in, static_cast<std::size_t>(n));
            } else if (p.revents & (POLLHUP | POLLERR)) {
                poll(nullptr, 0, 10); // cannot happen while the holder is open; do not spin if it does
            }
        }
        // On stop, an image still open loses its partial copy, and the link made in start is
        // removed.
        dropImage("stopped");
        line_.close();
        if (!opt_.link.empty()) unlink(opt_.link.c_str());
    }

private:
    // Idle waits for a flag or a write command byte; Framed collects an escaped frame; Skip throws
    // bytes away up to the next flag; WriteHeader gathers 13 bytes; WriteData takes exactly the
    // header's length; Discard drops everything until a poll times out.
    enum class State { Idle, Framed, Skip, WriteHeader, WriteData, Discard };

    bool pointLink() {
        // Without --link nothing is done and start goes on.
        if (opt_.link.empty() || emulator::pointLink(opt_.link, line_.path, "qdlsim")) return true;
        std::fprintf(stderr, "qdlsim: cannot point %s at %s: %s\n", opt_.link.c_str(), line_.path.c_str(),
                     std::strerror(errno));
        return false;
    }

    // Uncounted kinds are stored with n 0 and looked up with the default n, so
    // hasFault(RefuseOpen) matches them; counted kinds match only their one number.
    bool hasFault(FaultKind kind, long n = 0) const {
        for (const Fault &f : opt_.faults)
            if (f.kind == kind && f.n == n) return true;
        return false;
    }

    // ---- input ----

    void feed(const std::uint8_t *p, std::size_t n) {
        // The loop stops early once vanish has closed the master, dropping what remains of the
        // read.
        std::size_t i = 0;
        while (i < n && line_.master >= 0) {
            switch (state_) {
            case State::Idle:
                if (p[i] == kFlag) {
                    state_ = State::Framed;
                    frame_.clear();
                    escaped_ = false;
                } else if (p[i] == kWrite) {
                    state_ = State::WriteHeader;
                    writeHeader_.clear();
                    writeHeader_.push_back(p[i]);
                } else {
                    // Any other byte between frames is counted and ignored.
                    ++skipped_;
                }
                ++i;
                break;
            case State::Framed: frameByte(p[i++]); break;
            case State::Skip:
                if (p[i++] == kFlag) state_ = State::Idle;
                break;
            case State::WriteHeader:
                writeHeader_.push_back(p[i++]);
                if (writeHeader_.size() == kWriteHeader) writeHeaderDone();
                break;
            case State::WriteData: {
                // Data may span several reads; only the bytes this write still owes are taken, and
                // the rest of the buffer goes on through the state machine, for example a
                // following frame.
                const std::size_t take = std::min<std::size_t>(n - i, dataLeft_);
                writeData(p + i, take);
                i += take;
                dataLeft_ -= static_cast<std::uint32_t>(take);
                if (dataLeft_ == 0) writeDone();
                break;
            }
            // All of this read is dropped; the write is answered once the line stays quiet for a
            // poll interval.
            case State::Discard: i = n; break;
            }
        }
    }

    void frameByte(std::uint8_t b) {
        if (b == kFlag) {
            // A flag on an empty frame is the opening flag or a flag between frames, and the state
            // stays Framed.
            if (frame_.empty() && !escaped_) return; // flags between frames
            state_ = State::Idle;
            // A frame needs at least a command byte and two check bytes; a flag straight after an
            // escape aborts it.
            if (escaped_ || frame_.size() < 3) {
                logLine("frame of %zu bytes dropped: aborted or too short", frame_.size());
                return;
            }
            // The last two bytes are the X-25 check of everything before them, low byte first;
            // they are removed before the request is handled.
            const std::size_t n = frame_.size() - 2;
            if (x25(frame_.data(), n) != le16(frame_.data() + n)) {
                logLine("frame of command 0x%02X dropped: its check fails", frame_[0]);
                return;
            }
            frame_.resize(n);
            onFramedRequest(frame_);
            return;
        }
        // An escape marks the next byte to be XORed with 0x20; an escape that follows an escape is
        // itself XORed and stored.
        if (b == kEscape && !escaped_) {
            escaped_ = true;
            return;
        }
        frame_.push_back(escaped_ ? static_cast<std::uint8_t>(b ^ kEscapeXor) : b);
        escaped_ = false;
        // Past 2048 bytes the frame is given up and the rest is skipped to the next flag, so a
        // stream without flags cannot grow the buffer without bound.
        if (frame_.size() > kLargestFrame) {
            logLine("frame longer than %zu bytes dropped", kLargestFrame);
            state_ = State::Skip;
        }
    }

    // ---- answers ----

    void send(const Bytes &message, bool wrongCheck) {
        // The check covers the unescaped message; the badcrc fault flips bits of it, so the host
        // receives a frame that fails its check.
        std::uint16_t crc = x25(message.data(), message.size());
        if (wrongCheck) crc ^= 0x5A5A;
        // With its opening flag: the peer refuses a frame shorter than flag, command, check, flag.
        Bytes out{kFlag};
        // Also applied to the check bytes, since either of them may equal a flag or an escape.
        auto escaped = [&out](std::uint8_t b) {
            if (b == kFlag || b == kEscape) {
                out.push_back(kEscape);
                out.push_back(static_cast<std::uint8_t>(b ^ kEscapeXor));
            } else {
                out.push_back(b);
            }
        };
        for (std::uint8_t b : message) escaped(b);
        escaped(static_cast<std::uint8_t>(crc));
        escaped(static_cast<std::uint8_t>(crc >> 8));
        out.push_back(kFlag);
        // One write of the whole frame: a host reads each answer with one read.
        std::size_t done = 0;
        // Writes until the whole frame is out: EINTR retries at once, EAGAIN waits 5 ms, and any
        // other error gives up on the frame.
        while (done < out.size() && line_.master >= 0) {
            const ssize_t n = write(line_.master, out.data() + done, out.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            else if (n < 0 && errno != EINTR && errno != EAGAIN) break;
            else if (n < 0 && errno == EAGAIN) poll(nullptr, 0, 5);
        }
    }

    // Answers the request just counted, unless a fault on requests says otherwise.
    void answer(const std::string &label, const Bytes &message, const std::string &outcome) {
        // The caller has already counted requests_, so request faults are keyed by this request's
        // number, while badcrc is keyed by answers actually sent; a silent or vanished request
        // uses no answer number.
        const long request = requests_;
        if (hasFault(FaultKind::Vanish, request)) {
            vanish(label);
            return;
        }
        if (hasFault(FaultKind::Silent, request)) {
            logLine("request %ld: %s: never answered", request, label.c_str());
            return;
        }
        const long answerNumber = ++answers_;
        const bool wrong = hasFault(FaultKind::BadCrc, answerNumber);
        send(message, wrong);
        logLine("request %ld: %s: %s%s", request, label.c_str(), outcome.c_str(),
                wrong ? " (answer sent with a wrong check)" : "");
        // Trickle and stall take effect after the answer, so the host gets this answer and then
        // finds its later writes slowed or stuck.
        if (hasFault(FaultKind::Trickle, request)) {
            trickling_ = true;
            logLine("request %ld: %s: the line is read 16 bytes at a time", request, label.c_str());
        }
        if (hasFault(FaultKind::Stall, request)) {
            stalled_ = true; // what the host writes from now on stays in the line until it is full
            logLine("request %ld: %s: the line is read no more", request, label.c_str());
        }
    }

    static std::string statusText(std::uint16_t status) {
        return status == kOk ? std::string("status 0") : "status " + std::to_string(status);
    }

    // Every framed request counts toward the request number used by the counted faults.
    void onFramedRequest(const Bytes &m) {
        ++requests_;
        const std::uint8_t command = m[0];
        // Any request other than a close forgets the last close answer, so only a close that
        // arrives straight after a close is treated as sent again.
        if (command != kClose) closeAnswer_.clear();
        switch (command) {
        // Switching to streaming is answered with a hello answer holding only its command byte.
        case kSwitchToStreaming: answer("switch to streaming download", Bytes{kHelloAnswer}, "answered"); return;
        case kHello: onHello(m); return;
        case kOpen: onOpen(m); return;
        case kClose: onClose(); return;
        // Reset gets no answer; only the vanish fault applies to it, and an image still open is
        // dropped.
        case kReset:
            if (hasFault(FaultKind::Vanish, requests_)) {
                vanish("reset");
                return;
            }
            dropImage("reset before its close");
            logLine("request %ld: reset: session over", requests_);
            return;
        case kImagePreference: {
            // Answered with zero entries.
            answer("image preference", Bytes{kImagePreferenceAnswer, 0}, "answered with no entries");
            return;
        }
        // Unknown commands get an error answer: code 0x16 in four bytes, then a zero byte.
        default: {
            Bytes e{kError};
            put32(e, kErrorNotSupported);
            e.push_back(0);
            char label[40];
            std::snprintf(label, sizeof label, "command 0x%02X", command);
            answer(label, e, "not supported");
            return;
        }
        }
    }

    void onHello(const Bytes &m) {
        // The host's highest version at offset 33 and its features at offset 35 are echoed, so a
        // hello needs at least 36 bytes.
        if (m.size() < 36) {
            answer("hello", errorAnswer(), "too short, not supported");
            return;
        }
        Bytes a{kHelloAnswer};
        // The name with its terminator is padded with zeros, so the version byte lands at offset
        // 33 of the answer, counting the command byte.
        const char name[] = "QCOM high speed protocol hst";
        a.insert(a.end(), name, name + sizeof name);
        a.resize(33, 0);
        a.push_back(m[33]);        // the host's highest version
        a.push_back(4);            // the lowest this modem speaks
        put32(a, kChunkSize);      // block size
        put32(a, 0);               // flash base address
        a.push_back(0);            // flash id length
        put16(a, 1);               // window
        put16(a, 0);               // sectors
        a.push_back(m[35]);        // features
        answer("hello version " + std::to_string(m[33]), a, "answered");
    }

    static Bytes errorAnswer() {
        Bytes e{kError};
        put32(e, kErrorNotSupported);
        e.push_back(0);
        return e;
    }

    // An open answer holds the status, then the byte 1 and the chunk size.
    Bytes openAnswer(std::uint16_t status) const {
        Bytes a{kOpenAnswer};
        put16(a, status);
        a.push_back(1);
        put32(a, kChunkSize);
        return a;
    }

    void onOpen(const Bytes &m) {
        // An open equal byte for byte to the one already open, before any write, is a resend: it
        // gets status 0 and leaves the image and its stored copy as they are.
        if (image_.open && image_.writes == 0 && m == image_.openRequest) {
            answer("open sent again", openAnswer(kOk), "answered as before, stored once");
            return;
        }
        // Opens shorter than 13 bytes are refused before any field is read.
        if (m.size() < 13) {
            answer("open", openAnswer(kBadRequest), statusText(kBadRequest) + " (too short)");
            return;
        }
        const std::uint8_t type = m[1];
        const std::uint32_t length = le32(m.data() + 2);
        const bool withHeader = type == kTypeWithHeader;
        char label[64];
        std::snprintf(label, sizeof label, "open type 0x%02X length %u", type, length);
        if (hasFault(FaultKind::RefuseOpen)) {
            answer(label, openAnswer(kOpenRefused), statusText(kOpenRefused) + " (refused)");
            return;
        }
        // An open with a header must be exactly 13 + 400 bytes and announce at least 400; for
        // example, length 1000 leaves 600 bytes for the writes.
        if (withHeader && (m.size() != 13 + kHeaderSize || length < kHeaderSize)) {
            answer(label, openAnswer(kBadRequest), statusText(kBadRequest) + " (header missing or longer than the image)");
            return;
        }
        // A fresh open abandons any image still open and removes its partial copy.
        dropImage("another open");
        image_ = Image{};
        image_.open = true;
        image_.type = type;
        image_.dataBytes = withHeader ? length - kHeaderSize : length;
        image_.openRequest = m;
        // With --out the stored copy starts now, header first, so the file holds the header
        // followed by the data.
        if (!opt_.out.empty() && !startStore(withHeader ? m.data() + 13 : nullptr)) {
            // If the copy cannot be made, no image stays open, so later writes get status 6.
            image_.open = false;
            answer(label, openAnswer(kStorageFailed), statusText(kStorageFailed) + " (cannot store)");
            return;
        }
        answer(label, openAnswer(kOk), "answered");
    }

    bool startStore(const std::uint8_t *header) {
        char name[32];
        // Counts the images of each type in this run to name them: the first of type 0x80 is
        // image-80.bin, the second image-80.2.bin.
        const int count = ++stored_[image_.type];
        if (count == 1) std::snprintf(name, sizeof name, "image-%02x.bin", image_.type);
        else std::snprintf(name, sizeof name, "image-%02x.%d.bin", image_.type, count);
        image_.path = opt_.out + "/" + name;
        image_.partPath = image_.path + ".part";
        image_.fd = ::open(image_.partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (image_.fd < 0) {
            // A copy that was never created gives its number back, so the next image of that type
            // reuses the name.
            --stored_[image_.type];
            logLine("cannot create %s: %s", image_.partPath.c_str(), std::strerror(errno));
            return false;
        }
        return !header || writeAll(header, kHeaderSize);
    }

    // A short write continues where it stopped; on any error the descriptor is closed and set to
    // -1, which later steps read as having no stored copy.
    bool writeAll(const std::uint8_t *p, std::size_t n) {
        while (n > 0) {
            const ssize_t w = ::write(image_.fd, p, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                logLine("cannot write %s: %s", image_.partPath.c_str(), std::strerror(errno));
                ::close(image_.fd);
                image_.fd = -1;
                return false;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        return true;
    }

    // The open image is abandoned: its partial copy goes.
    void dropImage(const char *why) {
        // Without an open image nothing happens; an image with no copy is just forgotten.
        if (!image_.open) return;
        if (image_.fd >= 0) {
            ::close(image_.fd);
            unlink(image_.partPath.c_str());
            // The number is given back so the name can be taken again.
            --stored_[image_.type];
            logLine("image of type 0x%02X dropped (%s) after %u of %u bytes", image_.type, why, image_.written,
                    image_.dataBytes);
        }
        image_ = Image{};
    }

    // ---- the unframed write ----

    void writeHeaderDone() {
        // Header layout: command at 0, sequence at 1, address at 3, length at 7, and at 11 the
        // X-25 check of the first 11 bytes.
        const std::uint8_t *h = writeHeader_.data();
        sequence_ = le16(h + 1);
        address_ = le32(h + 3);
        const std::uint32_t length = le32(h + 7);
        char label[64];
        std::snprintf(label, sizeof label, "write %u length %u", sequence_, length);
        writeLabel_ = label;
        if (x25(h, 11) != le16(h + 11)) {
            // Its length cannot be trusted: drop what comes until the host waits for the answer.
            writeStatus_ = kBadHeaderCheck;
            writeOutcome_ = statusText(kBadHeaderCheck) + " (header check fails)";
            state_ = State::Discard;
            return;
        }
        // From here on the data is read to its end whatever the status, so the stream stays in
        // step; only storeThis_ decides whether the data is kept.
        writeStatus_ = kOk;
        storeThis_ = false;
        // A resend is a header with the same sequence and length as the last accepted write; it
        // gets status 0 and its data is not stored again.
        const bool resend = image_.open && image_.writes > 0 && sequence_ == image_.lastSequence &&
                            length == image_.lastLength;
        // Even a header that passes its check is discarded when it is longer than a chunk, so a
        // huge length cannot hold the reader in WriteData.
        if (length > kChunkSize) {
            writeStatus_ = kBadLength;
            writeOutcome_ = statusText(kBadLength) + " (longer than a chunk)";
            state_ = State::Discard;
            return;
        }
        if (!image_.open) {
            writeStatus_ = kNoOpenImage;
            writeOutcome_ = statusText(kNoOpenImage) + " (no open image)";
        } else if (resend) {
            writeOutcome_ = "status 0 (sent again, stored once)";
        } else if (sequence_ != image_.nextSequence) {
            writeStatus_ = kBadSequence;
            writeOutcome_ = statusText(kBadSequence) + " (expected " + std::to_string(image_.nextSequence) + ")";
        } else if (length == 0 || length > image_.dataBytes - image_.written) {
            writeStatus_ = kBadLength;
            writeOutcome_ = statusText(kBadLength) + " (" + std::to_string(image_.dataBytes - image_.written) + " left)";
        } else {
            storeThis_ = true;
            writeOutcome_ = "status 0";
        }
        dataLeft_ = length;
        state_ = State::WriteData;
        // A zero-length write has no data to wait for and is answered at once.
        if (dataLeft_ == 0) writeDone();
    }

    void writeData(const std::uint8_t *p, std::size_t n) {
        if (!storeThis_ || n == 0) return;
        // Held until the write is known to be accepted (a nak fault drops it).
        pending_.insert(pending_.end(), p, p + n);
    }

    // The write counts as a request for the request faults and as a write for nak; a nak is not
    // applied when this request is to vanish or go unanswered.
    void writeDone() {
        state_ = State::Idle;
        ++requests_;
        closeAnswer_.clear();
        const long write = ++writes_;
        if (storeThis_ && hasFault(FaultKind::Nak, write) && !hasFault(FaultKind::Vanish, requests_) &&
            !hasFault(FaultKind::Silent, requests_)) {
            writeStatus_ = kWriteRefused;
            writeOutcome_ = statusText(kWriteRefused) + " (refused, data dropped)";
            storeThis_ = false;
        }
        // When this request is to vanish, the data is neither kept nor counted.
        if (storeThis_ && !hasFault(FaultKind::Vanish, requests_)) {
            // Without a stored copy the data is only counted; if storing fails, the answer is
            // status 8 and the image's progress stays unchanged.
            if (image_.fd >= 0 && !writeAll(pending_.data(), pending_.size())) {
                writeStatus_ = kStorageFailed;
                writeOutcome_ = statusText(kStorageFailed) + " (cannot store)";
            } else {
                image_.written += static_cast<std::uint32_t>(pending_.size());
                // The 16-bit cast makes the expected sequence wrap from 65535 to 0.
                image_.nextSequence = static_cast<std::uint16_t>(sequence_ + 1);
                image_.lastSequence = sequence_;
                image_.lastLength = static_cast<std::uint32_t>(pending_.size());
                ++image_.writes;
            }
        }
        pending_.clear();
        answerWrite();
    }

    // A discarded write is answered only once the line goes quiet, with the status its header
    // check or length gave; it counts as a request and a write like any other.
    void finishDiscardedWrite() {
        state_ = State::Idle;
        ++requests_;
        ++writes_;
        closeAnswer_.clear();
        answerWrite();
    }

    // The answer echoes the header's sequence and address, followed by the status.
    void answerWrite() {
        Bytes a{kWriteAnswer};
        put16(a, sequence_);
        put32(a, address_);
        put16(a, writeStatus_);
        answer(writeLabel_, a, writeOutcome_);
    }

    // ---- close ----

    void onClose() {
        // A close straight after an answered close gets the same answer again, with no second
        // store.
        if (!closeAnswer_.empty()) {
            answer("close sent again", closeAnswer_, "answered as before");
            return;
        }
        std::uint16_t status = kOk;
        std::string outcome;
        const char *text = "";
        const std::uint8_t type = image_.type;
        if (!image_.open) {
            status = kNoOpenImage;
            outcome = " (no open image)";
        } else if (image_.written != image_.dataBytes) {
            status = kImageIncomplete;
            outcome = " (" + std::to_string(image_.written) + " of " + std::to_string(image_.dataBytes) + " bytes)";
        } else if (hasFault(FaultKind::DoneFails)) {
            status = kImageRejected;
            text = opt_.doneText.c_str();
            outcome = " (rejected)";
        } else if (image_.fd >= 0) {
            const bool ok = ::close(image_.fd) == 0 && rename(image_.partPath.c_str(), image_.path.c_str()) == 0;
            image_.fd = -1;
            if (ok) {
                outcome = ", stored as " + image_.path;
            } else {
                status = kStorageFailed;
                outcome = " (cannot store)";
            }
        }
        // Any failure removes the partial copy; either way no image stays open after a close.
        if (status != kOk) dropImage("its close failed");
        image_ = Image{};
        Bytes a{kCloseAnswer};
        put16(a, status);
        a.push_back(type);
        // The answer ends with the text and its terminator, so an empty text is a single zero
        // byte.
        a.insert(a.end(), text, text + std::strlen(text) + 1);
        // Only an answer that went out can be sent again.
        const long request = requests_;
        answer("close", a, statusText(status) + outcome);
        // Neither vanish, which leaves the master at -1, nor a silent fault keeps the answer; a
        // close repeated after them is handled anew and finds no open image.
        if (line_.master >= 0 && !hasFault(FaultKind::Silent, request)) closeAnswer_ = a;
    }

    // Closes the line for good: the partial image is dropped and the link removed, and run then
    // only waits for a stop.
    void vanish(const std::string &label) {
        logLine("request %ld: %s: the pseudo-terminal closes", requests_, label.c_str());
        dropImage("the line closed");
        line_.close();
        if (!opt_.link.empty()) unlink(opt_.link.c_str());
    }

    const Options &opt_;
    emulator::PtyLine line_;
    bool stalled_ = false;
    bool trickling_ = false;
    State state_ = State::Idle;
    Bytes frame_;
    bool escaped_ = false;
    Bytes writeHeader_;
    std::uint16_t sequence_ = 0;
    std::uint32_t address_ = 0;
    std::uint32_t dataLeft_ = 0;
    bool storeThis_ = false;
    Bytes pending_;
    std::uint16_t writeStatus_ = kOk;
    std::string writeLabel_, writeOutcome_;
    Bytes closeAnswer_;
    Image image_;
    // Images stored or being stored, per type, used for naming.
    int stored_[256] = {};
    // Counters from 1: requests_ counts framed and write requests, answers_ answers actually sent,
    // and writes_ writes, discarded ones included.
    long requests_ = 0, answers_ = 0, writes_ = 0;
    unsigned long long skipped_ = 0;
};

} // namespace

int main(int argc, char **argv) {
    const Options opt = parseOptions(argc, argv);

    // The handlers only set the stop flag; SIGPIPE is ignored, so writing to a line nobody reads
    // gives an error instead of ending the process.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    Server server(opt);
    if (!server.start()) {
        std::fprintf(stderr, "qdlsim: cannot create a pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    server.run();
    return 0;
}
