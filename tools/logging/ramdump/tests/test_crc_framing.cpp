// CRC routines and the octet-stuffed framing of the diagnostic port.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common.h"
#include "crc.h"
#include "serialcomm.h"

namespace {

typedef std::vector<uint8> Bytes;

Bytes Ascii(const char *s) { return Bytes(s, s + std::strlen(s)); }

// Bitwise references, one bit at a time straight from the polynomials.
uint16 ReferenceX25(const Bytes &data, unsigned bits)
{
    // Register starts at 0xFFFF, input bits are taken least significant first within each byte,
    // and the result is complemented. bits need not be a multiple of 8, and data[i / 8] reads only
    // the bytes the bit count reaches.
    uint16 reg = 0xFFFF;
    for (unsigned i = 0; i < bits; i++) {
        unsigned bit = (data[i / 8] >> (i % 8)) & 1;
        // When the register's low bit differs from the input bit, shift right and fold in 0x8408,
        // which is 0x1021 with its 16 bits reversed; otherwise only shift.
        reg = static_cast<uint16>(((reg ^ bit) & 1) ? (reg >> 1) ^ 0x8408 : reg >> 1);
    }
    return static_cast<uint16>(reg ^ 0xFFFF);
}

// Unlike ReferenceX25, this takes a caller-chosen seed and bits most significant first, compares
// the register's top bit with each input bit and shifts left; the result is complemented the same
// way.
uint16 ReferenceGenibus(const Bytes &data, unsigned bits, uint16 seed)
{
    uint16 reg = seed;
    for (unsigned i = 0; i < bits; i++) {
        unsigned bit = (data[i / 8] >> (7 - i % 8)) & 1;
        reg = static_cast<uint16>((((reg >> 15) ^ bit) & 1) ? (reg << 1) ^ 0x1021 : reg << 1);
    }
    return static_cast<uint16>(reg ^ 0xFFFF);
}

// Expected results for one input under both CRC variants.
struct CheckValue {
    const char *text;
    uint16 x25;
    uint16 genibus;
};

// Cheap pure-function tables run as one test each: every ctest case costs an emulator start
// in cross builds.
TEST(Crc, CheckValuesMatchCatalogue)
{
    // Each input goes through all three entry points, and crc_16_calc must agree with
    // crc_16_calc_seed given seed 0xFFFF and the end flag 1. Lengths are in bits, so "123456789"
    // is passed as 72.
    for (const CheckValue &c : {CheckValue{"123456789", 0x906E, 0xD64E}, CheckValue{"abc", 0x9E25, 0xAEB5}}) {
        SCOPED_TRACE(c.text);
        Bytes data = Ascii(c.text);
        uint16 bits = static_cast<uint16>(data.size() * 8);
        EXPECT_EQ(crc_16_l_calc(data.data(), bits), c.x25);
        EXPECT_EQ(crc_16_calc(data.data(), bits), c.genibus);
        EXPECT_EQ(crc_16_calc_seed(data.data(), bits, 0xFFFF, 1), c.genibus);
    }
}

TEST(Crc, TablesFollowFromThePolynomials)
{
    // Index 128 of the reflected table has only bit 7 set, which reaches bit 0 after seven plain
    // shifts and becomes 0x8408 on the eighth. Index 1 of the forward table starts as 0x0100,
    // reaches 0x8000 after seven shifts and becomes 0x1021.
    EXPECT_EQ(crc_16_l_table[1], 0x1189);
    EXPECT_EQ(crc_16_l_table[128], 0x8408);
    EXPECT_EQ(crc16_table[1], 0x1021);
    for (unsigned i = 0; i < 256; i++) {
        // Each entry is rebuilt with eight shift steps: the reflected one from i itself, the
        // forward one from i placed in the high byte.
        uint16 reflected = static_cast<uint16>(i), forward = static_cast<uint16>(i << 8);
        for (int b = 0; b < 8; b++) {
            reflected = static_cast<uint16>((reflected & 1) ? (reflected >> 1) ^ 0x8408 : reflected >> 1);
            forward = static_cast<uint16>((forward & 0x8000) ? (forward << 1) ^ 0x1021 : forward << 1);
        }
        ASSERT_EQ(crc_16_l_table[i], reflected) << i;
        ASSERT_EQ(crc16_table[i], forward) << i;
    }
}

TEST(Crc, AgreesWithBitwiseReferenceForEveryBitLength)
{
    // Forty varied bytes from a multiply-and-add pattern truncated to 8 bits.
    Bytes data;
    for (int i = 0; i < 40; i++)
        data.push_back(static_cast<uint8>(i * 73 + 0x7E));
    // Every length from 0 to 312 bits is tried, so the empty input and every partial final byte
    // are covered; data[i / 8] never goes past index 38.
    for (unsigned bits = 0; bits <= 39 * 8; bits++) {
        uint16 len = static_cast<uint16>(bits);
        ASSERT_EQ(crc_16_l_calc(data.data(), len), ReferenceX25(data, bits)) << bits;
        // A seed other than 0xFFFF shows that the seed is taken as given.
        ASSERT_EQ(crc_16_calc_seed(data.data(), len, 0x1D0F, 1), ReferenceGenibus(data, bits, 0x1D0F)) << bits;
        ASSERT_EQ(crc_16_calc(data.data(), len), ReferenceGenibus(data, bits, 0xFFFF)) << bits;
    }
}

TEST(Crc, SeedWithoutEndContinuesOverWholeBytes)
{
    Bytes data = Ascii("123456789");
    // With the end flag 0, only whole bytes are taken, so 35 bits leave the same register as 32.
    // The result is not yet complemented.
    uint16 partial = crc_16_calc_seed(data.data(), 4 * 8 + 3, 0xFFFF, 0);  // trailing bits ignored
    EXPECT_EQ(partial, static_cast<uint16>(crc_16_calc_seed(data.data(), 4 * 8, 0xFFFF, 0)));
    // The unfinished register seeds the remaining five bytes. Finishing there must give the same
    // value as one pass over all nine bytes.
    EXPECT_EQ(crc_16_calc_seed(data.data() + 4, 5 * 8, partial, 1), 0xD64E);
}

struct CrcFrame {
    const char *name;
    Bytes frame;
    uint16 crc;
};

TEST(Framing, DmCrcCoversPacketBytesOnly)
{
    // Each expected value equals the two bytes before the closing flag, read low byte first. So
    // dmcrc must compute over the packet bytes alone, with or without an opening flag. A
    // three-byte frame gives 0.
    const CrcFrame frames[] = {CrcFrame{"Noop", {0x7E, 0x06, 0x4E, 0x95, 0x7E}, 0x954E},
                      CrcFrame{"NoopWithoutLeadingFlag", {0x06, 0x4E, 0x95, 0x7E}, 0x954E},
                      CrcFrame{"ParameterRequest", {0x7E, 0x07, 0xC7, 0x84, 0x7E}, 0x84C7},
                      CrcFrame{"MemDebugQuery", {0x7E, 0x10, 0xF9, 0xE0, 0x7E}, 0xE0F9},
                      CrcFrame{"Ack", {0x7E, 0x02, 0x6A, 0xD3, 0x7E}, 0xD36A},
                      CrcFrame{"Nak", {0x03, 0xE3, 0xC2, 0x7E}, 0xC2E3},
                      CrcFrame{"TooShort", {0x06, 0x4E, 0x7E}, 0}};
    for (const CrcFrame &c : frames) {
        SCOPED_TRACE(c.name);
        Bytes frame = c.frame;
        EXPECT_EQ(dmcrc(frame.data(), static_cast<uint16>(frame.size())), c.crc);
    }
}

TEST(Framing, DmCrcOfNullIsZero) { EXPECT_EQ(dmcrc(nullptr, 10), 0); }

struct Unescape {
    const char *name;
    Bytes in;
    Bytes out;  // empty: result 0 and buffer untouched
};

TEST(Framing, DmUnescapeRestoresEscapedBytes)
{
    // The byte after 0x7D is restored by ORing it with 0x20: 0x5E gives 0x7E, 0x5D gives 0x7D, and
    // 0x7E stays 0x7E where an XOR would give 0x5E. An escape in the last two bytes is left alone,
    // a restored byte is never paired with the byte after it, and inputs under four bytes return
    // 0.
    const Unescape cases[] = {
        Unescape{"Example", {0x06, 0x7D, 0x5E, 0x4E, 0x7E}, {0x06, 0x7E, 0x4E, 0x7E}},
        Unescape{"BothEscapes", {0x7D, 0x5D, 0x7D, 0x5E, 0x11, 0x22, 0x7E}, {0x7D, 0x7E, 0x11, 0x22, 0x7E}},
        Unescape{"RestoresWithOr", {0x7D, 0x7E, 0x01, 0x7E}, {0x7E, 0x01, 0x7E}},
        Unescape{"RestoredByteNotExaminedAgain", {0x7D, 0x5D, 0x5E, 0x01, 0x7E}, {0x7D, 0x5E, 0x01, 0x7E}},
        Unescape{"LastTwoBytesNeverExamined", {0x01, 0x02, 0x7D, 0x5E}, {0x01, 0x02, 0x7D, 0x5E}},
        Unescape{"NothingToDo", {0x01, 0x02, 0x03, 0x04, 0x05}, {0x01, 0x02, 0x03, 0x04, 0x05}},
        Unescape{"BelowFourBytes", {0x7D, 0x5E, 0x7E}, {}}};
    for (const Unescape &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes buf = c.in;
        buf.resize(buf.size() + 8, 0xEE);  // bytes past len must stay untouched
        uint16 n = dmunescape(buf.data(), static_cast<uint16>(c.in.size()));
        // An empty expected output means the call must return 0 and leave the input bytes as they
        // were.
        if (c.out.empty()) {
            EXPECT_EQ(n, 0);
            EXPECT_EQ(Bytes(buf.begin(), buf.begin() + static_cast<long>(c.in.size())), c.in);
        } else {
            EXPECT_EQ(Bytes(buf.begin(), buf.begin() + n), c.out);
        }
        for (size_t i = c.in.size(); i < buf.size(); i++)
            EXPECT_EQ(buf[i], 0xEE);
    }
}

TEST(Framing, DmUnescapeOfNullIsZero) { EXPECT_EQ(dmunescape(nullptr, 10), 0); }

TEST(Framing, EscapeGrowsByOneBytePerSpecialByteAndKeepsFlagsSingle)
{
    // A framed read request whose address holds both special bytes.
    Bytes raw = {0x7E, 0x12, 0x7E, 0x7D, 0x00, 0x7E, 0x00, 0x10, 0x00, 0x00, 0x7E};
    // The CRC is taken over the packet while its two CRC bytes are still zero. It is then stored
    // low byte first at indexes 8 and 9, just before the closing flag.
    uint16 crc = dmcrc(raw.data(), 11);
    raw[8] = static_cast<uint8>(crc);
    raw[9] = static_cast<uint8>(crc >> 8);
    // EscapePkt rewrites the shared write buffer and its length in place, and reports success with
    // 1.
    std::memcpy(sSerialInfo.write, raw.data(), raw.size());
    sSerialInfo.writeLen = static_cast<uint16>(raw.size());
    EXPECT_EQ(EscapePkt(), 1);

    // The wire form keeps both flags single and replaces every 0x7E or 0x7D between them with 0x7D
    // followed by the byte XORed with 0x20.
    Bytes expected = {0x7E};
    for (size_t i = 1; i + 1 < raw.size(); i++) {
        if (raw[i] == 0x7E || raw[i] == 0x7D) {
            expected.push_back(0x7D);
            expected.push_back(raw[i] ^ 0x20);
        } else {
            expected.push_back(raw[i]);
        }
    }
    expected.push_back(0x7E);
    ASSERT_EQ(sSerialInfo.writeLen, expected.size());
    EXPECT_EQ(Bytes(sSerialInfo.write, sSerialInfo.write + sSerialInfo.writeLen), expected);
    // The address alone holds three special bytes, so at least three bytes are added.
    EXPECT_GE(expected.size(), raw.size() + 3);

    // Unescaping the received form gives the frame back with a matching CRC.
    Bytes rx(expected.begin() + 1, expected.end());
    uint16 n = dmunescape(rx.data(), static_cast<uint16>(rx.size()));
    rx.resize(n);
    EXPECT_EQ(rx, Bytes(raw.begin() + 1, raw.end()));
    // The CRC recomputed over the restored packet must match the two bytes before the closing
    // flag.
    EXPECT_EQ(dmcrc(rx.data(), n), static_cast<uint16>(rx[n - 3] | (rx[n - 2] << 8)));
}

}  // namespace
