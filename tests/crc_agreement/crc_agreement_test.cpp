// memtrawl and the library each carry CRC routines of the same names: memtrawl's with 16-bit bit
// counts (C++ linkage), the library's with 32-bit ones (C linkage, tables internal). Linked into one
// program they do not collide, and over every length memtrawl can express they give the same CRC.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "crc.h"  // memtrawl
#include "modemapi/imcrc.h"

namespace {

// The two overload sets share names; pick each side by its exact type.
using MemtrawlCrc = uint16 (*)(const uint8 *, uint16);
using LibraryCrc = nuv_uint16 (*)(nuv_uint8 *, nuv_uint32);

struct Pair {
    const char *name;
    MemtrawlCrc memtrawl;
    LibraryCrc library;
};

const Pair kPairs[] = {
    {"X-25", static_cast<MemtrawlCrc>(crc_16_l_calc), static_cast<LibraryCrc>(crc_16_l_calc)},
    {"GENIBUS", static_cast<MemtrawlCrc>(crc_16_calc), static_cast<LibraryCrc>(crc_16_calc)},
};

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    std::uint32_t x = 0x9E3779B9;
    for (auto &b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    return out;
}

TEST(CrcAgreement, SameCrcOnTheSameBytes) {
    // 8191 whole bytes and 7 bits is the longest run a 16-bit bit count holds.
    std::vector<std::uint8_t> data = pattern(8192);
    std::vector<std::uint32_t> lengths;
    for (std::uint32_t bits = 0; bits <= 300; ++bits) lengths.push_back(bits);  // trailing bits too
    for (std::uint32_t bits : {1024u * 8, 4095u * 8 + 3, 8191u * 8, 65535u}) lengths.push_back(bits);
    for (const Pair &p : kPairs) {
        for (std::uint32_t bits : lengths)
            ASSERT_EQ(p.memtrawl(data.data(), static_cast<uint16>(bits)), p.library(data.data(), bits))
                << p.name << " over " << bits << " bits";
    }
}

TEST(CrcAgreement, CheckValuesOnBothSides) {
    std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(static_cast<MemtrawlCrc>(crc_16_l_calc)(digits, 72), 0x906E);
    EXPECT_EQ(static_cast<LibraryCrc>(crc_16_l_calc)(digits, 72), 0x906E);
    EXPECT_EQ(static_cast<MemtrawlCrc>(crc_16_calc)(digits, 72), 0xD64E);
    EXPECT_EQ(static_cast<LibraryCrc>(crc_16_calc)(digits, 72), 0xD64E);
}

} // namespace
