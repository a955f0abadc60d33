// The SMS PDU codec: the published example PDUs both ways, round trips of texts through parts and
// back, and PDUs whose lengths lie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modemapi/smspdu.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Only the first rawLength bytes of the part's raw buffer hold the PDU.
Bytes rawOf(const smsPduPart &p) { return Bytes(p.raw, p.raw + p.rawLength); }

// EXPECT rather than ASSERT lets the caller inspect the message even when the return code is
// wrong. The message starts zeroed, so fields left unwritten read as zero.
smsPduMessage decoded(const Bytes &raw, eSmsPduResult expect = eSMS_PDU_OK) {
    smsPduMessage m{};
    EXPECT_EQ(smsPduDecode(raw.data(), static_cast<ULONG>(raw.size()), &m), expect);
    return m;
}

// The encoder is called twice. The first call, with no room, must report eSMS_PDU_NO_ROOM and
// store the part count. The second call fills exactly that many parts and must write them all.
// pUcs2, when given, receives 1 if the text was encoded as UCS2.
std::vector<smsPduPart> encoded(const std::string &number, const std::string &text, ULONG validity = 0,
                                BYTE reference = 0, BYTE *pUcs2 = nullptr) {
    smsSubmitParams p{};
    p.pNumber = number.c_str();
    // The text is passed with an explicit length and needs no terminator.
    p.pText = text.data();
    p.textLength = static_cast<ULONG>(text.size());
    p.validityMinutes = validity;
    p.reference = reference;
    ULONG count = 0;
    EXPECT_EQ(smsPduEncodeSubmit(&p, nullptr, 0, &count, pUcs2), eSMS_PDU_NO_ROOM);
    std::vector<smsPduPart> parts(count);
    ULONG written = 0;
    EXPECT_EQ(smsPduEncodeSubmit(&p, parts.data(), count, &written, pUcs2), eSMS_PDU_OK);
    EXPECT_EQ(written, count);
    return parts;
}

const Bytes kSubmitSeven{0x00, 0x11, 0x00, 0x0C, 0x91, 0x44, 0x77, 0x00, 0x09, 0x10, 0x32, 0x00,
                         0x00, 0xA7, 0x0A, 0xE8, 0x32, 0x9B, 0xFD, 0x46, 0x97, 0xD9, 0xEC, 0x37};
const Bytes kDeliverTextbook{0x07, 0x91, 0x72, 0x83, 0x01, 0x00, 0x10, 0xF5, 0x04, 0x0B, 0xC8, 0x72,
                             0x38, 0x88, 0x09, 0x00, 0xF1, 0x00, 0x00, 0x99, 0x30, 0x92, 0x51, 0x61,
                             0x95, 0x80, 0x0A, 0xE8, 0x32, 0x9B, 0xFD, 0x46, 0x97, 0xD9, 0xEC, 0x37};
const Bytes kSubmitUcs2{0x00, 0x01, 0x00, 0x0B, 0x81, 0x70, 0x07, 0x90, 0x00,
                        0x21, 0xF3, 0x00, 0x08, 0x04, 0x4F, 0x60, 0x59, 0x7D};
const Bytes kSubmitPartOne{0x00, 0x51, 0x00, 0x0C, 0x91, 0x44, 0x77, 0x00, 0x09, 0x10, 0x32, 0x00, 0x00,
                           0xA7, 0x0C, 0x05, 0x00, 0x03, 0x42, 0x02, 0x01, 0x90, 0x65, 0x36, 0xFB, 0x0D};
const Bytes kDeliverPartTwo{0x07, 0x91, 0x44, 0x77, 0x00, 0x09, 0x00, 0x00, 0x44, 0x0C, 0x91, 0x44, 0x77,
                            0x00, 0x09, 0x10, 0x32, 0x00, 0x00, 0x42, 0x30, 0x50, 0x41, 0x03, 0x00, 0x0A,
                            0x0D, 0x06, 0x08, 0x04, 0x12, 0x34, 0x02, 0x02, 0xF7, 0xB7, 0x9C, 0x4D, 0x06};

