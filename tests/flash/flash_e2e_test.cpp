// modemflash and qdlsim end to end over a pseudo-terminal: packages written byte for byte, one and
// two in a session, every fault knob of the emulator with the outcome the tool must reach, files
// refused before the port is touched, --verify, progress on a terminal and in a pipe, --json and
// the exit statuses. On cross builds both programs run under the target's emulator.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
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
    std::string package(const std::string &name, const PackageLayout &layout = {}) {
        const std::string p = makePackage(dir_.path(), name, layout);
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
    EXPECT_NE(r.out.find("one.bin: KEX package, model 9X50, product 9X50, type APPL, version SWI9X50C_01.08.04.00, "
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
    const std::string a = package("a.bin", PackageLayout{.imageSize = 20000, .seed = 2});
    const std::string b = package("b.bin", PackageLayout{.imageSize = (1u << 20) + 4321, .seed = 3});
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
    const std::string pkg = package("big.bin", PackageLayout{.imageSize = 4u << 20, .seed = 4});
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

const std::string kLongText = [] {
    std::string t;
    while (t.size() < 255) t += "the image was refused, ";
    return t.substr(0, 255);
}();
const std::string kLongTextLine = "image type 0x80: " + kLongText + "\n";

const std::string kSilentTimeout = kUnderEmulator ? "20000" : "3000";

// Each case against an emulator of its own, on one package.
void runFaultCases(const std::string &pkg, const std::vector<FaultCase> &cases) {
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

// Faults the session gets over within the retries: the image is still whole.
TEST_F(FlashE2E, FaultKnobsRecoveredFrom) {
    runFaultCases(package("p.bin"), {
        {"a refused write is sent again", {"nak@1"}, {}, 0, "", "write 0 length 65536: status 0", true},
        {"three refusals recover on the last resend", {"nak@1", "nak@2", "nak@3"}, {}, 0, "", "write 0 length 65536: status 0", true},
        {"a write answer failing its check", {"badcrc@5"}, {}, 0, "", "sent again, stored once", true},
        {"an open answer failing its check", {"badcrc@4"}, {}, 0, "", "open sent again: answered as before", true},
        {"a close answer failing its check", {"badcrc@6"}, {}, 0, "", "close sent again: answered as before", true},
        {"a hello answer failing its check", {"badcrc@3"}, {}, 0, "", "hello version 4: answered", true},
        {"a hello never answered: the next version", {"silent@2"}, {"--timeout-ms", kSilentTimeout}, 0, "",
         "hello version 5: answered", true},
    });
}

// Faults that end the session, with their exit status and the line naming them.
TEST_F(FlashE2E, FaultKnobsEndingTheSession) {
    runFaultCases(package("p.bin"), {
        {"four refusals are past three resends", {"nak@1", "nak@2", "nak@3", "nak@4"}, {}, 1,
         "write 0 (file byte 400) failed: status 1 after 3 resends", "status 1 (refused, data dropped)", false},
        {"three refusals are past two resends", {"nak@1", "nak@2", "nak@3"}, {"--retries", "2"}, 1,
         "failed: status 1 after 2 resends", "status 1 (refused, data dropped)", false},
        {"a write never answered", {"silent@5"}, {"--timeout-ms", kSilentTimeout}, 4, "no answer to write 0 within",
         "write 0 length 65536: never answered", false},
        {"the switch to streaming never answered: a hint to reset the modem", {"silent@1"},
         {"--timeout-ms", kSilentTimeout}, 4,
         " ms: the modem may need a reset (an interrupted flash can leave it answering nothing); power-cycle it",
         "never answered", false},
        {"the line closes at the write", {"vanish@5"}, {}, 4, "the port closed while waiting for the answer to write 0",
         "the pseudo-terminal closes", false},
        {"a refused open", {"refuse-open"}, {}, 1, "the modem refused to open the image: status 2", "status 2 (refused)", false},
        {"a failed close with its description", {"done-fails"}, {}, 1,
         "the modem failed to close the image: status 9, image type 0x80: image rejected: signature check failed\n",
         "close: status 9 (rejected)", false},
        {"a failed close with a description of 255 characters", {"done-fails", "--done-text=" + kLongText}, {}, 1,
         kLongTextLine.c_str(), "close: status 9 (rejected)", false},
        {"a description holding a terminal control, printed escaped", {"done-fails", "--done-text=rejected\x1b[2J"}, {}, 1,
         "image type 0x80: rejected\\x1B[2J\n", "close: status 9 (rejected)", false},
    });
}

// A line that stops taking bytes in the middle of a write, or takes a few bytes at a time: the
// time-out bounds the whole write, which ends with exit 4 instead of waiting for ever (the trickle
// would take hours). The image is larger than what a pseudo-terminal holds. (A shorter time-out
// than the others: these cases wait it out.)
TEST_F(FlashE2E, ALineThatStopsTakingBytesEndsTheWrite) {
    const std::string timeout = kUnderEmulator ? "8000" : "2000";
    runFaultCases(package("big.bin", PackageLayout{.imageSize = 1u << 20}),
                  {{"the line is read no more after the open", {"stall@4"}, {"--timeout-ms", timeout}, 4,
                    "the port took not all of write 0 within", "the line is read no more", false},
                   {"the line takes 16 bytes at a time after the open", {"trickle@4"}, {"--timeout-ms", timeout}, 4,
                    "the port took not all of write 0 within", "the line is read 16 bytes at a time", false}});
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
        {"shorter than its header", package("short.bin", PackageLayout{.cutTo = 300}), "truncated: shorter than its 400-byte header"},
        {"image cut short", package("cut.bin", PackageLayout{.cutTo = 400 + 1000}), "truncated: its header announces 65536 image bytes, the file holds 1000"},
        {"image longer than announced", package("long.bin", PackageLayout{.announcedSize = 1000}), "inconsistent: its header announces 1000 image bytes, the file holds 65536"},
        {"empty image", package("empty.bin", PackageLayout{.imageSize = 0}), "inconsistent: its header announces 0"},
        {"a header field not text", package("text.bin", PackageLayout{.badProductText = true}), "inconsistent: a text field"},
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
    EXPECT_NE(ok.out.find("good.bin: KEX package, model 9X50"), std::string::npos) << ok.out;
    const auto json = flash({"--verify", "--json", good});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"product\":\"9X50\",\"version\":\"SWI9X50C_01.08.04.00\",\"date\":\"20261217\",\"size\":65936"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"result\":\"identified\"}\n"), std::string::npos) << json.out;
}

// modemflash --verify and the independent peer's qmi-firmware-update --verify take and refuse the
// same headers (packages as download tools make them: no marker of any kind).
TEST_F(FlashE2E, VerifyAgreesWithTheOpenPeer) {
    const std::string peer = QMI_FIRMWARE_UPDATE_VERIFY;
    if (peer.empty() || access(peer.c_str(), X_OK) != 0) GTEST_SKIP() << "qmi-firmware-update is not installed";
    struct {
        const char *name;
        PackageLayout layout;
        bool good;
    } cases[] = {
        {"plain", {}, true},
        {"one image byte", {.imageSize = 1}, true},
        {"short product", {.product = "MC"}, true},
        {"long version", {.version = "SWI9X30C_02.24.05.06 r7040 CARMD-EV-FRMWR2 2017/05/19 07:23:41"}, true},
        {"no version", {.version = ""}, true},
        {"image longer than announced", {.announcedSize = 1000}, false},
        {"image cut short", {.cutTo = 400 + 1000}, false},
        {"empty image", {.imageSize = 0}, false},
        {"product not text", {.badProductText = true}, false},
        {"version not text", {.version = "V1\x7F"}, false},
        {"shorter than the header", {.cutTo = 399}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = package(std::string("agree-") + std::to_string(&c - cases) + ".cwe", c.layout);
        const auto ours = flash({"--verify", path});
        const auto theirs = testchild::run({peer, "--verify", path});
        EXPECT_EQ(ours.exitCode == 0, c.good) << ours.err;
        EXPECT_EQ(theirs.exitCode == 0, c.good) << theirs.out << theirs.err;
    }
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
    const std::string pkg = package("tty.bin", PackageLayout{.imageSize = 3u << 20, .seed = 5});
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

namespace {

// A host of our own on qdlsim's line, to send what modemflash never sends: framed requests
// (flag, escaped message, X-25 check low byte first, flag) and raw writes, and to read the answers.
class RawHost {
public:
    explicit RawHost(const std::string &port) {
        fd_ = open(port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        if (fd_ >= 0 && tcgetattr(fd_, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~RawHost() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

    static std::uint16_t x25(const std::vector<std::uint8_t> &m, std::size_t n) {
        std::uint16_t reg = 0xFFFF;
        for (std::size_t i = 0; i < n; ++i) {
            reg ^= m[i];
            for (int b = 0; b < 8; ++b) reg = static_cast<std::uint16_t>((reg & 1) ? (reg >> 1) ^ 0x8408 : reg >> 1);
        }
        return static_cast<std::uint16_t>(~reg);
    }
    void framed(std::vector<std::uint8_t> m) {
        const std::uint16_t crc = x25(m, m.size());
        m.push_back(static_cast<std::uint8_t>(crc));
        m.push_back(static_cast<std::uint8_t>(crc >> 8));
        std::vector<std::uint8_t> out{0x7E};
        for (std::uint8_t b : m) {
            if (b == 0x7E || b == 0x7D) out.insert(out.end(), {0x7D, static_cast<std::uint8_t>(b ^ 0x20)});
            else out.push_back(b);
        }
        out.push_back(0x7E);
        raw(out);
    }
    // A write: header with its check (or a wrong one), then the data.
    void write(std::uint16_t sequence, std::uint32_t length, std::uint32_t dataBytes, bool goodCheck = true) {
        std::vector<std::uint8_t> m{0x27, static_cast<std::uint8_t>(sequence), static_cast<std::uint8_t>(sequence >> 8),
                                    0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) m.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
        const std::uint16_t crc = static_cast<std::uint16_t>(x25(m, 11) ^ (goodCheck ? 0 : 0xFFFF));
        m.push_back(static_cast<std::uint8_t>(crc));
        m.push_back(static_cast<std::uint8_t>(crc >> 8));
        for (std::uint32_t i = 0; i < dataBytes; ++i) m.push_back(static_cast<std::uint8_t>(0x7D + i));
        raw(m);
    }
    void raw(const std::vector<std::uint8_t> &bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    // The next answer, unescaped, its check verified and removed; empty on a time-out or a bad check.
    std::vector<std::uint8_t> answer() {
        std::vector<std::uint8_t> m;
        bool escaped = false;
        const long long deadline = testchild::nowMs() + kLineMs;
        while (testchild::nowMs() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            std::uint8_t b;
            if (read(fd_, &b, 1) != 1) return {};
            if (b == 0x7E) {
                if (m.empty()) continue;
                if (m.size() < 3 || x25(m, m.size() - 2) != (m[m.size() - 2] | m[m.size() - 1] << 8)) return {};
                m.resize(m.size() - 2);
                return m;
            }
            if (b == 0x7D) {
                escaped = true;
                continue;
            }
            m.push_back(escaped ? static_cast<std::uint8_t>(b ^ 0x20) : b);
            escaped = false;
        }
        return {};
    }

private:
    int fd_ = -1;
};

std::vector<std::uint8_t> openRequest(std::uint32_t imageBytes) {
    const std::uint32_t length = 400 + imageBytes;
    std::vector<std::uint8_t> m{0x25, 0x80};
    for (int i = 0; i < 4; ++i) m.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    m.insert(m.end(), {1, static_cast<std::uint8_t>(imageBytes), 0, 0, 0, 0, 0});
    m.resize(13 + 400, 0x7E); // a header of flags: every byte escaped on the wire
    return m;
}

// Status of a write answer for the sequence given; -1 when it is not one.
int writeStatus(const std::vector<std::uint8_t> &a, std::uint16_t sequence) {
    if (a.size() != 9 || a[0] != 0x28 || (a[1] | a[2] << 8) != sequence) return -1;
    return a[7] | a[8] << 8;
}

} // namespace

// What the emulator checks of each request, and the answers it sends again for requests sent again.
TEST_F(FlashE2E, EmulatorChecksEachWrite) {
    Emulator sim;
    ASSERT_TRUE(sim.start(dir_.path()));
    RawHost host(sim.port());
    ASSERT_TRUE(host.ok());
    host.write(0, 4, 4);
    EXPECT_EQ(writeStatus(host.answer(), 0), 6) << "no open image";
    host.framed(openRequest(10));
    EXPECT_EQ(host.answer(), (std::vector<std::uint8_t>{0x26, 0, 0, 1, 0, 0, 0x10, 0}));
    host.framed(openRequest(10));
    EXPECT_EQ(host.answer(), (std::vector<std::uint8_t>{0x26, 0, 0, 1, 0, 0, 0x10, 0})) << "the same open again";
    struct {
        std::uint16_t sequence;
        std::uint32_t length;
        bool goodCheck;
        int status;
    } writes[] = {
        {1, 4, true, 3},   // not the next sequence
        {0, 11, true, 4},  // more than is left
        {0, 4, false, 5},  // header check fails: its data is dropped with it
        {0, 6, true, 0},
        {0, 6, true, 0},   // sent again: answered, stored once
        {1, 4, true, 0},
    };
    for (const auto &w : writes) {
        host.write(w.sequence, w.length, w.length, w.goodCheck);
        EXPECT_EQ(writeStatus(host.answer(), w.sequence), w.status) << "write " << w.sequence << " length " << w.length;
    }
    host.framed({0x29});
    EXPECT_EQ(host.answer(), (std::vector<std::uint8_t>{0x2A, 0, 0, 0x80, 0}));
    host.framed({0x29});
    EXPECT_EQ(host.answer(), (std::vector<std::uint8_t>{0x2A, 0, 0, 0x80, 0})) << "the close again";
    // An image closed before all its bytes came.
    host.framed(openRequest(10));
    EXPECT_EQ(host.answer().at(1), 0);
    host.write(0, 4, 4);
    EXPECT_EQ(writeStatus(host.answer(), 0), 0);
    host.framed({0x29});
    EXPECT_EQ(host.answer(), (std::vector<std::uint8_t>{0x2A, 7, 0, 0x80, 0}));
    host.framed({0x2D});
    ASSERT_TRUE(sim.waitFor("reset: session over")) << sim.log();
    std::vector<std::uint8_t> expected = openRequest(10);
    expected.erase(expected.begin(), expected.begin() + 13);
    for (std::uint8_t i = 0; i < 10; ++i) expected.push_back(static_cast<std::uint8_t>(0x7D + (i < 6 ? i : i - 6)));
    EXPECT_EQ(readFile(sim.stored("image-80.bin")), expected);
    EXPECT_FALSE(std::filesystem::exists(sim.stored("image-80.2.bin")));
    EXPECT_FALSE(std::filesystem::exists(sim.stored("image-80.2.bin.part")));
}
