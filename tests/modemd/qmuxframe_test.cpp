// QMUX framing: frames as a modem writes them, built and read back, and a byte stream with noise,
// split reads, broken frames and frames whose lengths disagree.
#include <gtest/gtest.h>

#include <vector>

#include "qmuxframe.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// DMS get IDs request from client 3, transaction 0x0102: as a host writes it on the device.
const Bytes kGetIdsRequest = {0x01, 0x0C, 0x00, 0x00, 0x02, 0x03, 0x00, 0x02, 0x01, 0x25, 0x00, 0x00, 0x00};
// Control service: allocate a DMS client id, transaction 7.
const Bytes kAllocate = {0x01, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x22, 0x00, 0x04, 0x00, 0x01, 0x01, 0x00, 0x02};
// The modem's answer: result success, client id 3 for DMS.
const Bytes kAllocated = {0x01, 0x17, 0x00, 0x80, 0x00, 0x00, 0x01, 0x07, 0x22, 0x00, 0x0C, 0x00,
                          0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0x02, 0x03};

Bytes messageOf(const Bytes &frame, std::size_t qmiHeader) {
    return Bytes(frame.begin() + 6 + qmiHeader, frame.end());
}

TEST(QmuxFrame, BuildsTheBytesAModemExpects) {
    struct Case {
        const char *name;
        std::uint8_t control, service, client;
        qmux::Kind kind;
        std::uint16_t transaction;
        const Bytes &frame;
    };
    const Case cases[] = {
        {"request of a service", qmux::kFromHost, 0x02, 0x03, qmux::Kind::Request, 0x0102, kGetIdsRequest},
        {"control request", qmux::kFromHost, 0x00, 0x00, qmux::Kind::Request, 7, kAllocate},
        {"control response", qmux::kFromModem, 0x00, 0x00, qmux::Kind::Response, 7, kAllocated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes message = messageOf(c.frame, qmux::qmiHeaderSize(c.service));
        std::uint8_t out[64];
        const std::size_t n =
            qmux::build(out, sizeof out, c.control, c.service, c.client, c.kind, c.transaction, message.data(), message.size());
        EXPECT_EQ(Bytes(out, out + n), c.frame);
        // and no byte more than the room given
        EXPECT_EQ(qmux::build(out, c.frame.size() - 1, c.control, c.service, c.client, c.kind, c.transaction,
                              message.data(), message.size()),
                  0u);
    }
}

TEST(QmuxFrame, KindsFollowTheServiceFlags) {
    // Control service: 0x01 response, 0x02 indication; other services: 0x02 response, 0x04 indication.
    const Bytes m = {0x01, 0x00, 0x00, 0x00};
    std::uint8_t out[32];
    struct Case {
        std::uint8_t service;
        qmux::Kind kind;
        std::uint8_t flags;
    };
    for (const Case &c : {Case{0, qmux::Kind::Response, 0x01}, Case{0, qmux::Kind::Indication, 0x02},
                          Case{2, qmux::Kind::Response, 0x02}, Case{2, qmux::Kind::Indication, 0x04}}) {
        ASSERT_GT(qmux::build(out, sizeof out, qmux::kFromModem, c.service, 1, c.kind, 5, m.data(), m.size()), 0u);
        EXPECT_EQ(out[6], c.flags);
        qmux::Frame f;
        std::size_t used = 0;
        ASSERT_EQ(qmux::parse(out, 6 + qmux::qmiHeaderSize(c.service) + m.size(), &f, &used), qmux::Parse::Frame);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.transaction, 5);
    }
}

TEST(QmuxFrame, RefusesMessagesWhoseLengthsDisagree) {
    const Bytes bad[] = {
        {0x25, 0x00},                               // shorter than a message header
        {0x25, 0x00, 0x01, 0x00},                   // run longer than the message
        {0x25, 0x00, 0x03, 0x00, 0x10, 0x05, 0x00}, // TLV longer than the run
        {0x25, 0x00, 0x02, 0x00, 0x10, 0x00},       // TLV header cut
    };
    std::uint8_t out[64];
    for (const Bytes &m : bad) {
        EXPECT_FALSE(qmux::wellFormedMessage(m.data(), m.size()));
        EXPECT_EQ(qmux::build(out, sizeof out, 0, 2, 1, qmux::Kind::Request, 1, m.data(), m.size()), 0u);
    }
}

