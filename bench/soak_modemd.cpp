// soak_modemd: modemd under load for a bounded time. Starts the QMUX emulator (qmuxsim) on a
// pseudo-terminal and modemd on it, in a directory of its own, then N client processes that drive
// the library's public API as modemctl does, each request checked against the emulator's profile.
// Several different requests with different answers run side by side (client i asks the kinds in
// turn starting at kind i), so an answer handed to the wrong requester shows as wrong content.
// Prints what happened to every invocation and modemd's memory and descriptors before and after;
// exits 1 on any lost, duplicated or misrouted answer and on refusals its faults do not explain
// (see usage()).
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "modem_profile.hpp"
#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qadms.h"
#include "modemapi/qanas.h"
#include "modemapi/qawms.h"
#include "modemapi/qmcore.h"
#include "modemrt/runtime.h"

namespace {

namespace profile = qmuxsim::profile;

constexpr const char *kVersion = "soak_modemd 1.0";
constexpr ULONG kRequestTimeoutMs = 2000; // the API functions' own time-out
constexpr double kFloorSeconds = 2.0;      // the floor's run, before modemd's
constexpr WORD kQmiServiceDms = 0x02, kQmiServiceNas = 0x03, kQmiServiceWms = 0x05;

long long nowUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// ---- Requests and their expected answers ---------------------------------------------------------

struct Text {
    CHAR buf[256] = {};
    static constexpr BYTE room = 255;
    std::string_view view() const { return {buf, strnlen(buf, sizeof buf)}; }
};

// One QMI transaction through the public API, as modemctl makes it.
template <class Pack, class Unpack>
eQCWWANError exchange(WORD service, Pack pack, Unpack unpack) {
    BYTE *request = qmgetreqbkp();
    WORD length = 0;
    BYTE *response = nullptr;
    eQCWWANError rc = pack(&length, amgetparamp(AMTYPEQMIREQ, request));
    if (rc == eQCWWAN_ERR_NONE) rc = NuvQmiSendnWait(request, service, length, kRequestTimeoutMs, &response, nullptr);
    if (rc == eQCWWAN_ERR_NONE) rc = unpack(response);
    qmrelreqbkp();
    return rc;
}

// A request kind: makes the request and tells whether the answer is the one expected.
struct RequestKind {
    const char *name;
    eQCWWANError (*ask)(bool *pExpected);
};

template <class Resp>
eQCWWANError askText(WORD service, eQCWWANError (*pack)(WORD *, BYTE *), eQCWWANError (*unpack)(BYTE *, Resp *),
                     const char *expected, bool *pExpected) {
    Text text;
    Resp resp{};
    resp.stringSize = Text::room;
    resp.pString = text.buf;
    const eQCWWANError rc = exchange(service, pack, [&](BYTE *r) { return unpack(r, &resp); });
    *pExpected = text.view() == expected;
    return rc;
}

const RequestKind kKinds[] = {
    {"dms manufacturer",
     [](bool *ok) {
         return askText(kQmiServiceDms, PkQmiDmsGetDeviceMfr, UpkQmiDmsGetDeviceMfr, profile::kManufacturer, ok);
     }},
    {"dms model",
     [](bool *ok) {
         return askText(kQmiServiceDms, PkQmiDmsGetDeviceModelID, UpkQmiDmsGetDeviceModelID, profile::kModel, ok);
     }},
    {"dms ids",
     [](bool *ok) {
         Text esn, imei, meid;
         QmiDmsGetDeviceSerialNumbersResp resp{};
         resp.esnSize = resp.imeiSize = resp.meidSize = Text::room;
         resp.pESNString = esn.buf;
         resp.pIMEIString = imei.buf;
         resp.pMEIDString = meid.buf;
         const eQCWWANError rc = exchange(kQmiServiceDms, PkQmiDmsGetDeviceSerialNumbers,
                                          [&](BYTE *r) { return UpkQmiDmsGetDeviceSerialNumbers(r, &resp); });
         *ok = esn.view() == profile::kEsn && imei.view() == profile::kImei && meid.view() == profile::kMeid;
         return rc;
     }},
    {"dms revision",
     [](bool *ok) {
         Text amss, boot, pri;
         QmiDmsGetDeviceRevIDResp resp{};
         resp.amssSize = resp.bootSize = resp.priSize = Text::room;
         resp.pAMSSString = amss.buf;
         resp.pBootString = boot.buf;
         resp.pPRIString = pri.buf;
         const eQCWWANError rc = exchange(kQmiServiceDms, PkQmiDmsGetDeviceRevID,
                                          [&](BYTE *r) { return UpkQmiDmsGetDeviceRevID(r, &resp); });
         *ok = amss.view() == profile::kRevision;
         return rc;
     }},
    {"dms msisdn",
     [](bool *ok) {
         Text number, min;
         QmiDmsGetMSISDNResp resp{};
         resp.voiceNumberSize = resp.minSize = Text::room;
         resp.pVoiceNumber = number.buf;
         resp.pMIN = min.buf;
         const eQCWWANError rc =
             exchange(kQmiServiceDms, PkQmiDmsGetMSISDN, [&](BYTE *r) { return UpkQmiDmsGetMSISDN(r, &resp); });
         *ok = number.view() == profile::kMsisdn && min.view() == profile::kMin;
         return rc;
     }},
    {"dms hardware revision",
     [](bool *ok) {
         return askText(kQmiServiceDms, PkQmiDmsGetDeviceHardwareRev, UpkQmiDmsGetDeviceHardwareRev,
                        profile::kHardwareRevision, ok);
     }},
    {"nas accolc",
     [](bool *ok) {
         BYTE value = 0xEE;
         QmiNasGetACCOLCResp resp{};
         resp.pAccolc = &value;
         const eQCWWANError rc =
             exchange(kQmiServiceNas, PkQmiNasGetACCOLC, [&](BYTE *r) { return UpkQmiNasGetACCOLC(r, &resp); });
         *ok = value == profile::kInitialAccolc;
         return rc;
     }},
    {"wms smsc",
     [](bool *ok) {
         CHAR address[256] = {}, type[4] = {};
         QmiSmsGetSMSCAddressResp resp{};
         resp.addressSize = sizeof address - 1;
         resp.pSMSCAddress = address;
         resp.pSMSCType = type;
         const eQCWWANError rc = exchange(kQmiServiceWms, PkQmiSmsGetSMSCAddress,
                                          [&](BYTE *r) { return UpkQmiSmsGetSMSCAddress(r, &resp); });
         *ok = std::string_view(address) == profile::kInitialSmscAddress &&
               std::string_view(type) == profile::kInitialSmscType;
         return rc;
     }},
};
constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);

