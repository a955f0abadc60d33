// modemflash and qdlsim end to end over a pseudo-terminal: packages written byte for byte, one and
// two in a session, every fault knob of the emulator with the outcome the tool must reach, files
// refused before the port is touched, --verify, progress on a terminal and in a pipe, --json and
// the exit statuses. On cross builds both programs run under the target's emulator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "child.hpp"
#include "flash_testkit.hpp"

namespace {

using namespace flashtest;

testchild::Result flash(std::vector<std::string> args) { return testchild::run(program(MODEMFLASH_PATH, args), {}, kRunMs); }

// The percentages of the progress lines in a pipe, in order.
std::vector<int> progressPercents(const std::string &err, const std::string &file) {
    std::vector<int> percents;
    std::size_t at = 0;
    const std::string prefix = file + ": ";
    while ((at = err.find(prefix, at)) != std::string::npos) {
        at += prefix.size();
        const std::size_t pc = err.find('%', at);
        if (pc == std::string::npos) break;
        percents.push_back(std::atoi(err.substr(at, pc - at).c_str()));
    }
    return percents;
}

class FlashE2E : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    std::string package(const std::string &name, const PackageSpec &spec = {}) {
        const std::string p = makePackage(dir_.path(), name, spec);
        EXPECT_FALSE(p.empty());
        return p;
    }
    TempDir dir_;
};

