// The QMI transaction header: its bytes behind the application-message header, the cursor rules,
// and the size checks that end the process when the layout and its constants disagree.
#include <gtest/gtest.h>

#include "modemapi/amapi.h"
#include "qmtest.hpp"
#include "wraps.hpp"

using qmtest::Bytes;

namespace {

TEST(TransactionHeader, BuildsBothHeadersWithoutMovingTheCursor) {
    BYTE buf[32] = {};
    BYTE *cursor = buf;
    amqmixactparms x{0x11223344, 0x1234, 0x0A0B0C0D, 0xE1, 3};
    EXPECT_EQ(ambuildqmixactionheader(&cursor, &x, AMTYPEQMIREQ), 18);
    EXPECT_EQ(cursor, buf);
    // The application-message header gets the message length plus the 8 bytes of this header.
    EXPECT_EQ(wraps::lastAmHeaderLength.load(), 0x1234u + 8);
    EXPECT_EQ(Bytes(buf, buf + 18), (Bytes{0xC0, 0x00, 0x00, 0x00, 0x44, 0x33, 0x22, 0x11, 0x3C, 0x12,  //
                                           0xE1, 0x0D, 0x0C, 0x0B, 0x0A, 0x34, 0x12, 0x03}));
    EXPECT_EQ(buf[18], 0) << "nothing written past the headers";
}

TEST(TransactionHeader, OnlyTheLow16BitsOfTheLengthTravel) {
    BYTE buf[18] = {};
    BYTE *cursor = buf;
    amqmixactparms x{0, 0x00051234, 0, 0, 0};
    EXPECT_EQ(ambuildqmixactionheader(&cursor, &x, AMTYPEQMIREQ), 18);
    EXPECT_EQ(buf[15], 0x34);
    EXPECT_EQ(buf[16], 0x12);
    EXPECT_EQ(wraps::lastAmHeaderLength.load(), 0x1234u + 8);
}

TEST(TransactionHeader, ParsesAResponseHeaderAndMovesTheCursorByEight) {
    BYTE buf[] = {0x05, 0xE8, 0x03, 0x00, 0x00, 0x10, 0x00, 0x01, 0xEE};
    BYTE *cursor = buf;
    amqmixactparms x{0xCAFEF00D, 0, 0, 0, 0};
    amparseqmixactionheader(&cursor, &x);
    EXPECT_EQ(cursor, buf + 8);
    EXPECT_EQ(x.amqmisvc, 5);
    EXPECT_EQ(x.amqmitimeout, 1000u);
    EXPECT_EQ(x.amqmilength, 16u);
    EXPECT_EQ(x.amqmiinstance, 1);
    EXPECT_EQ(x.amqmiparm, 0xCAFEF00Du) << "not part of the transaction header";
}

// When the runtime's cursor functions do not advance as the layout counts on, the count is off:
// the report names the function, its fixed number, and carries found * 65536 + expected.
struct AbortCase {
    const char *name;
    std::atomic<int> *skew;
    int by;
    bool build;
    const char *expected; // the data line and the report, cut at 80 characters
};
void PrintTo(const AbortCase &c, std::ostream *os) { *os << c.name; }

void buildOrParse(const AbortCase &c) {
    *c.skew = c.by;
    BYTE buf[40] = {};
    BYTE *cursor = buf;
    amqmixactparms x{1, 4, 2000, 0x11, 0};
    if (c.build) (void)ambuildqmixactionheader(&cursor, &x, AMTYPEQMIREQ);
    else amparseqmixactionheader(&cursor, &x);
}

class TransactionHeaderDeathTest : public ::testing::TestWithParam<AbortCase> {};

TEST_P(TransactionHeaderDeathTest, SizeMismatchEndsTheProcess) {
    EXPECT_EXIT(buildOrParse(GetParam()), ::testing::ExitedWithCode(1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransactionHeaderDeathTest,
    ::testing::Values(
        AbortCase{"BuilderOneShort", &wraps::amHeaderSkew, -1, true,
                  "erAbort data 1114130\nerAbort: API Fatal error -> ambuildqmixactionheader:82 Update AMQMIREQTOTAL, "
                  "Dat$"},
        AbortCase{"BuilderOneOver", &wraps::amHeaderSkew, 1, true,
                  "erAbort data 1245202\nerAbort: API Fatal error -> ambuildqmixactionheader:82 Update AMQMIREQTOTAL, "
                  "Dat$"},
        AbortCase{"ParserOneOver", &wraps::piget16Skew, 1, false,
                  "erAbort data 589832\nerAbort: API Fatal error -> amparseqmixactionheader:140 Update AMQMIRRNSZ, "
                  "Data:$"}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
