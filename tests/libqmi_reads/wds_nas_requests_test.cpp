// libqmi reads the WDS and NAS requests of the data session, profiles, statistics, signal, serving
// system, home network, scan and event registration as the library writes them, for a table of
// argument sets: each TLV named and its value read as meant.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libqmi_reading.hpp"
#include "modemapi/qanas.h"
#include "modemapi/qawds.h"

namespace {

using qmtest::Bytes;

// One row: the service chooses libqmi's reading, the packer builds the request, and read holds the
// expected name and reading pairs. It is empty when the request carries no TLV.
struct Case {
    const char *name;
    std::uint8_t service;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    std::vector<std::string> read; // (TLV name, libqmi's reading of its value) pairs
};
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

// Service numbers under which libqmi is asked to read each row's message.
constexpr std::uint8_t kWds = 0x01, kNas = 0x03;
// Authentication 3 has bits 0 and 1 set and is read as "pap, chap", while 1 reads as "pap". IP
// families 4 and 6 read as "ipv4" and "ipv6". Profile indexes 5 and 2 come back as plain numbers.
BYTE kAuthBoth = 3, kAuthPap = 1, kFamily4 = 4, kFamily6 = 6, kTech3gpp = 1, kProfile5 = 5, kProfile2 = 2;
// PDP type 3 reads as "ipv4-or-ipv6", profile types 0 and 1 as "3gpp" and "3gpp2", and kOn as
// "yes". Scan mask 7 has three bits set and reads as "gsm, umts, lte".
BYTE kEmbedded = 1, kPdpIpv4v6 = 3, kType3gpp = 0, kType3gpp2 = 1, kOn = 1, kInterval = 10, kScanAll = 7;
// 0x8004 is read as "umts". 0xE3 has bits 0, 1, 5, 6 and 7 set, which gives the five signal names
// in the SignalStrength row.
WORD kExtUmts = 0x8004, kSignalMask = 0xE3;
// 0xC3 has bits 0, 1, 6 and 7 set, which gives the four indicators inside the Transfer Statistics
// reading.
ULONG kStatMask = 0xC3;
// Bits 0 and 2 of 5 are read as "default, mms".
ULONGLONG kApnTypes = 5;

std::vector<Case> cases() {
    // PacketStatistics passes 0x3C3, which has bits 0, 1, 6, 7, 8 and 9 set, so six statistics
    // names are expected. In ProfileSettings the arguments 0 and 1 are read as profile type 3gpp
    // and index 1.
    return {
        {"StartNetworkEveryArgument", kWds,
         [](WORD *l, BYTE *b) {
             // Value-initialised so that every optional member not set below stays null, and only
             // the set members appear among the expected TLVs.
             QmiWdsStartNetworkReq r{};
             // String members take the literal itself, and libqmi is expected to read the same
             // text back.
             r.pAPNName = "inet.test";
             r.pAuthentication = &kAuthBoth;
             r.pUsername = "user1";
             r.pPassword = "pass2";
             r.pIPFamily = &kFamily6;
             r.pTechnology = &kTech3gpp;
             r.pProfileId3GPP = &kProfile5;
             r.pProfileId3GPP2 = &kProfile2;
             r.pExtTechnology = &kExtUmts;
             r.pCallType = &kEmbedded;
             return PkQmiWdsStartNetwork(l, b, &r);
         },
         {"APN", "inet.test", "Authentication Preference", "pap, chap", "Username", "user1", "Password", "pass2",
          "IP Family Preference", "ipv6", "Technology Preference", "3gpp", "Profile Index 3GPP", "5",
          "Profile Index 3GPP2", "2", "Extended Technology Preference", "umts", "Call Type", "embedded"}},
        {"StartNetworkApnAndFamily", kWds,
         [](WORD *l, BYTE *b) {
             // Only three members are set, so libqmi should find only the APN, IP family and
             // authentication TLVs.
             QmiWdsStartNetworkReq r{};
             r.pAPNName = "internet";
             r.pIPFamily = &kFamily4;
             r.pAuthentication = &kAuthPap;
             return PkQmiWdsStartNetwork(l, b, &r);
         },
         {"APN", "internet", "IP Family Preference", "ipv4", "Authentication Preference", "pap"}},
        {"PacketStatistics", kWds, [](WORD *l, BYTE *b) { return PkQmiWdsGetPacketStatistics(l, b, 0x3C3); },
         {"Mask", "tx-packets-ok, rx-packets-ok, tx-bytes-ok, rx-bytes-ok, tx-packets-dropped, rx-packets-dropped"}},
        {"ProfileList3gpp", kWds, [](WORD *l, BYTE *b) { return PkQmiWdsGetProfileList(l, b, &kType3gpp); },
         {"Profile Type", "3gpp"}},
        {"ProfileList3gpp2", kWds, [](WORD *l, BYTE *b) { return PkQmiWdsGetProfileList(l, b, &kType3gpp2); },
         {"Profile Type", "3gpp2"}},
        {"ProfileSettings", kWds, [](WORD *l, BYTE *b) { return PkQmiWdsGetProfileSettings(l, b, 0, 1); },
         {"Profile ID", "[ profile_type = '3gpp' profile_index = '1' ]"}},
        {"CreateProfile", kWds,
         [](WORD *l, BYTE *b) {
             // The settings start null, and each field set below adds one TLV. The profile type
             // argument 0 is read back as "3gpp" ahead of the settings.
             WdsProfileSettings s{};
             s.pProfileName = "work";
             s.pPDPType = &kPdpIpv4v6;
             s.pAPNName = "corp.apn";
             s.pUsername = "bob";
             s.pPassword = "pw";
             s.pAuthentication = &kAuthPap;
             s.pAPNTypeMask = &kApnTypes;
             return PkQmiWdsCreateProfile(l, b, 0, &s);
         },
         {"Profile Type", "3gpp", "Profile Name", "work", "PDP Type", "ipv4-or-ipv6", "APN Name", "corp.apn",
          "Username", "bob", "Password", "pw", "Authentication", "pap", "APN Type Mask", "default, mms"}},
        {"ModifyProfile", kWds,
         [](WORD *l, BYTE *b) {
             // With the profile type 0 and index 4, the message starts with one identifier TLV
             // read as '3gpp' and '4', followed only by the two settings set here.
             WdsProfileSettings s{};
             s.pAPNName = "v6.apn";
             s.pAuthentication = &kAuthBoth;
             return PkQmiWdsModifyProfile(l, b, 0, 4, &s);
         },
         {"Profile Identifier", "[ profile_type = '3gpp' profile_index = '4' ]", "APN Name", "v6.apn", "Authentication",
          "pap, chap"}},
        {"WdsSetEventReport", kWds,
         [](WORD *l, BYTE *b) {
             // The interval and the statistics mask share one TLV, read as a single structure with
             // interval 10 and four indicators. Each bearer flag gets its own TLV read as "yes".
             QmiWdsSetEventReportReq r{};
             r.pTransferStatisticsInterval = &kInterval;
             r.pTransferStatisticsMask = &kStatMask;
             r.pDataBearer = &kOn;
             r.pCurrentDataBearer = &kOn;
             r.pExtDataBearer = &kOn;
             return PkQmiWdsSetEventReport(l, b, &r);
         },
         {"Transfer Statistics", "[ interval_seconds = '10' indicators = 'tx-packets-ok, rx-packets-ok, tx-bytes-ok, "
                                 "rx-bytes-ok' ]",
          "Data Bearer Technology", "yes", "Current Data Bearer Technology", "yes", "Extended Data Bearer Technology", "yes"}},
        {"SignalStrength", kNas, [](WORD *l, BYTE *b) { return PkQmiNasGetSignalStrength(l, b, &kSignalMask); },
         {"Request Mask", "rssi, ecio, rsrq, lte-snr, lte-rsrp"}},
        {"SignalInfo", kNas, [](WORD *l, BYTE *b) { return PkQmiNasGetSignalInfo(l, b); }, {}},
        {"ServingSystem", kNas, [](WORD *l, BYTE *b) { return PkQmiNasGetServingSystem(l, b); }, {}},
        {"HomeNetwork", kNas, [](WORD *l, BYTE *b) { return PkQmiNasGetHomeNetwork(l, b); }, {}},
        {"NetworkScan", kNas, [](WORD *l, BYTE *b) { return PkQmiNasPerformNetworkScan(l, b, &kScanAll); },
         {"Network Type", "gsm, umts, lte"}},
        {"NasSetEventReport", kNas,
         [](WORD *l, BYTE *b) {
             // Each threshold set holds a report flag, a count and the values. The count of 4
             // matches the four thresholds read back, and ecio's count of 2 matches its two.
             NasThresholds strength{1, 4, {-95, -85, -75, -65}};
             NasThresholds ecio{1, 2, {-20, -10}};
             // Each delta holds a report flag and a step, read back as report 'yes' with the step
             // 5, 10 or 6.
             NasDelta rssi{1, 5}, snr{1, 10}, rsrp{1, 6};
             // These locals need only last until PkQmiNasSetEventReport returns within this
             // lambda, unlike the global values used by other rows.
             QmiNasSetEventReportReq r{};
             r.pSignalStrength = &strength;
             r.pRssi = &rssi;
             r.pEcioThresholds = &ecio;
             r.pLteSnr = &snr;
             r.pLteRsrp = &rsrp;
             return PkQmiNasSetEventReport(l, b, &r);
         },
         {"Signal Strength Indicator", "[ report = 'yes' thresholds = '{ [0] = '-95 ' [1] = '-85 ' [2] = '-75 ' [3] = '-65 '}' ]",
          "RSSI Indicator", "[ report = 'yes' rssi_delta = '5' ]", "ECIO Threshold",
          "[ report = 'yes' thresholds = '{ [0] = '-20 ' [1] = '-10 '}' ]", "LTE SNR Delta",
          "[ report = 'yes' snr_delta = '10' ]", "LTE RSRP Delta", "[ report = 'yes' rsrp_delta = '6' ]"}},
    };
}

class DataSessionRequestsLibqmiReads : public ::testing::TestWithParam<Case> {};

TEST_P(DataSessionRequestsLibqmiReads, EveryTlvNamedAndReadAsMeant) {
    const Case &c = GetParam();
    const qmtest::Packed p = qmtest::pack(c.packer);
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    // Reads the packed bytes with libqmi under the row's service and checks every expected name
    // and reading.
    libqmireads::expectReading(c.service, p.message, c.read);
}

// Gives each instance its row name, so the names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Requests, DataSessionRequestsLibqmiReads, ::testing::ValuesIn(cases()),
                         [](const auto &p) { return std::string(p.param.name); });

} // namespace
