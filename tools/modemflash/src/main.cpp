// modemflash: writes firmware packages to a modem in download mode over its serial port, or only
// identifies them (--verify). Exit statuses: 0 done, 1 the session failed (a refusal, a failed
// close, writes failing beyond the retries, an error answer), 2 bad arguments or a refused file,
// 3 the port cannot be opened or configured, 4 no answer in time or the port went away.
#include <getopt.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mt_version.h"
#include "package.hpp"
#include "session.hpp"

namespace {

using namespace modemflash;

// Filled once by parseOptions and only read afterwards. timeoutMs stays -1 unless --timeout-ms is
// given, and main overrides the session's time-outs only when it is positive.
struct Options {
    bool verify = false;
    bool json = false;
    int timeoutMs = -1; // -1: the defaults per message
    // Counts resends after the first attempt, so 3 allows up to four sends of one message.
    // --retries accepts 0 to 100.
    int retries = 3;
    // Stays empty under --verify, where every operand is taken as a file.
    std::string port;
    std::vector<std::string> files;
};

// Goes to standard output because --help is a successful request. The %% is needed because the
// text passes through printf as a format.
void usage() {
    std::printf(
        "usage: modemflash [OPTIONS] PORT FILE...\n"
        "       modemflash --verify [--json] FILE...\n"
        "Writes each firmware package FILE to the modem in download mode on the serial port PORT\n"
        "(e.g. /dev/ttyUSB0), in one session. Every file is identified first; a file that is missing,\n"
        "unsupported, truncated or inconsistent is refused and nothing is sent.\n"
        "  --verify          only identify the files\n"
        "  --json            print one JSON object at the end instead of the text report\n"
        "  --timeout-ms MS   how long to wait for any answer (default 120000 for writes and 2000\n"
        "                    for the other messages)\n"
        "  --retries N       send a write answered with a failure, or a request whose answer fails\n"
        "                    its check, again up to N times (default 3)\n"
        "  --help            this text\n"
        "  --version         the version\n"
        "Progress goes to standard error: one line rewritten in place on a terminal, a line at every\n"
        "10 %% otherwise.\n"
        "Exit status: 0 done; 1 the session failed (the modem refused the image, failed its close,\n"
        "answered with an error, or writes failed beyond the retries); 2 bad arguments or a refused\n"
        "file; 3 the port cannot be opened or configured; 4 no answer in time, or the port went away.\n");
}

// Ends the process with kExitUsage and never returns, so each caller can use it as the last step
// of a branch.
[[noreturn]] void usageError(const std::string &what) {
    std::fprintf(stderr, "modemflash: %s (try --help)\n", what.c_str());
    std::exit(kExitUsage);
}

// Accepts only a whole decimal number within [lo, hi]. An empty text, trailing characters such as
// "12ms", an overflow reported by strtol or a value outside the bounds all end in usageError.
// Example: "0" is refused for --timeout-ms (lo 1) but accepted for --retries (lo 0).
long parseNumber(const char *text, long lo, long hi, const char *what) {
    char *end = nullptr;
    // errno is cleared first because strtol sets it on overflow but never clears it.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // The empty-text test is needed because strtol on "" leaves end at text, which points at the
    // NUL and would otherwise pass as a complete parse of 0.
    if (*text == '\0' || *end != '\0' || errno != 0 || v < lo || v > hi)
        usageError(std::string("bad ") + what + ": " + text);
    return v;
}

Options parseOptions(int argc, char **argv) {
    static const option longOptions[] = {
        {"verify", no_argument, nullptr, 'v'},         {"json", no_argument, nullptr, 'j'},
        {"timeout-ms", required_argument, nullptr, 't'}, {"retries", required_argument, nullptr, 'r'},
        {"help", no_argument, nullptr, 'h'},           {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    Options opt;
    // Turns off getopt's own messages, so only usageError reports problems.
    opterr = 0;
    for (;;) {
        // The leading ':' in the option string makes a missing value come back as ':' instead of
        // '?'. That is how the two error cases below are told apart.
        const int c = getopt_long(argc, argv, ":", longOptions, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'v': opt.verify = true; break;
        case 'j': opt.json = true; break;
        // The bounds keep the value within int, so the cast cannot truncate it.
        case 't': opt.timeoutMs = static_cast<int>(parseNumber(optarg, 1, 3600000, "--timeout-ms")); break;
        case 'r': opt.retries = static_cast<int>(parseNumber(optarg, 0, 100, "--retries")); break;
        case 'h': usage(); std::exit(kExitOk);
        case 'V': std::printf("modemflash %s\n", MT_VERSION); std::exit(kExitOk);
        case ':': usageError(std::string("missing value: ") + argv[optind - 1]);
        default: usageError(std::string("unknown option: ") + argv[optind - 1]);
        }
    }
    // These are the operands getopt_long left after the options. GNU getopt moves operands to the
    // end, so options may also follow PORT or FILE.
    std::vector<std::string> rest(argv + optind, argv + argc);
    // In write mode the first operand is the port and the rest are files. Under --verify a port
    // given by mistake would be identified as a file and refused.
    if (!opt.verify) {
        if (rest.empty()) usageError("missing PORT");
        opt.port = rest.front();
        rest.erase(rest.begin());
    }
    if (rest.empty()) usageError("missing FILE");
    opt.files = rest;
    return opt;
}

// Uses the monotonic clock, so elapsed times and rates are not affected by changes to the wall
// clock. Only differences between its values are meaningful.
double nowSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::string jsonString(const std::string &s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            out += b;
        } else {
            out += ch; // paths are passed on as they are (UTF-8 on the systems this runs on)
        }
    }
    return out + "\"";
}

// One file's line in the report.
struct FileReport {
    // Kept even when the file is refused, so the JSON report still shows the path and any fields
    // that were read.
    Package pkg;
    double seconds = 0;
    // Holds the furthest file position reported by progress. It includes the 400-byte header once
    // the open succeeds, so a fully written file ends at its file size. It stays 0 for files that
    // are never written.
    std::uint64_t bytes = 0;
    std::string result; // "identified", "written", "failed: ...", "not written", "refused: ..."
};

// Builds one line of the text report. Example: 1000 image bytes end with "400-byte header + 1000
// image bytes = 1400 bytes".
std::string describe(const Package &p) {
    return p.path + ": " + p.kindName + ", model " + p.model + ", product " + p.product + ", type " + p.type +
           ", version " + p.version + ", date " + p.date + ", " + std::to_string(kPackageHeaderSize) +
           "-byte header + " + std::to_string(p.imageSize) + " image bytes = " + std::to_string(p.fileSize) + " bytes";
}

// Builds the whole object as one string and prints it with one printf, so standard output gets a
// single line. The top-level bytes is the sum over the files, and result is the session's outcome,
// kept apart from each file's result.
void printJson(const std::vector<FileReport> &files, double seconds, const std::string &result) {
    std::uint64_t total = 0;
    std::string s = "{\"files\":[";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileReport &f = files[i];
        total += f.bytes;
        if (i) s += ",";
        s += "{\"path\":" + jsonString(f.pkg.path) + ",\"kind\":" + jsonString(f.pkg.kindName) +
             ",\"model\":" + jsonString(f.pkg.model) + ",\"product\":" + jsonString(f.pkg.product) +
             ",\"version\":" + jsonString(f.pkg.version) + ",\"date\":" + jsonString(f.pkg.date) +
             ",\"size\":" + std::to_string(f.pkg.fileSize) + ",\"bytes\":" + std::to_string(f.bytes);
        char secs[32];
        std::snprintf(secs, sizeof secs, "%.3f", f.seconds);
        s += std::string(",\"seconds\":") + secs + ",\"result\":" + jsonString(f.result) + "}";
    }
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.3f", seconds);
    s += "],\"bytes\":" + std::to_string(total) + ",\"seconds\":" + secs + ",\"result\":" + jsonString(result) + "}";
    std::printf("%s\n", s.c_str());
}