TEST(SmsPduEncode, BuildsTheExampleSubmits) {
    // A validity of 24 * 60 minutes is encoded as the octet 0xA7, which the decode below reads
    // back.
    const std::vector<smsPduPart> seven = encoded("+447700900123", "hellohello", 24 * 60);
    ASSERT_EQ(seven.size(), 1u);
    EXPECT_EQ(rawOf(seven[0]), kSubmitSeven);
    // rawLength includes the leading centre-length octet and tpduLength does not, so they differ
    // by one.
    EXPECT_EQ(seven[0].tpduLength, kSubmitSeven.size() - 1);

    BYTE ucs2 = 0;
    // This text makes the encoder choose UCS2. The number has no plus and goes out as given.
    const std::vector<smsPduPart> wide = encoded("07700900123", "\xE4\xBD\xA0\xE5\xA5\xBD", 0, 0, &ucs2);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(ucs2, 1);
    EXPECT_EQ(rawOf(wide[0]), kSubmitUcs2);

    // A 161-character text goes in two parts; the first starts as the example part does.
    const std::vector<smsPduPart> two = encoded("+447700900123", "Hello" + std::string(156, 'x'), 24 * 60, 0x42);
    ASSERT_EQ(two.size(), 2u);
    // The first 14 octets, which end before the user-data length, must match the example part.
    const Bytes head(kSubmitPartOne.begin(), kSubmitPartOne.begin() + 14);
    EXPECT_EQ(Bytes(two[0].raw, two[0].raw + 14), head);
    EXPECT_EQ(two[0].raw[14], 160);                                     // 7 + 153 septets
    // The seven octets after the length, which hold the part header and the first packed octet,
    // match the example. The reference and part numbers therefore agree with it.
    EXPECT_EQ(Bytes(two[0].raw + 15, two[0].raw + 22), Bytes(kSubmitPartOne.begin() + 15, kSubmitPartOne.begin() + 22));
    // With a header each part holds 153 characters, so the second part gets the 8 of 161 that are
    // left.
    EXPECT_EQ(two[1].raw[14], 7 + 8);                                   // the last 8 characters
}

TEST(SmsPduDecode, ReadsTheExamplePdus) {
    const smsPduMessage b = decoded(kDeliverTextbook);
    EXPECT_EQ(b.type, eSMS_PDU_DELIVER);
    // The centre is shown with a plus. The sender is shown without one, and its raw type octet is
    // kept in addressType.
    EXPECT_STREQ(b.smsc, "+27381000015");
    EXPECT_STREQ(b.address, "27838890001");
    EXPECT_EQ(b.addressType, 0xC8);
    EXPECT_STREQ(b.text, "hellohello");
    EXPECT_EQ(b.textLength, 10);
    ASSERT_TRUE(b.hasTimestamp);
    EXPECT_EQ(b.timestamp.year, 1999);
    EXPECT_EQ(b.timestamp.month, 3);
    EXPECT_EQ(b.timestamp.day, 29);
    EXPECT_EQ(b.timestamp.hour, 15);
    EXPECT_EQ(b.timestamp.minute, 16);
    EXPECT_EQ(b.timestamp.second, 59);
    // zoneQuarters is signed: kDeliverPartTwo below reads as -20.
    EXPECT_EQ(b.timestamp.zoneQuarters, 8);
    EXPECT_FALSE(b.isPart);

    const smsPduMessage e = decoded(kDeliverPartTwo);
    EXPECT_STREQ(e.smsc, "+447700900000");
    EXPECT_STREQ(e.address, "+447700900123");
    EXPECT_STREQ(e.text, "world");
    EXPECT_EQ(e.timestamp.year, 2024);
    EXPECT_EQ(e.timestamp.hour, 14);
    EXPECT_EQ(e.timestamp.minute, 30);
    EXPECT_EQ(e.timestamp.zoneQuarters, -20);
    ASSERT_TRUE(e.isPart);
    EXPECT_EQ(e.partReference, 0x1234);
    EXPECT_EQ(e.partCount, 2);
    EXPECT_EQ(e.partNumber, 2);

    const smsPduMessage a = decoded(kSubmitSeven);
    EXPECT_EQ(a.type, eSMS_PDU_SUBMIT);
    // A submit with no centre decodes its centre as an empty string. Its validity octet is
    // returned raw, 0xA7.
    EXPECT_STREQ(a.smsc, "");
    EXPECT_STREQ(a.address, "+447700900123");
    EXPECT_TRUE(a.hasValidity);
    EXPECT_EQ(a.validity, 0xA7);
    EXPECT_STREQ(a.text, "hellohello");

    const smsPduMessage c = decoded(kSubmitUcs2);
    EXPECT_EQ(c.coding, eSMS_PDU_UCS2);
    EXPECT_STREQ(c.address, "07700900123");
    EXPECT_STREQ(c.text, "\xE4\xBD\xA0\xE5\xA5\xBD");

    const smsPduMessage d = decoded(kSubmitPartOne);
    EXPECT_STREQ(d.text, "Hello");
    EXPECT_EQ(d.partReference, 0x42);
    EXPECT_EQ(d.partNumber, 1);
}

