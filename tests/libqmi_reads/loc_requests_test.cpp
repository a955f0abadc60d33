// libqmi reads the LOC requests as the library writes them: each TLV named and its value read as
// meant (the event mask as a u64, the NMEA types, operation mode and lock type as libqmi's names).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libqmi_reading.hpp"
#include "modemapi/qaloc.h"

namespace {

struct Case {
    const char *name;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    std::vector<std::string> read; // (TLV name, libqmi's reading of its value) pairs
};
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

constexpr std::uint8_t kLoc = 0x10;
ULONG kPeriodic = 1, kEnable = 1, kSecond = 1000;

std::vector<Case> cases() {
    return {
        {"RegisterEvents", [](WORD *l, BYTE *b) { return PkQmiLocRegisterEvents(l, b, 0x85); }, {}},
        {"Start",
         [](WORD *l, BYTE *b) {
             QmiLocStartReq r{0, &kPeriodic, &kEnable, &kSecond};
             return PkQmiLocStart(l, b, &r);
         },
         {}},
        {"Stop", [](WORD *l, BYTE *b) { return PkQmiLocStop(l, b, 3); }, {}},
        {"SetNmeaTypes", [](WORD *l, BYTE *b) { return PkQmiLocSetNmeaTypes(l, b, 0x0B); }, {}},
        {"GetNmeaTypes", [](WORD *l, BYTE *b) { return PkQmiLocGetNmeaTypes(l, b); }, {}},
        {"SetOperationMode", [](WORD *l, BYTE *b) { return PkQmiLocSetOperationMode(l, b, 4); }, {}},
        {"GetOperationMode", [](WORD *l, BYTE *b) { return PkQmiLocGetOperationMode(l, b); }, {}},
        {"SetEngineLock", [](WORD *l, BYTE *b) { return PkQmiLocSetEngineLock(l, b, 4); }, {}},
        {"GetEngineLock", [](WORD *l, BYTE *b) { return PkQmiLocGetEngineLock(l, b); }, {}},
    };
}

class LocRequestsLibqmiReads : public ::testing::TestWithParam<Case> {};

TEST_P(LocRequestsLibqmiReads, EveryTlvNamedAndReadAsMeant) {
    const Case &c = GetParam();
    const qmtest::Packed p = qmtest::pack(c.packer);
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    std::string error;
    const std::string text = libqmireads::libqmiReading(kLoc, p.message, &error);
    ASSERT_FALSE(text.empty()) << error;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    EXPECT_EQ(text.find("Additional unexpected"), std::string::npos) << text;
    std::size_t tlvs = 0;
    for (std::size_t at = 0; (at = text.find("\nTLV:\n", at)) != std::string::npos; ++at) ++tlvs;
    EXPECT_EQ(tlvs, c.read.size() / 2) << text;
    for (std::size_t i = 0; i + 1 < c.read.size(); i += 2) {
        const std::string named = "type       = \"" + c.read[i] + "\"";
        const std::size_t at = text.find(named);
        ASSERT_NE(at, std::string::npos) << c.read[i] << " not named in\n" << text;
        const std::size_t translated = text.find("translated = ", at);
        ASSERT_NE(translated, std::string::npos) << text;
        const std::size_t end = text.find('\n', translated);
        EXPECT_EQ(text.substr(translated + 13, end - translated - 13), c.read[i + 1]) << c.read[i] << " in\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, LocRequestsLibqmiReads, ::testing::ValuesIn(cases()),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
