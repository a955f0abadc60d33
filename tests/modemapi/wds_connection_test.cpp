// What a connection manager sends and reads: WDA data format, WDS current settings and default
// profile number, and texts a user clears ("" sent as a present, empty TLV). The bodies are the
// examples libqmi's decoder reads as noted in the protocol notes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modemapi/qawda.h"
#include "modemapi/qawds.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Each request field is a pointer, and the expected bodies show that a null pointer leaves its TLV
// out. These objects therefore live for the whole run, so every case can point at them.
BYTE kNo = 0, kProfile5 = 5, kPdpIpv4 = 0;
ULONG kRawIp = 2, kQmap = 5, kZero = 0, k32 = 32, k32768 = 32768, k16 = 16, k8192 = 8192;
// The expected bytes show how this endpoint packs: eight bytes, "02 00 00 00 04 00 00 00", meaning
// two four-byte little-endian values. It goes in TLV 0x17 of the set request and TLV 0x10 of the
// get request.
WdaEndpoint kHsusb4{2, 4};

// Sets every optional field. The expected body has one TLV per field in ascending type order (0x10
// to 0x17, then 0x1b and 0x1c). Each TLV is a type byte, a two-byte little-endian length and the
// value. For example, kDlMaxSize 32768 becomes "16 04 00 00 80 00 00".
QmiWdaSetDataFormatReq fullFormat() {
    QmiWdaSetDataFormatReq r{};
    r.pQosFormat = &kNo;
    r.pLinkLayerProtocol = &kRawIp;
    r.pUlAggregationProtocol = &kQmap;
    r.pDlAggregationProtocol = &kQmap;
    r.pNdpSignature = &kZero;
    r.pDlMaxDatagrams = &k32;
    r.pDlMaxSize = &k32768;
    r.pEndpoint = &kHsusb4;
    r.pUlMaxDatagrams = &k16;
    r.pUlMaxSize = &k8192;
    return r;
}

// Each RequestCase is written as a name, a packer taking the length and buffer, the message id,
// the expected return and the expected body bytes.
class ConnectionPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ConnectionPack, WritesTheRequestBody) { expectRequest(GetParam()); }