// ---- What one client saw ---------------------------------------------------------------------------

// Latencies in a log-linear histogram (64 steps per power of two, about 1.6 % wide).
constexpr int kStepsPerOctave = 64;
constexpr int kOctaves = 40;
constexpr int kBuckets = kStepsPerOctave * kOctaves;

int bucketOf(long long us) {
    if (us < kStepsPerOctave) return static_cast<int>(us < 0 ? 0 : us);
    int octave = 63 - __builtin_clzll(static_cast<unsigned long long>(us)); // >= 6
    const int step = static_cast<int>((us >> (octave - 6)) & (kStepsPerOctave - 1));
    octave -= 5;
    return std::min(octave * kStepsPerOctave + step, kBuckets - 1);
}
long long lowestOf(int bucket) {
    if (bucket < kStepsPerOctave) return bucket;
    const int octave = bucket / kStepsPerOctave + 5, step = bucket % kStepsPerOctave;
    return (static_cast<long long>(kStepsPerOctave + step)) << (octave - 6);
}

// Refusals are counted by result code, up to kRefusalCodes different ones (then under code -1).
constexpr int kRefusalCodes = 32;
struct Refusal {
    long code;
    unsigned long long count;
};

struct ClientTally {
    unsigned long long invocations = 0, answered = 0, timeouts = 0, misrouted = 0, droppedReplies = 0;
    Refusal refused[kRefusalCodes] = {};
    unsigned long long misroutedByKind[kKindCount] = {};
    unsigned long long latency[kBuckets] = {};
    int finished = 0; // 1 once the client ran to its end
};

void countRefusal(Refusal (&refused)[kRefusalCodes], long code, unsigned long long n) {
    for (Refusal &r : refused) {
        if (r.count == 0) r.code = code;
        if (r.code == code || &r == &refused[kRefusalCodes - 1]) {
            if (r.code != code) r.code = -1;
            r.count += n;
            return;
        }
    }
}

std::string refusalName(long code) {
    if (code >= eQCWWAN_ERR_QMI_OFFSET) return "QMI error " + std::to_string(code - eQCWWAN_ERR_QMI_OFFSET);
    switch (code) {
    case eQCWWAN_ERR_NO_CONNECTION: return "no connection";
    case eQCWWAN_ERR_MALFORMED_QMI_RSP: return "malformed answer";
    case eQCWWAN_ERR_INVALID_QMI_RSP: return "invalid answer";
    case eQCWWAN_ERR_BUFFER_SZ: return "buffer size";
    case -1: return "other";
    default: return "library error " + std::to_string(code);
    }
}

// ---- The floor: the same processes exchanging bare datagrams -------------------------------------

constexpr std::size_t kFloorDatagram = 32; // about a request's size

sockaddr_un unixAddress(const std::string &path) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
    return a;
}

// Sends back every datagram it receives, until killed.
[[noreturn]] void runEcho(const std::string &path) {
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    const sockaddr_un a = unixAddress(path);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0) _exit(5);
    for (;;) {
        char buf[256];
        sockaddr_un from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &len);
        if (n > 0) sendto(fd, buf, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr *>(&from), len);
    }
}

