// qmuxsim's WDS over its pseudo-terminal: the data session it starts with, stopping it, the
// automatic connection setting, its refusals, and the library's own WDS packers and unpackers
// against it.
#include <gtest/gtest.h>

#include "modem_profile.hpp"
#include "modemapi/qawds.h"
#include "qmtest.hpp"
#include "conversation.hpp"
#include "service_steps.hpp"

namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;
using namespace qmuxsteps;

namespace {

constexpr std::uint8_t kWds = 0x01;

// The session's values, byte for byte as they travel.
const Bytes kHandle = {0x10, 0x4C, 0x2B, 0x8A};
const Bytes kIPv4 = {0x05, 0x17, 0x40, 0x0A}; // 10.64.23.5 as a little-endian number
const Bytes kIPv6 = {0x20, 0x01, 0x0D, 0xB8, 0x00, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0x00, 0x05, 64};
const Bytes kCurrentBearer = {0x02, 0x20, 0, 0, 0, 0, 0, 0, 0};  // 3GPP, LTE
const Bytes kLastCallBearer = {0x02, 0x40, 0, 0, 0, 0, 0, 0, 0}; // 3GPP, HSDPA+

struct Story {
    const char *name;
    std::vector<Step> steps;
};

void PrintTo(const Story &s, std::ostream *os) { *os << s.name; }

const Story kStories[] = {
    {"SessionUpAtStart",
     {
         {"packet service", 0x0022, {}, 0, {{0x01, {profile::kConnectionConnected}}}},
         {"dormancy", 0x0030, {}, 0, {{0x01, {profile::kDormancyActive}}}},
         {"data bearer", 0x0037, {}, 0, {{0x01, {0x0A}}}},
         {"current data bearer", 0x0044, {}, 0, {{0x01, kCurrentBearer}, {0x10, kLastCallBearer}}},
         {"runtime settings, all", 0x002D, {}, 0, {{0x1E, kIPv4}, {0x25, kIPv6}}},
         {"runtime settings, addresses asked for", 0x002D, {{0x10, {0x30, 0xE3, 0x00, 0x00}}}, 0,
          {{0x1E, kIPv4}, {0x25, kIPv6}}},
         {"runtime settings, DNS only", 0x002D, {{0x10, {0x10, 0x00, 0x00, 0x00}}}, 0, {}, {0x1E, 0x25}},
         {"runtime settings, a 2-byte mask", 0x002D, {{0x10, {0x00, 0x01}}}, err::kMalformedMessage, {}, {0x1E}},
         {"autoconnect", 0x0034, {}, 0, {{0x01, {profile::kAutoconnectEnabled}}, {0x10, {profile::kRoamingAllowed}}}},
         {"unknown message", 0x0099, {}, err::kInvalidQmiCommand, {}},
     }},
    {"StopTheSession",
     {
         {"no handle", 0x0021, {}, err::kMissingArgument, {}},
         {"a 3-byte handle", 0x0021, {{0x01, {0x10, 0x4C, 0x2B}}}, err::kMalformedMessage, {}},
         {"a 2-byte flag", 0x0021, {{0x01, kHandle}, {0x10, {1, 0}}}, err::kMalformedMessage, {}},
         {"another handle", 0x0021, {{0x01, {0x11, 0x4C, 0x2B, 0x8A}}}, err::kInvalidHandle, {}},
         {"the global handle without the flag", 0x0021, {{0x01, {0xFF, 0xFF, 0xFF, 0xFF}}}, err::kInvalidHandle, {}},
         {"still up", 0x0022, {}, 0, {{0x01, {profile::kConnectionConnected}}}},
         {"the session's handle", 0x0021, {{0x01, kHandle}}, 0, {}},
         {"down", 0x0022, {}, 0, {{0x01, {profile::kConnectionDisconnected}}}},
         {"dormancy out of call", 0x0030, {}, err::kOutOfCall, {}, {0x01}},
         {"data bearer out of call", 0x0037, {}, err::kOutOfCall, {}, {0x01}},
         {"current bearer out of call: the last call's", 0x0044, {}, err::kOutOfCall, {{0x10, kLastCallBearer}},
          {0x01}},
         {"runtime settings out of call", 0x002D, {}, err::kOutOfCall, {}, {0x1E, 0x25}},
         {"autoconnect left alone", 0x0034, {}, 0, {{0x01, {profile::kAutoconnectEnabled}}}},
         {"the handle again", 0x0021, {{0x01, kHandle}}, err::kInvalidHandle, {}},
         {"the global handle, disabling autoconnect", 0x0021, {{0x01, {0xFF, 0xFF, 0xFF, 0xFF}}, {0x10, {1}}}, 0, {}},
         {"autoconnect disabled", 0x0034, {}, 0, {{0x01, {profile::kAutoconnectDisabled}}}},
     }},
    // The flag as a 4-byte value (as the library sends it) stops the session and disables autoconnect.
    {"StopAndDisableAutoconnect",
     {
         {"stop, flag 4 bytes", 0x0021, {{0x01, kHandle}, {0x10, {1, 0, 0, 0}}}, 0, {}},
         {"down", 0x0022, {}, 0, {{0x01, {profile::kConnectionDisconnected}}}},
         {"autoconnect disabled", 0x0034, {}, 0,
          {{0x01, {profile::kAutoconnectDisabled}}, {0x10, {profile::kRoamingAllowed}}}},
     }},
    {"AutoconnectSetThenGet",
     {
         {"no setting", 0x0051, {}, err::kMissingArgument, {}},
         {"a 2-byte setting", 0x0051, {{0x01, {1, 0}}}, err::kMalformedMessage, {}},
         {"setting 3", 0x0051, {{0x01, {3}}}, err::kInvalidArgument, {}},
         {"roaming 2", 0x0051, {{0x01, {0}}, {0x10, {2}}}, err::kInvalidArgument, {}},
         {"a 2-byte roaming", 0x0051, {{0x01, {0}}, {0x10, {1, 0}}}, err::kMalformedMessage, {}},
         {"unchanged by refusals", 0x0034, {}, 0,
          {{0x01, {profile::kAutoconnectEnabled}}, {0x10, {profile::kRoamingAllowed}}}},
         {"paused, home only", 0x0051, {{0x01, {2}}, {0x10, {1}}}, 0, {}},
         {"read back", 0x0034, {}, 0, {{0x01, {2}}, {0x10, {1}}}},
         {"disabled, roaming as it was", 0x0051, {{0x01, {0}}}, 0, {}},
         {"read back again", 0x0034, {}, 0, {{0x01, {0}}, {0x10, {1}}}},
     }},
};

class WdsStory : public testing::TestWithParam<Story> {};

TEST_P(WdsStory, EachStepAnswered) { runSteps(kWds, GetParam().steps); }

INSTANTIATE_TEST_SUITE_P(QmuxSimWds, WdsStory, testing::ValuesIn(kStories),
                         [](const testing::TestParamInfo<Story> &i) { return std::string(i.param.name); });

// ---- The library's codecs against the emulator ----


constexpr eQCWWANError qmiError(std::uint16_t e) { return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + e); }

