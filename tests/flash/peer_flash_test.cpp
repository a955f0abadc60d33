// qmi-firmware-update (libqmi-utils), an independent peer, writes a 64 KiB and a 4 MiB package to
// qdlsim in one session; the stored images must equal the files. The peer opens only ttys that
// udev places under a USB interface bound to qcserial: peer_namespace.sh runs it alone in a
// private mount namespace whose /sys describes such a device around qdlsim's pseudo-terminal.
// Needs root (a mount namespace); without root, the peer or unshare the program exits 77
// (skipped), saying why.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "flash_testkit.hpp"

namespace {

using namespace flashtest;

TEST(PeerFlash, QmiFirmwareUpdateWritesTwoPackagesToTheEmulator) {
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string small = makePackage(dir.path(), "small.bin", PackageLayout{.imageSize = 64u << 10, .seed = 7});
    const std::string big = makePackage(dir.path(), "big.bin", PackageLayout{.imageSize = 4u << 20, .seed = 8});
    ASSERT_FALSE(small.empty() || big.empty());
    ASSERT_EQ(std::system((std::string(QMI_FIRMWARE_UPDATE_PATH) + " --verify " + small + " " + big + " >/dev/null").c_str()), 0)
        << "the peer does not take the packages the suite makes";

    Emulator sim;
    ASSERT_TRUE(sim.start(dir.path()));
    const std::string pts = sim.port().substr(sim.port().rfind('/') + 1);
    // The peer first waits some seconds for another boot protocol, then runs the session.
    const auto r = testchild::run({UNSHARE_PATH, "--mount", "--propagation", "private", "sh", PEER_NAMESPACE_SCRIPT, pts,
                                   QMI_FIRMWARE_UPDATE_PATH, small, big},
                                  {}, 300000);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err << sim.log();
    EXPECT_NE(r.out.find("firmware update operation finished successfully"), std::string::npos) << r.out << r.err;
    ASSERT_TRUE(sim.waitFor("reset: session over")) << sim.log();
    // Both stored whole, in the order the peer chose.
    const std::set<std::vector<std::uint8_t>> stored{readFile(sim.stored("image-80.bin")),
                                                     readFile(sim.stored("image-80.2.bin"))};
    const std::set<std::vector<std::uint8_t>> files{readFile(small), readFile(big)};
    EXPECT_TRUE(stored == files) << sim.log();
}

// Why the peer cannot run here; empty when it can.
std::string whyNot() {
    if (geteuid() != 0) return "not root: the peer needs a private mount namespace";
    if (std::string(QMI_FIRMWARE_UPDATE_PATH).empty() || access(QMI_FIRMWARE_UPDATE_PATH, X_OK) != 0)
        return "qmi-firmware-update (libqmi-utils) is not installed";
    if (std::string(UNSHARE_PATH).empty()) return "unshare (util-linux) is not installed";
    const auto r = testchild::run({UNSHARE_PATH, "--mount", "--propagation", "private", "true"}, {}, 30000);
    if (r.exitCode != 0) return "no mount namespace can be made here: " + r.err;
    return "";
}

} // namespace

int main(int argc, char **argv) {
    const std::string why = whyNot();
    if (!why.empty()) {
        std::printf("skipped: %s\n", why.c_str());
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
