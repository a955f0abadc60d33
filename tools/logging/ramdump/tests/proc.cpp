/*
 * Test helpers for the ramdump tests: a scratch directory removed with its contents on
 * destruction, whole-file reads and writes, sorted directory listings, and child processes started
 * through an optional emulator command with redirected standard streams. Run waits for a child
 * under a timeout and returns its exit status, CPU time and captured output. DloadSim starts a
 * simulator, takes the port path from the first line it prints, stops it with escalating signals,
 * and parses its request log. Setup failures print through perror and abort rather than returning
 * an error.
 */
#include "proc.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef RAMDUMP_EMULATOR
// When left empty, TargetCommand returns only the program itself.
#define RAMDUMP_EMULATOR ""
#endif

// Handed to posix_spawn so that each child inherits this process's environment.
extern char **environ;

namespace ramdump_test {

namespace {

// Seconds on the monotonic clock, so timeouts are unaffected by changes to the wall clock.
double Now()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Callback for nftw: removal errors are ignored, and returning 0 keeps the walk going.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    (void)remove(path);
    return 0;
}

// O_CLOEXEC keeps the descriptor out of spawned children, apart from the copies that Spawn places
// on 0, 1 and 2. The mode 0644 matters only with O_CREAT.
int OpenOrDie(const std::string &path, int flags)
{
    int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return fd;
}

}  // namespace

// mkdtemp fills in the XXXXXX in place, so it works on a writable copy of the template. An empty
// TMPDIR counts as unset; with neither set, the path looks like /tmp/ramdump-abc123.
TempDir::TempDir()
{
    const char *base = std::getenv("TMPDIR");
    std::string templ = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/ramdump-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    path_ = buf.data();
}

