// HDLC packet layer: packets sent with hdTxPacket come back whole through the runtime engine's
// framing and hdRxPacket; the layer's own rules (limit, overflow, drop and delivery, carrying a
// packet over calls, refused arguments) against the scripted engine; the empty pool as a death test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modemapi/hdlc.h"
#include "modemapi/imcrc.h"
#include "modemrt/hdengine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Under qemu-user the emulator may add its own line to a dying child's output.
#define EMULATOR_NOTE "(qemu: [^\n]*\n)?"

constexpr nuv_uint32 kContext = 0xC0FFEE01;

// What the layer did, in order: deliveries and the resets of the engine.
struct Event {
    enum Kind { Delivered, Reset } kind;
    Bytes packet;   // Delivered
    int overflow;   // Delivered
    int delivered;  // Reset: its argument
    bool operator==(const Event &o) const {
        return kind == o.kind && packet == o.packet && overflow == o.overflow && delivered == o.delivered;
    }
};

std::ostream &operator<<(std::ostream &os, const Event &e) {
    if (e.kind == Event::Reset) return os << "reset(" << e.delivered << ")";
    return os << "deliver(" << e.packet.size() << " bytes, overflow " << e.overflow << ")";
}

std::vector<Event> events;
std::vector<nuv_uint32> contexts;
std::vector<std::pair<nuv_uint32, nuv_uint16>> completions;

void deliver(nuv_uint32 rxcontext, nuv_uint8 *packetp, nuv_uint16 length, int overflow) {
    contexts.push_back(rxcontext);
    events.push_back({Event::Delivered, Bytes(packetp, packetp + length), overflow, 0});
}

Event delivered(Bytes packet, int overflow = 0) { return {Event::Delivered, std::move(packet), overflow, 0}; }
Event reset(int d) { return {Event::Reset, {}, 0, d}; }

Bytes pattern(std::size_t n, std::uint8_t seed = 1) {
    Bytes out(n);
    std::uint32_t x = seed;
    for (auto &b : out) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return out;
}

class Hdlc : public ::testing::Test {
protected:
    void SetUp() override {
        hdinit(kContext);
        events.clear();
        contexts.clear();
        completions.clear();
        hdrxsetresetobserver([](int d) { events.push_back(reset(d)); });
        hdtxsetdone([](nuv_uint32 token, nuv_uint16 tag) { completions.emplace_back(token, tag); });
    }
    void TearDown() override {
        hdrxsetresetobserver(nullptr);
        hdtxsetdone(nullptr);
        hdrxscript(nullptr, 0);
    }

    static void send(const Bytes &packet, nuv_uint32 options = 0, nuv_uint32 token = 0, nuv_uint16 tag = 0) {
        hdTxPacket(hdtxaddrlo(packet.data()), static_cast<nuv_uint16>(packet.size()), hdtxaddrhi(packet.data()), token,
                   options, tag);
    }
    // Everything the transmit task has queued, framed.
    static Bytes wire() {
        Bytes out(64 * 1024);
        out.resize(hdtxtake(out.data(), static_cast<nuv_uint32>(out.size())));
        return out;
    }
    static void feed(Bytes raw) { hdRxPacket(raw.data(), static_cast<nuv_uint16>(raw.size()), deliver); }
};

// ---- framing engine ----

// Flags and escapes inside the packet and its check are escaped; the check is the X-25 of the
// packet, low byte first; the frame ends with a flag.
TEST_F(Hdlc, FramedBytesOnTheWire) {
    const Bytes packet = {0x7E, 0x01, 0x7D, 0x5E, 0x20, 0xFF};
    Bytes copy = packet;
    const nuv_uint16 fcs = crc_16_l_calc(copy.data(), static_cast<nuv_uint32>(copy.size() * 8));
    Bytes expected = {0x7D, 0x5E, 0x01, 0x7D, 0x5D, 0x5E, 0x20, 0xFF};
    for (std::uint8_t b : {static_cast<std::uint8_t>(fcs), static_cast<std::uint8_t>(fcs >> 8)}) {
        if (b == 0x7E || b == 0x7D) {
            expected.push_back(0x7D);
            expected.push_back(static_cast<std::uint8_t>(b ^ 0x20));
        } else {
            expected.push_back(b);
        }
    }
    expected.push_back(0x7E);
    send(packet);
    EXPECT_EQ(wire(), expected);
    send(packet, HD_TXOPT_OPENFLAG);
    expected.insert(expected.begin(), 0x7E);
    EXPECT_EQ(wire(), expected);
}