// Round trips of one datagram to the echo process until the deadline; 0 when it cannot run.
unsigned long long floorRoundTrips(const std::string &echo, const std::string &own, long long deadline) {
    const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_un self = unixAddress(own), to = unixAddress(echo);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr *>(&self), sizeof self) != 0) return 0;
    timeval wait{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    unsigned long long n = 0;
    char buf[kFloorDatagram] = {};
    while (nowUs() < deadline) {
        if (sendto(fd, buf, sizeof buf, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0) break;
        if (recv(fd, buf, sizeof buf, 0) <= 0) break;
        ++n;
    }
    close(fd);
    unlink(own.c_str());
    return n;
}

// One client process: on 'f', round trips to the echo process for floorSeconds, their count written
// to `out`; on 'g', asks until the deadline or its quota, then writes its tally to `out`.
[[noreturn]] void runClient(int index, int goFd, int out, long long seconds, unsigned long long quota,
                            const std::string &echo, double floorSeconds) {
    char go = 0;
    if (read(goFd, &go, 1) != 1) _exit(3); // the soak went away before the start
    if (go == 'f') {
        const unsigned long long trips = floorRoundTrips(
            echo, echo + "." + std::to_string(index), nowUs() + static_cast<long long>(floorSeconds * 1e6));
        if (write(out, &trips, sizeof trips) != static_cast<ssize_t>(sizeof trips)) _exit(4);
        if (read(goFd, &go, 1) != 1) _exit(3);
    }
    close(goFd);
    static ClientTally tally; // large: not on the stack
    const nuv_uint32 droppedBefore = amdroppedreplies();
    const long long deadline = nowUs() + seconds * 1000000;
    for (unsigned long long n = 0; n < quota && nowUs() < deadline; ++n) {
        const int kind = static_cast<int>((static_cast<unsigned long long>(index) + n) % kKindCount);
        bool expected = false;
        const long long t0 = nowUs();
        const eQCWWANError rc = kKinds[kind].ask(&expected);
        ++tally.latency[bucketOf(nowUs() - t0)];
        ++tally.invocations;
        if (rc == eQCWWAN_ERR_NONE && expected) {
            ++tally.answered;
        } else if (rc == eQCWWAN_ERR_NONE) {
            ++tally.misrouted;
            ++tally.misroutedByKind[kind];
        } else if (rc == eQCWWAN_ERR_QMI_RSP_TO) {
            ++tally.timeouts;
        } else {
            countRefusal(tally.refused, static_cast<long>(rc), 1);
        }
    }
    tally.droppedReplies = amdroppedreplies() - droppedBefore;
    tally.finished = 1;
    const char *p = reinterpret_cast<const char *>(&tally);
    for (std::size_t left = sizeof tally; left > 0;) {
        const ssize_t n = write(out, p, left);
        if (n <= 0) _exit(4);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    _exit(0);
}

// ---- The emulator and modemd as child processes ------------------------------------------------------

// A child whose standard output and error the soak reads line by line on a thread of its own (a
// child blocked on a full pipe would stall the soak).
class Child {
public:
    bool start(const std::vector<std::string> &argv) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            std::vector<char *> args;
            for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
            _exit(127);
        }
        close(fds[1]);
        reader_ = std::thread([this, fd = fds[0]] { readLines(fd); });
        return true;
    }
    // Waits until a line contains `text`; false after timeoutMs or when the child's output ended.
    bool waitFor(const std::string &text, long long timeoutMs) {
        const long long deadline = nowUs() + timeoutMs * 1000;
        while (nowUs() < deadline) {
            {
                std::lock_guard<std::mutex> lock(lock_);
                for (const std::string &l : lines_)
                    if (l.find(text) != std::string::npos) return true;
                if (ended_) return false;
            }
            usleep(20000);
        }
        return false;
    }
    std::string firstLine() {
        std::lock_guard<std::mutex> lock(lock_);
        return lines_.empty() ? std::string() : lines_.front();
    }
    unsigned long long count(const std::string &text) {
        std::lock_guard<std::mutex> lock(lock_);
        const auto it = counts_.find(text);
        return it == counts_.end() ? 0 : it->second;
    }
    void countLinesWith(std::vector<std::string> texts) {
        std::lock_guard<std::mutex> lock(lock_);
        counted_ = std::move(texts);
    }
    // fn(line, microseconds) for each line as it is read, on the reading thread.
    void onLine(std::function<void(const std::string &, long long)> fn) {
        std::lock_guard<std::mutex> lock(lock_);
        onLine_ = std::move(fn);
    }
    std::string lastLines(std::size_t n) {
        std::lock_guard<std::mutex> lock(lock_);
        std::string out;
        for (std::size_t i = lines_.size() > n ? lines_.size() - n : 0; i < lines_.size(); ++i) out += lines_[i] + "\n";
        return out;
    }
    bool alive() const {
        siginfo_t info{};
        return pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
    pid_t pid() const { return pid_; }
    // SIGTERM, then SIGKILL if it has not ended within timeoutMs; returns its wait status.
    int stop(long long timeoutMs) {
        if (pid_ <= 0) return 0;
        kill(pid_, SIGTERM);
        int status = 0;
        const long long deadline = nowUs() + timeoutMs * 1000;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (nowUs() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            usleep(20000);
        }
        pid_ = -1;
        if (reader_.joinable()) reader_.join();
        return status;
    }
    ~Child() { stop(2000); }

private:
    void readLines(int fd) {
        std::string pending;
        char buf[4096];
        for (;;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            pending.append(buf, static_cast<std::size_t>(n));
            std::size_t nl;
            while ((nl = pending.find('\n')) != std::string::npos) {
                std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                std::lock_guard<std::mutex> lock(lock_);
                for (const std::string &t : counted_)
                    if (line.find(t) != std::string::npos) ++counts_[t];
                if (onLine_) onLine_(line, nowUs());
                // The first lines (the pty, start-up) and the most recent ones are kept.
                if (lines_.size() >= 400) lines_.erase(lines_.begin() + 100, lines_.begin() + 200);
                lines_.push_back(std::move(line));
            }
        }
        close(fd);
        std::lock_guard<std::mutex> lock(lock_);
        ended_ = true;
    }

    pid_t pid_ = -1;
    std::thread reader_;
    std::mutex lock_;
    std::vector<std::string> lines_;
    std::vector<std::string> counted_;
    std::map<std::string, unsigned long long> counts_;
    std::function<void(const std::string &, long long)> onLine_;
    bool ended_ = false;
};

// Answers the emulator held back by reorder faults: one is sent only after the next request's
// immediate answer, which may itself wait on a client stuck in another fault's time-out. A held
// answer sent that late, or never, costs its requester the answer. Fed with qmuxsim's log lines.
class HeldAnswers {
public:
    static constexpr long long kTooLateUs = 1500000; // most of the requests' 2 s time-out
    void line(const std::string &l, long long us) {
        static const std::string held = ": answer held back", released = " after the next answer";
        if (l.size() > held.size() && l.compare(l.size() - held.size(), held.size(), held) == 0) {
            heldAt_[l.substr(0, l.size() - held.size())] = us;
        } else if (l.size() > released.size() && l.compare(l.size() - released.size(), released.size(), released) == 0) {
            const std::size_t colon = l.rfind(": answered");
            const auto it = heldAt_.find(l.substr(0, colon));
            if (it == heldAt_.end()) return;
            if (us - it->second >= kTooLateUs) ++late_;
            heldAt_.erase(it);
        }
    }
    // Held answers sent too late or still held.
    unsigned long long costly() const { return late_ + heldAt_.size(); }

private:
    std::map<std::string, long long> heldAt_;
    unsigned long long late_ = 0;
};

struct ProcessFigures {
    long rssKb = -1;
    long descriptors = -1;
};

ProcessFigures figuresOf(pid_t pid) {
    ProcessFigures f;
    const std::string base = "/proc/" + std::to_string(pid);
    if (FILE *status = std::fopen((base + "/status").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0) f.rssKb = std::strtol(line + 6, nullptr, 10);
        std::fclose(status);
    }
    if (DIR *d = opendir((base + "/fd").c_str())) {
        f.descriptors = 0;
        while (const dirent *e = readdir(d))
            if (e->d_name[0] != '.') ++f.descriptors;
        closedir(d);
    }
    return f;
}

// ---- Options ---------------------------------------------------------------------------------

struct FaultKindName {
    const char *option; // qmuxsim's name
    const char *logged; // what qmuxsim logs when it applies it
    bool costsAnAnswer; // the requester gets no answer and times out
};
// modemd drops an answer with a transaction id it is not waiting for: its requester times out, as
// with silence. An answer whose TLVs do not hold together costs its requester either a time-out
// (dropped) or a "malformed answer" refusal (relayed as it came). A reorder costs an answer only
// when it is held too long (HeldAnswers); a device that vanishes refuses whatever is asked meanwhile.
const FaultKindName kFaultKinds[] = {
    {"delay", ": delayed ", false},
    {"silent", ": never answered", true},
    {"malformed", ": malformed answer", true},
    {"stale", ": answered with stale transaction", true},
    {"reorder", ": answer held back", false},
    {"vanish", ": device gone", false},
};

struct Options {
    int clients = 8;
    long long seconds = 20;
    unsigned long long maxRequests = 0; // 0: 2 000 per client and second, a bound only
    long faultEvery = 0;
    std::vector<int> faultKinds = {0, 1, 2, 3, 4}; // all but vanish
    bool json = false;
    std::string qmuxsim = QMUXSIM_PATH, modemd = MODEMD_PATH;
};

void usage(FILE *to) {
    std::fprintf(to,
                 "Usage: soak_modemd [--clients N] [--seconds S] [--max-requests M] [--fault-every K]\n"
                 "                   [--fault-kinds LIST] [--json] [--qmuxsim PATH] [--modemd PATH]\n"
                 "Starts qmuxsim and modemd in a directory of its own, runs N client processes (default 8)\n"
                 "for S seconds (default 20) or M requests in all, each checking every answer, then stops\n"
                 "everything and reports. Each client asks in turn:");
    for (const RequestKind &k : kKinds) std::fprintf(to, " %s%s", k.name, &k == &kKinds[kKindCount - 1] ? ".\n" : ",");
    std::fprintf(to,
                 "  --fault-every K   the emulator misbehaves on every Kth request, by turns of the kinds in\n"
                 "                    LIST (--fault-kinds, comma-separated; default delay,silent,malformed,\n"
                 "                    stale,reorder, also vanish: the device goes away for 1 s; delays are\n"
                 "                    300 ms, within the requests' 2 s time-out)\n"
                 "  --json            one JSON object instead of the table\n"
                 "  --help, --version\n"
                 "Outcomes: answered (the expected content), refused (an error result, by kind), time-out,\n"
                 "misrouted (a success with another request's content); lost: time-outs beyond those the\n"
                 "faults explain (silent and stale answers, malformed ones modemd dropped, and answers held\n"
                 "back by a reorder for 1.5 s or more); unexplained refusals: refusals beyond the malformed\n"
                 "answers modemd relayed (any refusal while a vanish fault is applied is explained);\n"
                 "duplicated: answers the library dropped because their request had already been answered\n"
                 "or given up.\n"
                 "Exit status: 0 nothing lost, refused without cause, duplicated or misrouted; 1 something\n"
                 "was, or modemd died;\n"
                 "2 bad arguments; 3 the emulator or modemd could not be started.\n");
}

bool parseCount(const char *text, long long lo, long long hi, long long *pOut) {
    char *end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || errno || v < lo || v > hi) return false;
    *pOut = v;
    return true;
}