TEST_F(FlashE2E, OnePackageIsWrittenByteForByteInTheSessionOrder) {
    const std::string pkg = package("one.bin");
    Emulator sim;
    ASSERT_TRUE(sim.start(dir_.path()));
    const auto r = flash({sim.port(), pkg});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("one.bin: KEX package, model QDL-TEST, product 9X50, type APPL, version SWI9X50C_01.08.04.00, "
                         "date 20261217, 400-byte header + 65536 image bytes = 65936 bytes"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("wrote 1 package, 65936 bytes"), std::string::npos) << r.out;
    ASSERT_TRUE(sim.waitFor("reset: session over")) << sim.log();
    EXPECT_EQ(readFile(sim.stored("image-80.bin")), readFile(pkg));
    // The session in order: switch, hello, then hello, open, the write, close, and the reset.
    const std::string log = sim.log();
    std::size_t at = 0;
    for (const char *step : {"switch to streaming download: answered", "hello version 4: answered",
                             "hello version 4: answered", "open type 0x80 length 65936: answered",
                             "write 0 length 65536: status 0", "close: status 0", "reset: session over"}) {
        at = log.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << log;
        ++at;
    }
    // Not a terminal: a line at every tenth reached, rising to 100 %.
    const std::vector<int> percents = progressPercents(r.err, pkg);
    ASSERT_FALSE(percents.empty()) << r.err;
    for (std::size_t i = 0; i < percents.size(); ++i) {
        EXPECT_EQ(percents[i] % 10, 0);
        if (i) {
            EXPECT_GT(percents[i], percents[i - 1]);
        }
    }
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(FlashE2E, TwoPackagesInOneSessionWithJson) {
    // The second takes two writes: 1 MiB and the rest.
    const std::string a = package("a.bin", PackageSpec{.imageSize = 20000, .seed = 2});
    const std::string b = package("b.bin", PackageSpec{.imageSize = (1u << 20) + 4321, .seed = 3});
    Emulator sim;
    ASSERT_TRUE(sim.start(dir_.path()));
    const auto r = flash({"--json", sim.port(), a, b});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(sim.waitFor("reset: session over")) << sim.log();
    EXPECT_EQ(readFile(sim.stored("image-80.bin")), readFile(a));
    EXPECT_EQ(readFile(sim.stored("image-80.2.bin")), readFile(b));
    EXPECT_NE(sim.log().find("write 1 length 4321: status 0"), std::string::npos) << sim.log();
    // One object, per file and in total.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
    for (const std::string &part :
         {std::string("{\"files\":[{\"path\":\"") + a + "\",\"kind\":\"KEX package\"", std::string("\"version\":\"SWI9X50C_01.08.04.00\""),
          std::string("\"bytes\":20400,"), std::string("\"bytes\":") + std::to_string((1u << 20) + 4321 + 400) + ",",
          std::string("\"result\":\"written\"}]"), std::string("\"bytes\":") + std::to_string(20400 + (1u << 20) + 4721) + ",",
          std::string(",\"result\":\"written\"}\n")})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST_F(FlashE2E, FourMiBPackage) {
    if (kUnderEmulator) GTEST_SKIP() << "4 MiB under a target's emulator: covered natively";
    const std::string pkg = package("big.bin", PackageSpec{.imageSize = 4u << 20, .seed = 4});
    Emulator sim;
    ASSERT_TRUE(sim.start(dir_.path()));
    const auto r = flash({sim.port(), pkg});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(sim.waitFor("reset: session over")) << sim.log();
    EXPECT_EQ(readFile(sim.stored("image-80.bin")), readFile(pkg));
}

// Each knob of the emulator and where the session must end. Requests of a one-write session:
// 1 switch, 2 hello, 3 hello, 4 open, 5 write, 6 close, 7 reset; answers likewise, one each.
struct FaultCase {
    const char *name;
    std::vector<std::string> faults;
    std::vector<std::string> options;
    int exitCode;
    const char *stderrText; // in the tool's error line ("" for a success)
    const char *logText;    // in the emulator's log
    bool stored;            // the image stored whole
};

TEST_F(FlashE2E, FaultKnobs) {
    const std::string silentTimeout = kUnderEmulator ? "20000" : "3000";
    const FaultCase cases[] = {
        {"a refused write is sent again", {"nak@1"}, {}, 0, "", "write 0 length 65536: status 0", true},
        {"three refusals recover on the last resend", {"nak@1", "nak@2", "nak@3"}, {}, 0, "", "write 0 length 65536: status 0", true},
        {"four refusals are past three resends", {"nak@1", "nak@2", "nak@3", "nak@4"}, {}, 1,
         "write 0 (file byte 400) failed: status 1 after 3 resends", "status 1 (refused, data dropped)", false},
        {"three refusals are past two resends", {"nak@1", "nak@2", "nak@3"}, {"--retries", "2"}, 1,
         "failed: status 1 after 2 resends", "status 1 (refused, data dropped)", false},
        {"a write answer failing its check", {"badcrc@5"}, {}, 0, "", "sent again, stored once", true},
        {"an open answer failing its check", {"badcrc@4"}, {}, 0, "", "open sent again: answered as before", true},
        {"a close answer failing its check", {"badcrc@6"}, {}, 0, "", "close sent again: answered as before", true},
        {"a hello answer failing its check", {"badcrc@3"}, {}, 0, "", "hello version 4: answered", true},
        {"a write never answered", {"silent@5"}, {"--timeout-ms", silentTimeout}, 4, "no answer to write 0 within",
         "write 0 length 65536: never answered", false},
        {"the line closes at the write", {"vanish@5"}, {}, 4, "the port closed while waiting for the answer to write 0",
         "the pseudo-terminal closes", false},
        {"a refused open", {"refuse-open"}, {}, 1, "the modem refused to open the image: status 2", "status 2 (refused)", false},
        {"a failed close with its description", {"done-fails"}, {}, 1,
         "the modem failed to close the image: status 9, image type 0x80: image rejected: signature check failed",
         "close: status 9 (rejected)", false},
    };
    const std::string pkg = package("p.bin");
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Emulator sim;
        ASSERT_TRUE(sim.start(dir.path(), c.faults));
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {sim.port(), pkg});
        const auto r = flash(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (*c.stderrText) {
            EXPECT_NE(r.err.find(c.stderrText), std::string::npos) << r.err;
        }
        ASSERT_TRUE(sim.waitFor(c.logText)) << sim.log();
        if (c.stored) {
            ASSERT_TRUE(sim.waitFor("reset: session over")) << sim.log();
            EXPECT_EQ(readFile(sim.stored("image-80.bin")), readFile(pkg));
        } else {
            sim.stop();
            EXPECT_FALSE(std::filesystem::exists(sim.stored("image-80.bin")));
        }
    }
}

// A refused file: exit 2 before the port is touched (the port named does not exist, which would
// be exit 3 had it been opened).
TEST_F(FlashE2E, RefusedFilesAndVerify) {
    const std::string good = package("good.bin");
    struct {
        const char *name;
        std::string path;
        const char *why;
    } cases[] = {
        {"missing", dir_.path() + "/none.bin", "cannot find it"},
        {"not a package", package("other.bin", PackageSpec{.magic = "MBNIMG"}), "unsupported"},
        {"no magic", package("plain.bin", PackageSpec{.magic = ""}), "unsupported"},
        {"shorter than its header", package("short.bin", PackageSpec{.cutTo = 300}), "truncated: shorter than its 400-byte header"},
        {"image cut short", package("cut.bin", PackageSpec{.cutTo = 400 + 1000}), "truncated: its header announces 65536 image bytes, the file holds 1000"},
        {"image longer than announced", package("long.bin", PackageSpec{.announcedSize = 1000}), "inconsistent: its header announces 1000 image bytes, the file holds 65536"},
        {"empty image", package("empty.bin", PackageSpec{.imageSize = 0}), "inconsistent: its header announces 0"},
        {"a header field not text", package("text.bin", PackageSpec{.badProductText = true}), "inconsistent: a text field"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = flash({"--verify", good, c.path});
        EXPECT_EQ(v.exitCode, 2);
        EXPECT_NE(v.err.find("modemflash: " + c.path + ": " + c.why), std::string::npos) << v.err;
        const auto w = flash({dir_.path() + "/no-such-port", good, c.path});
        EXPECT_EQ(w.exitCode, 2) << w.err;
        EXPECT_EQ(w.err.find("no-such-port"), std::string::npos) << w.err;
    }
    const auto ok = flash({"--verify", good});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_NE(ok.out.find("good.bin: KEX package, model QDL-TEST"), std::string::npos) << ok.out;
    const auto json = flash({"--verify", "--json", good});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"product\":\"9X50\",\"version\":\"SWI9X50C_01.08.04.00\",\"date\":\"20261217\",\"size\":65936"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"result\":\"identified\"}\n"), std::string::npos) << json.out;
}