TEST(QmuxFrame, FindsTheFirstTlvOfAType) {
    const Bytes m = {0x25, 0x00, 0x0B, 0x00, 0x10, 0x01, 0x00, 0xAA, 0x11, 0x02, 0x00, 0xBB, 0xCC, 0x10, 0x00, 0x00};
    std::uint16_t len = 0;
    const Bytes run = {0x25, 0x00, 0x09, 0x00, 0x10, 0x01, 0x00, 0xAA, 0x11, 0x02, 0x00, 0xBB, 0xCC};
    const std::uint8_t *v = qmux::findTlv(run.data(), run.size(), 0x11, &len);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(len, 2);
    EXPECT_EQ(v[0], 0xBB);
    EXPECT_EQ(qmux::findTlv(run.data(), run.size(), 0x12, &len), nullptr);
    EXPECT_EQ(qmux::findTlv(m.data(), m.size(), 0x10, &len), nullptr); // not well formed: nothing found
}

// Feeds the stream to a reader in pieces of `step` bytes and collects the frames it gives.
std::vector<Bytes> readAll(const Bytes &stream, std::size_t step, qmux::Reader &reader) {
    std::vector<Bytes> frames;
    for (std::size_t off = 0; off < stream.size(); off += step) {
        const std::size_t n = std::min(step, stream.size() - off);
        std::copy(stream.begin() + off, stream.begin() + off + n, reader.space());
        reader.received(n);
        qmux::Frame f;
        while (reader.next(&f)) frames.emplace_back(f.message, f.message + f.messageLength);
    }
    return frames;
}

TEST(QmuxReader, FindsFramesInAnyReadSizeAmongNoise) {
    Bytes stream = {0x7E, 0x00, 0x01, 0x01}; // noise, including an interface byte that leads nowhere
    stream.insert(stream.end(), kAllocated.begin(), kAllocated.end());
    stream.insert(stream.end(), {0x01, 0x05, 0x00});   // a frame start too short to be one
    stream.insert(stream.end(), kGetIdsRequest.begin(), kGetIdsRequest.end());
    stream.insert(stream.end(), kAllocated.begin(), kAllocated.end());
    for (std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{13}, stream.size()}) {
        SCOPED_TRACE(step);
        static qmux::Reader reader;
        reader.reset();
        const std::vector<Bytes> frames = readAll(stream, step, reader);
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[0], messageOf(kAllocated, 2));
        EXPECT_EQ(frames[1], messageOf(kGetIdsRequest, 3));
        EXPECT_EQ(frames[2], messageOf(kAllocated, 2));
        EXPECT_FALSE(reader.pending());
    }
}

TEST(QmuxReader, DropsAWholeFrameWhoseContentIsBroken) {
    // Lengths agree but the TLV run inside is broken: the frame goes as one, the next one is read.
    Bytes broken = kAllocated;
    broken[13] = 0x0A; // result TLV claims more than the run holds
    Bytes badFlags = kGetIdsRequest;
    badFlags[6] = 0x06; // neither request, response nor indication
    Bytes stream = broken;
    stream.insert(stream.end(), badFlags.begin(), badFlags.end());
    stream.insert(stream.end(), kGetIdsRequest.begin(), kGetIdsRequest.end());
    static qmux::Reader reader;
    reader.reset();
    const std::vector<Bytes> frames = readAll(stream, stream.size(), reader);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], messageOf(kGetIdsRequest, 3));
    EXPECT_EQ(reader.malformedFrames(), 2u);
    EXPECT_EQ(reader.skippedBytes(), 0u);
}

TEST(QmuxReader, HandsOutAFrameWhoseTlvsAreBrokenWhenAskedSayingWhoseItIs) {
    Bytes broken = kAllocated;
    broken[13] = 0x0A; // result TLV claims more than the run holds
    Bytes stream = broken;
    stream.insert(stream.end(), kGetIdsRequest.begin(), kGetIdsRequest.end());
    static qmux::Reader reader;
    reader.reset();
    reader.deliverMalformed(true);
    for (std::uint8_t b : stream) *reader.space() = b, reader.received(1);
    qmux::Frame f;
    ASSERT_TRUE(reader.next(&f));
    EXPECT_TRUE(f.malformed);
    EXPECT_EQ(f.service, qmux::kControlService);
    EXPECT_EQ(f.kind, qmux::Kind::Response);
    EXPECT_EQ(f.messageId(), qmux::kCtlAllocateClientId);
    EXPECT_EQ(Bytes(f.message, f.message + f.messageLength), Bytes(broken.begin() + 8, broken.end()));
    // Relayed with another transaction id, byte for byte otherwise.
    std::uint8_t relayed[64];
    const std::size_t n = qmux::buildRelay(relayed, sizeof relayed, f.control, f.service, f.client, f.kind, f.transaction,
                                           f.message, f.messageLength);
    EXPECT_EQ(Bytes(relayed, relayed + n), broken);
    ASSERT_TRUE(reader.next(&f));
    EXPECT_FALSE(f.malformed);
    EXPECT_EQ(reader.malformedFrames(), 1u);
    reader.deliverMalformed(false);
}