int parseOptions(int argc, char **argv, Options *o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&](const char **pOut) {
            if (i + 1 >= argc) return false;
            *pOut = argv[++i];
            return true;
        };
        const char *v = nullptr;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("%s\n", kVersion);
            return 0;
        } else if (a == "--json") {
            o->json = true;
        } else if (a == "--clients" && value(&v) && parseCount(v, 1, 64, &n)) {
            o->clients = static_cast<int>(n);
        } else if (a == "--seconds" && value(&v) && parseCount(v, 1, 86400, &n)) {
            o->seconds = n;
        } else if (a == "--max-requests" && value(&v) && parseCount(v, 1, 100000000, &n)) {
            o->maxRequests = static_cast<unsigned long long>(n);
        } else if (a == "--fault-every" && value(&v) && parseCount(v, 2, 1000000, &n)) {
            o->faultEvery = static_cast<long>(n);
        } else if (a == "--fault-kinds" && value(&v)) {
            o->faultKinds.clear();
            std::string list = v;
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                const std::string name = list.substr(at, comma - at);
                int found = -1;
                for (int k = 0; k < static_cast<int>(std::size(kFaultKinds)); ++k)
                    if (name == kFaultKinds[k].option) found = k;
                if (found < 0) {
                    std::fprintf(stderr, "soak_modemd: unknown fault kind '%s' (try --help)\n", name.c_str());
                    return 2;
                }
                o->faultKinds.push_back(found);
                at = comma + 1;
            }
        } else if (a == "--qmuxsim" && value(&v)) {
            o->qmuxsim = v;
        } else if (a == "--modemd" && value(&v)) {
            o->modemd = v;
        } else {
            std::fprintf(stderr, "soak_modemd: bad argument '%s' (try --help)\n", a.c_str());
            return 2;
        }
    }
    return -1;
}

