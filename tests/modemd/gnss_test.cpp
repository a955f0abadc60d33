// modemd's position session core: the setup's requests in order, a refusal and a silent modem
// retried after a pause, a restart when the modem forgot the client or the reports stop, an
// application's Stop respected; and the NMEA link, whose writes never wait for a reader.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gnss.hpp"
#include "nmea_link.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Io {
    std::vector<Bytes> requests;
    std::vector<std::string> lines;
    modemd::GnssIo io() { return {request, log, this}; }
    static void request(void *ctx, const std::uint8_t *m, std::size_t n) {
        static_cast<Io *>(ctx)->requests.emplace_back(m, m + n);
    }
    static void log(void *ctx, int, const char *text) { static_cast<Io *>(ctx)->lines.emplace_back(text); }
    // Reads the request id from the first two bytes of the newest request, low byte first: 0x3E,
    // 0x00 gives 0x003E. At least one request must have been sent, because back() on an empty
    // vector is undefined.
    std::uint16_t lastId() const { return static_cast<std::uint16_t>(requests.back()[0] | requests.back()[1] << 8); }
};

// Builds a modem answer: the id in two bytes, low first, then a TLV length of 7 (3 header bytes
// plus 4 value bytes). Next comes TLV 0x02 holding a failure flag and the low byte of the error.
// For example, answer(0x0021, 0x47) ends in 1, 0, 0x47, 0.
Bytes answer(std::uint16_t id, std::uint16_t error = 0, int status = -1) {
    Bytes m{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 7, 0, 0x02, 4, 0,
            static_cast<std::uint8_t>(error ? 1 : 0), 0, static_cast<std::uint8_t>(error), 0};
    // A status of zero or more raises the length to 14 and appends TLV 0x01 with that status in
    // its first value byte.
    if (status >= 0) {
        m[2] = 14;
        m.insert(m.end(), {0x01, 4, 0, static_cast<std::uint8_t>(status), 0, 0, 0});
    }
    return m;
}
// An indication with id 0x0024 whose length field, 11, covers its two TLVs: type 0x01 with 4 bytes
// and type 0x02 with 1 byte.
const Bytes kReport = {0x24, 0x00, 0x0B, 0x00, 0x01, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00};

struct GnssTest : ::testing::Test {
    Io io;
    long long now = 1000;
    modemd::GnssConfig config() {
        modemd::GnssConfig c;
        c.enabled = true;
        c.operationMode = 4;
        return c;
    }
    // Answers every step of a setup with success; the ids asked for, in order.
    std::vector<std::uint16_t> setUp(modemd::Gnss &g) { return setUp(g, io); }
    // Keeps answering whatever request was sent last until the state leaves Starting, so the steps
    // come out in the order the Gnss asks for them. deviceUp must come first, or lastId reads an
    // empty list.
    std::vector<std::uint16_t> setUp(modemd::Gnss &g, const Io &sent) {
        std::vector<std::uint16_t> ids;
        while (g.state() == modemd::Gnss::State::Starting) {
            ids.push_back(sent.lastId());
            // Only these two steps get a status TLV, and status 0 lets the setup go on; the
            // "outcome failed" case below shows that status 2 does not.
            const bool outcomeInIndication = ids.back() == 0x003E || ids.back() == 0x004A;
            const Bytes a = answer(ids.back(), 0, outcomeInIndication ? 0 : -1);
            g.answer(a.data(), a.size(), now);
        }
        return ids;
    }
};

