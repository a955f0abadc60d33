// NAS signal, serving system, home network, scan and event registration; the event report and
// serving system indications. Bodies are the examples libqmi's decoder reads as noted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modemapi/qacbknas.h"
#include "modemapi/qanas.h"
#include "modemrt/notify.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Packed as the 16-bit "e3 00" under 0x10. kScanTypes becomes one byte under 0x10, and kOn becomes
// "01" under 0x12 of the event report.
WORD kMask = 0xE3;
BYTE kScanTypes = 0x07, kOn = 1;

// Uses the same RequestCase layout: name, packing lambda, message id, return code and expected
// body.
class NetworkPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(NetworkPack, WritesTheRequestBody) { expectRequest(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkPack,
    ::testing::Values(
        RequestCase{"SignalStrengthMask", [](WORD *l, BYTE *b) { return PkQmiNasGetSignalStrength(l, b, &kMask); },
                    0x20, eQCWWAN_ERR_NONE, hex("10 02 00 e3 00")},
        RequestCase{"SignalStrengthDefault", [](WORD *l, BYTE *b) { return PkQmiNasGetSignalStrength(l, b, nullptr); },
                    0x20, eQCWWAN_ERR_NONE, {}},
        RequestCase{"SignalInfo", [](WORD *l, BYTE *b) { return PkQmiNasGetSignalInfo(l, b); }, 0x4F,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"ServingSystem", [](WORD *l, BYTE *b) { return PkQmiNasGetServingSystem(l, b); }, 0x24,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"HomeNetwork", [](WORD *l, BYTE *b) { return PkQmiNasGetHomeNetwork(l, b); }, 0x25,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"ScanGsmUmtsLte", [](WORD *l, BYTE *b) { return PkQmiNasPerformNetworkScan(l, b, &kScanTypes); },
                    0x21, eQCWWAN_ERR_NONE, hex("10 01 00 07")},
        RequestCase{"ScanEverything", [](WORD *l, BYTE *b) { return PkQmiNasPerformNetworkScan(l, b, nullptr); },
                    0x21, eQCWWAN_ERR_NONE, {}},
        RequestCase{"SetEventReport",
                    [](WORD *l, BYTE *b) {
                        // This packs under 0x10 as "01 04 a1 ab b5 bf": the first value, the
                        // count, then one signed byte per threshold (0xa1 is -95). The ecio
                        // thresholds go under 0x19 as 16-bit values, so -20 becomes "ec ff".
                        NasThresholds strength{1, 4, {-95, -85, -75, -65}};
                        NasThresholds ecio{1, 2, {-20, -10}};
                        // Each delta is two bytes, written under 0x13, 0x1b and 0x1c respectively.
                        NasDelta rssi{1, 5}, snr{1, 10}, rsrp{1, 6};
                        QmiNasSetEventReportReq r{};
                        r.pSignalStrength = &strength;
                        r.pRegistrationReject = &kOn;
                        r.pRssi = &rssi;
                        r.pEcioThresholds = &ecio;
                        r.pLteSnr = &snr;
                        r.pLteRsrp = &rsrp;
                        return PkQmiNasSetEventReport(l, b, &r);
                    },
                    0x02, eQCWWAN_ERR_NONE,
                    hex("10 06 00 01 04 a1 ab b5 bf 12 01 00 01 13 02 00 01 05 19 06 00 01 02 ec ff f6 ff"
                        "1b 02 00 01 0a 1c 02 00 01 06")},
        RequestCase{"SetEventReportSinrThresholds",
                    [](WORD *l, BYTE *b) {
                        // SINR thresholds go under 0x1a at one byte each, giving "01 03 01 04 06".
                        NasThresholds sinr{1, 3, {1, 4, 6}};
                        QmiNasSetEventReportReq r{};
                        r.pSinrThresholds = &sinr;
                        return PkQmiNasSetEventReport(l, b, &r);
                    },
                    0x02, eQCWWAN_ERR_NONE, hex("1a 05 00 01 03 01 04 06")},
        RequestCase{"SetEventReportTooManyThresholds",
                    [](WORD *l, BYTE *b) {
                        // The count is one past QA_NAS_LIST_ROOM, so the request is refused with
                        // INVALID_ARG and nothing is written.
                        NasThresholds strength{1, QA_NAS_LIST_ROOM + 1, {}};
                        QmiNasSetEventReportReq r{};
                        r.pSignalStrength = &strength;
                        return PkQmiNasSetEventReport(l, b, &r);
                    },
                    0x02, eQCWWAN_ERR_INVALID_ARG, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Signal strength: the current value, lists against their room ----

const Bytes kSignalStrength = hex("01 02 00 b9 08 10 06 00 02 00 b9 08 ab 05 11 04 00 01 00 47 08"
                                  "12 04 00 01 00 0e 05 16 02 00 f7 08 17 02 00 7d 00 18 02 00 9e ff");

TEST(SignalStrength, EveryValue) {
    NasRadioValue current{}, strengths[4]{}, rssi[4]{}, ecio[4]{}, rsrq{};
    // Each count enters as its array's room and leaves as the number of entries written.
    WORD nStrengths = 4, nRssi = 4, nEcio = 4;
    int16_t snr = 0, rsrp = 0;
    QmiNasGetSignalStrengthResp r{};
    r.pSignalStrength = &current;
    r.pNumStrengths = &nStrengths;
    r.pStrengths = strengths;
    r.pNumRssi = &nRssi;
    r.pRssi = rssi;
    r.pNumEcio = &nEcio;
    r.pEcio = ecio;
    r.pRsrq = &rsrq;
    r.pLteSnr = &snr;
    r.pLteRsrp = &rsrp;
    EXPECT_EQ(unpack(message(0x20, {result(), kSignalStrength}), [&](BYTE *m) { return UpkQmiNasGetSignalStrength(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(current.value, -71);
    EXPECT_EQ(current.radioInterface, QA_NAS_RADIO_LTE);
    ASSERT_EQ(nStrengths, 2);
    EXPECT_EQ(strengths[1].value, -85);
    EXPECT_EQ(strengths[1].radioInterface, QA_NAS_RADIO_UMTS);
    ASSERT_EQ(nRssi, 1);
    EXPECT_EQ(rssi[0].value, 71);
    EXPECT_EQ(ecio[0].value, 14);
    EXPECT_EQ(rsrq.value, -9);
    EXPECT_EQ(snr, 125);
    EXPECT_EQ(rsrp, -98);
}

struct SignalListCase {
    const char *name;
    Bytes list; // TLV 0x10
    WORD room;
    eQCWWANError rc;
    WORD count;
};
// Makes gtest print the case name in failure messages instead of dumping the struct's bytes.
void PrintTo(const SignalListCase &c, std::ostream *os) { *os << c.name; }
class SignalList : public ::testing::TestWithParam<SignalListCase> {};

// Every entry at or past the room must still read 0x5A after decoding. The count must equal
// c.count, which is the number written on success and the unchanged room on either refusal.
TEST_P(SignalList, NeverWritesPastTheRoom) {
    const SignalListCase &c = GetParam();
    NasRadioValue entries[3];
    std::memset(entries, 0x5A, sizeof entries);
    WORD count = c.room;
    QmiNasGetSignalStrengthResp r{};
    r.pNumStrengths = &count;
    r.pStrengths = entries;
    EXPECT_EQ(unpack(message(0x20, {result(), c.list}), [&](BYTE *m) { return UpkQmiNasGetSignalStrength(m, &r); }), c.rc);
    EXPECT_EQ(count, c.count);
    // Only the slots past the room are checked: entries[2] when the room is 2, and entries[1] and
    // [2] when it is 1.
    for (WORD i = c.room; i < 3; ++i) EXPECT_EQ(entries[i].radioInterface, 0x5A);
}

// CountTheTlvCannotHold declares 0xffff entries but carries one. OneByteCountRead writes the count
// as one byte, so its 3-byte value cannot hold a 16-bit count plus a 2-byte entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalList,
    ::testing::Values(SignalListCase{"Fits", hex("10 06 00 02 00 b9 08 ab 05"), 2, eQCWWAN_ERR_NONE, 2},
                      SignalListCase{"PastTheRoom", hex("10 06 00 02 00 b9 08 ab 05"), 1, eQCWWAN_ERR_BUFFER_SZ, 1},
                      SignalListCase{"CountTheTlvCannotHold", hex("10 04 00 ff ff b9 08"), 2,
                                     eQCWWAN_ERR_MALFORMED_QMI_RSP, 2},
                      SignalListCase{"OneByteCountRead", hex("10 03 00 01 b9 08"), 2, eQCWWAN_ERR_MALFORMED_QMI_RSP, 2}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Signal info: every radio ----

TEST(SignalInfo, EveryRadio) {
    NasCdmaSignal cdma{}, wcdma{};
    NasHdrSignal hdr{};
    NasLteSignal lte{};
    NasTdscdmaSignal td{};
    Nas5GSignal nr{};
    int8_t gsm = 0, rscp = 0;
    int16_t nrRsrq = 0;
    // The pointers follow the response's member order after its leading {} member.
    QmiNasGetSignalInfoResp r{{}, &cdma, &hdr, &gsm, &wcdma, &lte, &rscp, &td, &nr, &nrRsrq};
    // Worked values: the HDR io is four bytes, so "a6 ff ff ff" gives -90. TLV 0x14 is rssi, rsrq,
    // then a 16-bit rsrp and snr: "bf f5 a1 ff 86 00" gives -65, -11, -95 and 134. TLV 0x16 holds
    // four 32-bit values.
    const Bytes body = hex("10 03 00 b5 0c 00 11 08 00 b0 0a 00 06 a6 ff ff ff 12 01 00 b3 13 03 00 ad 0e 00"
                           "14 06 00 bf f5 a1 ff 86 00 15 01 00 a8"
                           "16 10 00 ba ff ff ff a4 ff ff ff fa ff ff ff 0c 00 00 00 17 04 00 9b ff 37 00 18 02 00 f4 ff");
    EXPECT_EQ(unpack(message(0x4F, {result(), body}), [&](BYTE *m) { return UpkQmiNasGetSignalInfo(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(cdma.rssi, -75);
    EXPECT_EQ(cdma.ecio, 12);
    EXPECT_EQ(hdr.rssi, -80);
    EXPECT_EQ(hdr.sinr, 6);
    EXPECT_EQ(hdr.io, -90);
    EXPECT_EQ(gsm, -77);
    EXPECT_EQ(wcdma.rssi, -83);
    EXPECT_EQ(lte.rssi, -65);
    EXPECT_EQ(lte.rsrq, -11);
    EXPECT_EQ(lte.rsrp, -95);
    EXPECT_EQ(lte.snr, 134);
    EXPECT_EQ(rscp, -88);
    EXPECT_EQ(td.rssi, -70);
    EXPECT_EQ(td.sinr, 12);
    EXPECT_EQ(nr.rsrp, -101);
    EXPECT_EQ(nr.snr, 55);
    EXPECT_EQ(nrRsrq, -12);
}

TEST(SignalInfo, ARadioCutShortKeepsItsDestination) {
    // The non-zero starting values show whether anything was written to the struct.
    NasLteSignal lte{1, 2, 3, 4};
    QmiNasGetSignalInfoResp r{};
    r.pLte = &lte;
    EXPECT_EQ(unpack(message(0x4F, {result(), hex("14 04 00 bf f5 a1 ff")}), [&](BYTE *m) { return UpkQmiNasGetSignalInfo(m, &r); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    // TLV 0x14 brings 4 of its 6 bytes. The result is MALFORMED and none of the four fields
    // changes.
    EXPECT_EQ(lte.rssi, 1);
    EXPECT_EQ(lte.snr, 4);
}

// ---- Serving system ----

const Bytes kServing3gpp = hex(
    "01 07 00 01 01 01 02 02 08 05 10 01 00 01 11 03 00 02 0b 05"
    "12 10 00 ea 00 0f 00 0b 45 78 61 6d 70 6c 65 20 4e 65 74 15 03 00 01 08 01 16 01 00 01 1a 01 00 04"
    "1b 01 00 01 1c 02 00 2b 1a 1d 04 00 67 45 23 01 20 01 00 00 21 05 00 02 03 00 00 00 24 02 00 44 33"
    "25 08 00 00 00 00 00 01 00 00 00 26 02 00 55 01 27 05 00 ea 00 0f 00 00 29 04 00 01 00 00 00");

TEST(ServingSystem, The3gppValues) {
    NasServingSystem ss{};
    NasPlmn plmn{};
    NasByteList caps{};
    NasRoamingList roaming{};
    NasDetailedServiceStatus detail{};
    NasCallBarring barring{};
    NasMncPcsDigit pcs{};
    BYTE roam = 0xFF, dst = 0;
    int8_t tz = 0;
    WORD lac = 0, tac = 0, psc = 0;
    ULONG cid = 0, source = 0;
    // Value-initialised, so only the attached pointers are written.
    QmiNasGetServingSystemResp r{};
    r.pServingSystem = &ss;
    r.pRoamingIndicator = &roam;
    r.pDataCapabilities = &caps;
    r.pCurrentPlmn = &plmn;
    r.pRoamingList = &roaming;
    r.p3gppTimeZone = &tz;
    r.p3gppDaylightSaving = &dst;
    r.pLac = &lac;
    r.pCellId = &cid;
    r.pDetailedStatus = &detail;
    r.pLteTac = &tac;
    r.pCallBarring = &barring;
    r.pUmtsPsc = &psc;
    r.pMncPcsDigit = &pcs;
    r.pNetworkNameSource = &source;
    EXPECT_EQ(unpack(message(0x24, {result(), kServing3gpp}), [&](BYTE *m) { return UpkQmiNasGetServingSystem(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ss.registrationState, 1);
    EXPECT_EQ(ss.selectedNetwork, 2);
    ASSERT_EQ(ss.numRadioInterfaces, 2);
    EXPECT_EQ(ss.radioInterfaces[0], QA_NAS_RADIO_LTE);
    EXPECT_EQ(ss.radioInterfaces[1], QA_NAS_RADIO_UMTS);
    EXPECT_EQ(roam, 1);
    ASSERT_EQ(caps.count, 2);
    EXPECT_EQ(caps.values[0], 0x0B);
    EXPECT_EQ(plmn.mcc, 234);
    EXPECT_EQ(plmn.mnc, 15);
    EXPECT_STREQ(plmn.description, "Example Net");
    EXPECT_EQ(roaming.count, 1);
    EXPECT_EQ(tz, 4);
    EXPECT_EQ(lac, 0x1A2B);
    EXPECT_EQ(cid, 0x01234567u);
    EXPECT_EQ(detail.capability, 3);
    EXPECT_EQ(tac, 0x3344);
    EXPECT_EQ(barring.ps, 1);
    EXPECT_EQ(psc, 0x155);
    EXPECT_EQ(pcs.mnc, 15);
    EXPECT_EQ(source, 1u);
}

TEST(ServingSystem, The3gpp2Values) {
    NasSystemId sid{};
    NasBaseStation bs{};
    Nas3gpp2TimeZone tz{};
    NasCdmaSystemInfo info{};
    BYTE prev = 0, concurrent = 0, prl = 0, hdr = 0;
    QmiNasGetServingSystemResp r{};
    r.pCdmaSystemId = &sid;
    r.pCdmaBaseStation = &bs;
    r.p3gpp2TimeZone = &tz;
    r.pCdmaPRev = &prev;
    r.pConcurrentService = &concurrent;
    r.pPrlIndicator = &prl;
    r.pCdmaSystemInfo = &info;
    r.pHdrPersonality = &hdr;
    // Worked values: 0x14 is a 16-bit id of 161, then a 32-bit latitude "87 d6 12 00" = 1234567
    // and a 32-bit longitude "4f 34 8b ff" = -7654321. 0x17 "12 f0" gives 18 leap seconds and an
    // offset of -16. 0x22 "36 01" gives mcc 310.
    const Bytes body = hex("01 06 00 01 01 01 01 01 01 13 04 00 31 10 ff ff 14 0a 00 a1 00 87 d6 12 00 4f 34 8b ff"
                           "17 03 00 12 f0 01 18 01 00 06 1e 01 00 01 1f 01 00 01 22 03 00 36 01 00 23 01 00 02");
    EXPECT_EQ(unpack(message(0x24, {result(), body}), [&](BYTE *m) { return UpkQmiNasGetServingSystem(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(sid.sid, 4145);
    EXPECT_EQ(sid.nid, 65535);
    EXPECT_EQ(bs.id, 161);
    EXPECT_EQ(bs.latitude, 1234567);
    EXPECT_EQ(bs.longitude, -7654321);
    EXPECT_EQ(tz.leapSeconds, 18);
    EXPECT_EQ(tz.localOffset, -16);
    EXPECT_EQ(prev, 6);
    EXPECT_EQ(info.mcc, 310);
    EXPECT_EQ(hdr, 2);
}

TEST(ServingSystem, RadioCountPastTheArrayStoresNothing) {
    NasServingSystem ss{};
    ss.registrationState = 9;
    QmiNasGetServingSystemResp r{};
    r.pServingSystem = &ss;
    // One more radio than QA_NAS_LIST_ROOM, each 0x08.
    Bytes radios(QA_NAS_LIST_ROOM + 1, 0x08);
    Bytes value = Bytes{1, 1, 1, 2, static_cast<std::uint8_t>(radios.size())} + radios;
    EXPECT_EQ(unpack(message(0x24, {result(), tlv(0x01, value)}), [&](BYTE *m) { return UpkQmiNasGetServingSystem(m, &r); }),
              eQCWWAN_ERR_BUFFER_SZ);
    // registrationState, which precedes the radio list, keeps 9 and the count stays 0, so the
    // whole 0x01 value is dropped rather than partly stored.
    EXPECT_EQ(ss.registrationState, 9);
    EXPECT_EQ(ss.numRadioInterfaces, 0);
}

// ---- Home network ----

TEST(HomeNetwork, EveryTlv) {
    NasPlmn home{};
    NasSystemId sid{};
    NasHomeNetwork3gpp2 ext{};
    NasMncInfo mnc{};
    ULONG source = 0;
    QmiNasGetHomeNetworkResp r{{}, &home, &sid, &ext, &mnc, &source};
    // Worked values: 0x11 holds mcc 310 and mnc "9a 01" = 410, then two single bytes (the encoding
    // is 1), then a description length of 5 and the five bytes themselves.
    const Bytes body = hex("01 10 00 ea 00 0f 00 0b 45 78 61 6d 70 6c 65 20 4e 65 74 10 04 00 31 10 07 00"
                           "11 0c 00 36 01 9a 01 01 01 05 48 6f 6d 65 33 12 02 00 01 00 13 04 00 05 00 00 00");
    EXPECT_EQ(unpack(message(0x25, {result(), body}), [&](BYTE *m) { return UpkQmiNasGetHomeNetwork(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(home.mcc, 234);
    EXPECT_STREQ(home.description, "Example Net");
    EXPECT_EQ(sid.nid, 7);
    EXPECT_EQ(ext.mnc, 410);
    EXPECT_EQ(ext.encoding, 1);
    ASSERT_EQ(ext.descriptionLength, 5);
    // The description is compared with an explicit length of descriptionLength bytes rather than
    // as a terminated string.
    EXPECT_EQ(std::string(reinterpret_cast<char *>(ext.description), 5), "Home3");
    EXPECT_EQ(mnc.is3gpp, 1);
    EXPECT_EQ(source, 5u);
}

// ---- Network scan ----

const Bytes kScan = hex("10 1e 00 02 00 ea 00 0f 00 65 0b 45 78 61 6d 70 6c 65 20 4e 65 74 ea 00 1e 00 aa 05 4f 74 68 65 72"
                        "11 0c 00 02 00 ea 00 0f 00 08 ea 00 1e 00 05 12 0c 00 02 00 ea 00 0f 00 00 36 01 9a 01 01"
                        "13 04 00 00 00 00 00");

TEST(NetworkScan, EveryList) {
    NasScanNetwork nets[3]{};
    NasScanRadio radios[3]{};
    NasScanPcsDigit pcs[3]{};
    WORD nNets = 3, nRadios = 3, nPcs = 3;
    // This local shadows qmtest::result, so the message is built with the qualified
    // qmtest::result().
    ULONG result = 9;
    QmiNasPerformNetworkScanResp r{{}, &nNets, nets, &nRadios, radios, &nPcs, pcs, &result};
    EXPECT_EQ(unpack(message(0x21, {qmtest::result(), kScan}), [&](BYTE *m) { return UpkQmiNasPerformNetworkScan(m, &r); }),
              eQCWWAN_ERR_NONE);
    ASSERT_EQ(nNets, 2);
    EXPECT_EQ(nets[0].status, 0x65);
    EXPECT_STREQ(nets[0].description, "Example Net");
    EXPECT_EQ(nets[1].mnc, 30);
    EXPECT_STREQ(nets[1].description, "Other");
    ASSERT_EQ(nRadios, 2);
    EXPECT_EQ(radios[0].radioInterface, QA_NAS_RADIO_LTE);
    ASSERT_EQ(nPcs, 2);
    EXPECT_EQ(pcs[1].includesPcsDigit, 1);
    EXPECT_EQ(result, 0u);
}

TEST(NetworkScan, RoomForOneNetwork) {
    NasScanNetwork nets[2];
    std::memset(nets, 0x5A, sizeof nets);
    // Room for one network while kScan carries two, so the result is BUFFER_SZ, nNets stays 1 and
    // nets[1] keeps its 0x5A fill.
    WORD nNets = 1;
    QmiNasPerformNetworkScanResp r{};
    r.pNumNetworks = &nNets;
    r.pNetworks = nets;
    EXPECT_EQ(unpack(message(0x21, {qmtest::result(), kScan}), [&](BYTE *m) { return UpkQmiNasPerformNetworkScan(m, &r); }),
              eQCWWAN_ERR_BUFFER_SZ);
    EXPECT_EQ(nNets, 1);
    EXPECT_EQ(nets[1].status, 0x5A);
}

// ---- Indications ----

TEST(NasIndications, EventReport) {
    QmiCbkNasEventReportInd ind;
    // Filling the indication with 0x5A makes any field or flag the decoder leaves alone show up as
    // 0x5A.
    std::memset(&ind, 0x5A, sizeof ind);
    // Indications carry no result TLV. Worked values: 0x12 "02 0f 00" gives reject cause 15 from
    // the 16-bit field after the first byte. 0x15 is the four-byte io -95. 0x17 "2c 01 01" gives
    // error rate 300. 0x1a "97 ff" gives rsrp -105.
    const Bytes body = hex("10 02 00 b0 08 11 06 00 01 08 7a 00 14 05 12 03 00 02 0f 00 13 02 00 50 08"
                           "14 02 00 0c 05 15 04 00 a1 ff ff ff 16 01 00 05 17 03 00 2c 01 01"
                           "18 02 00 f5 08 19 02 00 57 00 1a 02 00 97 ff");
    EXPECT_EQ(unpack(message(0x02, {body}), [&](BYTE *m) { return UpkQmiCbkNasEventReportInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.TlvPresent, 1);
    EXPECT_EQ(ind.signalStrength.value, -80);
    EXPECT_EQ(ind.signalStrength.radioInterface, QA_NAS_RADIO_LTE);
    ASSERT_EQ(ind.numRfBands, 1);
    EXPECT_EQ(ind.rfBands[0].activeBand, 122);
    EXPECT_EQ(ind.rfBands[0].activeChannel, 1300);
    EXPECT_EQ(ind.rejectCause, 15);
    EXPECT_EQ(ind.rssi.value, 80);
    EXPECT_EQ(ind.ecio.value, 12);
    EXPECT_EQ(ind.io, -95);
    EXPECT_EQ(ind.sinr, 5);
    EXPECT_EQ(ind.errorRate.value, 300);
    EXPECT_EQ(ind.rsrq.value, -11);
    EXPECT_EQ(ind.lteSnr, 87);
    EXPECT_EQ(ind.lteRsrp, -105);
}

TEST(NasIndications, EventReportSignalAloneLeavesTheRestClear) {
    QmiCbkNasEventReportInd ind;
    std::memset(&ind, 0x5A, sizeof ind);
    EXPECT_EQ(unpack(message(0x02, {hex("10 02 00 b0 08")}), [&](BYTE *m) { return UpkQmiCbkNasEventReportInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.signalStrengthPresent, 1);
    // The fill was 0x5A, so these zeros show the decoder clears the presence flag of each TLV that
    // was not sent.
    EXPECT_EQ(ind.rfBandsPresent, 0);
    EXPECT_EQ(ind.rssiPresent, 0);
    EXPECT_EQ(ind.lteRsrpPresent, 0);
}

TEST(NasIndications, ServingSystemUsesItsOwnNumbers) {
    QmiCbkNasServingSystemInd ind;
    std::memset(&ind, 0x5A, sizeof ind);
    // The indication numbers its TLVs differently from the Get response: lac under 0x1d rather
    // than 0x1c, cell id under 0x1e, tac under 0x25, and the name source under 0x2b. 0x1c carries
    // the 8-byte universal time, whose fifth byte 0x13 is hour 19.
    const Bytes body = hex("01 06 00 01 01 01 02 01 08 10 01 00 01 12 10 00 ea 00 0f 00 0b 45 78 61 6d 70 6c 65 20 4e 65 74"
                           "19 01 00 01 1a 01 00 04 1b 01 00 01 1c 08 00 e8 07 03 05 13 1e 00 04 1d 02 00 2b 1a"
                           "1e 04 00 67 45 23 01 22 05 00 02 03 00 00 00 25 02 00 44 33 27 01 00 00"
                           "29 05 00 ea 00 0f 00 00 2b 04 00 03 00 00 00");
    EXPECT_EQ(unpack(message(0x24, {body}), [&](BYTE *m) { return UpkQmiCbkNasServingSystemInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.TlvPresent, 1);
    EXPECT_EQ(ind.servingSystem.registrationState, 1);
    EXPECT_STREQ(ind.currentPlmn.description, "Example Net");
    EXPECT_EQ(ind.universalTime.year, 2024);
    EXPECT_EQ(ind.universalTime.hour, 19);
    EXPECT_EQ(ind.lac, 0x1A2B);
    EXPECT_EQ(ind.cellId, 0x01234567u);
    EXPECT_EQ(ind.lteTac, 0x3344);
    EXPECT_EQ(ind.plmnNotChangedPresent, 1);
    EXPECT_EQ(ind.networkNameSource, 3u);
    // 0x11 is absent here, so the data capabilities flag must read 0 despite the fill.
    EXPECT_EQ(ind.dataCapabilitiesPresent, 0);
}

// These are written only by the callbacks, so the dispatch test can see which callback ran and
// with what value.
NasRadioValue g_signal;
int g_signalCalls = 0, g_servingCalls = 0;
void onEvent(QmiCbkNasEventReportInd *p) {
    g_signal = p->signalStrength;
    ++g_signalCalls;
}
void onServing(QmiCbkNasServingSystemInd *) { ++g_servingCalls; }

TEST(NasIndications, DispatchToTheirIndices) {
    // Callbacks are registered per index. UpkQmiCbkNasNotification picks one from the message id
    // it is given: 0x02 goes to the event report and 0x24 to the serving system.
    qaQmiSetCallback(eQMI_CBK_IDX_NAS_EVENT_REPORT, reinterpret_cast<qaQmiCallback>(onEvent));
    qaQmiSetCallback(eQMI_CBK_IDX_NAS_SERVING_SYSTEM, reinterpret_cast<qaQmiCallback>(onServing));
    // The buffer is static, 8-aligned, and sized as QA_NOTIFY_LEADING_SIZE plus both indication
    // structs.
    alignas(8) static BYTE buffer[QA_NOTIFY_LEADING_SIZE + sizeof(QmiCbkNasServingSystemInd) + sizeof(QmiCbkNasEventReportInd)];
    EXPECT_EQ(unpack(message(0x02, {hex("10 02 00 b0 08")}), [&](BYTE *m) { return UpkQmiCbkNasNotification(0x02, m, buffer); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(g_signalCalls, 1);
    EXPECT_EQ(g_signal.value, -80);
    // Nothing decoded (an unknown TLV): no call.
    EXPECT_EQ(unpack(message(0x02, {hex("30 01 00 01")}), [&](BYTE *m) { return UpkQmiCbkNasNotification(0x02, m, buffer); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(g_signalCalls, 1);
    // A serving-system body with zero radios is enough to reach onServing.
    EXPECT_EQ(unpack(message(0x24, {hex("01 05 00 01 01 01 02 00")}),
                     [&](BYTE *m) { return UpkQmiCbkNasNotification(0x24, m, buffer); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(g_servingCalls, 1);
    // Both indices are cleared so that later tests in the same process do not call into these
    // functions.
    qaQmiSetCallback(eQMI_CBK_IDX_NAS_EVENT_REPORT, nullptr);
    qaQmiSetCallback(eQMI_CBK_IDX_NAS_SERVING_SYSTEM, nullptr);
}

} // namespace
