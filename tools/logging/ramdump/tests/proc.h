// Helpers of the end-to-end tests and the benchmark: temporary directories, child processes
// (started under the target's emulator in cross builds) and the dloadsim modem emulator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ramdump_test {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string operator/(const std::string &name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &data);
bool Exists(const std::string &path);
// Names in a directory, sorted, without "." and "..".
std::vector<std::string> ListDir(const std::string &path);

// The target's emulator command (empty in native builds), then the program.
std::vector<std::string> TargetCommand(const std::string &program);

struct SpawnOptions {
    std::string cwd;
    int stdinFd = -1;  // -1: /dev/null
    int stdoutFd = -1;
    int stderrFd = -1;
    long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored
};

pid_t Spawn(const std::vector<std::string> &argv, const SpawnOptions &options);

struct RunResult {
    bool exited = false;  // false: killed by a signal or by the timeout
    int exitCode = -1;
    bool timedOut = false;
    double seconds = 0;     // wall time
    double cpuSeconds = 0;  // user + system time of the child
    std::string out;
    std::string err;
};

// Runs a child to completion (killing it after timeoutSeconds) with stdout and stderr
// captured through files in scratchDir.
RunResult Run(const std::vector<std::string> &argv, const std::string &cwd, const std::string &scratchDir,
              double timeoutSeconds, long fileSizeLimit = -1);

// One request as dloadsim logged it.
struct LoggedRequest {
    long number;
    unsigned code;
    std::uint32_t address;
    std::uint32_t count;
    std::string action;
};

// dloadsim running on its own pseudo-terminal until Stop() or destruction.
class DloadSim {
  public:
    DloadSim(const std::string &binary, const std::vector<std::string> &args, const std::string &scratchDir);
    ~DloadSim();
    DloadSim(const DloadSim &) = delete;
    DloadSim &operator=(const DloadSim &) = delete;
    bool ok() const { return !port_.empty(); }
    const std::string &port() const { return port_; }
    void Stop();
    std::vector<LoggedRequest> Requests() const;  // after Stop()
    std::string Errors() const;

  private:
    pid_t pid_ = -1;
    std::string port_;
    std::string logPath_;
    std::string errPath_;
};

}  // namespace ramdump_test