TEST(SmsPduDecode, ReadsSendersDataAndStatusReports) {
    // Alphanumeric sender "Info" (7 semi-octets of packed text), 8-bit data shown as hex.
    const smsPduMessage alpha = decoded({0x00, 0x04, 0x07, 0xD0, 0x49, 0xB7, 0xF9, 0x0D, 0x00, 0x04, 0x42, 0x30,
                                         0x50, 0x41, 0x03, 0x00, 0x00, 0x03, 0xDE, 0xAD, 0x01});
    EXPECT_STREQ(alpha.address, "Info");
    EXPECT_EQ(alpha.coding, eSMS_PDU_8BIT);
    // 8-bit user data comes back as uppercase hex text, two characters per byte.
    EXPECT_STREQ(alpha.text, "DEAD01");

    // A status report gives its message reference, the recipient, a discharge time and a status
    // octet.
    const smsPduMessage report =
        decoded({0x00, 0x06, 0x2A, 0x0C, 0x91, 0x44, 0x77, 0x00, 0x09, 0x10, 0x32, 0x42, 0x30, 0x50, 0x41, 0x03,
                 0x00, 0x0A, 0x42, 0x30, 0x50, 0x41, 0x13, 0x00, 0x0A, 0x00});
    EXPECT_EQ(report.type, eSMS_PDU_STATUS_REPORT);
    EXPECT_EQ(report.messageReference, 0x2A);
    EXPECT_STREQ(report.address, "+447700900123");
    EXPECT_EQ(report.dischargeTime.minute, 31);
    EXPECT_EQ(report.status, 0);
}