TEST_F(FlashE2E, ArgumentsAndPorts) {
    const std::string good = package("good.bin");
    struct {
        std::vector<std::string> args;
        int exitCode;
        const char *err;
    } cases[] = {
        {{}, 2, "missing PORT"},
        {{"/dev/null"}, 2, "missing FILE"},
        {{"--retries", "x", "/dev/null", good}, 2, "bad --retries: x"},
        {{"--timeout-ms", "0", "/dev/null", good}, 2, "bad --timeout-ms: 0"},
        {{"--bogus"}, 2, "unknown option: --bogus"},
        {{dir_.path() + "/no-such-port", good}, 3, "cannot open it"},
        {{"/dev/null", good}, 3, "cannot configure it"},
    };
    for (const auto &c : cases) {
        const auto r = flash(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.err << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    const auto help = flash({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: modemflash"), std::string::npos);
    const auto version = flash({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("modemflash ", 0), 0u) << version.out;
}

// On a terminal the progress is one line rewritten in place, ended once the file is written.
TEST_F(FlashE2E, ProgressOnATerminal) {
    const std::string pkg = package("tty.bin", PackageSpec{.imageSize = 3u << 20, .seed = 5});
    Emulator sim;
    ASSERT_TRUE(sim.start(dir_.path()));
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slavePath = ptsname(master);
    const int slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    const pid_t pid = fork();
    if (pid == 0) testchild::execChild(program(MODEMFLASH_PATH, {sim.port(), pkg}), {}, -1, slave);
    close(slave);
    std::string seen;
    const long long deadline = testchild::nowMs() + kRunMs;
    int status = 0;
    while (testchild::nowMs() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 200) > 0) {
            char buf[4096];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) seen.append(buf, static_cast<std::size_t>(n));
            else if (waitpid(pid, &status, WNOHANG) == pid) break;
        } else if (waitpid(pid, &status, WNOHANG) == pid) {
            break;
        }
    }
    close(master);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    const std::string line = "\r\033[K" + pkg + ": ";
    EXPECT_NE(seen.find(line), std::string::npos) << seen;
    EXPECT_NE(seen.find(line + "100% 3146128/3146128 bytes"), std::string::npos) << seen;
    // In place: no line break until the end, then exactly one.
    const std::size_t firstBreak = seen.find_first_of("\n");
    ASSERT_NE(firstBreak, std::string::npos);
    EXPECT_GT(firstBreak, seen.rfind(line));
    EXPECT_NE(seen.find(" left"), std::string::npos);
}

TEST_F(FlashE2E, EmulatorOptions) {
    struct {
        std::vector<std::string> args;
        int exitCode;
        const char *text;
    } cases[] = {
        {{"--help"}, 0, "usage: qdlsim"},
        {{"--version"}, 0, "qdlsim "},
        {{"--fault", "nak"}, 2, "fault nak needs @N"},
        {{"--fault", "refuse-open@2"}, 2, "fault refuse-open takes no @N"},
        {{"--fault", "explode@1"}, 2, "unknown fault kind: explode"},
        {{"--out", "/nonexistent-dir"}, 2, "--out is not a directory"},
    };
    for (const auto &c : cases) {
        const auto r = testchild::run(program(QDLSIM_PATH, c.args), {}, kRunMs);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.text;
        EXPECT_NE((r.out + r.err).find(c.text), std::string::npos) << r.out << r.err;
    }
}

} // namespace