// FTW_DEPTH visits a directory's contents before the directory, so remove() finds it empty.
// FTW_PHYS removes symbolic links rather than their targets.
TempDir::~TempDir() { nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// A file that cannot be opened reads as the empty string, the same result as an empty file.
std::string ReadFile(const std::string &path)
{
    std::string data;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        data.append(buf, n);
    std::fclose(f);
    return data;
}

void WriteFile(const std::string &path, const std::string &data)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// lstat counts a dangling symbolic link as existing.
bool Exists(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The names are sorted so that tests see the same order on every run; a missing directory yields
// an empty list.
std::vector<std::string> ListDir(const std::string &path)
{
    std::vector<std::string> names;
    DIR *d = opendir(path.c_str());
    if (d == nullptr)
        return names;
    while (struct dirent *e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..")
            names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// For example, "qemu-i386|-L|/lib" with program p gives [qemu-i386, -L, /lib, p]. Empty words from
// "||" or a trailing bar are skipped.
std::vector<std::string> TargetCommand(const std::string &program)
{
    // The emulator command comes as one string with '|' between its words.
    std::vector<std::string> argv;
    std::string emu = RAMDUMP_EMULATOR;
    size_t pos = 0;
    while (!emu.empty() && pos <= emu.size()) {
        size_t bar = emu.find('|', pos);
        std::string word = emu.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        if (!word.empty())
            argv.push_back(word);
        if (bar == std::string::npos)
            break;
        pos = bar + 1;
    }
    argv.push_back(program);
    return argv;
}

// posix_spawn rather than fork: under qemu-i386 7.2 the child of fork() in a dynamically
// linked i386 program hangs before it reaches exec.
pid_t Spawn(const std::vector<std::string> &argv, const SpawnOptions &options)
{
    std::vector<char *> cargv;
    for (const std::string &a : argv)
        cargv.push_back(const_cast<char *>(a.c_str()));
    cargv.push_back(nullptr);
    // /dev/null stands in for any standard stream not given. The parent's copy is closed after the
    // spawn; the child keeps its dup2 copies.
    int devnull = OpenOrDie("/dev/null", O_RDWR);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, options.stdinFd >= 0 ? options.stdinFd : devnull, 0);
    posix_spawn_file_actions_adddup2(&actions, options.stdoutFd >= 0 ? options.stdoutFd : devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, options.stderrFd >= 0 ? options.stderrFd : devnull, 2);
    if (!options.cwd.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

    // A file size limit and an ignored SIGXFSZ pass to the child through exec; this process
    // holds them only while spawning.
    struct rlimit oldLimit;
    struct sigaction oldAction;
    // Only the soft limit changes. With SIGXFSZ ignored, a write past the limit fails with EFBIG
    // instead of killing the child.
    if (options.fileSizeLimit >= 0) {
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        struct rlimit limit = oldLimit;
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
        struct sigaction ignore;
        std::memset(&ignore, 0, sizeof ignore);
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction);
    }
    pid_t pid = -1;
    // No PATH search is made: argv[0] must be a path to the program.
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) != 0)
        pid = -1;
    if (options.fileSizeLimit >= 0) {
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        sigaction(SIGXFSZ, &oldAction, nullptr);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(devnull);
    if (pid < 0) {
        std::perror(cargv[0]);
        std::abort();
    }
    return pid;
}

// Output goes to files in scratchDir rather than pipes, so a child that writes a lot never blocks
// on a full pipe.
RunResult Run(const std::vector<std::string> &argv, const std::string &cwd, const std::string &scratchDir,
              double timeoutSeconds, long fileSizeLimit)
{
    RunResult result;
    std::string outPath = scratchDir + "/run.stdout";
    std::string errPath = scratchDir + "/run.stderr";
    SpawnOptions options;
    options.cwd = cwd;
    options.stdoutFd = OpenOrDie(outPath, O_WRONLY | O_CREAT | O_TRUNC);
    options.stderrFd = OpenOrDie(errPath, O_WRONLY | O_CREAT | O_TRUNC);
    options.fileSizeLimit = fileSizeLimit;
    double start = Now();
    pid_t pid = Spawn(argv, options);
    // The parent drops its copies of the output descriptors; the child holds its own.
    close(options.stdoutFd);
    close(options.stderrFd);
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    // Polls every 2 ms. SIGKILL is sent once on timeout, and the loop goes on until the child is
    // reaped.
    for (;;) {
        pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (Now() - start > timeoutSeconds && !result.timedOut) {
            result.timedOut = true;
            kill(pid, SIGKILL);
        }
        usleep(2000);
    }
    result.seconds = Now() - start;
    // User plus system time of the reaped child; a microsecond sum above one million is still
    // converted correctly by the division.
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.exited = WIFEXITED(status);
    // -1 when the child ended by a signal, as it does after a timeout kill.
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

// The child's command line is the emulator words, then binary, then --log with its path, then the
// caller's args.
DloadSim::DloadSim(const std::string &binary, const std::vector<std::string> &args, const std::string &scratchDir)
{
    logPath_ = scratchDir + "/dloadsim.log";
    errPath_ = scratchDir + "/dloadsim.stderr";
    std::vector<std::string> argv = TargetCommand(binary);
    argv.push_back("--log");
    argv.push_back(logPath_);
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeFds[2];
    // The pipe is close-on-exec, but dup2 onto standard output clears that flag for the child's
    // copy.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        std::abort();
    SpawnOptions options;
    options.stdoutFd = pipeFds[1];
    options.stderrFd = OpenOrDie(errPath_, O_WRONLY | O_CREAT | O_TRUNC);
    pid_ = Spawn(argv, options);
    // Closing the parent's write end lets read() return 0 once the child closes its output.
    close(pipeFds[1]);
    close(options.stderrFd);
    // The first line on standard output is the slave path.
    std::string line;
    double start = Now();
    // If no newline arrives within 30 seconds or before end of file, port_ stays empty.
    while (Now() - start < 30) {
        struct pollfd pfd = {pipeFds[0], POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        char c;
        ssize_t n = read(pipeFds[0], &c, 1);
        if (n <= 0)
            break;
        if (c == '\n') {
            port_ = line;
            break;
        }
        line += c;
    }
    close(pipeFds[0]);
}

DloadSim::~DloadSim() { Stop(); }

void DloadSim::Stop()
{
    // Setting pid_ to -1 at the end makes repeat calls and the destructor do nothing.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status;
    double start = Now();
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        // After 10 seconds SIGKILL is sent on every 2 ms pass until waitpid reaps the child.
        if (Now() - start > 10)
            kill(pid_, SIGKILL);
        usleep(2000);
    }
    pid_ = -1;
}

std::vector<LoggedRequest> DloadSim::Requests() const
{
    std::vector<LoggedRequest> requests;
    std::string log = ReadFile(logPath_);
    size_t pos = 0;
    while (pos < log.size()) {
        size_t nl = log.find('\n', pos);
        std::string line = log.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        LoggedRequest r;
        unsigned long address = 0, count = 0;
        char action[64];
        // Each line reads as number, hex code, hex address, decimal count and action; for example
        // "3 12 1000 2040 read" gives code 0x12, address 0x1000 and count 2040. Lines that do not
        // yield all five fields are skipped, and the action is cut at 63 characters.
        if (std::sscanf(line.c_str(), "%ld %x %lx %lu %63s", &r.number, &r.code, &address, &count, action) == 5) {
            r.address = static_cast<std::uint32_t>(address);
            r.count = static_cast<std::uint32_t>(count);
            r.action = action;
            requests.push_back(r);
        }
        if (nl == std::string::npos)
            break;
        pos = nl + 1;
    }
    return requests;
}

std::string DloadSim::Errors() const { return ReadFile(errPath_); }

}  // namespace ramdump_test