// The name generator turns each case's name into the gtest parameter name, so every name must be
// unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionPack,
    ::testing::Values(
        RequestCase{"SetDataFormatEveryTlv",
                    [](WORD *l, BYTE *b) {
                        // A copy of the full request; the pointers still refer to the file-level
                        // constants.
                        QmiWdaSetDataFormatReq r = fullFormat();
                        return PkQmiWdaSetDataFormat(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE,
                    hex("10 01 00 00 11 04 00 02 00 00 00 12 04 00 05 00 00 00 13 04 00 05 00 00 00"
                        "14 04 00 00 00 00 00 15 04 00 20 00 00 00 16 04 00 00 80 00 00"
                        "17 08 00 02 00 00 00 04 00 00 00 1b 04 00 10 00 00 00 1c 04 00 00 20 00 00")},
        RequestCase{"SetDataFormatRawIpOnly",
                    [](WORD *l, BYTE *b) {
                        // Only the link-layer pointer is set, so the body is the single TLV 0x11
                        // with length 4 and value 2. Every null field is left out.
                        QmiWdaSetDataFormatReq r{};
                        r.pLinkLayerProtocol = &kRawIp;
                        return PkQmiWdaSetDataFormat(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, hex("11 04 00 02 00 00 00")},
        RequestCase{"SetDataFormatNullRequest", [](WORD *l, BYTE *b) { return PkQmiWdaSetDataFormat(l, b, nullptr); },
                    0x20, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"GetDataFormatEmpty", [](WORD *l, BYTE *b) { return PkQmiWdaGetDataFormat(l, b, nullptr); }, 0x21,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetDataFormatEndpoint", [](WORD *l, BYTE *b) { return PkQmiWdaGetDataFormat(l, b, &kHsusb4); },
                    0x21, eQCWWAN_ERR_NONE, hex("10 08 00 02 00 00 00 04 00 00 00")},
        RequestCase{"CurrentSettingsConnectionMask",
                    [](WORD *l, BYTE *b) { return PkQmiWdsGetCurrentSettings(l, b, QA_WDS_SETTINGS_CONNECTION); },
                    0x2D, eQCWWAN_ERR_NONE, hex("10 04 00 19 a3 02 00")},
        RequestCase{"CurrentSettingsNothingWanted",
                    [](WORD *l, BYTE *b) { return PkQmiWdsGetCurrentSettings(l, b, 0); }, 0x2D, eQCWWAN_ERR_NONE,
                    hex("10 04 00 00 00 00 00")},
        RequestCase{"DefaultProfile3gppEmbedded",
                    [](WORD *l, BYTE *b) {
                        // The mandatory TLV 0x01 holds two bytes: the profile type, then the
                        // family. Here both are 0, giving "01 02 00 00 00".
                        return PkQmiWdsGetDefaultProfileNumber(l, b, QA_WDS_PROFILE_TYPE_3GPP,
                                                               QA_WDS_PROFILE_FAMILY_EMBEDDED);
                    },
                    0x49, eQCWWAN_ERR_NONE, hex("01 02 00 00 00")},
        RequestCase{"DefaultProfile3gpp2Tethered",
                    [](WORD *l, BYTE *b) {
                        // The same two-byte TLV with type 1 and family 1 ("01 02 00 01 01"). This
                        // case and the previous one together show the order of the two bytes.
                        return PkQmiWdsGetDefaultProfileNumber(l, b, QA_WDS_PROFILE_TYPE_3GPP2,
                                                               QA_WDS_PROFILE_FAMILY_TETHERED);
                    },
                    0x49, eQCWWAN_ERR_NONE, hex("01 02 00 01 01")},
        // Texts passed as "": a present TLV of length 0, which the modem reads as "clear it".
        RequestCase{"StartNetworkEmptyApnWithProfile",
                    [](WORD *l, BYTE *b) {
                        // The empty APN becomes "14 00 00", a TLV of length zero. Profile 5
                        // follows as "31 01 00 05".
                        QmiWdsStartNetworkReq r{};
                        r.pAPNName = "";
                        r.pProfileId3GPP = &kProfile5;
                        return PkQmiWdsStartNetwork(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, hex("14 00 00 31 01 00 05")},
        RequestCase{"StartNetworkEveryTextEmpty",
                    [](WORD *l, BYTE *b) {
                        // All three empty texts are kept as zero-length TLVs 0x14, 0x17 and 0x18,
                        // in that order. None of them is dropped.
                        QmiWdsStartNetworkReq r{};
                        r.pAPNName = "";
                        r.pUsername = "";
                        r.pPassword = "";
                        return PkQmiWdsStartNetwork(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, hex("14 00 00 17 00 00 18 00 00")},
        RequestCase{"ModifyProfileEmptyApnAndUser",
                    [](WORD *l, BYTE *b) {
                        // The mandatory TLV 0x01 carries the profile type (0), then the index (3).
                        // After it come the zero-length APN (0x14) and user name (0x1b).
                        WdsProfileSettings s{};
                        s.pAPNName = "";
                        s.pUsername = "";
                        return PkQmiWdsModifyProfile(l, b, 0, 3, &s);
                    },
                    0x28, eQCWWAN_ERR_NONE, hex("01 02 00 00 03 14 00 00 1b 00 00")},
        RequestCase{"CreateProfileEmptyNameAndPassword",
                    [](WORD *l, BYTE *b) {
                        // Create takes only the one-byte type in TLV 0x01. The empty name (0x10)
                        // and empty password (0x1c) stay as zero-length TLVs around the PDP type
                        // TLV (0x11 = 0).
                        WdsProfileSettings s{};
                        s.pProfileName = "";
                        s.pPDPType = &kPdpIpv4;
                        s.pPassword = "";
                        return PkQmiWdsCreateProfile(l, b, 0, &s);
                    },
                    0x27, eQCWWAN_ERR_NONE, hex("01 01 00 00 10 00 00 11 01 00 00 1c 00 00")},
        RequestCase{"ModifyProfileNullTextsLeftOut",
                    [](WORD *l, BYTE *b) {
                        // Null text pointers produce no TLV at all, unlike "". Only the PDP type
                        // follows the mandatory TLV.
                        WdsProfileSettings s{};
                        s.pPDPType = &kPdpIpv4;
                        return PkQmiWdsModifyProfile(l, b, 0, 3, &s);
                    },
                    0x28, eQCWWAN_ERR_NONE, hex("01 02 00 00 03 11 01 00 00")}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- WDA data format responses ----

struct Format {
    // Every destination starts at a marker (0xEE or 0xEEEE), so a field the response did not carry
    // is seen unchanged.
    BYTE qos = 0xEE, flow = 0xEE;
    ULONG link = 0xEEEE, ul = 0xEEEE, dl = 0xEEEE, ndp = 0xEEEE, dlDatagrams = 0xEEEE, dlSize = 0xEEEE,
          ulDatagrams = 0xEEEE, ulSize = 0xEEEE, padding = 0xEEEE;
    // This aggregate is positional. The first element is the results block, and the pointers must
    // follow the declaration order of QmiWdaDataFormatResp. If they are reordered, values go into
    // the wrong field with no compile error.
    QmiWdaDataFormatResp resp() {
        return {{}, &qos, &link, &ul, &dl, &ndp, &dlDatagrams, &dlSize, &ulDatagrams, &ulSize, &padding, &flow};
    }
};

// The set response fills every destination. Its TLV 0x17 holds the uplink datagram count, a
// four-byte value. The request used 0x17 for the eight-byte endpoint instead.
TEST(DataFormatUnpack, EveryTlvOfTheSetResponse) {
    Format f;
    QmiWdaDataFormatResp r = f.resp();
    // Four-byte values are read little-endian. For example, "16 04 00 00 80 00 00" gives dlSize
    // 0x8000 = 32768, and the one-byte TLV 0x1b fills flow.
    const Bytes body = hex("10 01 00 00 11 04 00 02 00 00 00 12 04 00 05 00 00 00 13 04 00 05 00 00 00"
                           "14 04 00 00 00 00 00 15 04 00 20 00 00 00 16 04 00 00 80 00 00 17 04 00 10 00 00 00"
                           "18 04 00 00 20 00 00 1a 04 00 00 00 00 00 1b 01 00 00");
    ASSERT_EQ(unpack(message(0x20, {result(), body}), [&](BYTE *m) { return UpkQmiWdaSetDataFormat(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(f.qos, 0);
    EXPECT_EQ(f.link, QA_WDA_LINK_LAYER_RAW_IP);
    EXPECT_EQ(f.ul, QA_WDA_AGGREGATION_QMAP);
    EXPECT_EQ(f.dl, QA_WDA_AGGREGATION_QMAP);
    EXPECT_EQ(f.ndp, 0u);
    EXPECT_EQ(f.dlDatagrams, 32u);
    EXPECT_EQ(f.dlSize, 32768u);
    EXPECT_EQ(f.ulDatagrams, 16u); // 0x17 in the response, not the request's endpoint
    EXPECT_EQ(f.ulSize, 8192u);
    EXPECT_EQ(f.padding, 0u);
    EXPECT_EQ(f.flow, 0);
}

// The get response with only TLVs 0x10 to 0x13. Link 1 and aggregation 0 decode to 802_3 and
// DISABLED. The fields the response does not carry keep their markers.
TEST(DataFormatUnpack, DefaultAnswerLeavesTheAbsentOnesAlone) {
    Format f;
    QmiWdaDataFormatResp r = f.resp();
    const Bytes body = hex("10 01 00 00 11 04 00 01 00 00 00 12 04 00 00 00 00 00 13 04 00 00 00 00 00");
    ASSERT_EQ(unpack(message(0x21, {result(), body}), [&](BYTE *m) { return UpkQmiWdaGetDataFormat(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(f.link, QA_WDA_LINK_LAYER_802_3);
    EXPECT_EQ(f.ul, QA_WDA_AGGREGATION_DISABLED);
    EXPECT_EQ(f.dlDatagrams, 0xEEEEu);
    EXPECT_EQ(f.ulSize, 0xEEEEu);
    EXPECT_EQ(f.flow, 0xEE);
}

// A failed result comes back as eQCWWAN_ERR_QMI_OFFSET plus the QMI error code (here 0x30).
TEST(DataFormatUnpack, RefusalWrongWidthAndOtherMessage) {
    Format f;
    QmiWdaDataFormatResp r = f.resp();
    EXPECT_EQ(unpack(message(0x20, {result(1, 0x30)}), [&](BYTE *m) { return UpkQmiWdaSetDataFormat(m, &r); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x30);
    // The link-layer protocol as one byte instead of four: refused, nothing stored.
    EXPECT_EQ(unpack(message(0x21, {result(), hex("11 01 00 02")}), [&](BYTE *m) { return UpkQmiWdaGetDataFormat(m, &r); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    // The refused one-byte TLV wrote nothing, so link keeps its marker. No partial value is
    // stored.
    EXPECT_EQ(f.link, 0xEEEEu);
    // A body with message id 0x20 given to the get unpacker (which reads 0x21) is refused as
    // INVALID_QMI_RSP, so the id is checked.
    EXPECT_EQ(unpack(message(0x20, {result(), hex("11 04 00 02 00 00 00")}),
                     [&](BYTE *m) { return UpkQmiWdaGetDataFormat(m, &r); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
    // With every destination null, the TLVs are walked and skipped without being stored. This
    // includes the one-byte TLV 0x1b.
    QmiWdaDataFormatResp none{};
    EXPECT_EQ(unpack(message(0x21, {result(), hex("11 04 00 02 00 00 00 1b 01 00 01")}),
                     [&](BYTE *m) { return UpkQmiWdaGetDataFormat(m, &none); }),
              eQCWWAN_ERR_NONE);
}

// ---- WDS current settings ----

const Bytes kIpv4Session = hex("1f 02 00 00 01 14 10 00 69 6e 74 65 72 6e 65 74 2e 65 78 61 6d 70 6c 65"
                               "15 04 00 01 00 40 0a 16 04 00 02 00 40 0a 1e 04 00 22 0c 40 0a 20 04 00 21 0c 40 0a"
                               "21 04 00 fc ff ff ff 29 04 00 96 05 00 00 2b 01 00 04 2d 02 00 80 88");
// The IPv6 address and gateway TLVs (0x25, 0x26) are 17 bytes: 16 address bytes plus one
// prefix-length byte (0x40 = 64). The DNS TLVs (0x27, 0x28) are the 16 bytes alone.
const Bytes kIpv6Session = hex("25 11 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05 40"
                               "26 11 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 01 40"
                               "27 10 00 20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 53"
                               "28 10 00 20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 54 29 04 00 96 05 00 00 2b 01 00 06");
// Holds the TLVs that neither session example carries, so that between them every destination of
// the response is filled at least once.
const Bytes kOtherTlvs = hex("10 08 00 69 6e 74 65 72 6e 65 74 11 01 00 03"
                             "17 21 00 03 00 fa 00 00 00 dc 05 00 00 00 00 00 00 00 00 00 01 dc 05 00 00 03 07 03 64 00 00 00 02 00 00 00"
                             "19 14 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 1b 05 00 75 73 65 72 31"
                             "1d 01 00 03 22 01 00 01 23 09 00 02 03 02 01 0a 04 02 01 0a"
                             "24 14 00 01 11 00 70 63 73 63 66 2e 69 6d 73 2e 65 78 61 6d 70 6c 65"
                             "2a 17 00 02 0b 00 65 78 61 6d 70 6c 65 2e 6e 65 74 07 00 6c 61 6e 2e 6e 65 74 2c 01 00 00"
                             "2f 0b 00 06 01 01 00 00 03 01 02 03 00 ff");

// Every destination given, each preset to a marker, so that absent TLVs show as untouched.
struct Settings {
    // Text buffers handed over with sizeof as their room.
    CHAR name[32], apn[32], user[32];
    BYTE pdp = 0xEE, auth = 0xEE, type = 0xEE, index = 0xEE, pco = 0xEE, family = 0xEE, imcn = 0xEE;
    // The counts are in and out. On entry each gives the room of its array (4, 2 and 3, matching
    // pcscf, pcscfNames and domains). On return it gives the number of entries stored.
    BYTE pcscfCount = 4, pcscfNameCount = 2, domainCount = 3;
    ULONG dns1 = 0xEE, dns2 = 0xEE, address = 0xEE, gateway = 0xEE, mask = 0xEE, mtu = 0xEE, pcscf[4] = {};
    WORD tech = 0xEE;
    WdsUmtsQos umts{};
    WdsGprsQos gprs{};
    WdsIpv6Prefix address6{}, gateway6{};
    BYTE dns6a[16] = {}, dns6b[16] = {};
    WdsName pcscfNames[2], domains[3];
    WdsOperatorPco operatorPco{};
    // Texts start as "-" so that a text TLV the response did not carry shows as untouched.
    Settings() {
        std::strcpy(name, "-");
        std::strcpy(apn, "-");
        std::strcpy(user, "-");
    }
    // A positional aggregate. Each text pointer is followed by its room, and each list by its
    // count pointer then its array, in the declaration order of QmiWdsGetCurrentSettingsResp.
    QmiWdsGetCurrentSettingsResp resp() {
        return {{},          name,     sizeof name, &pdp,     apn,       sizeof apn,   &dns1,       &dns2,
                &umts,       &gprs,    user,        sizeof user, &auth,  &address,     &type,       &index,
                &gateway,    &mask,    &pco,        &pcscfCount, pcscf,  &pcscfNameCount, pcscfNames, &address6,
                &gateway6,   dns6a,    dns6b,       &mtu,     &domainCount, domains,  &family,     &imcn,
                &tech,       &operatorPco};
    }
};

// IPv4 addresses are read as little-endian ULONGs. For example, "01 00 40 0a" gives 0x0A400001,
// and the MTU bytes "96 05 00 00" give 1430.
TEST(CurrentSettingsUnpack, Ipv4SessionAndTheOthersAbsent) {
    Settings s;
    QmiWdsGetCurrentSettingsResp r = s.resp();
    ASSERT_EQ(unpack(message(0x2D, {result(), kIpv4Session}), [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &r); }),
              eQCWWAN_ERR_NONE);
    // Both values come from the two-byte TLV 0x1f: the first byte is the type, the second the
    // index.
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.index, 1);
    EXPECT_STREQ(s.apn, "internet.example");
    EXPECT_EQ(s.dns1, 0x0A400001u);
    EXPECT_EQ(s.dns2, 0x0A400002u);
    EXPECT_EQ(s.address, 0x0A400C22u);
    EXPECT_EQ(s.gateway, 0x0A400C21u);
    EXPECT_EQ(s.mask, 0xFFFFFFFCu);
    EXPECT_EQ(s.mtu, 1430u);
    EXPECT_EQ(s.family, 4);
    EXPECT_EQ(s.tech, 0x8880);
    // Absent from this response, so name, pdp, pcscfCount and the IPv6 prefix all keep their
    // starting values.
    EXPECT_STREQ(s.name, "-");
    EXPECT_EQ(s.pdp, 0xEE);
    EXPECT_EQ(s.pcscfCount, 4) << "count of an absent list changed";
    EXPECT_EQ(s.address6.prefixLength, 0);
}

// IPv6 addresses are kept in the byte order received and compared byte for byte, not turned into
// integers like the IPv4 ones.
TEST(CurrentSettingsUnpack, Ipv6Session) {
    Settings s;
    QmiWdsGetCurrentSettingsResp r = s.resp();
    ASSERT_EQ(unpack(message(0x2D, {result(), kIpv6Session}), [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &r); }),
              eQCWWAN_ERR_NONE);
    const Bytes address = hex("20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05");
    EXPECT_EQ(Bytes(s.address6.address, s.address6.address + 16), address);
    EXPECT_EQ(s.address6.prefixLength, 64);
    EXPECT_EQ(s.gateway6.address[15], 1);
    EXPECT_EQ(s.gateway6.prefixLength, 64);
    EXPECT_EQ(Bytes(s.dns6a, s.dns6a + 16), hex("20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 53"));
    EXPECT_EQ(s.dns6b[15], 0x54);
    EXPECT_EQ(s.family, 6);
    // No IPv4 TLV was sent, so address keeps its marker.
    EXPECT_EQ(s.address, 0xEEu);
}

// The UMTS QoS TLV (0x17, 33 bytes) is read as a traffic-class byte followed by little-endian
// fields. For example, "00 fa 00 00" gives 64000 and "dc 05 00 00" gives 1500. The list TLVs begin
// with a one-byte count, and each name has a two-byte length.
TEST(CurrentSettingsUnpack, TheRemainingTlvs) {
    Settings s;
    QmiWdsGetCurrentSettingsResp r = s.resp();
    ASSERT_EQ(unpack(message(0x2D, {result(), kOtherTlvs}), [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_STREQ(s.name, "internet");
    EXPECT_EQ(s.pdp, QA_WDS_PDP_IPV4V6);
    EXPECT_EQ(s.umts.trafficClass, 3);
    EXPECT_EQ(s.umts.maxUplinkBitrate, 64000u);
    EXPECT_EQ(s.umts.maxDownlinkBitrate, 384000u);
    EXPECT_EQ(s.umts.deliveryOrder, 1);
    EXPECT_EQ(s.umts.maxSduSize, 1500u);
    EXPECT_EQ(s.umts.sduErrorRatio, 3);
    EXPECT_EQ(s.umts.residualBitErrorRatio, 7);
    EXPECT_EQ(s.umts.deliveryOfErroneousSdu, 3);
    EXPECT_EQ(s.umts.transferDelay, 100u);
    EXPECT_EQ(s.umts.trafficHandlingPriority, 2u);
    EXPECT_EQ(s.gprs.precedenceClass, 1u);
    EXPECT_EQ(s.gprs.meanThroughputClass, 5u);
    EXPECT_STREQ(s.user, "user1");
    // "1d 01 00 03" holds both authentication bits, so the value is checked against the OR of the
    // two flags.
    EXPECT_EQ(s.auth, QA_WDS_AUTH_PAP | QA_WDS_AUTH_CHAP);
    EXPECT_EQ(s.pco, 1);
    // The counts drop from their rooms (4, 2, 3) to the number received (2, 1, 2). ASSERT stops
    // the case before indexing past what was stored.
    ASSERT_EQ(s.pcscfCount, 2);
    EXPECT_EQ(s.pcscf[0], 0x0A010203u);
    EXPECT_EQ(s.pcscf[1], 0x0A010204u);
    ASSERT_EQ(s.pcscfNameCount, 1);
    EXPECT_STREQ(s.pcscfNames[0].text, "pcscf.ims.example");
    ASSERT_EQ(s.domainCount, 2);
    EXPECT_STREQ(s.domains[0].text, "example.net");
    EXPECT_STREQ(s.domains[1].text, "lan.net");
    EXPECT_EQ(s.imcn, 0);
    // TLV 0x2f is read as MCC "06 01" = 262, MNC "01 00" = 1, a three-digit flag byte 0, and an
    // app-info length 3 followed by three bytes. The trailing "00 ff" is read little-endian as
    // 0xFF00.
    EXPECT_EQ(s.operatorPco.mcc, 262);
    EXPECT_EQ(s.operatorPco.mnc, 1);
    EXPECT_EQ(s.operatorPco.mncHasThreeDigits, 0);
    ASSERT_EQ(s.operatorPco.appInfoLength, 3);
    EXPECT_EQ(s.operatorPco.appInfo[2], 3);
    EXPECT_EQ(s.operatorPco.containerId, 0xFF00);
}

// One malformed current-settings body together with the error it must bring.
struct BadCase {
    const char *name;
    Bytes body;
    eQCWWANError rc;
};
// Lets gtest print a failing parameter by its name instead of its bytes.
void PrintTo(const BadCase &c, std::ostream *os) { *os << c.name; }

class CurrentSettingsRefuses : public ::testing::TestWithParam<BadCase> {};

// A value cut short or a list longer than the room: refused, and the destination as it was.
TEST_P(CurrentSettingsRefuses, LeavesTheDestinationAlone) {
    // Rooms of one entry, so that a list of two overflows. The later checks show that a refusal
    // leaves the counts at 1.
    Settings s;
    s.pcscfCount = 1;
    s.domainCount = 1;
    QmiWdsGetCurrentSettingsResp r = s.resp();
    EXPECT_EQ(unpack(message(0x2D, {result(), GetParam().body}), [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &r); }),
              GetParam().rc);
    // These fields start zeroed by Settings' value-initialised members, so 0 afterwards means the
    // refused TLV stored nothing.
    EXPECT_EQ(s.address6.prefixLength, 0);
    EXPECT_EQ(s.umts.trafficClass, 0);
    EXPECT_EQ(s.pcscfCount, 1);
    EXPECT_EQ(s.domainCount, 1);
    EXPECT_EQ(s.operatorPco.containerId, 0);
}

// In order, the cases expect these errors. A 16-byte IPv6 address without its prefix byte is
// malformed, and so is a UMTS QoS of 32 instead of 33 bytes. Reading "04 74" as a two-byte length
// is too long for the TLV. A count of 2 against a room of 1 gives BUFFER_SZ. The remaining counts
// and lengths run past their TLVs.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentSettingsRefuses,
    ::testing::Values(
        BadCase{"Ipv6AddressWithoutPrefixLength",
                hex("25 10 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        BadCase{"UmtsQosOneByteShort", hex("17 20 00 03 00 fa 00 00 00 dc 05 00 00 00 00 00 00 00 00 00 01 dc 05 00 00 03 07 03 64 00 00 00 02 00 00"),
                eQCWWAN_ERR_MALFORMED_QMI_RSP},
        BadCase{"DomainNamesWithByteLengths", hex("2a 06 00 01 04 74 65 73 74"),
                eQCWWAN_ERR_MALFORMED_QMI_RSP},
        BadCase{"MoreDomainNamesThanTheRoom", hex("2a 09 00 02 02 00 61 62 02 00 63 64"), eQCWWAN_ERR_BUFFER_SZ},
        BadCase{"PcscfCountPastTheTlv", hex("23 05 00 09 03 02 01 0a"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        BadCase{"DomainNameRunsPastTheTlv", hex("2a 08 00 01 09 00 65 78 61 6d 70"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        BadCase{"OperatorPcoAppInfoPastTheTlv", hex("2f 08 00 06 01 01 00 00 09 01 02"), eQCWWAN_ERR_MALFORMED_QMI_RSP}),
    [](const auto &p) { return std::string(p.param.name); });

// The call failed with QMI error 15, returned as eQCWWAN_ERR_QMI_OFFSET + 15.
TEST(CurrentSettingsUnpack, OutOfCallAndNullDestinations) {
    Settings s;
    QmiWdsGetCurrentSettingsResp r = s.resp();
    EXPECT_EQ(unpack(message(0x2D, {result(1, 15)}), [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &r); }),
              eQCWWAN_ERR_QMI_OFFSET + 15);
    EXPECT_EQ(s.address, 0xEEu);
    // Both sessions concatenated, with every destination null: all TLVs are skipped and the result
    // is NONE.
    QmiWdsGetCurrentSettingsResp none{};
    EXPECT_EQ(unpack(message(0x2D, {result(), kIpv4Session + kOtherTlvs}),
                     [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &none); }),
              eQCWWAN_ERR_NONE);
    // A list without its count (or the count without its array) is skipped.
    ULONG addresses[2] = {7, 7};
    // Only the PCSCF address array is given, without its count. The list TLV is skipped and the
    // array keeps its 7s.
    QmiWdsGetCurrentSettingsResp half{};
    half.pPcscfAddresses = addresses;
    EXPECT_EQ(unpack(message(0x2D, {result(), hex("23 09 00 02 03 02 01 0a 04 02 01 0a")}),
                     [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &half); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(addresses[0], 7u);
}

// A two-byte length of 0x0100 (256) in a list whose count is 1. The name is cut, not refused, and
// the following TLV 0x2c is still read without error.
TEST(CurrentSettingsUnpack, NameLongerThanTheRoomIsCut) {
    Bytes value{0x01, 0x00, 0x01}; // one name of 256 characters
    value.insert(value.end(), 256, 'a');
    WdsName names[1];
    BYTE count = 1;
    QmiWdsGetCurrentSettingsResp r{};
    r.pDomainNames = names;
    r.pDomainNameCount = &count;
    ASSERT_EQ(unpack(message(0x2D, {result(), tlv(0x2A, value), hex("2c 01 00 01")}),
                     [&](BYTE *m) { return UpkQmiWdsGetCurrentSettings(m, &r); }),
              eQCWWAN_ERR_NONE);
    // The stored text holds 255 characters, so one byte of room is kept for the terminator.
    EXPECT_EQ(std::string(names[0].text), std::string(255, 'a'));
}

// ---- WDS default profile number ----

TEST(DefaultProfileUnpack, IndexAndExtendedError) {
    // Markers, so that a destination the response did not fill shows unchanged.
    BYTE index = 0xEE;
    WORD extended = 0xEEEE;
    // Positional: the results block, then the index, then the extended error code.
    QmiWdsGetDefaultProfileNumberResp r{{}, &index, &extended};
    ASSERT_EQ(unpack(message(0x49, {result(), hex("01 01 00 01")}),
                     [&](BYTE *m) { return UpkQmiWdsGetDefaultProfileNumber(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(extended, 0xEEEE);
    index = 0xEE;
    // With error 0x51, the TLV 0xe0 still gives the extended code "04 00" = 4. The index, reset to
    // its marker just before, is not written.
    EXPECT_EQ(unpack(message(0x49, {result(1, 0x51), hex("e0 02 00 04 00")}),
                     [&](BYTE *m) { return UpkQmiWdsGetDefaultProfileNumber(m, &r); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x51);
    EXPECT_EQ(index, 0xEE);
    EXPECT_EQ(extended, 4);
    // An index TLV two bytes long instead of one is refused as malformed.
    EXPECT_EQ(unpack(message(0x49, {result(), hex("01 02 00 01 00")}),
                     [&](BYTE *m) { return UpkQmiWdsGetDefaultProfileNumber(m, &r); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
}

} // namespace

// ---- Call end reasons: what a connection manager does about each ----

struct ReasonCase {
    // One call-end reason and the action the lookup must give for it.
    const char *name;
    WORD type; // 0: the generic reason
    int reason;
    eQaWdsCallEndAction action;
    // The value QaWdsCallEndIsPermanent returns, 0 or 1.
    int permanent;
};
void PrintTo(const ReasonCase &c, std::ostream *os) { *os << c.name; }

class CallEndReasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(CallEndReasons, ClassifiedAsTheNotesSay) {
    const ReasonCase &c = GetParam();
    // Type 0 selects the generic table. Any other type is the verbose reason type, whose reason is
    // signed 16-bit.
    const QaWdsCallEndReason *r = c.type == 0 ? QaWdsGenericCallEndReason(static_cast<WORD>(c.reason))
                                              : QaWdsVerboseCallEndReason(c.type, static_cast<int16_t>(c.reason));
    // ASSERT stops here so that a missing entry is not dereferenced.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->action, c.action);
    EXPECT_EQ(QaWdsCallEndIsPermanent(r->action), c.permanent);
}

// Pairs of a reason and an action, each with the permanence the classifier gives it. The same
// unknown-APN cause appears once through the generic table (1013) and once through the 3GPP
// verbose one (27).
INSTANTIATE_TEST_SUITE_P(
    Cases, CallEndReasons,
    ::testing::Values(ReasonCase{"EmulatorDrop", QA_WDS_VERBOSE_INTERNAL, 204, eQA_WDS_CALL_END_RETRY_AT_ONCE, 0},
                      ReasonCase{"Fade", QA_WDS_VERBOSE_CM, 2002, eQA_WDS_CALL_END_RETRY_AT_ONCE, 0},
                      ReasonCase{"NoService", QA_WDS_VERBOSE_CM, 2001, eQA_WDS_CALL_END_RETRY_WHEN_REGISTERED, 0},
                      ReasonCase{"Throttled", QA_WDS_VERBOSE_INTERNAL, 209, eQA_WDS_CALL_END_BACK_OFF, 0},
                      ReasonCase{"UnknownApn", QA_WDS_VERBOSE_3GPP, 27, eQA_WDS_CALL_END_BAD_APN, 1},
                      ReasonCase{"GenericUnknownApn", 0, 1013, eQA_WDS_CALL_END_BAD_APN, 1},
                      ReasonCase{"PapFailure", QA_WDS_VERBOSE_PPP, 31, eQA_WDS_CALL_END_AUTHENTICATION, 1},
                      ReasonCase{"Barring", QA_WDS_VERBOSE_3GPP, 8, eQA_WDS_CALL_END_SUBSCRIPTION, 1},
                      ReasonCase{"Ipv4OnlyAllowed", QA_WDS_VERBOSE_3GPP, 50, eQA_WDS_CALL_END_FAMILY, 1},
                      ReasonCase{"DataRoamingDisabled", QA_WDS_VERBOSE_INTERNAL, 246, eQA_WDS_CALL_END_LOCAL_POLICY, 1},
                      ReasonCase{"ClientEnd", 0, 2, eQA_WDS_CALL_END_CLIENT_END, 0},
                      ReasonCase{"GenericUnspecified", 0, 1, eQA_WDS_CALL_END_BACK_OFF, 0}),
    [](const auto &p) { return std::string(p.param.name); });

// Unknown codes, and verbose type 0, give null instead of a default entry. The UNKNOWN action is
// named "unknown" and counts as not permanent.
TEST(CallEndReasonsUnknown, HaveNoEntryAndBackOff) {
    EXPECT_EQ(QaWdsVerboseCallEndReason(QA_WDS_VERBOSE_3GPP, 999), nullptr);
    EXPECT_EQ(QaWdsVerboseCallEndReason(0, 27), nullptr);
    EXPECT_EQ(QaWdsGenericCallEndReason(0), nullptr);
    EXPECT_EQ(QaWdsVerboseCallEndTypeName(4), nullptr);
    EXPECT_STREQ(QaWdsCallEndActionName(eQA_WDS_CALL_END_UNKNOWN), "unknown");
    EXPECT_EQ(QaWdsCallEndIsPermanent(eQA_WDS_CALL_END_UNKNOWN), 0);
}
