// qmuxsim's WDS and WDA over its pseudo-terminal: no session at start (one with --session-up),
// sessions per IP family and their current settings, stopping them, the network dropping and
// stalling them, refusals with their reasons, the automatic connection setting, the data format,
// and the library's own WDS and WDA packers and unpackers against it.
#include <gtest/gtest.h>

#include "modem_profile.hpp"
#include <csignal>

#include "modemapi/qawda.h"
#include "modemapi/qawds.h"
#include "qmtest.hpp"
#include "conversation.hpp"
#include "service_steps.hpp"

namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;
using namespace qmuxsteps;

namespace {

// Service numbers passed to allocate, ask and ServiceLine. Story.service defaults to kWds, so only
// the DataFormat story has to name kWda.
constexpr std::uint8_t kWds = 0x01, kWda = 0x1A;
// Emulator arguments that start it with a session already up. The SessionUpWithTheKnob,
// StopTheSession and StopAndDisableAutoconnect stories depend on it, because their first steps
// expect the connected status and kHandle. So do the library tests that read or stop that session.
const std::vector<std::string> kSessionUp = {"--session-up"};

// The session's values, byte for byte as they travel.
const Bytes kHandle = {0x10, 0x4C, 0x2B, 0x8A};
const Bytes kIPv4 = {0x05, 0x17, 0x40, 0x0A}; // 10.64.23.5 as a little-endian number
// Seventeen bytes as TLV 0x25 carries them: sixteen address bytes, then one more byte.
const Bytes kIPv6 = {0x20, 0x01, 0x0D, 0xB8, 0x00, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0x00, 0x05, 64};
// The gateway differs from kIPv4 only in its first byte (0x06 against 0x05), because both are
// written little-endian.
const Bytes kIPv4Gateway = {0x06, 0x17, 0x40, 0x0A}, kIPv4Mask = {0xFC, 0xFF, 0xFF, 0xFF};
const Bytes kIPv4Dns1 = {0x01, 0x00, 0x40, 0x0A}, kMtu = {0x96, 0x05, 0x00, 0x00};
const Bytes kIPv6Gateway = {0x20, 0x01, 0x0D, 0xB8, 0x00, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 64};
const Bytes kIPv6Dns1 = {0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x53};
// Handles that start requests return, in order, on a fresh emulator: the first start answers
// kFirstStarted and the next kSecondStarted. They are distinct from kHandle, the session that
// --session-up brings up. NewAddressEachSession and SessionPerFamily both check this sequence.
const Bytes kFirstStarted = {0x11, 0x4C, 0x2B, 0x8A}, kSecondStarted = {0x12, 0x4C, 0x2B, 0x8A};
const Bytes kCurrentBearer = {0x02, 0x20, 0, 0, 0, 0, 0, 0, 0};  // 3GPP, LTE
// Out of call, a request for the current bearer still carries this value as TLV 0x10 while it
// lacks TLV 0x01. The StopTheSession step checks this.
const Bytes kLastCallBearer = {0x02, 0x40, 0, 0, 0, 0, 0, 0, 0}; // 3GPP, HSDPA+

// One parameter of WdsStory: a named table of steps and the arguments the emulator starts with. It
// also names the service whose single client runs the steps. The defaults, no arguments and kWds,
// let most entries give only a name and steps.
struct Story {
    const char *name;
    std::vector<Step> steps;
    std::vector<std::string> args = {};
    std::uint8_t service = kWds;
};

// gtest finds this overload by argument-dependent lookup. It prints a failing parameter as the
// story's name instead of dumping the struct's bytes.
void PrintTo(const Story &s, std::ostream *os) { *os << s.name; }

// Each story runs on its own fresh emulator, so no story sees another's state. Within a story the
// steps run in order on one client, so a later step sees what earlier ones set or stopped.
// Reordering steps changes what each one must get.
const Story kStories[] = {
    {"NoSessionAtStart",
     {
         {"packet service", 0x0022, {}, 0, {{0x01, {profile::kConnectionDisconnected}}}},
         {"current settings", 0x002D, {}, err::kOutOfCall, {}, {0x1E, 0x25}},
         {"dormancy", 0x0030, {}, err::kOutOfCall, {}, {0x01}},
         {"the knob's handle names nothing", 0x0021, {{0x01, kHandle}}, err::kInvalidHandle, {}},
         {"start", 0x0020, {{0x14, qmuxhost::text("internet")}}, 0, {{0x01, kFirstStarted}}},
         {"connected", 0x0022, {}, 0, {{0x01, {profile::kConnectionConnected}}}},
     }},
    {"SessionUpWithTheKnob",
     {
         {"packet service", 0x0022, {}, 0, {{0x01, {profile::kConnectionConnected}}}},
         {"dormancy", 0x0030, {}, 0, {{0x01, {profile::kDormancyActive}}}},
         {"data bearer", 0x0037, {}, 0, {{0x01, {0x0A}}}},
         {"current data bearer", 0x0044, {}, 0, {{0x01, kCurrentBearer}, {0x10, kLastCallBearer}}},
         {"current settings, all: the IPv4 session's", 0x002D, {}, 0,
          {{0x1E, kIPv4}, {0x20, kIPv4Gateway}, {0x21, kIPv4Mask}, {0x15, kIPv4Dns1}, {0x29, kMtu}, {0x2B, {4}},
           {0x1F, {0, 1}}, {0x14, qmuxhost::text("internet")}},
          {0x25, 0x26, 0x27}},
         {"current settings, qmicli's mask", 0x002D, {{0x10, {0x30, 0xE3, 0x00, 0x00}}}, 0,
          {{0x1E, kIPv4}, {0x29, kMtu}}, {0x25, 0x14, 0x1F}},
         {"current settings, DNS only", 0x002D, {{0x10, {0x10, 0x00, 0x00, 0x00}}}, 0, {{0x15, kIPv4Dns1}},
          {0x1E, 0x25, 0x29}},
         {"current settings, a 2-byte mask", 0x002D, {{0x10, {0x00, 0x01}}}, err::kMalformedMessage, {}, {0x1E}},
         {"autoconnect", 0x0034, {}, 0, {{0x01, {profile::kAutoconnectEnabled}}, {0x10, {profile::kRoamingAllowed}}}},
         {"unknown message", 0x0099, {}, err::kInvalidQmiCommand, {}},
     },
     kSessionUp},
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
     },
     kSessionUp},
    // The flag as a 4-byte value (as the library sends it) stops the session and disables autoconnect.
    {"StopAndDisableAutoconnect",
     {
         {"stop, flag 4 bytes", 0x0021, {{0x01, kHandle}, {0x10, {1, 0, 0, 0}}}, 0, {}},
         {"down", 0x0022, {}, 0, {{0x01, {profile::kConnectionDisconnected}}}},
         {"autoconnect disabled", 0x0034, {}, 0,
          {{0x01, {profile::kAutoconnectDisabled}}, {0x10, {profile::kRoamingAllowed}}}},
     },
     kSessionUp},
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
    // A session per family on one client: the family set, each session's own settings.
    {"SessionPerFamily",
     {
         {"family 5", 0x004D, {{0x01, {5}}}, err::kInvalidArgument, {}},
         {"a 2-byte family", 0x004D, {{0x01, {6, 0}}}, err::kMalformedMessage, {}},
         {"no family", 0x004D, {}, err::kMissingArgument, {}},
         {"IPv6", 0x004D, {{0x01, {6}}}, 0, {}},
         {"start on the client's family", 0x0020, {{0x14, qmuxhost::text("internet")}}, 0, {{0x01, kFirstStarted}}},
         {"the IPv6 settings", 0x002D, {}, 0,
          {{0x25, kIPv6}, {0x26, kIPv6Gateway}, {0x27, kIPv6Dns1}, {0x29, kMtu}, {0x2B, {6}}, {0x11, {2}}},
          {0x1E, 0x20, 0x15}},
         {"IPv6 again: no effect", 0x0020, {{0x19, {6}}}, err::kNoEffect, {}, {0x01}},
         {"IPv4 by the start's own family", 0x0020, {{0x19, {4}}}, 0, {{0x01, kSecondStarted}}},
         {"the client now asks about IPv4", 0x002D, {}, 0, {{0x1E, kIPv4}, {0x2B, {4}}}, {0x25}},
         {"stop the IPv6 session", 0x0021, {{0x01, kFirstStarted}}, 0, {}},
         {"family 7 on start", 0x0020, {{0x19, {7}}}, err::kInvalidArgument, {}},
         {"the IPv4 one stays", 0x0022, {}, 0, {{0x01, {profile::kConnectionConnected}}}},
     }},
    {"RefusedIpv6",
     {
         {"IPv6 refused", 0x0020, {{0x19, {6}}}, err::kCallFailed,
          {{0x10, {0xF6, 0x03}}, {0x11, {0x06, 0x00, 0x32, 0x00}}}, {0x01}},
         {"IPv4 works", 0x0020, {{0x19, {4}}}, 0, {{0x01, kFirstStarted}}},
     },
     {"--refuse-ipv6"}},
    {"RefusedApnWithItsReason",
     {
         {"chosen reason", 0x0020, {{0x14, qmuxhost::text("bad.apn")}}, err::kCallFailed,
          {{0x10, {0x0A, 0x00}}, {0x11, {0x06, 0x00, 0x1D, 0x00}}}, {0x01}},
         {"default reason", 0x0020, {{0x14, qmuxhost::text("old.apn")}}, err::kCallFailed,
          {{0x10, {0xF5, 0x03}}, {0x11, {0x06, 0x00, 0x1B, 0x00}}}},
         {"number type, generic unspecified", 0x0020, {{0x14, qmuxhost::text("cm.apn")}}, err::kCallFailed,
          {{0x10, {0x01, 0x00}}, {0x11, {0x03, 0x00, 0x0F, 0x04}}}},
     },
     {"--refuse-apn", "bad.apn:3gpp:29:10", "--refuse-apn", "old.apn", "--refuse-apn", "cm.apn:3:1039"}},
    {"NewAddressEachSession",
     {
         {"first", 0x0020, {}, 0, {{0x01, kFirstStarted}}},
         {"its address", 0x002D, {}, 0, {{0x1E, kIPv4}, {0x20, kIPv4Gateway}}},
         {"stop", 0x0021, {{0x01, kFirstStarted}}, 0, {}},
         {"second", 0x0020, {}, 0, {{0x01, kSecondStarted}}},
         {"the next /30", 0x002D, {}, 0, {{0x1E, {0x09, 0x17, 0x40, 0x0A}}, {0x20, {0x0A, 0x17, 0x40, 0x0A}}}},
     },
     {"--new-address-each-session"}},
    {"DefaultProfile",
     {
         {"3GPP embedded", 0x0049, {{0x01, {0, 0}}}, 0, {{0x01, {profile::kDefaultProfileIndex}}}},
         {"3GPP2", 0x0049, {{0x01, {1, 0}}}, err::kExtendedInternal, {{0xE0, {4, 0}}}, {0x01}},
         {"one byte", 0x0049, {{0x01, {0}}}, err::kMalformedMessage, {}},
     }},
    // WDA: 802.3 at first; what is set is applied (the downlink limits capped) and read back.
    {"DataFormat",
     {
         {"at first", 0x0021, {}, 0, {{0x10, {0}}, {0x11, {1, 0, 0, 0}}, {0x12, {0, 0, 0, 0}}, {0x13, {0, 0, 0, 0}}},
          {0x15, 0x17}},
         {"with an endpoint", 0x0021, {{0x10, {2, 0, 0, 0, 4, 0, 0, 0}}}, 0, {{0x11, {1, 0, 0, 0}}}},
         {"raw IP, QMAP, limits", 0x0020,
          {{0x11, {2, 0, 0, 0}}, {0x12, {5, 0, 0, 0}}, {0x13, {5, 0, 0, 0}}, {0x15, {64, 0, 0, 0}},
           {0x16, {0, 0, 1, 0}}, {0x17, {2, 0, 0, 0, 4, 0, 0, 0}}, {0x1B, {16, 0, 0, 0}}, {0x1C, {0, 0x20, 0, 0}}},
          0,
          {{0x11, {2, 0, 0, 0}}, {0x12, {5, 0, 0, 0}}, {0x15, {32, 0, 0, 0}}, {0x16, {0, 0x80, 0, 0}},
           {0x17, {16, 0, 0, 0}}, {0x18, {0, 0x20, 0, 0}}, {0x1A, {0, 0, 0, 0}}, {0x1B, {0}}}},
         {"read back", 0x0021, {}, 0, {{0x11, {2, 0, 0, 0}}, {0x13, {5, 0, 0, 0}}, {0x15, {32, 0, 0, 0}}}},
         {"link layer 3", 0x0020, {{0x11, {3, 0, 0, 0}}}, err::kInvalidArgument, {}},
         {"a 1-byte link layer", 0x0020, {{0x11, {2}}}, err::kMalformedMessage, {}},
         {"unchanged by refusals", 0x0021, {}, 0, {{0x11, {2, 0, 0, 0}}}},
         {"802.3 without aggregation", 0x0020, {{0x11, {1, 0, 0, 0}}, {0x12, {0, 0, 0, 0}}, {0x13, {0, 0, 0, 0}}}, 0,
          {{0x11, {1, 0, 0, 0}}}, {0x15}},
     },
     {},
     kWda},
};