// Uses binary units. 1048576 bytes/s and above print as MiB/s with one decimal, anything lower as
// whole KiB/s. Example: 1572864 gives "1.5 MiB/s" and 51200 gives "50 KiB/s".
std::string humanRate(double bytesPerSecond) {
    char b[32];
    if (bytesPerSecond >= 1048576) std::snprintf(b, sizeof b, "%.1f MiB/s", bytesPerSecond / 1048576);
    else std::snprintf(b, sizeof b, "%.0f KiB/s", bytesPerSecond / 1024);
    return b;
}

// Progress on standard error: rewritten in place on a terminal (at most ten times a second),
// a line at every 10 % otherwise.
class Progress {
public:
    // Decided once: drawing in place with \r needs a terminal, while a pipe or log file gets whole
    // lines instead.
    Progress() : terminal_(isatty(STDERR_FILENO) == 1) {}
    // Must be called before each file's updates, because it resets the start time that the rate is
    // measured from and all throttling state.
    void begin(const std::string &path) {
        path_ = path;
        start_ = nowSeconds();
        lastDraw_ = 0;
        lastTenth_ = 0;
        drawn_ = false;
    }
    void update(std::uint64_t done, std::uint64_t total) {
        // A total of 0 counts as complete instead of dividing by zero. Example: 350 of 1400 bytes
        // gives 25.
        const int percent = total ? static_cast<int>(done * 100 / total) : 100;
        const double now = nowSeconds();
        if (terminal_) {
            // Skips a redraw within 0.1 s of the last one unless this is the final update (done
            // equal to total). It also skips a redraw of the count already on screen.
            if ((done < total && now - lastDraw_ < 0.1) || (drawn_ && done == lastDone_)) return;
            lastDraw_ = now;
            lastDone_ = done;
            // \r returns to the start of the line and ESC[K clears to its end, so a shorter line
            // leaves nothing of a longer one behind.
            std::fprintf(stderr, "\r\033[K%s", line(done, total, percent, now).c_str());
            drawn_ = true;
        } else {
            // Prints only when a new tenth is reached, rounded down. lastTenth_ starts at 0, so 0
            // % is never printed, and a jump from 15 % to 47 % prints one line, at 40 %.
            const int tenth = percent / 10;
            if (tenth <= lastTenth_) return;
            lastTenth_ = tenth;
            std::fprintf(stderr, "%s\n", line(done, total, tenth * 10, now).c_str());
        }
        std::fflush(stderr);
    }
    // Closes the in-place line with a newline so later output starts on a fresh line. Nothing is
    // written if no line was drawn.
    void end() {
        if (terminal_ && drawn_) std::fputc('\n', stderr);
        drawn_ = false;
    }

private:
    // Estimates the time left as (total - done) / rate, rounded to whole seconds and shown as
    // m:ss. Example: 1000 bytes left at 100 bytes/s prints "0:10". With no elapsed time or no
    // bytes yet, the rate is 0 and the time shows "?".
    std::string line(std::uint64_t done, std::uint64_t total, int percent, double now) const {
        const double elapsed = now - start_;
        const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
        char b[512];
        std::string left = "?";
        if (rate > 0) {
            const long secs = static_cast<long>(static_cast<double>(total - done) / rate + 0.5);
            char l[32];
            std::snprintf(l, sizeof l, "%ld:%02ld", secs / 60, secs % 60);
            left = l;
        }
        std::snprintf(b, sizeof b, "%s: %3d%% %llu/%llu bytes %s %s left", path_.c_str(), percent,
                      static_cast<unsigned long long>(done), static_cast<unsigned long long>(total),
                      humanRate(rate).c_str(), left.c_str());
        return b;
    }

