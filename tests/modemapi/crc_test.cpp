// The library's CRC-16 routines: published check values, agreement with a bit-by-bit reference
// over whole bytes, trailing bits and lengths past 16 bits, and the fatal report of a null buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modemapi/imcrc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ascii(const std::string &s) { return Bytes(s.begin(), s.end()); }

// Bit by bit, straight from the polynomials: X-25 takes each byte least significant bit first,
// GENIBUS most significant first; `bits` may end inside a byte.
std::uint16_t referenceX25(const Bytes &data, std::uint32_t bits) {
    std::uint16_t reg = 0xFFFF;
    for (std::uint32_t i = 0; i < bits; ++i) {
        const unsigned bit = (data[i / 8] >> (i % 8)) & 1u;
        reg = static_cast<std::uint16_t>(((reg ^ bit) & 1u) ? (reg >> 1) ^ 0x8408 : reg >> 1);
    }
    return static_cast<std::uint16_t>(~reg);
}

std::uint16_t referenceGenibus(const Bytes &data, std::uint32_t bits) {
    std::uint16_t reg = 0xFFFF;
    for (std::uint32_t i = 0; i < bits; ++i) {
        const unsigned bit = (data[i / 8] >> (7 - i % 8)) & 1u;
        reg = static_cast<std::uint16_t>((((reg >> 15) ^ bit) & 1u) ? (reg << 1) ^ 0x1021 : reg << 1);
    }
    return static_cast<std::uint16_t>(~reg);
}

Bytes pattern(std::size_t n) {
    Bytes out(n);
    std::uint32_t x = 0x12345678;
    for (auto &b : out) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return out;
}

struct CheckCase {
    const char *text;
    std::uint32_t bits;
    std::uint16_t x25, genibus;
};

TEST(Crc16, PublishedCheckValues) {
    const CheckCase cases[] = {
        {"123456789", 72, 0x906E, 0xD64E}, // catalogue check values of CRC-16/X-25 and CRC-16/GENIBUS
        {"abc", 24, 0x9E25, 0xAEB5},
        {"abc", 0, 0x0000, 0x0000},        // nothing shifted in: the seed complemented
        {"\x7E", 8, referenceX25({0x7E}, 8), referenceGenibus({0x7E}, 8)},
    };
    for (const auto &c : cases) {
        Bytes data = ascii(c.text);
        SCOPED_TRACE(std::string(c.text) + " over " + std::to_string(c.bits) + " bits");
        EXPECT_EQ(crc_16_l_calc(data.data(), c.bits), c.x25);
        EXPECT_EQ(imCalculate16CRC(data.data(), c.bits), c.x25);
        EXPECT_EQ(crc_16_calc(data.data(), c.bits), c.genibus);
    }
}

TEST(Crc16, MatchesTheBitwiseReferenceForEveryTrailingBitCount) {
    Bytes data = pattern(40);
    for (std::uint32_t bits = 0; bits <= 40 * 8; ++bits) {
        ASSERT_EQ(crc_16_l_calc(data.data(), bits), referenceX25(data, bits)) << bits;
        ASSERT_EQ(crc_16_calc(data.data(), bits), referenceGenibus(data, bits)) << bits;
    }
}

// 9000 bytes is 72000 bits: a 16-bit length would wrap; 32 bits carry it.
TEST(Crc16, LengthsPastSixteenBits) {
    Bytes data = pattern(9001);
    for (std::uint32_t bits : {65535u, 65536u, 72000u, 72003u}) {
        EXPECT_EQ(crc_16_l_calc(data.data(), bits), referenceX25(data, bits)) << bits;
        EXPECT_EQ(crc_16_calc(data.data(), bits), referenceGenibus(data, bits)) << bits;
    }
}

// A frame followed by its X-25 check, low byte first, leaves the constant good-frame residue.
TEST(Crc16, FrameWithItsCheckLeavesTheGoodResidue) {
    Bytes frame = pattern(200);
    const std::uint16_t fcs = crc_16_l_calc(frame.data(), 200 * 8);
    frame.push_back(static_cast<std::uint8_t>(fcs));
    frame.push_back(static_cast<std::uint8_t>(fcs >> 8));
    EXPECT_EQ(crc_16_l_calc(frame.data(), 202 * 8), static_cast<std::uint16_t>(~0xF0B8));
}

TEST(Crc16DeathTest, NullBufferIsReportedWithTheRoutineAndLine) {
    EXPECT_EXIT((void)crc_16_l_calc(nullptr, 8), ::testing::ExitedWithCode(1),
                "^erAbort: API Fatal error -> crc_16_l_calc:121 NULL pointer passed, Data: 0\n$");
    EXPECT_EXIT((void)crc_16_calc(nullptr, 0), ::testing::ExitedWithCode(1),
                "^erAbort: API Fatal error -> crc_16_calc:191 NULL pointer passed, Data: 0\n$");
    EXPECT_EXIT((void)imCalculate16CRC(nullptr, 88), ::testing::ExitedWithCode(1),
                "^erAbort: API Fatal error -> crc_16_l_calc:121 NULL pointer passed, Data: 0\n$");
}

} // namespace