// An empty fixture. It only exists to carry Story as the value parameter.
class WdsStory : public testing::TestWithParam<Story> {};

// runSteps starts the emulator with the story's args and allocates a client of the story's
// service. Its ASSERTs return from runSteps, and nothing follows the call, so a failed start or
// allocation ends the test there.
TEST_P(WdsStory, EachStepAnswered) { runSteps(GetParam().service, GetParam().steps, GetParam().args); }

// The story name becomes the gtest test name. Names must therefore stay unique and be made only of
// letters, digits and underscores, which the kStories names are.
INSTANTIATE_TEST_SUITE_P(QmuxSimWds, WdsStory, testing::ValuesIn(kStories),
                         [](const testing::TestParamInfo<Story> &i) { return std::string(i.param.name); });

// ---- The library's codecs against the emulator ----


constexpr eQCWWANError qmiError(std::uint16_t e) { return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + e); }

// Reads the --session-up session through the library's own packers and unpackers. Each read
// therefore checks both the emulator's encoding and the library's decoding.
TEST(QmuxSimWdsLibrary, ReadsTheSession) {
    // ServiceLine is bound to kWds, so each exchange below goes to that service's client.
    conversation::ServiceLine line(kWds);
    ASSERT_TRUE(line.start(kSessionUp));
    // Preset to 99 so a field the unpacker never writes cannot pass by matching a zero-initialised
    // value.
    ULONG status = 99, dormancy = 99, bearer = 99;
    QmiWdsGetPktSrvcStatusResp s{};
    s.pConnectionStatus = &status;
    // exchange takes a packer and an unpacker. Its result is compared with the library's error
    // code, here eQCWWAN_ERR_NONE.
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

    // current and last receive the two bearer values. bearerMask starts at 0 and is written by the
    // unpacker.
    DataBearerTechnology current{}, last{};
    CurDataBearerInfo info{0, &current, &last};
    QmiWdsGetCurDataBearerTechnologyResp c{};
    c.pCurDataBearerInfo = &info;
    EXPECT_EQ(line.exchange(PkQmiWdsGetCurDataBearerTechnology,
                            [&](BYTE *m) { return UpkQmiWdsGetCurDataBearerTechnology(m, &c); }),
              eQCWWAN_ERR_NONE);
    // 0x03 when both values came back. The out-of-call read at the end of the autoconnect test
    // expects 0x02, when only the last call's value arrives. So 0x01 goes with the current bearer
    // and 0x02 with the last one.
    EXPECT_EQ(info.bearerMask, 0x03);
    EXPECT_EQ(current.currentNetwork, profile::kCurrentBearer.network);
    EXPECT_EQ(current.ratMask, profile::kCurrentBearer.rat);
    EXPECT_EQ(current.soMask, profile::kCurrentBearer.so);
    EXPECT_EQ(last.ratMask, profile::kLastCallBearer.rat);

    // The packer reads the requested mask through a pointer. Only profile::kRequestedIpAddress is
    // asked for.
    ULONG mask = profile::kRequestedIpAddress, v4 = 0;
    // Eight 16-bit words hold the 128 bits of an IPv6 address.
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
    // The prefix length stays at its preset 0, because no IPv6 value comes back for an IPv4
    // session.
    EXPECT_EQ(prefix, 0) << "an IPv4 session has no IPv6 address";

    ULONG address = 0, gateway = 0, subnetMask = 0, mtu = 0;
    BYTE family = 0;
    QmiWdsGetCurrentSettingsResp cs{};
    cs.pIPv4Address = &address;
    cs.pIPv4Gateway = &gateway;
    cs.pIPv4SubnetMask = &subnetMask;
    cs.pMtu = &mtu;
    cs.pIPFamily = &family;
    // QA_WDS_SETTINGS_CONNECTION is the packer's third argument. The reply must carry every field
    // checked below.
    EXPECT_EQ(line.exchange([](WORD *n, BYTE *p) { return PkQmiWdsGetCurrentSettings(n, p, QA_WDS_SETTINGS_CONNECTION); },
                            [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &cs); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(address, profile::kIPv4Address);
    EXPECT_EQ(gateway, profile::kIPv4Gateway);
    EXPECT_EQ(subnetMask, profile::kIPv4SubnetMask);
    EXPECT_EQ(mtu, profile::kMtu);
    // 4 matches TLV 0x2B {4} that the SessionUpWithTheKnob story expects on the wire.
    EXPECT_EQ(family, 4);
}

// The library's WDA codecs against the emulator's data format.
TEST(QmuxSimWdsLibrary, DataFormatSetAndRead) {
    // WDA on a fresh emulator with no arguments: the data format starts as the DataFormat story's
    // "at first" step shows.
    conversation::ServiceLine line(kWda);
    ASSERT_TRUE(line.start());
    // Only pLinkLayerProtocol is set in req. The other pointers stay zero from the
    // value-initialisation.
    ULONG rawIp = QA_WDA_LINK_LAYER_RAW_IP, link = 0, datagrams = 0;
    QmiWdaSetDataFormatReq req{};
    // The request points at rawIp, so the packer reads QA_WDA_LINK_LAYER_RAW_IP from it.
    req.pLinkLayerProtocol = &rawIp;
    QmiWdaDataFormatResp resp{};
    // The set's response is unpacked into link, which must then hold raw IP too.
    resp.pLinkLayerProtocol = &link;
    EXPECT_EQ(line.exchange([&](WORD *n, BYTE *p) { return PkQmiWdaSetDataFormat(n, p, &req); },
                            [&](BYTE *m) { return UpkQmiWdaSetDataFormat(m, &resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(link, QA_WDA_LINK_LAYER_RAW_IP);
    // Reset to 0 so the read-back below shows that the get wrote the link layer, rather than
    // leaving the set's value in place.
    link = 0;
    // Added only for the get. The set was unpacked without it.
    resp.pDlMaxDatagrams = &datagrams;
    // The get packer is given nullptr as its third argument.
    EXPECT_EQ(line.exchange([](WORD *n, BYTE *p) { return PkQmiWdaGetDataFormat(n, p, nullptr); },
                            [&](BYTE *m) { return UpkQmiWdaGetDataFormat(m, &resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(link, QA_WDA_LINK_LAYER_RAW_IP);
    EXPECT_EQ(datagrams, 0u) << "no aggregation: no limits sent";
}

// The network's doings: a drop after the knob's time and on SIGUSR2, each told by the packet
// service status indication with the reasons; a stall, whose received bytes stand still while the
// sent ones grow.
TEST(QmuxSimWdsNetwork, DropsAfterTheKnobsTimeAndOnTheSignal) {
    // With --drop-after-ms 300 the emulator ends the session by itself 300 ms after it starts.
    qmuxhost::Emulator sim;
    // The emulator must start before any client can be allocated.
    ASSERT_TRUE(sim.start({"--drop-after-ms", "300"}));
    const std::uint8_t client = sim.allocate(kWds);
    ASSERT_NE(client, 0);
    // Starts the session with message 0x0020 and no TLVs. It then reads the next indication, which
    // follows the answer. The indication's TLV 0x01 is two bytes, the status and a 0. The response
    // to 0x0022 carries TLV 0x01 as one byte, as the check after the drop shows.
    const auto startSession = [&] {
        const qmuxhost::Got g = sim.ask(kWds, client, 0x0020);
        EXPECT_EQ(g.error(), 0);
        const Bytes up = sim.indication(); // "connected", which follows the answer
        // The raw indication bytes are wrapped in a Got, giving the service, client and Indication
        // kind, so its TLVs can be read with tlv().
        EXPECT_EQ(qmuxhost::Got({0, kWds, client, qmux::Kind::Indication, 0, up}).tlv(0x01),
                  Bytes({profile::kConnectionConnected, 0}));
    };
    // Checks a drop indication: id 0x0022, TLV 0x01 disconnected with a 0 byte, and the fixed
    // bytes of TLVs 0x10, 0x11 and 0x12.
    const auto expectDropped = [&](const Bytes &ind) {
        const qmuxhost::Got g{0, kWds, client, qmux::Kind::Indication, 0, ind};
        Bytes v;
        // An empty indication fails here before any TLV is looked up.
        ASSERT_FALSE(ind.empty());
        EXPECT_EQ(g.id(), 0x0022);
        EXPECT_TRUE(g.tlv(0x01, &v));
        EXPECT_EQ(v, Bytes({profile::kConnectionDisconnected, 0}));
        EXPECT_TRUE(g.tlv(0x10, &v));
        EXPECT_EQ(v, Bytes({0x01, 0x00}));
        EXPECT_TRUE(g.tlv(0x11, &v));
        EXPECT_EQ(v, Bytes({0x02, 0x00, 0xCC, 0x00}));
        EXPECT_TRUE(g.tlv(0x12, &v));
        EXPECT_EQ(v, Bytes({4}));
    };
    // startSession consumes the "connected" indication, so the next indication read is the drop.
    startSession();
    expectDropped(sim.indication());
    // After the drop, a plain status request also reports disconnected.
    EXPECT_EQ(sim.ask(kWds, client, 0x0022).tlv(0x01), Bytes({profile::kConnectionDisconnected}));
    // The emulator's own output must log the timed drop. That output is printed if the line never
    // comes.
    EXPECT_TRUE(sim.child.waitFor("session dropped after 300 ms")) << sim.child.output();

    // A second emulator without the drop argument, so only the signal can end its session.
    qmuxhost::Emulator other;
    ASSERT_TRUE(other.start());
    const std::uint8_t c2 = other.allocate(kWds);
    ASSERT_EQ(other.ask(kWds, c2, 0x0020).error(), 0);
    // Read and discarded so the next indication() returns the one the signal causes.
    other.indication(); // "connected"
    // SIGUSR2 sent to the emulator's process drops the session.
    other.child.signal(SIGUSR2);
    const Bytes ind = other.indication();
    const qmuxhost::Got g{0, kWds, c2, qmux::Kind::Indication, 0, ind};
    Bytes v;
    // Only the reason TLV 0x11 is checked. It carries the same bytes as the timed drop's.
    ASSERT_TRUE(g.tlv(0x11, &v));
    EXPECT_EQ(v, Bytes({0x02, 0x00, 0xCC, 0x00}));
    EXPECT_EQ(other.ask(kWds, c2, 0x0022).tlv(0x01), Bytes({profile::kConnectionDisconnected}));
}

// With --stall-after-ms 0 the session stalls at once but stays connected.
TEST(QmuxSimWdsNetwork, StalledSessionStaysUpWithItsReceivedBytesStill) {
    qmuxhost::Emulator sim;
    // The stall is set by this argument alone. The session is then started by an ordinary request.
    ASSERT_TRUE(sim.start({"--stall-after-ms", "0"}));
    const std::uint8_t client = sim.allocate(kWds);
    ASSERT_EQ(sim.ask(kWds, client, 0x0020).error(), 0);
    // Asks message 0x0024 with TLV 0x01 {0xC0, 0, 0, 0} and reads the counter TLV of the given
    // type as a little-endian number. The loop runs from the last byte down to the first, so v =
    // {0x10, 0x02} gives 0x02, then 0x0210 = 528. A missing TLV gives an empty v and so 0.
    const auto bytes = [&](std::uint8_t type) {
        const Bytes v = sim.ask(kWds, client, 0x0024, {{0x01, {0xC0, 0, 0, 0}}}).tlv(type);
        std::uint64_t n = 0;
        for (std::size_t i = v.size(); i-- > 0;) n = n << 8 | v[i];
        return n;
    };
    // TLV 0x19 is read as the sent count and 0x1A as the received count. Each later read makes a
    // new request.
    const std::uint64_t tx = bytes(0x19), rx = bytes(0x1A);
    // The sent count must grow between reads.
    EXPECT_GT(bytes(0x19), tx);
    // The received count must stay where it was.
    EXPECT_EQ(bytes(0x1A), rx);
    // A stall does not end the session: the status stays connected.
    EXPECT_EQ(sim.ask(kWds, client, 0x0022).tlv(0x01), Bytes({profile::kConnectionConnected}));
}

// Autoconnect set and read through the library, a refusal reported as the QMI error, and a stop
// that also disables autoconnect. It ends with the bearer read out of call.
TEST(QmuxSimWdsLibrary, AutoconnectSetThenGetAndStopWithDisable) {
    conversation::ServiceLine line(kWds);
    ASSERT_TRUE(line.start(kSessionUp));
    // Both fields are preset to 99, so a value the unpacker leaves alone shows as a failure.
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
    // Setting 2 and roaming 1, the values the "paused, home only" step sends as TLVs 0x01 and
    // 0x10.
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

    // 0x12345678 is not the session's handle, so the stop is refused with kInvalidHandle and the
    // session stays up.
    QmiWdsStopNetworkInterfaceResp stop{};
    EXPECT_EQ(line.exchange([](WORD *n, BYTE *p) { return PkQmiWdsStopNetworkInterface(n, p, 0x12345678, 0); },
                            [&](BYTE *m) { return UpkQmiWdsStopNetworkInterface(m, &stop); }),
              qmiError(err::kInvalidHandle));
    // The session's own handle with the flag 1 stops it and disables autoconnect, as
    // StopAndDisableAutoconnect shows on the wire.
    EXPECT_EQ(line.exchange(
                  [](WORD *n, BYTE *p) { return PkQmiWdsStopNetworkInterface(n, p, profile::kPacketDataHandle, 1); },
                  [&](BYTE *m) { return UpkQmiWdsStopNetworkInterface(m, &stop); }),
              eQCWWAN_ERR_NONE);
    // Read through the other getter, GetAutoconnectSetting, which must agree after the stop.
    ULONG value = 99;
    QmiWdsGetAutoconnectSettingResp a{};
    a.pSetting = &value;
    EXPECT_EQ(line.exchange(PkQmiWdsGetAutoconnectSetting,
                            [&](BYTE *m) { return UpkQmiWdsGetAutoconnectSetting(m, &a); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(value, profile::kAutoconnectDisabled);

    // Out of call: the error, and the last call's bearer still read.
    DataBearerTechnology current{}, last{};
    // After the stop the request fails with kOutOfCall, yet the unpacker still fills last.
    CurDataBearerInfo info{0, &current, &last};
    QmiWdsGetCurDataBearerTechnologyResp c{};
    c.pCurDataBearerInfo = &info;
    EXPECT_EQ(line.exchange(PkQmiWdsGetCurDataBearerTechnology,
                            [&](BYTE *m) { return UpkQmiWdsGetCurDataBearerTechnology(m, &c); }),
              qmiError(err::kOutOfCall));
    // 0x02: only the last call's bearer came back, against 0x03 in ReadsTheSession.
    EXPECT_EQ(info.bearerMask, 0x02);
    EXPECT_EQ(last.ratMask, profile::kLastCallBearer.rat);
}

} // namespace