// A check byte that is itself a flag or an escape: "123456789" plus one byte chosen so.
TEST_F(Hdlc, RoundTripKeepsEveryPacketWhole) {
    std::vector<Bytes> packets = {
        {0x42},
        {0x7E},
        {0x7D, 0x7D, 0x7E, 0x7E},
        Bytes(300, 0x7E),
        pattern(1024),
        pattern(57, 9),
    };
    for (int b = 0; b < 256; ++b) { // some last byte gives a check with a flag or escape byte in it
        Bytes p = {'1', '2', '3', static_cast<std::uint8_t>(b)};
        const nuv_uint16 fcs = crc_16_l_calc(p.data(), 32);
        if ((fcs & 0xFF) == 0x7E || (fcs & 0xFF) == 0x7D || (fcs >> 8) == 0x7E || (fcs >> 8) == 0x7D) {
            packets.push_back(p);
            break;
        }
    }
    ASSERT_EQ(packets.size(), 7u);
    std::vector<Event> expected;
    nuv_uint32 token = 0xDEAD0000;
    for (const Bytes &p : packets) {
        send(p, (token & 1) ? HD_TXOPT_OPENFLAG : 0, token, static_cast<nuv_uint16>(0xBE00 | (token & 0xFF)));
        expected.push_back(delivered(p));
        expected.push_back(reset(1));
        ++token;
    }
    EXPECT_EQ(hdtxfree(), HD_TX_POOL_BLOCKS - packets.size());
    feed(wire());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(hdtxfree(), HD_TX_POOL_BLOCKS);
    ASSERT_EQ(completions.size(), packets.size());
    for (std::size_t i = 0; i < completions.size(); ++i) {
        EXPECT_EQ(completions[i].first, 0xDEAD0000u + i);
        EXPECT_EQ(completions[i].second, 0xBE00u + i);
    }
    for (nuv_uint32 c : contexts) EXPECT_EQ(c, kContext);
}

// Every split of one frame over two calls: the packet carries over and arrives once, whole.
TEST_F(Hdlc, PacketSplitAcrossTwoCalls) {
    const Bytes packet = {0x10, 0x7E, 0x20, 0x7D, 0x30, 0x40};
    send(packet, HD_TXOPT_OPENFLAG);
    const Bytes raw = wire();
    for (std::size_t cut = 0; cut <= raw.size(); ++cut) {
        SCOPED_TRACE(cut);
        events.clear();
        feed(Bytes(raw.begin(), raw.begin() + static_cast<long>(cut)));
        feed(Bytes(raw.begin() + static_cast<long>(cut), raw.end()));
        EXPECT_EQ(events, (std::vector<Event>{delivered(packet), reset(1)}));
    }
}

// A frame whose check fails, one aborted by an escape before the flag and one too short to hold a
// check are dropped with reset 0; the good one after them is delivered with reset 1.
TEST_F(Hdlc, BadFramesAreDroppedAndGoodOnesDelivered) {
    const Bytes good = {0x01, 0x02, 0x03};
    send(good);
    Bytes goodFrame = wire();
    Bytes corrupt = goodFrame;
    corrupt[1] ^= 0x04;
    Bytes aborted = {0x01, 0x02, 0x7D, 0x7E};
    Bytes tooShort = {0x55, 0x7E};
    Bytes raw;
    for (const Bytes *f : {&corrupt, &aborted, &tooShort, &goodFrame}) raw.insert(raw.end(), f->begin(), f->end());
    raw.insert(raw.end(), {0x7E, 0x7E}); // idle flags end nothing
    feed(raw);
    EXPECT_EQ(events, (std::vector<Event>{reset(0), reset(0), reset(0), delivered(good), reset(1)}));
}

