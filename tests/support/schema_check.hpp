// modemctl's --json output checked against its JSON Schema: one validator process (Debian's
// python3-jsonschema, tests/programs/validate_json.py) per test program, asked a line per output.
// The test programs that run modemctl are built with MT_PYTHON3, MT_SCHEMA_VALIDATOR and
// MT_SCHEMA_DIR defined.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "child.hpp"

namespace schemacheck {

// The schema of modemctl's output for its command line: "SERVICE-COMMAND", "monitor" for a monitor
// line, "" when it prints no JSON (no --json, or --help/--version).
inline std::string schemaFor(const std::vector<std::string> &args) {
    bool json = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--") break;
        if (a == "--json") json = true;
        else if (a == "--help" || a == "--version") return "";
        else if ((a == "--ipc-dir" || a == "--timeout") && i + 1 < args.size()) ++i;
        else if (!a.empty() && a[0] != '-') words.push_back(a);
    }
    if (!json) return "";
    if (!words.empty() && words[0] == "monitor") return "monitor";
    return words.size() >= 2 ? words[0] + "-" + words[1] : "unknown";
}

class Validator {
public:
    ~Validator() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    // "" when each line of `json` matches the schema `name`, else why not.
    std::string check(const std::string &name, const std::string &json) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pid_ < 0 && !start()) return "the schema validator (" MT_PYTHON3 " " MT_SCHEMA_VALIDATOR ") did not start";
        std::string why;
        for (std::size_t at = 0; at < json.size();) {
            std::size_t nl = json.find('\n', at);
            if (nl == std::string::npos) nl = json.size();
            const std::string line = name + "\t" + json.substr(at, nl - at) + "\n";
            at = nl + 1;
            if (line.size() == name.size() + 2) continue; // an empty line
            if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "the validator is gone";
            const std::string answer = readAnswer();
            if (answer != "ok") why += (why.empty() ? "" : "\n") + name + ": " + answer + " in " + line;
        }
        return why;
    }

    static Validator &instance() {
        static Validator v;
        return v;
    }

private:
    bool start() {
        int toChild[2], fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0) return false;
        if (pipe2(fromChild, O_CLOEXEC) != 0) return false;
        signal(SIGPIPE, SIG_IGN);
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            execl(MT_PYTHON3, MT_PYTHON3, MT_SCHEMA_VALIDATOR, MT_SCHEMA_DIR, static_cast<char *>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
        return true;
    }

    // The validator's answer line (it loads the schemas first: bounded generously).
    std::string readAnswer() {
        const long long deadline = testchild::nowMs() + 120000;
        for (;;) {
            const std::size_t nl = pending_.find('\n');
            if (nl != std::string::npos) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                return line;
            }
            const long long left = deadline - testchild::nowMs();
            if (left <= 0) return "no answer from the validator";
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char buf[512];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return "the validator ended";
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }

    std::mutex mutex_;
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string pending_;
};

// modemctl's output for `args` against its schema: "" when it holds (or prints no JSON), else why.
inline std::string checkOutput(const std::vector<std::string> &args, const std::string &out) {
    const std::string name = schemaFor(args);
    if (name.empty() || out.empty()) return "";
    return Validator::instance().check(name, out);
}

// Each JSON line of a `modemctl --json monitor`'s output (its other lines, such as "Monitoring ...",
// left out) against the monitor schema: "" when all hold, else why not.
inline std::string checkMonitorLines(const std::string &output) {
    std::string lines;
    for (std::size_t at = 0; at < output.size();) {
        std::size_t nl = output.find('\n', at);
        if (nl == std::string::npos) nl = output.size();
        if (output[at] == '{') lines += output.substr(at, nl - at) + "\n";
        at = nl + 1;
    }
    return lines.empty() ? "" : Validator::instance().check("monitor", lines);
}

} // namespace schemacheck