TEST(QmuxReader, GivesUpAPartialFrameThatNeverCompletes) {
    // A plausible header that promises more than ever comes, then a whole frame: the reader waits,
    // and after giveUpPartial skips forward to the frame.
    Bytes stream = {0x01, 0x40, 0x00, 0x80, 0x02, 0x01, 0x02, 0x01, 0x00, 0x25, 0x00, 0x34, 0x00};
    stream.insert(stream.end(), kAllocated.begin(), kAllocated.end());
    static qmux::Reader reader;
    reader.reset();
    EXPECT_TRUE(readAll(stream, stream.size(), reader).empty());
    EXPECT_TRUE(reader.pending());
    std::vector<Bytes> frames;
    qmux::Frame f;
    while (frames.empty() && reader.giveUpPartial()) {
        while (reader.next(&f)) frames.emplace_back(f.message, f.message + f.messageLength);
    }
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], messageOf(kAllocated, 2));
}

TEST(QmuxReader, APartialFrameHasATimeLimitFromItsFirstByteHoweverMuchFollows) {
    // A header whose lengths agree and promise 64 KB; behind it, real frames keep coming (an
    // indication every 500 ms). They are read once the lying frame's time is up, counted from its
    // first byte.
    const Bytes liar = {0x01, 0xFF, 0xFF, 0x80, 0x02, 0x01, 0x02, 0x01, 0x00, 0x25, 0x00, 0xF3, 0xFF};
    static qmux::Reader reader;
    reader.reset();
    constexpr long long limit = 1000;
    long long now = 5000;
    qmux::Frame f;
    std::vector<Bytes> frames;
    const auto arrive = [&](const Bytes &bytes) {
        std::copy(bytes.begin(), bytes.end(), reader.space());
        reader.received(bytes.size());
        do {
            while (reader.next(&f)) frames.emplace_back(f.message, f.message + f.messageLength);
        } while (reader.expirePartial(now, limit));
    };
    arrive(liar);
    EXPECT_EQ(reader.partialDeadline(limit), now + limit);
    for (int i = 0; i < 3; ++i) {
        now += 499;
        arrive(kAllocated);
        if (i < 2) {
            EXPECT_TRUE(frames.empty()) << i;
        }
    }
    // At 1497 ms the limit was passed: the lying header's first byte went, the frames behind it came.
    ASSERT_EQ(frames.size(), 3u);
    for (const Bytes &frame : frames) EXPECT_EQ(frame, messageOf(kAllocated, 2));
    EXPECT_FALSE(reader.pending());
    EXPECT_EQ(reader.skippedBytes(), liar.size());
}

// A message with one TLV of `value` bytes.
Bytes messageWithValue(std::size_t value) {
    Bytes m = {0x01, 0x00, static_cast<std::uint8_t>((value + 3) & 0xFF), static_cast<std::uint8_t>((value + 3) >> 8),
               0x10, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
    m.resize(m.size() + value, 0x5A);
    return m;
}

TEST(QmuxReader, TakesTheLargestFrameAndNoMore) {
    // QMUX header after the interface byte (5), QMI header (3), message header (4), TLV header (3).
    const std::size_t largestValue = 0xFFFF - 5 - 3 - 4 - 3;
    static std::uint8_t out[qmux::kLargestFrame + 16];
    const Bytes largest = messageWithValue(largestValue);
    const std::size_t n = qmux::build(out, sizeof out, qmux::kFromModem, 2, 1, qmux::Kind::Indication, 9, largest.data(),
                                      largest.size());
    ASSERT_EQ(n, qmux::kLargestFrame);
    static qmux::Reader reader;
    reader.reset();
    const std::vector<Bytes> frames = readAll(Bytes(out, out + n), 4096, reader);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], largest);
    const Bytes tooLarge = messageWithValue(largestValue + 1);
    ASSERT_TRUE(qmux::wellFormedMessage(tooLarge.data(), tooLarge.size()));
    EXPECT_EQ(qmux::build(out, sizeof out, qmux::kFromModem, 2, 1, qmux::Kind::Indication, 9, tooLarge.data(),
                          tooLarge.size()),
              0u);
}

} // namespace