// Over 1024 bytes the layer ends the packet at 1025 and the engine skips the frame's rest; the next
// packet of the same call arrives complete and is not marked as an overflow.
TEST_F(Hdlc, LongPacketEndsAtTheLimitAndTheNextIsClean) {
    struct {
        std::size_t length;
        std::vector<Event> expected;
    } cases[] = {
        {1024, {delivered(pattern(1024)), reset(1)}},
        {1025, {delivered(pattern(1025), 1), reset(1)}},
        {1026, {delivered(pattern(1025), 1), reset(1)}},
        {4000, {delivered(pattern(1025), 1), reset(1)}},
    };
    const Bytes next = {0xA0, 0xA1};
    for (auto &c : cases) {
        SCOPED_TRACE(c.length);
        events.clear();
        const Bytes big = pattern(c.length);
        send(big);
        send(next);
        feed(wire());
        c.expected.push_back(delivered(next, 0));
        c.expected.push_back(reset(1));
        EXPECT_EQ(events, c.expected);
    }
}

// ---- the pool runs empty ----

TEST_F(Hdlc, PoolBlocksComeBackWhenFramesAreWritten) {
    const Bytes p = {1, 2, 3};
    send(p);
    const std::size_t frameSize = wire().size();
    ASSERT_LE(frameSize, HD_FRAMED_MAX(3));
    for (int i = 0; i < HD_TX_POOL_BLOCKS; ++i) send(p);
    EXPECT_EQ(hdtxfree(), 0);
    // Room for one frame and a bit, not two: one block back.
    Bytes out(frameSize + frameSize / 2);
    EXPECT_GT(hdtxtake(out.data(), static_cast<nuv_uint32>(out.size())), 0u);
    EXPECT_EQ(hdtxfree(), 1);
    send(p);
    EXPECT_EQ(hdtxfree(), 0);
    (void)wire();
    EXPECT_EQ(hdtxfree(), HD_TX_POOL_BLOCKS);
}

using HdlcDeathTest = Hdlc;

TEST_F(HdlcDeathTest, NoTxBufferIsFatal) {
    const Bytes p = {1, 2, 3};
    EXPECT_EXIT(
        {
            for (int i = 0; i <= HD_TX_POOL_BLOCKS; ++i) send(p);
        },
        ::testing::ExitedWithCode(1), "^erAbort: API Fatal error -> hdTxPacket:74 No Tx buffer, Data: 0\n" EMULATOR_NOTE "$");
}

// ---- the layer against the scripted engine ----

constexpr hdrxstep kIdle = {0, 0, 0};
constexpr hdrxstep kStore = {1, 0, 1};       // a packet byte
constexpr hdrxstep kEnd = {0, 1, 1};         // the packet ends, to be delivered
constexpr hdrxstep kEndDrop = {0, 1, 0};     // the packet ends, to be dropped
constexpr hdrxstep kStoreEnd = {1, 1, 1};    // last byte and end together

struct Script {
    std::vector<hdrxstep> steps;
    Script &add(hdrxstep s, std::size_t n = 1) {
        steps.insert(steps.end(), n, s);
        return *this;
    }
};

class HdlcScripted : public Hdlc {
protected:
    void run(Script &s, const Bytes &raw) {
        hdrxscript(s.steps.data(), static_cast<nuv_uint32>(s.steps.size()));
        feed(raw);
    }
};

TEST_F(HdlcScripted, TwoPacketsInOneCallArriveInOrder) {
    Script s;
    s.add(kStore, 3).add(kEnd).add(kIdle).add(kStore, 2).add(kStoreEnd);
    run(s, {1, 2, 3, 0x7E, 0x7E, 4, 5, 6});
    EXPECT_EQ(events, (std::vector<Event>{delivered({1, 2, 3}), reset(1), delivered({4, 5, 6}), reset(1)}));
    EXPECT_EQ(contexts, (std::vector<nuv_uint32>{kContext, kContext}));
}