// ---- The report ------------------------------------------------------------------------------

struct Totals {
    ClientTally sum;
    int clientsFinished = 0;
    unsigned long long faultsApplied[std::size(kFaultKinds)] = {};
    unsigned long long explainedTimeouts = 0, heldTooLong = 0, lost = 0;
    unsigned long long explainedRefusals = 0, unexplainedRefusals = 0;
    unsigned long long floorTrips = 0; // bare datagram round trips in kFloorSeconds
    double seconds = 0;
    ProcessFigures before, after;
    bool modemdAlive = true;
};

long long percentile(const ClientTally &t, double p) {
    unsigned long long total = 0;
    for (unsigned long long c : t.latency) total += c;
    if (total == 0) return 0;
    const auto rank = static_cast<unsigned long long>(std::ceil(p * static_cast<double>(total)));
    unsigned long long seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += t.latency[b];
        if (seen >= rank) return lowestOf(b);
    }
    return lowestOf(kBuckets - 1);
}

void report(const Options &o, const Totals &t) {
    const ClientTally &s = t.sum;
    unsigned long long refused = 0;
    std::string refusedText, refusedJson;
    for (const Refusal &r : s.refused) {
        if (!r.count) continue;
        refused += r.count;
        refusedText += (refusedText.empty() ? "" : ", ") + refusalName(r.code) + " " + std::to_string(r.count);
        refusedJson += std::string(refusedJson.empty() ? "" : ",") + "\"" + refusalName(r.code) + "\":" + std::to_string(r.count);
    }
    unsigned long long faults = 0;
    std::string faultText, faultJson;
    for (std::size_t k = 0; k < std::size(kFaultKinds); ++k) {
        faults += t.faultsApplied[k];
        if (!o.faultEvery) continue;
        faultText += std::string(faultText.empty() ? "" : ", ") + kFaultKinds[k].option + " " + std::to_string(t.faultsApplied[k]);
        faultJson += std::string(faultJson.empty() ? "" : ",") + "\"" + kFaultKinds[k].option + "\":" + std::to_string(t.faultsApplied[k]);
    }
    const double rate = t.seconds > 0 ? static_cast<double>(s.invocations) / t.seconds : 0;
    const double floorRate = static_cast<double>(t.floorTrips) / kFloorSeconds;
    const double floorGoal = o.clients > 1 ? 0.6 : 0.3; // of the floor, without faults
    const double p50 = static_cast<double>(percentile(s, 0.50)) / 1000.0, p99 = static_cast<double>(percentile(s, 0.99)) / 1000.0;
    if (o.json) {
        std::printf("{\"clients\":%d,\"clients_finished\":%d,\"seconds\":%.1f,\"fault_every\":%ld,\"faults\":{%s},"
                    "\"invocations\":%llu,\"answered\":%llu,\"refused\":%llu,\"refused_by_kind\":{%s},"
                    "\"refusals_explained\":%llu,\"refusals_unexplained\":%llu,"
                    "\"timeouts\":%llu,\"timeouts_explained\":%llu,\"held_too_long\":%llu,\"lost\":%llu,\"duplicated\":%llu,"
                    "\"misrouted\":%llu,\"requests_per_second\":%.1f,\"floor_round_trips_per_second\":%.1f,\"latency_ms\":{\"p50\":%.2f,\"p99\":%.2f},"
                    "\"modemd\":{\"alive\":%s,\"rss_kb\":[%ld,%ld],\"descriptors\":[%ld,%ld]}}\n",
                    o.clients, t.clientsFinished, t.seconds, o.faultEvery, faultJson.c_str(), s.invocations, s.answered,
                    refused, refusedJson.c_str(), t.explainedRefusals, t.unexplainedRefusals, s.timeouts, t.explainedTimeouts, t.heldTooLong, t.lost, s.droppedReplies, s.misrouted,
                    rate, floorRate, p50, p99, t.modemdAlive ? "true" : "false", t.before.rssKb, t.after.rssKb,
                    t.before.descriptors, t.after.descriptors);
        return;
    }
    std::printf("clients             %d (%d ran to their end)\n", o.clients, t.clientsFinished);
    std::printf("seconds             %.1f\n", t.seconds);
    if (o.faultEvery) std::printf("faults              every %ldth request: %llu (%s)\n", o.faultEvery, faults, faultText.c_str());
    std::printf("invocations         %llu\n", s.invocations);
    std::printf("answered            %llu\n", s.answered);
    std::printf("refused             %llu%s%s%s, %llu explained by faults, %llu unexplained\n", refused,
                refused ? " (" : "", refusedText.c_str(), refused ? ")" : "", t.explainedRefusals, t.unexplainedRefusals);
    std::printf("time-outs           %llu (%llu explained by faults, %llu of them answers held back too long)\n",
                s.timeouts, t.explainedTimeouts, t.heldTooLong);
    std::printf("lost                %llu\n", t.lost);
    std::printf("duplicated          %llu\n", s.droppedReplies);
    std::printf("misrouted           %llu", s.misrouted);
    for (int k = 0; k < kKindCount; ++k)
        if (s.misroutedByKind[k]) std::printf(" (%s %llu)", kKinds[k].name, s.misroutedByKind[k]);
    std::printf("\nrequests/s          %.1f\n", rate);
    std::printf("floor round trips/s %.1f (bare datagrams, same clients); modemd %.2f of it (goal %.1f)\n", floorRate,
                floorRate > 0 ? rate / floorRate : 0.0, floorGoal);
    std::printf("latency             p50 %.2f ms, p99 %.2f ms\n", p50, p99);
    std::printf("modemd RSS          %ld kB -> %ld kB\n", t.before.rssKb, t.after.rssKb);
    std::printf("modemd descriptors  %ld -> %ld%s\n", t.before.descriptors, t.after.descriptors,
                t.modemdAlive ? "" : " (modemd died)");
}

