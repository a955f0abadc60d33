// libqmi reads the LOC requests as the library writes them: each TLV named and its value read as
// meant (the event mask as a u64, the NMEA types, operation mode and lock type as libqmi's names).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libqmi_reading.hpp"
#include "modemapi/qaloc.h"

namespace {

// One parameter row: the packer calls one LOC Pk function with the length and buffer that
// qmtest::pack supplies, and read is a flat list of name and reading pairs. An empty read is for a
// request that is expected to carry no TLV.
struct Case {
    const char *name;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    std::vector<std::string> read; // (TLV name, libqmi's reading of its value) pairs
};
// Lets gtest print a failing row by its name rather than by the bytes of the struct.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// The service number handed to libqmiReading so that libqmi reads the message as a LOC request.
constexpr std::uint8_t kLoc = 0x10;
// The Start request is given the addresses of these values, so they are globals that outlive every
// packer call. kSecond's 1000 is expected back verbatim as the minimum interval.
ULONG kPeriodic = 1, kEnable = 1, kSecond = 1000;

std::vector<Case> cases() {
    // RegisterEvents passes 0x85, which has bits 0, 2 and 7 set, so libqmi is expected to name
    // three events. SetNmeaTypes passes 0x0B, with bits 0, 1 and 3 set, so it expects three NMEA
    // names.
    return {
        {"RegisterEvents", [](WORD *l, BYTE *b) { return PkQmiLocRegisterEvents(l, b, 0x85); },
         {"Event Registration Mask", "position-report, nmea, engine-state"}},
        {"Start",
         [](WORD *l, BYTE *b) {
             // The session id 0 comes first, then the three pointers, which are read back in that
             // order as recurrence, intermediate report state and interval.
             QmiLocStartReq r{0, &kPeriodic, &kEnable, &kSecond};
             return PkQmiLocStart(l, b, &r);
         },
         {"Session ID", "0", "Fix Recurrence Type", "periodic-fixes", "Intermediate Report State", "enable",
          "Minimum Interval between Position Reports", "1000"}},
        {"Stop", [](WORD *l, BYTE *b) { return PkQmiLocStop(l, b, 3); }, {"Session ID", "3"}},
        {"SetNmeaTypes", [](WORD *l, BYTE *b) { return PkQmiLocSetNmeaTypes(l, b, 0x0B); }, {"NMEA Types", "gga, rmc, gsa"}},
        {"GetNmeaTypes", [](WORD *l, BYTE *b) { return PkQmiLocGetNmeaTypes(l, b); }, {}},
        {"SetOperationMode", [](WORD *l, BYTE *b) { return PkQmiLocSetOperationMode(l, b, 4); }, {"Operation Mode", "standalone"}},
        {"GetOperationMode", [](WORD *l, BYTE *b) { return PkQmiLocGetOperationMode(l, b); }, {}},
        {"SetEngineLock", [](WORD *l, BYTE *b) { return PkQmiLocSetEngineLock(l, b, 4); }, {"Lock Type", "all"}},
        {"GetEngineLock", [](WORD *l, BYTE *b) { return PkQmiLocGetEngineLock(l, b); }, {}},
    };
}

class LocRequestsLibqmiReads : public ::testing::TestWithParam<Case> {};

// Each row packs its request, hands the bytes to libqmi under the LOC service, and compares
// libqmi's text with the expected pairs.
TEST_P(LocRequestsLibqmiReads, EveryTlvNamedAndReadAsMeant) {
    const Case &c = GetParam();
    const qmtest::Packed p = qmtest::pack(c.packer);
    // A packer that fails leaves no message to read, so the test stops here.
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    std::string error;
    const std::string text = libqmireads::libqmiReading(kLoc, p.message, &error);
    // An empty text means libqmi could not read the message at all; error carries its reason into
    // the failure output, and the ASSERT keeps expectReadAsMeant from running on nothing.
    ASSERT_FALSE(text.empty()) << error;
    libqmireads::expectReadAsMeant(text, c.read);
}

// Each instance is named after Case.name, so row names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Requests, LocRequestsLibqmiReads, ::testing::ValuesIn(cases()),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