TEST_F(HdlcScripted, PacketMarkedNotToBeDeliveredIsDropped) {
    Script s;
    s.add(kStore, 2).add(kEndDrop).add(kStore).add(kEnd);
    run(s, {1, 2, 0, 3, 0});
    EXPECT_EQ(events, (std::vector<Event>{reset(0), delivered({3}), reset(1)}));
}

// The store of byte 1025 ends the packet; whether it is delivered is the engine's mark.
TEST_F(HdlcScripted, OverflowEndsThePacketAt1025) {
    const Bytes raw = pattern(1030);
    for (nuv_uint16 mark : {1, 0}) {
        SCOPED_TRACE(mark);
        events.clear();
        Script s;
        s.add({1, 0, mark}, 1030);
        run(s, raw);
        std::vector<Event> expected;
        if (mark) expected.push_back(delivered(Bytes(raw.begin(), raw.begin() + 1025), 1));
        expected.push_back(reset(mark));
        // Five more bytes stored for the next packet, which has not ended.
        EXPECT_EQ(events, expected);
        EXPECT_EQ(hdGetRxCtlBk()->rxcurp - hdGetRxCtlBk()->rxstartp, 5);
    }
}

// After an overflow, later packets of the same call carry their own indication: 0.
TEST_F(HdlcScripted, OverflowDoesNotMarkTheNextPackets) {
    const Bytes raw = pattern(1025 + 4 + 2);
    Script s;
    s.add(kStore, 1025).add(kStore, 3).add(kStoreEnd).add(kStore).add(kStoreEnd);
    run(s, raw);
    EXPECT_EQ(events, (std::vector<Event>{delivered(Bytes(raw.begin(), raw.begin() + 1025), 1), reset(1),
                                          delivered(Bytes(raw.begin() + 1025, raw.begin() + 1029)), reset(1),
                                          delivered(Bytes(raw.begin() + 1029, raw.end())), reset(1)}));
}

TEST_F(HdlcScripted, DroppedOverflowDoesNotMarkTheNextPacket) {
    const Bytes raw = pattern(1025 + 2);
    Script s;
    s.add({1, 0, 0}, 1025).add(kStore).add(kStoreEnd);
    run(s, raw);
    EXPECT_EQ(events, (std::vector<Event>{reset(0), delivered(Bytes(raw.begin() + 1025, raw.end())), reset(1)}));
}

// An unended packet stays in the buffer and continues with the next call, which starts without
// an overflow indication.
TEST_F(HdlcScripted, PacketCarriesOverToTheNextCall) {
    Script s;
    s.add(kStore, 3).add(kStore, 2).add(kEnd);
    hdrxscript(s.steps.data(), static_cast<nuv_uint32>(s.steps.size()));
    feed({1, 2, 3});
    EXPECT_TRUE(events.empty());
    feed({4, 5, 0});
    EXPECT_EQ(events, (std::vector<Event>{delivered({1, 2, 3, 4, 5}), reset(1)}));
}

// No byte fed: count 0, a null byte pointer with a count, or no delivery function. The script
// shows nothing was taken from it: the first real call starts at its first step.
TEST_F(HdlcScripted, NothingIsFedWithoutBytesOrADeliveryFunction) {
    Script s;
    s.add(kStoreEnd);
    hdrxscript(s.steps.data(), 1);
    Bytes one = {9};
    hdRxPacket(one.data(), 0, deliver);
    hdRxPacket(nullptr, 0, deliver);
    hdRxPacket(nullptr, 5, deliver);
    hdRxPacket(one.data(), 1, nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(hdGetRxCtlBk()->rxcurp, hdGetRxCtlBk()->rxstartp);
    feed(one);
    EXPECT_EQ(events, (std::vector<Event>{delivered({9}), reset(1)}));
}

// hdinit's argument reaches both directions: the receive context of every delivery.
TEST_F(HdlcScripted, InitArgumentIsTheDeliveryContext) {
    hdinit(0x12345678);
    Script s;
    s.add(kStoreEnd);
    run(s, {7});
    EXPECT_EQ(contexts, (std::vector<nuv_uint32>{0x12345678}));
}

} // namespace
