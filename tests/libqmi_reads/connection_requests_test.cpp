// libqmi reads the requests a connection manager sends as the library writes them, for a table of
// argument sets: WDA data format, WDS current settings, IP family, default profile number, and the
// texts a user clears ("" as a present, empty TLV, which libqmi reads as an empty text).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libqmi_reading.hpp"
#include "modemapi/qawda.h"
#include "modemapi/qawds.h"

namespace {

// One table row: the name becomes the test's name, the service byte goes into the frame header,
// and the packer writes the request body. The read list is flat, alternating a TLV name and
// libqmi's reading of its value; expectReading wants exactly read.size()/2 TLVs, so every TLV the
// packer adds must be listed.
struct Case {
    const char *name;
    std::uint8_t service;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    std::vector<std::string> read; // (TLV name, libqmi's reading of its value) pairs
};
// Lets gtest print a failing case by its name; without it gtest would try to print the
// std::function member.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// The service byte of the frame; both are nonzero, so the frame gets the two-byte transaction id.
constexpr std::uint8_t kWds = 0x01, kWda = 0x1A;
// Arguments live in globals because the request structs take them by pointer; a null pointer
// leaves its TLV out, so the cases below choose their TLVs by which pointers they set.
BYTE kNo = 0, kProfile5 = 5;
ULONG kRawIp = QA_WDA_LINK_LAYER_RAW_IP, k8023 = QA_WDA_LINK_LAYER_802_3, kQmap = QA_WDA_AGGREGATION_QMAP,
      kQmapv5 = QA_WDA_AGGREGATION_QMAPV5, kDisabled = 0, k32 = 32, k32768 = 32768, k16 = 16, k8192 = 8192;
// Each endpoint is a type and an interface number, read by libqmi as one TLV, e.g. "[
// endpoint_type = 'hsusb' interface_number = '4' ]".
WdaEndpoint kHsusb4{QA_WDA_ENDPOINT_HSUSB, 4}, kPcie0{QA_WDA_ENDPOINT_PCIE, 0};

// Rebuilt on each call; INSTANTIATE_TEST_SUITE_P copies the rows, so the lambdas only need the
// globals above to outlive the test run.
std::vector<Case> cases() {
    return {
        {"SetDataFormatEveryTlv", kWda,
         [](WORD *l, BYTE *b) {
             // Positional order maps to the read list: QoS, link layer, uplink and downlink
             // aggregation, NDP signature (kDisabled, read as "0"), downlink max datagrams and
             // size, endpoint, uplink max datagrams and size.
             QmiWdaSetDataFormatReq r{&kNo, &kRawIp, &kQmap, &kQmap, &kDisabled, &k32, &k32768, &kHsusb4, &k16, &k8192};
             return PkQmiWdaSetDataFormat(l, b, &r);
         },
         {"QoS Format", "no", "Link Layer Protocol", "raw-ip", "Uplink Data Aggregation Protocol", "qmap",
          "Downlink Data Aggregation Protocol", "qmap", "NDP Signature", "0",
          "Downlink Data Aggregation Max Datagrams", "32", "Downlink Data Aggregation Max Size", "32768",
          "Endpoint Info", "[ endpoint_type = 'hsusb' interface_number = '4' ]",
          "Uplink Data Aggregation Max Datagrams", "16", "Uplink Data Aggregation Max Size", "8192"}},
        {"SetDataFormatRawIp", kWda,
         [](WORD *l, BYTE *b) {
             // r{} leaves every pointer null, so only the link layer TLV is written, and the read
             // list holds exactly that one pair.
             QmiWdaSetDataFormatReq r{};
             r.pLinkLayerProtocol = &kRawIp;
             return PkQmiWdaSetDataFormat(l, b, &r);
         },
         {"Link Layer Protocol", "raw-ip"}},
        {"SetDataFormat8023Qmapv5", kWda,
         [](WORD *l, BYTE *b) {
             // Three pointers set, so three TLVs: 802-3, qmapv5 downlink, and the PCIe endpoint
             // with interface 0.
             QmiWdaSetDataFormatReq r{};
             r.pLinkLayerProtocol = &k8023;
             r.pDlAggregationProtocol = &kQmapv5;
             r.pEndpoint = &kPcie0;
             return PkQmiWdaSetDataFormat(l, b, &r);
         },
         {"Link Layer Protocol", "802-3", "Downlink Data Aggregation Protocol", "qmapv5", "Endpoint Info",
          "[ endpoint_type = 'pcie' interface_number = '0' ]"}},
        {"GetDataFormatEmpty", kWda, [](WORD *l, BYTE *b) { return PkQmiWdaGetDataFormat(l, b, nullptr); }, {}},
        {"GetDataFormatEndpoint", kWda, [](WORD *l, BYTE *b) { return PkQmiWdaGetDataFormat(l, b, &kHsusb4); },
         {"Endpoint Info", "[ endpoint_type = 'hsusb' interface_number = '4' ]"}},
        {"CurrentSettingsConnectionMask", kWds,
         [](WORD *l, BYTE *b) { return PkQmiWdsGetCurrentSettings(l, b, QA_WDS_SETTINGS_CONNECTION); },
         {"Requested Settings",
          "profile-id, apn-name, dns-address, ip-address, gateway-info, mtu, ip-family, extended-technology"}},
        {"CurrentSettingsQmicliMask", kWds, [](WORD *l, BYTE *b) { return PkQmiWdsGetCurrentSettings(l, b, 0xE330); },
         {"Requested Settings",
          "dns-address, granted-qos, ip-address, gateway-info, mtu, domain-name-list, ip-family"}},
        {"SetIpFamily6", kWds,
         [](WORD *l, BYTE *b) { return PkQmiWdsZEKASetIPFamilyPreference(l, b, QA_WDS_IP_FAMILY_IPV6); },
         {"Preference", "ipv6"}},
        {"SetIpFamily4", kWds,
         [](WORD *l, BYTE *b) { return PkQmiWdsZEKASetIPFamilyPreference(l, b, QA_WDS_IP_FAMILY_IPV4); },
         {"Preference", "ipv4"}},
        {"DefaultProfile3gppEmbedded", kWds,
         [](WORD *l, BYTE *b) {
             // Type and family together form the single "Profile Type" TLV, read as both fields in
             // brackets.
             return PkQmiWdsGetDefaultProfileNumber(l, b, QA_WDS_PROFILE_TYPE_3GPP, QA_WDS_PROFILE_FAMILY_EMBEDDED);
         },
         {"Profile Type", "[ type = '3gpp' family = 'embedded' ]"}},
        {"DefaultProfile3gpp2Tethered", kWds,
         [](WORD *l, BYTE *b) {
             return PkQmiWdsGetDefaultProfileNumber(l, b, QA_WDS_PROFILE_TYPE_3GPP2, QA_WDS_PROFILE_FAMILY_TETHERED);
         },
         {"Profile Type", "[ type = '3gpp2' family = 'tethered' ]"}},
        {"StartNetworkEmptyApnProfile5", kWds,
         [](WORD *l, BYTE *b) {
             // An empty but non-null APN is still written as a TLV of length zero, and libqmi
             // reads it as an empty text, unlike a null pointer, which writes nothing.
             QmiWdsStartNetworkReq r{};
             r.pAPNName = "";
             r.pProfileId3GPP = &kProfile5;
             return PkQmiWdsStartNetwork(l, b, &r);
         },
         {"APN", "", "Profile Index 3GPP", "5"}},
        {"StartNetworkEmptyCredentials", kWds,
         [](WORD *l, BYTE *b) {
             // Empty credentials clear the user name and password; libqmiReading turns on
             // show-personal-info, so both appear as "" rather than hidden.
             QmiWdsStartNetworkReq r{};
             r.pAPNName = "internet";
             r.pUsername = "";
             r.pPassword = "";
             return PkQmiWdsStartNetwork(l, b, &r);
         },
         {"APN", "internet", "Username", "", "Password", ""}},
        {"ModifyProfileEmptyApnAndUser", kWds,
         [](WORD *l, BYTE *b) {
             // Profile type 0 and index 3 are read as one identifier TLV, '3gpp' and '3'; the two
             // empty texts still appear as TLVs.
             WdsProfileSettings s{};
             s.pAPNName = "";
             s.pUsername = "";
             return PkQmiWdsModifyProfile(l, b, 0, 3, &s);
         },
         {"Profile Identifier", "[ profile_type = '3gpp' profile_index = '3' ]", "APN Name", "", "Username", ""}},
        {"CreateProfileEmptyName", kWds,
         [](WORD *l, BYTE *b) {
             // Type 0 is read as "3gpp" in its own TLV; the empty profile name is sent next to the
             // APN "corp".
             WdsProfileSettings s{};
             s.pProfileName = "";
             s.pAPNName = "corp";
             return PkQmiWdsCreateProfile(l, b, 0, &s);
         },
         {"Profile Type", "3gpp", "Profile Name", "", "APN Name", "corp"}},
    };
}

class ConnectionRequestsLibqmiReads : public ::testing::TestWithParam<Case> {};

// A packing error fails the case before libqmi sees anything, so a failed reading always points at
// the bytes and not at the packer's return code.
TEST_P(ConnectionRequestsLibqmiReads, EveryTlvNamedAndReadAsMeant) {
    const Case &c = GetParam();
    const qmtest::Packed p = qmtest::pack(c.packer);
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    libqmireads::expectReading(c.service, p.message, c.read);
}

// gtest needs parameter names that are unique and made only of letters, digits and underscores, so
// every row's name must be too.
INSTANTIATE_TEST_SUITE_P(Requests, ConnectionRequestsLibqmiReads, ::testing::ValuesIn(cases()),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
