// modemflash against qmi-firmware-update and the raw floor, writing the same 16 MiB package to
// qdlsim (which checks but does not store it): the wall time of each session (from the emulator's
// first request to its reset, as its log shows them, so the peer's fixed wait for another boot
// protocol does not count), the best of RUNS runs each (bench_flash [RUNS], default 3), and the
// ratios. Then the peak RSS of modemflash for a 1 MiB and a 64 MiB package.
// The peer runs only as root with qmi-firmware-update and unshare present (as in its test).
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flash_testkit.hpp"

namespace {

using namespace flashtest;

double nowSeconds() { return static_cast<double>(testchild::nowMs()) / 1000.0; }

// Seconds from the emulator's first request to the reset; negative when the session failed.
double session(Emulator &sim, const std::vector<std::string> &argv) {
    const pid_t pid = fork();
    if (pid == 0) testchild::execChild(argv, {}, open("/dev/null", O_WRONLY), open("/dev/null", O_WRONLY));
    double begin = -1, end = -1;
    if (sim.waitFor("switch to streaming download", 300000)) begin = nowSeconds();
    if (begin > 0 && sim.waitFor("reset: session over", 600000)) end = nowSeconds();
    int status = 0;
    waitpid(pid, &status, 0);
    return end > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? end - begin : -1;
}

// The package's bytes written raw into the emulator's line (it reads and skips them), the faster
// of a blocking write and non-blocking writes paced by poll.
double rawFloor(const std::string &port, const std::string &file) {
    const std::vector<std::uint8_t> bytes = readFile(file);
    double fastest = -1;
    for (const bool blocking : {true, false}) {
        const int fd = open(port.c_str(), O_RDWR | O_NOCTTY | (blocking ? 0 : O_NONBLOCK));
        if (fd < 0) return -1;
        termios tio{};
        tcgetattr(fd, &tio);
        cfmakeraw(&tio);
        tcsetattr(fd, TCSANOW, &tio);
        const double t0 = nowSeconds();
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 1000);
            } else {
                break;
            }
        }
        tcdrain(fd);
        const double t = nowSeconds() - t0;
        close(fd);
        if (done == bytes.size() && (fastest < 0 || t < fastest)) fastest = t;
        // The emulator answers the raw bytes as a write whose header fails its check once the line
        // is quiet; that answer goes out before the next writer opens (and flushes) the port.
        usleep(1500000);
    }
    return fastest;
}

long peakRssKiB(const std::string &port, const std::string &file) {
    const pid_t pid = fork();
    if (pid == 0) testchild::execChild({MODEMFLASH_PATH, port, file}, {}, open("/dev/null", O_WRONLY), open("/dev/null", O_WRONLY));
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ru.ru_maxrss : -1;
}

bool peerCanRun() {
    return geteuid() == 0 && !std::string(QMI_FIRMWARE_UPDATE_PATH).empty() && !std::string(UNSHARE_PATH).empty();
}

} // namespace

int main(int argc, char **argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    TempDir dir;
    const std::string pkg = makePackage(dir.path(), "bench16.bin", PackageLayout{.imageSize = 16u << 20, .seed = 9});
    if (pkg.empty()) return 1;

    Emulator sim;
    if (!sim.start(dir.path(), {}, false)) return 1;
    const std::string pts = sim.port().substr(sim.port().rfind('/') + 1);
    // The best of the runs: the machine may be busy with other work.
    auto best = [](double a, double b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); };
    double ours = -1, peer = -1, floor = -1;
    for (int run = 0; run < runs; ++run) {
        ours = best(ours, session(sim, {MODEMFLASH_PATH, sim.port(), pkg}));
        if (peerCanRun())
            peer = best(peer, session(sim, {UNSHARE_PATH, "--mount", "--propagation", "private", "sh",
                                            PEER_NAMESPACE_SCRIPT, pts, QMI_FIRMWARE_UPDATE_PATH, pkg}));
        floor = best(floor, rawFloor(sim.port(), pkg));
    }
    std::printf("16 MiB package to qdlsim, session wall time:\n");
    std::printf("  modemflash           %8.3f s\n", ours);
    if (peer > 0) std::printf("  qmi-firmware-update  %8.3f s\n", peer);
    else std::printf("  qmi-firmware-update  not run (needs root, the peer and unshare)\n");
    std::printf("  raw bytes (floor)    %8.3f s\n", floor);
    if (ours > 0 && peer > 0) std::printf("  modemflash / peer    %8.2f (goal <= 1.0)\n", ours / peer);
    if (ours > 0 && floor > 0) std::printf("  modemflash / floor   %8.2f (goal <= 1.2)\n", ours / floor);

    const std::string small = makePackage(dir.path(), "rss1.bin", PackageLayout{.imageSize = (1u << 20) - 400, .seed = 10});
    const std::string large = makePackage(dir.path(), "rss64.bin", PackageLayout{.imageSize = (64u << 20) - 400, .seed = 11});
    sim.stop();
    Emulator quiet;
    TempDir other;
    if (!quiet.start(other.path(), {}, false)) return 1;
    const long rssSmall = peakRssKiB(quiet.port(), small);
    const long rssLarge = peakRssKiB(quiet.port(), large);
    std::printf("modemflash peak RSS: 1 MiB package %ld KiB, 64 MiB package %ld KiB, difference %ld KiB (goal <= 256)\n",
                rssSmall, rssLarge, rssLarge - rssSmall);
    return ours > 0 && floor > 0 && rssSmall > 0 && rssLarge > 0 ? 0 : 1;
}
