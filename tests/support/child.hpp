// Child processes for the tests of the programs: start one with its output on a pipe, read its lines
// with a time limit, run one to completion with its output and exit status, stop one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testchild {

inline long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// How many times longer than on a quiet native machine a wait may last here: the test command sets
// MT_TEST_WAIT_FACTOR per configuration (CMake cache variable of the same name: larger under
// qemu-user and the sanitizers), 1 when unset. Every time limit below is scaled by it, so that a
// starved emulator is waited for instead of failing the test; waits that see their event end early.
inline int waitFactor() {
    static const int factor = [] {
        const char *v = getenv("MT_TEST_WAIT_FACTOR");
        const int f = v ? atoi(v) : 1;
        return f >= 1 && f <= 100 ? f : 1;
    }();
    return factor;
}
inline int scaledMs(int ms) { return ms * waitFactor(); }

// In a forked child: standard input from /dev/null, output to the descriptors given (-1: kept),
// the extra environment entries set, then argv executed; exits 127 when it cannot be.
[[noreturn]] inline void execChild(const std::vector<std::string> &argv, const std::vector<std::string> &env, int out,
                                   int err) {
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    for (const std::string &e : env) putenv(const_cast<char *>(e.c_str()));
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// A running program whose standard output (and, when asked, standard error) the test reads.
class Child {
public:
    Child() = default;
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    ~Child() { stop(); }

    // Starts argv with extra environment entries ("NAME=value"); false when it cannot start.
    bool start(const std::vector<std::string> &argv, const std::vector<std::string> &env = {}, bool mergeStderr = true) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) execChild(argv, env, fds[1], mergeStderr ? fds[1] : -1);
        close(fds[1]);
        out_ = fds[0];
        return true;
    }

    // The next line of output (without its newline); false when none came within timeoutMs (scaled).
    bool readLine(std::string *pLine, int timeoutMs = 20000) {
        return readLineBy(pLine, nowMs() + scaledMs(timeoutMs));
    }

    // Reads lines until one contains `text`; false when none did within timeoutMs (scaled).
    bool waitFor(const std::string &text, int timeoutMs = 20000) {
        const long long deadline = nowMs() + scaledMs(timeoutMs);
        std::string line;
        while (readLineBy(&line, deadline)) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // The next line of output, if one comes before the deadline (nowMs()).
    bool readLineBy(std::string *pLine, long long deadline) {
        for (;;) {
            const std::size_t nl = pending_.find('\n');
            if (nl != std::string::npos) {
                *pLine = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                all_ += *pLine + "\n";
                return true;
            }
            const long long left = deadline - nowMs();
            if (left <= 0 || out_ < 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buf[512];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) {
                close(out_);
                out_ = -1;
                continue;
            }
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }

    // Every line read so far.
    const std::string &output() const { return all_; }
    pid_t pid() const { return pid_; }
    void signal(int sig) {
        if (pid_ > 0) kill(pid_, sig);
    }

    // Stops the program (SIGTERM, then SIGKILL after 3 s) and returns its wait status.
    int stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        const long long deadline = nowMs() + scaledMs(3000);
        while (waitpid(pid_, &status_, WNOHANG) == 0) {
            if (nowMs() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status_, 0);
                break;
            }
            usleep(10000);
        }
        pid_ = -1;
        if (out_ >= 0) close(out_);
        out_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string pending_, all_;
};

// argv under a target's emulator: `emulator` holds its words joined by '|' (empty: argv as it is),
// as the build hands CMAKE_CROSSCOMPILING_EMULATOR to the tests.
inline std::vector<std::string> underEmulator(const std::string &emulator, std::vector<std::string> argv) {
    std::vector<std::string> words;
    for (std::size_t at = 0; !emulator.empty() && at <= emulator.size();) {
        const std::size_t bar = emulator.find('|', at);
        const std::size_t end = bar == std::string::npos ? emulator.size() : bar;
        if (end > at) words.push_back(emulator.substr(at, end - at));
        at = end + 1;
    }
    argv.insert(argv.begin(), words.begin(), words.end());
    return argv;
}

struct Result {
    int exitCode = -1; // -1: killed, or did not end within the time limit
    std::string out, err;
};

// Runs argv to completion (killed after timeoutMs, scaled) with its standard output and error captured.
inline Result run(const std::vector<std::string> &argv, const std::vector<std::string> &env = {}, int timeoutMs = 20000) {
    Result r;
    int outPipe[2], errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) execChild(argv, env, outPipe[1], errPipe[1]);
    close(outPipe[1]);
    close(errPipe[1]);
    const long long deadline = nowMs() + scaledMs(timeoutMs);
    pollfd p[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string *sinks[2] = {&r.out, &r.err};
    int open = 2;
    while (open > 0 && nowMs() < deadline) {
        if (poll(p, 2, static_cast<int>(deadline - nowMs())) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[1024];
            const ssize_t n = read(p[i].fd, buf, sizeof buf);
            if (n > 0) sinks[i]->append(buf, static_cast<std::size_t>(n));
            else {
                close(p[i].fd);
                p[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd &q : p) {
        if (q.fd >= 0) close(q.fd);
    }
    int status = 0;
    if (open > 0) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (open == 0 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    return r;
}

} // namespace testchild