TEST_F(GnssTest, SetsUpRegistrationTypesModeThenStart) {
    modemd::Gnss g(config(), io.io());
    g.deviceUp(now);
    EXPECT_EQ(setUp(g), (std::vector<std::uint16_t>{0x0021, 0x003E, 0x004A, 0x0022}));
    EXPECT_EQ(g.state(), modemd::Gnss::State::Running);
    // Each request starts with its id and a TLV length; here 0x0B = 11, which is 3 header bytes
    // plus an 8-byte value.
    EXPECT_EQ(io.requests[0], (Bytes{0x21, 0x00, 0x0B, 0x00, 0x01, 0x08, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(io.requests[1], (Bytes{0x3E, 0x00, 0x07, 0x00, 0x01, 0x04, 0x00, 0x0F, 0, 0, 0}));
    // 0x19 = 25 bytes: TLV 0x01 (3+1) plus three 4-byte TLVs, 0x10, 0x12 and 0x13 (3+4 each). The
    // last one holds 0xE8, 0x03, which is 1000 read low byte first.
    EXPECT_EQ(io.requests[3], (Bytes{0x22, 0x00, 0x19, 0x00, 0x01, 0x01, 0x00, 0x00, 0x10, 0x04, 0x00, 0x01, 0, 0, 0,
                                     0x12, 0x04, 0x00, 0x01, 0, 0, 0, 0x13, 0x04, 0x00, 0xE8, 0x03, 0, 0}));
    // Settings left to the modem are not sent.
    modemd::GnssConfig plain;
    plain.enabled = true;
    plain.nmeaTypes = 0;
    // A second Io keeps h's requests apart from g's, so setUp reads h's own last id.
    Io other;
    modemd::Gnss h(plain, other.io());
    h.deviceUp(now);
    EXPECT_EQ(setUp(h, other), (std::vector<std::uint16_t>{0x0021, 0x0022}));
}

TEST_F(GnssTest, FailuresAreRetriedAfterAPause) {
    modemd::Gnss g(config(), io.io());
    g.deviceUp(now);
    struct Case {
        const char *name;
        Bytes answer; // empty: no answer at all
    };
    // The cases run one after another on the same Gnss, and each one begins where the previous
    // restart left it: with 0x0021 waiting for an answer.
    const Case cases[] = {{"refused", answer(0x0021, 0x47)},
                          {"outcome failed", {}},
                          {"silent modem", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = io.requests.size();
        if (std::string(c.name) == "outcome failed") {
            // Up to the NMEA types, whose outcome says "unsupported".
            const Bytes ok = answer(0x0021);
            g.answer(ok.data(), ok.size(), now);
            const Bytes refused = answer(0x003E, 0, 2);
            g.answer(refused.data(), refused.size(), now);
        } else if (!c.answer.empty()) {
            g.answer(c.answer.data(), c.answer.size(), now);
        } else {
            // With no answer to give, only the passing of kAnswerTimeoutMs ends the wait.
            now += modemd::Gnss::kAnswerTimeoutMs;
            g.tick(now, 0);
        }
        EXPECT_EQ(g.state(), modemd::Gnss::State::Backoff);
        EXPECT_LE(g.nextDeadline(), now + modemd::Gnss::kRetryMs);
        now += modemd::Gnss::kRetryMs;
        g.tick(now, 0);
        EXPECT_EQ(g.state(), modemd::Gnss::State::Starting);
        EXPECT_GT(io.requests.size(), before);
        EXPECT_EQ(io.lastId(), 0x0021) << "the setup starts over";
    }
    // One setup from deviceUp, plus one for each of the three retries.
    EXPECT_EQ(g.setups(), 4u);
}

TEST_F(GnssTest, StartsAgainWhenTheModemForgetsOrFallsSilent) {
    modemd::Gnss g(config(), io.io());
    g.deviceUp(now);
    setUp(g);
    // The second argument to tick is the session's client id. Later, a 0 or a different id stands
    // for the modem having forgotten the client.
    g.tick(now, 5); // the session's client
    for (int i = 0; i < 20; ++i) {
        now += 1000;
        g.indication(kReport.data(), kReport.size(), now);
        g.tick(now, 5);
    }
    EXPECT_EQ(g.state(), modemd::Gnss::State::Running);
    EXPECT_EQ(g.reports(), 20u);
    g.tick(now, 0); // a reset: the modem forgot the client id
    EXPECT_EQ(g.state(), modemd::Gnss::State::Starting);
    setUp(g);
    g.tick(now, 6);
    // A full kSilenceMs with no report restarts the setup. The three setups counted below are: the
    // first, the one after client 0, and this one.
    now += modemd::Gnss::kSilenceMs;
    g.tick(now, 6);
    EXPECT_EQ(g.state(), modemd::Gnss::State::Starting) << "no report for too long";
    EXPECT_EQ(g.setups(), 3u);
    // Device away: nothing until it is back, then the setup from the start.
    g.deviceDown();
    now += 60000;
    g.tick(now, 0);
    EXPECT_EQ(g.state(), modemd::Gnss::State::Idle);
    g.deviceUp(now);
    EXPECT_EQ(io.lastId(), 0x0021);
}

TEST_F(GnssTest, AnApplicationsStopHoldsUntilItStartsAgain) {
    modemd::Gnss g(config(), io.io());
    g.deviceUp(now);
    setUp(g);
    // Messages with id 0x0023 and 0x0022, each with a 4-byte TLV section holding TLV 0x01 with a
    // one-byte 0.
    const Bytes stop = {0x23, 0x00, 0x04, 0x00, 0x01, 0x01, 0x00, 0x00};
    const Bytes start = {0x22, 0x00, 0x04, 0x00, 0x01, 0x01, 0x00, 0x00};
    g.applicationRequest(stop.data(), stop.size(), now);
    const std::size_t sent = io.requests.size();
    // Well past the silence limit, yet no restart and no request follow while the application's
    // stop holds.
    now += 10 * modemd::Gnss::kSilenceMs;
    g.tick(now, 5);
    EXPECT_EQ(g.state(), modemd::Gnss::State::Stopped);
    EXPECT_EQ(io.requests.size(), sent);
    g.applicationRequest(start.data(), start.size(), now);
    EXPECT_EQ(g.state(), modemd::Gnss::State::Running);
}

TEST(GnssOff, DoesNothingWithoutGnss) {
    Io io;
    modemd::Gnss g(modemd::GnssConfig{}, io.io());
    g.deviceUp(0);
    g.tick(100000, 0);
    EXPECT_TRUE(io.requests.empty());
    EXPECT_EQ(g.state(), modemd::Gnss::State::Off);
}

// ---- NMEA link ----

std::string linkPath(const char *name) {
    // The process id in the name keeps the paths of test runs that happen at the same time apart.
    return std::string(::testing::TempDir()) + "modemd-nmea-" + std::to_string(getpid()) + "-" + name;
}

TEST(NmeaLink, SentencesArriveOnePerLineWithTheirChecksum) {
    const std::string path = linkPath("lines");
    modemd::NmeaLink link;
    ASSERT_TRUE(link.open(path));
    char target[256] = {};
    // open leaves a symlink at path pointing to the terminal's slave side. Reading at most size -
    // 1 bytes into the zeroed buffer keeps the target null-terminated.
    ASSERT_GT(readlink(path.c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), link.slavePath());
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY);
    ASSERT_GE(fd, 0);
    const std::string gga = "$GPGGA,142430.00,5231.2000,N,01324.3000,E,1,07,0.9,34.0,M,39.0,M,,*5F\r\n";
    link.write(gga.data(), gga.size());
    const std::string vtg = "$GPVTG,0.0,T,,M,0.0,N,0.0,K,A*0D";
    link.write(vtg.data(), vtg.size()); // without its line end: one is added
    std::string got;
    char buf[256];
    // Reads may arrive split up, so this loops until both sentences and the two line-end bytes
    // added to the second one are in.
    while (got.size() < gga.size() + vtg.size() + 2) {
        const ssize_t n = read(fd, buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, gga + "$GPVTG,0.0,T,,M,0.0,N,0.0,K,A*0D\r\n");
    close(fd);
    link.close();
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "the link goes with modemd";
}

TEST(NmeaLink, AReaderThatDoesNotReadLosesSentencesNeverHalves) {
    const std::string path = linkPath("stalled");
    modemd::NmeaLink link;
    ASSERT_TRUE(link.open(path));
    // Non-blocking, so the drain loop below stops when nothing is left instead of waiting.
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK); // opened, never read until the end
    ASSERT_GE(fd, 0);
    const std::string rmc = "$GPRMC,142430.00,A,5231.2000,N,01324.3000,E,0.0,0.0,171226,,,A*5F\r\n";
    for (int i = 0; i < 20000; ++i) link.write(rmc.data(), rmc.size()); // about 1.3 MB: far beyond the terminal's buffer
    EXPECT_GT(link.dropped(), 0u);
    // Each write is counted exactly once, either as written or as dropped.
    EXPECT_EQ(link.written() + link.dropped(), 20000u);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    ASSERT_FALSE(got.empty());
    // Whatever arrived is whole sentences (the last maybe still in the link's hands).
    std::size_t whole = 0;
    // Counts the whole sentences at the start of the data; compare stops matching at the first
    // partial copy or at the end.
    for (std::size_t at = 0; got.compare(at, rmc.size(), rmc) == 0; at += rmc.size()) ++whole;
    // Beyond the whole sentences, at most one sentence's worth of bytes may follow.
    EXPECT_GE(whole * rmc.size() + rmc.size(), got.size());
    EXPECT_GT(whole, 0u);
    close(fd);
}

TEST(NmeaLink, APathThatCannotBeMadeIsAnError) {
    modemd::NmeaLink link;
    // The parent directory does not exist, so open fails and the link stays closed.
    EXPECT_FALSE(link.open("/nonexistent-dir-of-modemd/nmea"));
    EXPECT_FALSE(link.isOpen());
}

} // namespace