// The soak's directory and what the children left in it (sockets, the emulator's link).
void removeTree(const std::string &dir) {
    nftw(dir.c_str(), [](const char *path, const struct stat *, int, FTW *) { return remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
}

volatile sig_atomic_t g_interrupted = 0;
void onInterrupt(int) { g_interrupted = 1; }

} // namespace

int main(int argc, char **argv) {
    Options o;
    if (const int rc = parseOptions(argc, argv, &o); rc >= 0) return rc;
    const unsigned long long total =
        o.maxRequests ? o.maxRequests : static_cast<unsigned long long>(o.clients) * static_cast<unsigned long long>(o.seconds) * 2000;
    const unsigned long long quota = (total + static_cast<unsigned long long>(o.clients) - 1) / static_cast<unsigned long long>(o.clients);

    char dirTemplate[] = "/tmp/soak_modemd.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::fprintf(stderr, "soak_modemd: cannot create a directory in /tmp: %s\n", std::strerror(errno));
        return 3;
    }
    const std::string dir = dirTemplate, ipc = dir + "/ipc", link = dir + "/modem";
    if (mkdir(ipc.c_str(), 0700) != 0) {
        std::fprintf(stderr, "soak_modemd: cannot create %s: %s\n", ipc.c_str(), std::strerror(errno));
        return 3;
    }
    setenv("MODEMAPI_IPC_DIR", ipc.c_str(), 1);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGINT, onInterrupt); // the clients are stopped and what they did so far is lost
    signal(SIGTERM, onInterrupt);

    // The clients first, while the soak has no threads: they wait for the start on goPipe. The
    // soak's pipe ends close on exec: the emulator and modemd must not hold them (a client would
    // never see the end of goPipe, the soak never the end of a result).
    int goPipe[2];
    if (pipe2(goPipe, O_CLOEXEC) != 0) return 3;
    const std::string echoPath = ipc + "/floor";
    pid_t echo = fork();
    if (echo == 0) {
        close(goPipe[0]); // the clients must see the end of goPipe when the soak gives up
        close(goPipe[1]);
        runEcho(echoPath);
    }
    const auto stopEcho = [&echo] {
        if (echo <= 0) return;
        kill(echo, SIGKILL);
        waitpid(echo, nullptr, 0);
        echo = -1;
    };
    std::vector<pid_t> clients;
    std::vector<int> results;
    for (int i = 0; i < o.clients; ++i) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return 3;
        const pid_t pid = fork();
        if (pid == 0) {
            close(goPipe[1]);
            close(out[0]);
            for (int r : results) close(r);
            runClient(i, goPipe[0], out[1], o.seconds, quota, echoPath, kFloorSeconds);
        }
        close(out[1]);
        clients.push_back(pid);
        results.push_back(out[0]);
    }
    close(goPipe[0]);

    // The emulator, with the faults by number (its --fault knobs), and modemd on its pseudo-terminal.
    // --quiet: no log line per request, which would cost the emulator more than its answer.
    std::vector<std::string> simArgs = {o.qmuxsim, "--link", link, "--delay-ms", "300", "--quiet"};
    if (o.faultEvery) {
        // Requests beyond the bound of the run get no fault: the list stays finite.
        const unsigned long long faults = std::min<unsigned long long>(total / static_cast<unsigned long long>(o.faultEvery), 20000);
        for (unsigned long long k = 1; k <= faults; ++k) {
            const int kind = o.faultKinds[(k - 1) % o.faultKinds.size()];
            simArgs.push_back("--fault");
            simArgs.push_back(std::string(kFaultKinds[kind].option) + "@" + std::to_string(k * static_cast<unsigned long long>(o.faultEvery)));
        }
    }
    int status = 0;
    Totals t;
    {
        Child sim, daemon;
        std::vector<std::string> logged;
        for (const FaultKindName &k : kFaultKinds) logged.push_back(k.logged);
        sim.countLinesWith(logged);
        HeldAnswers held;
        sim.onLine([&held](const std::string &l, long long us) { held.line(l, us); });
        const auto giveUp = [&](const std::string &why, const std::string &said) {
            std::fprintf(stderr, "soak_modemd: %s\n%s", why.c_str(), said.c_str());
            stopEcho();
            close(goPipe[1]); // the clients end without a start
            for (pid_t p : clients) waitpid(p, nullptr, 0);
            daemon.stop(5000);
            sim.stop(5000);
            removeTree(dir);
            return 3;
        };
        if (!sim.start(simArgs) || !sim.waitFor("/dev/", 20000))
            return giveUp("qmuxsim did not start", sim.lastLines(20));
        if (!daemon.start({o.modemd, "--device", link, "--ipc-dir", ipc}) ||
            !daemon.waitFor("device " + link + " open", 20000))
            return giveUp("modemd did not open the emulated device", daemon.lastLines(20));
        t.before = figuresOf(daemon.pid());
        if (!o.json)
            std::printf("soak: %d clients for %lld s against modemd (pid %d) on %s%s\n", o.clients, o.seconds,
                        static_cast<int>(daemon.pid()), sim.firstLine().c_str(),
                        o.faultEvery ? (", a fault every " + std::to_string(o.faultEvery) + "th request").c_str() : "");
        std::fflush(stdout);

        // The floor first, in the same run: the clients exchange bare datagrams with the echo process.
        struct stat bound {};
        for (const long long until = nowUs() + 20000000; stat(echoPath.c_str(), &bound) != 0 && nowUs() < until;)
            usleep(10000);
        const std::string floorGo(static_cast<std::size_t>(o.clients), 'f');
        if (write(goPipe[1], floorGo.data(), floorGo.size()) != static_cast<ssize_t>(floorGo.size()))
            return giveUp("cannot start the clients", "");
        for (int fd : results) {
            unsigned long long trips = 0;
            std::size_t have = 0;
            while (have < sizeof trips) {
                const ssize_t n = read(fd, reinterpret_cast<char *>(&trips) + have, sizeof trips - have);
                if (n <= 0) return giveUp("a client did not report its floor", "");
                have += static_cast<std::size_t>(n);
            }
            t.floorTrips += trips;
        }
        stopEcho();

        const long long started = nowUs();
        const std::string go(static_cast<std::size_t>(o.clients), 'g');
        if (write(goPipe[1], go.data(), go.size()) != static_cast<ssize_t>(go.size())) return giveUp("cannot start the clients", "");
        close(goPipe[1]);

        // Each client's tally, read as it ends; a client still busy long after the end is killed
        // (its invocations count as lost: it never reported them).
        std::vector<std::string> got(results.size());
        const long long hardEnd = started + (o.seconds + 30) * 1000000;
        std::size_t open = results.size();
        long long nextProgress = started + 10000000;
        while (open > 0 && nowUs() < hardEnd && !g_interrupted) {
            std::vector<pollfd> p;
            for (int fd : results) p.push_back({fd, POLLIN, 0}); // closed ones are -1: poll skips them
            poll(p.data(), p.size(), 1000);
            for (std::size_t i = 0; i < p.size(); ++i) {
                if (results[i] < 0 || !(p[i].revents & (POLLIN | POLLHUP))) continue;
                char buf[65536];
                const ssize_t n = read(results[i], buf, sizeof buf);
                if (n > 0) {
                    got[i].append(buf, static_cast<std::size_t>(n));
                } else {
                    close(results[i]);
                    results[i] = -1;
                    --open;
                }
            }
            if (!o.json && nowUs() >= nextProgress) {
                std::fprintf(stderr, "soak: %lld s of %lld\n", (nowUs() - started) / 1000000, o.seconds);
                nextProgress += 10000000;
            }
        }
        t.seconds = static_cast<double>(nowUs() - started) / 1e6;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (results[i] >= 0) {
                kill(clients[i], SIGKILL);
                close(results[i]);
            }
            waitpid(clients[i], nullptr, 0);
            if (got[i].size() != sizeof(ClientTally)) continue;
            ClientTally c;
            std::memcpy(static_cast<void *>(&c), got[i].data(), sizeof c);
            ++t.clientsFinished;
            ClientTally &s = t.sum;
            s.invocations += c.invocations;
            s.answered += c.answered;
            s.timeouts += c.timeouts;
            s.misrouted += c.misrouted;
            s.droppedReplies += c.droppedReplies;
            for (const Refusal &r : c.refused)
                if (r.count) countRefusal(s.refused, r.code, r.count);
            for (int k = 0; k < kKindCount; ++k) s.misroutedByKind[k] += c.misroutedByKind[k];
            for (int b = 0; b < kBuckets; ++b) s.latency[b] += c.latency[b];
        }
        t.modemdAlive = daemon.alive();
        t.after = figuresOf(daemon.pid());
        for (std::size_t k = 0; k < std::size(kFaultKinds); ++k) {
            t.faultsApplied[k] = sim.count(kFaultKinds[k].logged);
            if (kFaultKinds[k].costsAnAnswer) t.explainedTimeouts += t.faultsApplied[k];
        }
        // Each malformed answer explains one outcome: a time-out when modemd dropped it, or a
        // "malformed answer" refusal when it relayed it. No other refusal has a cause in the faults,
        // except while the device is gone.
        unsigned long long refused = 0, refusedMalformed = 0;
        for (const Refusal &r : t.sum.refused) {
            refused += r.count;
            if (r.code == eQCWWAN_ERR_MALFORMED_QMI_RSP) refusedMalformed += r.count;
        }
        const auto kindOf = [](const char *option) {
            std::size_t k = 0;
            while (std::strcmp(kFaultKinds[k].option, option) != 0) ++k;
            return k;
        };
        const std::size_t malformedKind = kindOf("malformed"), vanishKind = kindOf("vanish");
        const unsigned long long relayed = std::min(refusedMalformed, t.faultsApplied[malformedKind]);
        t.explainedRefusals = t.faultsApplied[vanishKind] ? refused : relayed;
        t.unexplainedRefusals = refused - t.explainedRefusals;
        t.explainedTimeouts -= relayed;
        const int daemonStatus = daemon.stop(5000);
        sim.stop(5000); // its last lines read: the held answers are complete
        t.heldTooLong = held.costly();
        t.explainedTimeouts += t.heldTooLong;
        t.lost = t.sum.timeouts > t.explainedTimeouts ? t.sum.timeouts - t.explainedTimeouts : 0;
        if (t.clientsFinished != o.clients || !t.modemdAlive || t.lost || t.unexplainedRefusals ||
            t.sum.droppedReplies || t.sum.misrouted) {
            status = 1;
            std::fprintf(stderr, "soak_modemd: %d of %d clients reported; modemd %s (wait status %d); its last words:\n%s",
                         t.clientsFinished, o.clients, t.modemdAlive ? "alive" : "died", daemonStatus,
                         daemon.lastLines(10).c_str());
        }
    }
    report(o, t);
    removeTree(dir);
    return status;
}