// Each pair of hex digits becomes one byte. A trailing odd digit is dropped, and std::stoi throws
// on a pair that is not hex.
Bytes fromHex(const std::string &hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// An alphanumeric sender's length counts the semi-octets that hold text: a fill septet in the last
// octet (7 characters fill 7 octets but 6.125 of their bits) is no character.
TEST(SmsPduDecode, AlphanumericSendersOfEveryLength) {
    const struct {
        const char *address; // length, type 0xD0, packed septets
        const char *sender;
    } cases[] = {
        {"02D053", "S"},
        {"04D0D332", "Se"},
        {"06D0D3B21B", "Sen"},
        {"07D0D3B29B0C", "Send"},
        {"09D0D3B29B5C06", "Sende"},
        {"0BD0D3B29B5C9603", "Sender"},
        {"0DD0D3B29B5C96C700", "Sender1"},
        {"0ED0D3B29B5C96C764", "Sender12"},
        {"10D0D3B29B5C96C76433", "Sender123"},
        {"12D0D3B29B5C96C764331A", "Sender1234"},
        {"14D0D3B29B5C96C764339A16", "Sender1234Z"},
        {"0DD0457CB80D679701", "Example"},
    };
    for (const auto &c : cases) {
        // Each address is spliced into one fixed deliver PDU that carries the text "hi", so only
        // the sender differs between cases.
        const smsPduMessage m = decoded(fromHex(std::string("0004") + c.address + "00004220923295958002E834"));
        EXPECT_STREQ(m.address, c.sender) << c.address;
        EXPECT_EQ(m.addressType, 0xD0);
        EXPECT_STREQ(m.text, "hi") << c.address;
    }
}

// A data coding scheme with a reserved alphabet or coding group is read as the GSM 7-bit default
// alphabet; the defined ones keep their alphabets.
TEST(SmsPduDecode, ReservedCodingsReadAsTheDefaultAlphabet) {
    const struct {
        BYTE dcs;
        BYTE coding;
        const char *text;
    } cases[] = {
        {0x0C, eSMS_PDU_GSM7, "hello"}, {0x80, eSMS_PDU_GSM7, "hello"}, {0xB4, eSMS_PDU_GSM7, "hello"},
        {0x9F, eSMS_PDU_GSM7, "hello"}, {0x4C, eSMS_PDU_GSM7, "hello"}, {0x00, eSMS_PDU_GSM7, "hello"},
        {0xC0, eSMS_PDU_GSM7, "hello"}, {0xF0, eSMS_PDU_GSM7, "hello"}, {0x04, eSMS_PDU_8BIT, "E8329BFD06"},
        {0xF4, eSMS_PDU_8BIT, "E8329BFD06"}, {0x24, eSMS_PDU_8BIT, "E8329BFD06"},
    };
    for (const auto &c : cases) {
        Bytes pdu = fromHex("00040B914477009001F3000C4220923295958005E8329BFD06");
        // Octet 11 of this PDU is the data coding scheme. It follows the empty centre, the first
        // octet, an 11-digit address of six octets and the protocol identifier.
        pdu[11] = c.dcs;
        const smsPduMessage m = decoded(pdu);
        // dataCoding keeps the raw octet even when the alphabet is read as the default one. The
        // 8-bit cases show the packed bytes as hex.
        EXPECT_EQ(m.dataCoding, c.dcs);
        EXPECT_EQ(m.coding, c.coding) << int{c.dcs};
        EXPECT_STREQ(m.text, c.text) << int{c.dcs};
    }
}

// The escape code: its extension character, a space for an escape after an escape (kept for a
// further table), the default character where the extension table has none.
TEST(SmsPduDecode, EscapedCodes) {
    const struct {
        const char *pdu;
        const char *text;
    } cases[] = {
        {"00040B914477009001F300004220923295958004E1CD460C", "a b"},       // a ESC ESC b
        {"00040B914477009001F300004220923295958004E14D590C", "a\xE2\x82\xAC" "b"}, // a ESC 0x65 b
        {"00040B914477009001F300004220923295958004E14D500C", "aAb"},       // a ESC A b: A
        {"00040B914477009001F300004220923295958002E10D", "a"},             // a ESC at the end: nothing
    };
    // All four PDUs share the sender and timestamp. Only the user-data length and the packed codes
    // differ.
    for (const auto &c : cases) EXPECT_STREQ(decoded(fromHex(c.pdu)).text, c.text) << c.pdu;
}

// Another sender's encoder may split a surrogate pair between two parts: joined, the parts give the
// character; each part alone shows U+FFFD for its half.
TEST(SmsPduJoin, JoinsASurrogatePairSplitBetweenParts) {
    const smsPduMessage one = decoded(fromHex("00440B914477009001F30008422092329595800A050003AA02010061D83D"));
    const smsPduMessage two = decoded(fromHex("00440B914477009001F30008422092329595800A050003AA0202DE000062"));
    // Each part decodes alone, so the half of the pair it holds becomes U+FFFD.
    EXPECT_STREQ(one.text, "a\xEF\xBF\xBD");
    EXPECT_STREQ(two.text, "\xEF\xBF\xBD" "b");
    const struct {
        std::vector<smsPduMessage> parts;
        const char *joined;
    } cases[] = {
        {{one, two}, "a\xF0\x9F\x98\x80" "b"},
        {{two, one}, "a\xF0\x9F\x98\x80" "b"},
    };
    // Both orders join the same way, because the part numbers set the order. length counts UTF-8
    // bytes: 1 for 'a', 4 for the character and 1 for 'b' make 6.
    for (const auto &c : cases) {
        char text[32];
        ULONG length = 0;
        ASSERT_EQ(smsPduJoin(c.parts.data(), 2, text, sizeof text, &length), eSMS_PDU_OK);
        EXPECT_STREQ(text, c.joined);
        EXPECT_EQ(length, 6u);
    }
    // A high half with no low one after it, and a low one with none before it, stay U+FFFD.
    smsPduMessage lone = two;
    // Replacing the first unit of part two with 'c' removes the low half, leaving part one's high
    // half unmatched. The low half also disappears.
    lone.units[0] = 0x0063;
    const smsPduMessage halves[] = {one, lone};
    char text[32];
    ULONG length = 0;
    ASSERT_EQ(smsPduJoin(halves, 2, text, sizeof text, &length), eSMS_PDU_OK);
    // The unmatched high half stays U+FFFD, and 'c' and 'b' follow it.
    EXPECT_STREQ(text, "a\xEF\xBF\xBD" "cb");
}

// A PDU cut anywhere is refused with an error, and its lengths are never trusted past the bytes.
TEST(SmsPduDecode, RefusesPdusWhoseLengthsRunPastTheirBytes) {
    // Every proper prefix of each example, from 1 byte up to one short of the whole, must be
    // reported as truncated.
    for (const Bytes *full : {&kDeliverTextbook, &kDeliverPartTwo, &kSubmitSeven, &kSubmitUcs2}) {
        for (std::size_t n = 1; n < full->size(); ++n) {
            // The cast gives the iterator arithmetic a signed offset.
            const Bytes cut(full->begin(), full->begin() + static_cast<long>(n));
            smsPduMessage m{};
            // The exact bytes in a heap block of their own: a read past them is caught by the sanitizers.
            EXPECT_EQ(smsPduDecode(cut.data(), static_cast<ULONG>(n), &m), eSMS_PDU_TRUNCATED) << n;
        }
    }
    // In these PDUs the lengths fit inside the bytes but break the format's limits, so they are
    // malformed, not truncated. They are a 12-octet centre, 21 digits, 161 septets, 142 UCS2
    // octets and a header longer than its data. The reserved message type is reported as
    // unsupported instead.
    struct Bad {
        const char *name;
        Bytes raw;
        eSmsPduResult result;
    };
    const Bad bad[] = {
        {"CentreFieldOfTwelveOctets", {0x0C, 0x91, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x04}, eSMS_PDU_MALFORMED},
        {"AddressOf21Digits", {0x00, 0x04, 0x15, 0x91, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, eSMS_PDU_MALFORMED},
        {"SevenBitLengthAbove160", Bytes{0x00, 0x01, 0x00, 0x01, 0x81, 0xF1, 0x00, 0x00, 161} + Bytes(141, 0x41),
         eSMS_PDU_MALFORMED},
        {"UcsLengthAbove140", Bytes{0x00, 0x01, 0x00, 0x01, 0x81, 0xF1, 0x00, 0x08, 142} + Bytes(142, 0x41),
         eSMS_PDU_MALFORMED},
        {"HeaderLongerThanTheData", {0x00, 0x41, 0x00, 0x01, 0x81, 0xF1, 0x00, 0x04, 0x02, 0x05, 0x00},
         eSMS_PDU_MALFORMED},
        {"ReservedMessageType", {0x00, 0x03, 0x00}, eSMS_PDU_UNSUPPORTED},
    };
    for (const Bad &b : bad) {
        smsPduMessage m{};
        EXPECT_EQ(smsPduDecode(b.raw.data(), static_cast<ULONG>(b.raw.size()), &m), b.result) << b.name;
    }
}

std::string allDefaultAlphabet() {
    // Every character of the default table but the escape, as UTF-8.
    return "@\xC2\xA3$\xC2\xA5\xC3\xA8\xC3\xA9\xC3\xB9\xC3\xAC\xC3\xB2\xC3\x87\n\xC3\x98\xC3\xB8\r\xC3\x85\xC3\xA5"
           "\xCE\x94_\xCE\xA6\xCE\x93\xCE\x9B\xCE\xA9\xCE\xA0\xCE\xA8\xCE\xA3\xCE\x98\xCE\x9E\xC3\x86\xC3\xA6"
           "\xC3\x9F\xC3\x89 !\"#\xC2\xA4%&'()*+,-./0123456789:;<=>?\xC2\xA1"
           "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\x84\xC3\x96\xC3\x91\xC3\x9C\xC2\xA7\xC2\xBF"
           "abcdefghijklmnopqrstuvwxyz\xC3\xA4\xC3\xB6\xC3\xB1\xC3\xBC\xC3\xA0";
}

// A text, the number of parts it must encode into, and whether the encoder must choose UCS2.
struct RoundTrip {
    const char *name;
    std::string text;
    std::size_t parts;
    bool ucs2;
};

void PrintTo(const RoundTrip &c, std::ostream *os) { *os << c.name; }

class SmsPduRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(SmsPduRoundTrip, TextComesBackFromItsParts) {
    const RoundTrip &c = GetParam();
    // Starting at 0xFF shows that the encoder stores the flag whether it ends up 0 or 1.
    BYTE ucs2 = 0xFF;
    const std::vector<smsPduPart> parts = encoded("+447700900123", c.text, 0, 0x99, &ucs2);
    ASSERT_EQ(parts.size(), c.parts);
    EXPECT_EQ(ucs2, c.ucs2 ? 1 : 0);
    std::vector<smsPduMessage> messages;
    for (const smsPduPart &p : parts) {
        ASSERT_LE(p.rawLength, SMS_PDU_RAW_ROOM);
        messages.push_back(decoded(rawOf(p)));
        EXPECT_EQ(messages.back().coding, c.ucs2 ? eSMS_PDU_UCS2 : eSMS_PDU_GSM7);
        // isPart is set only when the text needed more than one part. All parts of one text then
        // share reference 0x99.
        EXPECT_EQ(messages.back().isPart, c.parts > 1 ? 1 : 0);
        if (c.parts > 1) {
            EXPECT_EQ(messages.back().partReference, 0x99);
        }
    }
    // Joined in reverse order: the part numbers give the order.
    std::vector<smsPduMessage> reversed(messages.rbegin(), messages.rend());
    // The buffer has exactly one byte for the terminator, so any overrun of the text is refused or
    // cut.
    std::string joined(c.text.size() + 1, '\0');
    ULONG length = 0;
    ASSERT_EQ(smsPduJoin(reversed.data(), static_cast<ULONG>(reversed.size()), joined.data(),
                         static_cast<ULONG>(joined.size()), &length),
              eSMS_PDU_OK);
    EXPECT_EQ(length, c.text.size());
    // c_str stops at the first NUL, so this also checks that the text ends where the original
    // does.
    EXPECT_EQ(joined.c_str(), c.text);
}

const std::string kEuro = "\xE2\x82\xAC";
// Each of these characters is sent as an escape followed by a code, which makes two septets.
const std::string kExtension = "^{}\\[~]|" + kEuro + "\f";
const std::string kSmile = "\xF0\x9F\x98\x80"; // U+1F600, a surrogate pair
const std::string kOmega = "\xCF\x89";         // U+03C9, not in the GSM tables

// The boundaries can be traced. 307 characters need three parts, since two parts hold 306. 152 'a'
// plus a two-septet euro makes 154, over 153, so the whole escape moves to part two. 80 euros are
// exactly 160 septets. 70 UCS2 units fit one part and 71 do not. 66 'a' plus a two-unit pair
// exceeds a part's 67 units, so the pair moves intact.
INSTANTIATE_TEST_SUITE_P(
    Texts, SmsPduRoundTrip,
    ::testing::Values(RoundTrip{"Empty", "", 1, false}, RoundTrip{"WholeDefaultAlphabet", allDefaultAlphabet(), 1, false},
                      RoundTrip{"ExtensionTable", kExtension, 1, false},
                      RoundTrip{"Seven160", std::string(160, 'a'), 1, false},
                      RoundTrip{"Seven161", std::string(161, 'a'), 2, false},
                      RoundTrip{"SevenThreeParts", std::string(307, 'z'), 3, false},
                      RoundTrip{"EscapeNotCutAtThePartEnd", std::string(152, 'a') + kEuro + std::string(8, 'b'), 2, false},
                      RoundTrip{"Extension80Times", [] {
                                    std::string s;
                                    for (int i = 0; i < 80; ++i) s += kEuro;
                                    return s;
                                }(), 1, false},
                      RoundTrip{"Ucs70", std::string(69, 'a') + kOmega, 1, true},
                      RoundTrip{"Ucs71", std::string(70, 'a') + kOmega, 2, true},
                      RoundTrip{"SurrogatePairs", kSmile + " hi " + kSmile, 1, true},
                      RoundTrip{"SurrogateNotCutAtThePartEnd", std::string(66, 'a') + kSmile + std::string(5, 'b'), 2, true}));

TEST(SmsPduEncode, RefusesWhatCannotBeSent) {
    const std::string text = "hi";
    smsSubmitParams p{};
    p.pText = text.data();
    p.textLength = 2;
    smsPduPart part{};
    ULONG count = 0;
    // An empty number, a lone plus, a letter, 21 digits after the plus and a space are all
    // refused, while 20 digits are accepted.
    for (const char *number : {"", "+", "12a4", "+123456789012345678901", "0 1"}) {
        p.pNumber = number;
        EXPECT_EQ(smsPduEncodeSubmit(&p, &part, 1, &count, nullptr), eSMS_PDU_BAD_ARGUMENT) << number;
    }
    p.pNumber = "+12345678901234567890";
    EXPECT_EQ(smsPduEncodeSubmit(&p, &part, 1, &count, nullptr), eSMS_PDU_OK);
    // Three byte strings that are not valid UTF-8 are each refused as bad arguments.
    for (const std::string &notUtf8 : {std::string("\xC3"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80")}) {
        p.pText = notUtf8.data();
        p.textLength = static_cast<ULONG>(notUtf8.size());
        EXPECT_EQ(smsPduEncodeSubmit(&p, &part, 1, &count, nullptr), eSMS_PDU_BAD_ARGUMENT);
    }
    // 255 * 153 + 1 characters would need 256 parts, which is too many. One character fewer needs
    // exactly 255, which is reported as NO_ROOM because the call gives no room.
    const std::string tooLong(255 * 153 + 1, 'x');
    p.pText = tooLong.data();
    p.textLength = static_cast<ULONG>(tooLong.size());
    EXPECT_EQ(smsPduEncodeSubmit(&p, nullptr, 0, &count, nullptr), eSMS_PDU_TOO_LONG);
    p.textLength -= 1;
    EXPECT_EQ(smsPduEncodeSubmit(&p, nullptr, 0, &count, nullptr), eSMS_PDU_NO_ROOM);
    EXPECT_EQ(count, 255u);
}

TEST(SmsPduEncode, ValidityIsTheShortestPeriodThatIsLongEnough) {
    // The worked steps are these. 5 minutes and anything below map to 0, and 6 rounds up to 1. 720
    // maps to 143 and 721 moves to 144. Periods past the largest one, including half of the ULONG
    // range, clamp to 0xFF.
    const std::pair<ULONG, BYTE> cases[] = {{1, 0},          {5, 0},         {6, 1},           {720, 143},
                                            {721, 144},      {24 * 60, 0xA7}, {4 * 24 * 60, 0xAA}, {30 * 24 * 60, 196},
                                            {31 * 24 * 60, 197}, {63 * 7 * 24 * 60, 0xFF}, {0xFFFFFFFFu / 2, 0xFF}};
    for (const auto &[minutes, octet] : cases) EXPECT_EQ(smsPduRelativeValidity(minutes), octet) << minutes;
}

TEST(SmsPduJoin, NeedsEveryPartOnceAndTheRoom) {
    // 200 characters make two parts with reference 7.
    const std::vector<smsPduPart> parts = encoded("+1555", std::string(200, 'q'), 0, 7);
    ASSERT_EQ(parts.size(), 2u);
    const smsPduMessage one = decoded(rawOf(parts[0])), two = decoded(rawOf(parts[1]));
    char text[256];
    ULONG length = 0;
    const smsPduMessage onlyOne[] = {one};
    // Joining fails as incomplete when the second part is missing, when one part is given twice,
    // or when a part carries a different reference.
    EXPECT_EQ(smsPduJoin(onlyOne, 1, text, sizeof text, &length), eSMS_PDU_INCOMPLETE);
    const smsPduMessage twice[] = {one, one};
    EXPECT_EQ(smsPduJoin(twice, 2, text, sizeof text, &length), eSMS_PDU_INCOMPLETE);
    smsPduMessage other = two;
    other.partReference = 8;
    const smsPduMessage mixed[] = {one, other};
    EXPECT_EQ(smsPduJoin(mixed, 2, text, sizeof text, &length), eSMS_PDU_INCOMPLETE);
    const smsPduMessage both[] = {two, one};
    // The 100-byte buffer is too small, yet length reports the full 200 bytes. The buffer holds
    // the first 99 characters and a terminator.
    EXPECT_EQ(smsPduJoin(both, 2, text, 100, &length), eSMS_PDU_NO_ROOM);
    EXPECT_EQ(length, 200u);
    EXPECT_EQ(std::string(text), std::string(99, 'q')); // cut, but terminated
    // 201 bytes hold the 200 characters plus the terminator.
    EXPECT_EQ(smsPduJoin(both, 2, text, 201, &length), eSMS_PDU_OK);
    EXPECT_STREQ(smsPduResultText(eSMS_PDU_INCOMPLETE), "a part of the message is missing");
}

} // namespace
