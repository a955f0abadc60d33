// Cursor byte-order functions: byte by byte, the same on big- and little-endian targets.
#include <gtest/gtest.h>

#include "modemapi/byteorder.h"

namespace {

// Writes of 2, 4 and 8 bytes advance the cursor by 14 in total. Reading back from the start must
// give the same values and end at the same place.
TEST(BigEndianCursor, WritesMostSignificantFirstAndAdvances) {
    nuv_uint8 buf[14] = {};
    nuv_uint8 *cur = buf;
    piput16Be(0x0102, &cur);
    piput32Be(0x11223344, &cur);
    piput64Be(0x0102030405060708ull, &cur);
    EXPECT_EQ(cur, buf + 14);
    const nuv_uint8 expected[14] = {1, 2, 0x11, 0x22, 0x33, 0x44, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, memcmp(buf, expected, sizeof buf));

    cur = buf;
    EXPECT_EQ(piget16Be(&cur), 0x0102);
    EXPECT_EQ(piget32Be(&cur), 0x11223344u);
    EXPECT_EQ(piget64Be(&cur), 0x0102030405060708ull);
    EXPECT_EQ(cur, buf + 14);
}

// The cursor starts at offset 3, so the 64-bit value spans bytes 3 to 10. buf[3] holds its top
// byte 0xF0, and buf[10] its bottom byte 0x80.
TEST(BigEndianCursor, NeedsNoAlignment) {
    nuv_uint8 buf[11] = {};
    nuv_uint8 *cur = buf + 3;
    piput64Be(0xF0E0D0C0B0A09080ull, &cur);
    cur = buf + 3;
    EXPECT_EQ(piget64Be(&cur), 0xF0E0D0C0B0A09080ull);
    EXPECT_EQ(buf[3], 0xF0);
    EXPECT_EQ(buf[10], 0x80);
}

// The NUVSDKLITELIBSDP_ variants are mixed with the plain functions on one buffer, so both must
// share the same byte order and cursor handling.
TEST(LittleEndianCursor, WritesLeastSignificantFirstAndAdvances) {
    BYTE buf[6] = {};
    BYTE *cur = buf;
    piput16(0x0102, &cur);
    NUVSDKLITELIBSDP_piput32(0x11223344, &cur);
    EXPECT_EQ(cur, buf + 6);
    const BYTE expected[6] = {2, 1, 0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(0, memcmp(buf, expected, sizeof buf));
    cur = buf;
    EXPECT_EQ(NUVSDKLITELIBSDP_piget16(&cur), 0x0102);
    EXPECT_EQ(piget32(&cur), 0x11223344u);
    EXPECT_EQ(cur, buf + 6);
}

} // namespace