    bool terminal_;
    std::string path_;
    double start_ = 0, lastDraw_ = 0;
    std::uint64_t lastDone_ = 0;
    int lastTenth_ = 0;
    // Records whether the terminal line holds text, so end adds a newline only then and the repeat
    // check uses lastDone_ only after a draw.
    bool drawn_ = false;
};

} // namespace

// Identifies every file first, and stops there under --verify or on any refusal. Otherwise it
// writes the files in order in one session, stopping at the first failure, whose exitStatus
// becomes the exit status.
int main(int argc, char **argv) {
    const Options opt = parseOptions(argc, argv);
    const double started = nowSeconds();

    // Every file identified before the port is touched.
    std::vector<FileReport> files;
    // A refusal does not stop the loop, so one run reports every bad file.
    bool refused = false;
    for (const std::string &path : opt.files) {
        FileReport f;
        f.pkg = identify(path);
        if (f.pkg.refusal != Refusal::None) {
            refused = true;
            f.result = "refused: " + f.pkg.why;
            std::fprintf(stderr, "modemflash: %s: %s\n", path.c_str(), f.pkg.why.c_str());
        } else {
            // "not written" remains the result for every file after a failed one, because the
            // write loop stops at the first failure.
            f.result = opt.verify ? "identified" : "not written";
            if (!opt.json) std::printf("%s\n", describe(f.pkg).c_str());
        }
        files.push_back(f);
    }
    // Flushes the identification lines before progress starts on standard error, so both streams
    // appear in order on a terminal.
    std::fflush(stdout);
    // A refusal takes priority over --verify: with both, the status is kExitUsage and the JSON
    // result is "refused".
    if (refused || opt.verify) {
        if (opt.json) printJson(files, nowSeconds() - started, refused ? "refused" : "identified");
        return refused ? kExitUsage : kExitOk;
    }

    Link link;
    std::string why;
    if (!link.open(opt.port, &why)) {
        std::fprintf(stderr, "modemflash: %s: %s\n", opt.port.c_str(), why.c_str());
        if (opt.json) printJson(files, nowSeconds() - started, "port: " + why);
        return kExitPort;
    }
    SessionOptions so;
    so.retries = opt.retries;
    // One --timeout-ms replaces both the write and the other-message time-outs. Without it, the
    // session's own defaults stay.
    if (opt.timeoutMs > 0) so.writeTimeoutMs = so.otherTimeoutMs = opt.timeoutMs;
    Session session(link, so);
    Failure failure;
    Progress progress;
    // start runs once for the whole session. If it fails, the loop body never runs and every file
    // keeps "not written".
    bool ok = session.start(&failure);
    for (std::size_t i = 0; ok && i < files.size(); ++i) {
        FileReport &f = files[i];
        const double t0 = nowSeconds();
        progress.begin(f.pkg.path);
        ok = session.writePackage(
            f.pkg,
            [&](std::uint64_t done, std::uint64_t total) {
                f.bytes = done;
                progress.update(done, total);
            },
            &failure);
        // Runs whether or not the write succeeded, so the failure message printed below never
        // lands on the end of a progress line.
        progress.end();
        f.seconds = nowSeconds() - t0;
        f.result = ok ? "written" : "failed: " + failure.what;
    }
    // The reset is sent only when every file was written; after a failure nothing more is sent.
    if (ok) session.finish();
    link.close();
    const double seconds = nowSeconds() - started;
    if (!ok) std::fprintf(stderr, "modemflash: %s: %s\n", opt.port.c_str(), failure.what.c_str());
    if (opt.json) {
        printJson(files, seconds, ok ? "written" : "failed: " + failure.what);
    } else if (ok) {
        std::uint64_t total = 0;
        for (const FileReport &f : files) total += f.bytes;
        std::printf("wrote %zu package%s, %llu bytes in %.1f s (%s)\n", files.size(), files.size() == 1 ? "" : "s",
                    static_cast<unsigned long long>(total), seconds,
                    humanRate(seconds > 0 ? static_cast<double>(total) / seconds : 0).c_str());
    }
    // failure.exitStatus was set by whichever session step failed.
    return ok ? kExitOk : failure.exitStatus;
}