TEST(QmuxSimWdsLibrary, ReadsTheSession) {
    conversation::ServiceLine line(kWds);
    ASSERT_TRUE(line.start());
    ULONG status = 99, dormancy = 99, bearer = 99;
    QmiWdsGetPktSrvcStatusResp s{};
    s.pConnectionStatus = &status;
    EXPECT_EQ(line.exchange(PkQmiWdsGetPktSrvcStatus, [&](BYTE *m) { return UpkQmiWdsGetPktSrvcStatus(m, &s); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(status, profile::kConnectionConnected);
    QmiWdsGetDormancyStateResp d{};
    d.pDormancyState = &dormancy;
    EXPECT_EQ(line.exchange(PkQmiWdsGetDormancyState, [&](BYTE *m) { return UpkQmiWdsGetDormancyState(m, &d); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(dormancy, profile::kDormancyActive);
    QmiWdsGetDataBearerTechnologyResp b{};
    b.pDataBearer = &bearer;
    EXPECT_EQ(line.exchange(PkQmiWdsGetDataBearerTechnology,
                            [&](BYTE *m) { return UpkQmiWdsGetDataBearerTechnology(m, &b); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(bearer, profile::kDataBearerLte);

    DataBearerTechnology current{}, last{};
    CurDataBearerInfo info{0, &current, &last};
    QmiWdsGetCurDataBearerTechnologyResp c{};
    c.pCurDataBearerInfo = &info;
    EXPECT_EQ(line.exchange(PkQmiWdsGetCurDataBearerTechnology,
                            [&](BYTE *m) { return UpkQmiWdsGetCurDataBearerTechnology(m, &c); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(info.bearerMask, 0x03);
    EXPECT_EQ(current.currentNetwork, profile::kCurrentBearer.network);
    EXPECT_EQ(current.ratMask, profile::kCurrentBearer.rat);
    EXPECT_EQ(current.soMask, profile::kCurrentBearer.so);
    EXPECT_EQ(last.ratMask, profile::kLastCallBearer.rat);

    ULONG mask = profile::kRequestedIpAddress, v4 = 0;
    WORD v6[8] = {};
    BYTE prefix = 0;
    QmiWdsGetRuntimeSettingsResp r{};
    r.pIPAddressV4 = &v4;
    r.pIPAddressV6 = v6;
    r.pIPv6PrefixLen = &prefix;
    EXPECT_EQ(line.exchange([&](WORD *n, BYTE *p) { return PkQmiWdsGetRuntimeSettings(n, p, &mask); },
                            [&](BYTE *m) { return UpkQmiWdsGetRuntimeSettings(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(v4, profile::kIPv4Address);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v6[i], profile::kIPv6Address[i]) << "word " << i;
    EXPECT_EQ(prefix, profile::kIPv6PrefixLength);
}

TEST(QmuxSimWdsLibrary, AutoconnectSetThenGetAndStopWithDisable) {
    conversation::ServiceLine line(kWds);
    ASSERT_TRUE(line.start());
    const auto get = [&](BYTE *pSetting, BYTE *pRoaming) {
        QmiWdsZEKAGetAutoConnectResp g{};
        g.acSetting = g.acRoamSetting = 99;
        EXPECT_EQ(line.exchange(PkQmiWdsZEKAGetAutoConnect,
                                [&](BYTE *m) { return UpkQmiWdsZEKAGetAutoConnect(m, &g); }),
                  eQCWWAN_ERR_NONE);
        *pSetting = g.acSetting;
        *pRoaming = g.acRoamSetting;
    };
    QmiWdsZEKASetAutoConnectResp set{};
    EXPECT_EQ(line.exchange([](WORD *n, BYTE *p) { return PkQmiWdsZEKASetAutoConnect(n, p, 2, 1); },
                            [&](BYTE *m) { return UpkQmiWdsZEKASetAutoConnect(m, &set); }),
              eQCWWAN_ERR_NONE);
    BYTE setting = 0, roaming = 0;
    get(&setting, &roaming);
    EXPECT_EQ(setting, profile::kAutoconnectPaused);
    EXPECT_EQ(roaming, profile::kRoamingHomeOnly);
    // A value out of range is the modem's refusal, reported as its error.
    EXPECT_EQ(line.exchange([](WORD *n, BYTE *p) { return PkQmiWdsZEKASetAutoConnect(n, p, 7, 0); },
                            [&](BYTE *m) { return UpkQmiWdsZEKASetAutoConnect(m, &set); }),
              qmiError(err::kInvalidArgument));

    QmiWdsStopNetworkInterfaceResp stop{};
    EXPECT_EQ(line.exchange([](WORD *n, BYTE *p) { return PkQmiWdsStopNetworkInterface(n, p, 0x12345678, 0); },
                            [&](BYTE *m) { return UpkQmiWdsStopNetworkInterface(m, &stop); }),
              qmiError(err::kInvalidHandle));
    EXPECT_EQ(line.exchange(
                  [](WORD *n, BYTE *p) { return PkQmiWdsStopNetworkInterface(n, p, profile::kPacketDataHandle, 1); },
                  [&](BYTE *m) { return UpkQmiWdsStopNetworkInterface(m, &stop); }),
              eQCWWAN_ERR_NONE);
    ULONG value = 99;
    QmiWdsGetAutoconnectSettingResp a{};
    a.pSetting = &value;
    EXPECT_EQ(line.exchange(PkQmiWdsGetAutoconnectSetting,
                            [&](BYTE *m) { return UpkQmiWdsGetAutoconnectSetting(m, &a); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(value, profile::kAutoconnectDisabled);

    // Out of call: the error, and the last call's bearer still read.
    DataBearerTechnology current{}, last{};
    CurDataBearerInfo info{0, &current, &last};
    QmiWdsGetCurDataBearerTechnologyResp c{};
    c.pCurDataBearerInfo = &info;
    EXPECT_EQ(line.exchange(PkQmiWdsGetCurDataBearerTechnology,
                            [&](BYTE *m) { return UpkQmiWdsGetCurDataBearerTechnology(m, &c); }),
              qmiError(err::kOutOfCall));
    EXPECT_EQ(info.bearerMask, 0x02);
    EXPECT_EQ(last.ratMask, profile::kLastCallBearer.rat);
}

} // namespace
