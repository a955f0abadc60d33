// NAS system selection preference, RF band information and cell location info; DMS band
// capabilities. The bodies are the examples libqmi's own parser reads as the notes on each say.
#include <gtest/gtest.h>

#include <string>

#include "modemapi/qadms.h"
#include "modemapi/qanas.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Returns n zero bytes. The wide band masks below are mostly zero, so their hex literals are
// padded out to full length with it: TLV 0x24 is 16 written bytes plus zeros(16), making 0x20 =
// 32; 0x2f and 0x30 make 0x40 = 64 the same way.
Bytes zeros(std::size_t n) { return Bytes(n, 0); }

// ---- Set system selection preference ----

BYTE kOff = 0, kPermanent = 1, kPowerCycle = 0, kNoPcs = 0;
// These values sit at namespace scope, so the addresses the request lambdas store in the request
// stay valid for the whole run. Each WORD is written as two little-endian bytes. kUmtsLte packs as
// "18 00" under 0x11, and kLteOnly packs as "10 00", so the UMTS bit here is 0x08. kPrlAny packs
// as "ff 3f" under 0x13.
WORD kUmtsLte = QA_NAS_MODE_UMTS | QA_NAS_MODE_LTE, kLteOnly = QA_NAS_MODE_LTE, kPrlAny = 0x3FFF, kRoamAny = 0xFF;
// Masks are written as eight little-endian bytes. 0x400080 becomes "80 00 40 00 00 00 00 00" under
// 0x12, and 0x80045 becomes "45 00 08 00 ..." under 0x15.
ULONGLONG kGsm1800Wcdma2100 = 0x400080, kLte13720 = 0x80045, kNoTdscdma = 0;
// This packs under 0x16 as "01 06 01 01 00": one byte 1, then 262 as the 16-bit value 06 01, then
// 1 as 01 00, five bytes in all.
NasNetworkSelection kManual26201{1, 262, 1};
// Each ULONG is written as four little-endian bytes: kPsOnly under 0x18 as "01 00 00 00",
// kDataCentric under 0x21 as "02 ...", and kPsPreferred under 0x23 as "03 ...".
ULONG kPsOnly = 1, kAutomaticOrder = 0, kUnrestricted = 0, kDataCentric = 2, kPsPreferred = 3;
// One count byte is followed by that many one-byte entries, so {2, {8, 5}} packs under 0x1e as the
// three bytes "02 08 05".
NasAcquisitionOrder kLteThenUmts{2, {8, 5}};
// Four 64-bit words make the 32-byte value of TLV 0x24. The first word repeats kLte13720 and the
// second is 2.
NasBandMask256 kExtLte{{0x80045, 2, 0, 0}};
// Eight 64-bit words make each 64-byte value. kNrSa sets only word 1, while kNrNsa also sets word
// 0 to 5, which is the only thing that tells TLVs 0x2f and 0x30 apart.
NasBandMask512 kNrSa{{0, 0x2000, 0, 0, 0, 0, 0, 0}}, kNrNsa{{5, 0x2000, 0, 0, 0, 0, 0, 0}};

// Each RequestCase gives, in order, a name, a lambda that packs into the length and buffer it is
// handed, the message id, the expected return code and the expected TLV body.
class SystemSelectionPack : public ::testing::TestWithParam<RequestCase> {};
TEST_P(SystemSelectionPack, WritesTheRequestBody) { expectRequest(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemSelectionPack,
    ::testing::Values(
        // Every TLV: the example of the notes, which libqmi reads back as meant.
        RequestCase{"Everything",
                    [](WORD *l, BYTE *b) {
                        // Aggregate initialisation fills the pointer members in declaration order,
                        // so these addresses must follow the struct's member order. Several
                        // neighbours share a type, such as the ULONG zeros kAutomaticOrder and
                        // kUnrestricted, so a swap between them would still compile. The expected
                        // body lists the TLVs in the same order, with types rising from 0x10 to
                        // 0x30.
                        QmiNasSetSystemSelectionPreferenceReq r{&kOff,          &kUmtsLte,        &kGsm1800Wcdma2100,
                                                                &kPrlAny,       &kRoamAny,        &kLte13720,
                                                                &kManual26201,  &kPermanent,      &kPsOnly,
                                                                &kAutomaticOrder, &kNoPcs,        &kNoTdscdma,
                                                                &kLteThenUmts,  &kUnrestricted,   &kDataCentric,
                                                                &kPsPreferred,  &kExtLte,         &kNrSa,
                                                                &kNrNsa};
                        // Both the length and the buffer are output parameters. The expected
                        // result is message 0x33 with the body below, and kNoTdscdma still
                        // produces TLV 0x1d as eight zero bytes.
                        return PkQmiNasSetSystemSelectionPreference(l, b, &r);
                    },
                    0x33, eQCWWAN_ERR_NONE,
                    hex("10 01 00 00 11 02 00 18 00 12 08 00 80 00 40 00 00 00 00 00 13 02 00 ff 3f 14 02 00 ff 00"
                        "15 08 00 45 00 08 00 00 00 00 00 16 05 00 01 06 01 01 00 17 01 00 01 18 04 00 01 00 00 00"
                        "19 04 00 00 00 00 00 1a 01 00 00 1d 08 00 00 00 00 00 00 00 00 00 1e 03 00 02 08 05"
                        "1f 04 00 00 00 00 00 21 04 00 02 00 00 00 23 04 00 03 00 00 00"
                        "24 20 00 45 00 08 00 00 00 00 00 02 00 00 00 00 00 00 00") +
                        zeros(16) + hex("2f 40 00") + zeros(8) + hex("00 20 00 00 00 00 00 00") + zeros(48) +
                        hex("30 40 00 05 00 00 00 00 00 00 00 00 20 00 00 00 00 00 00") + zeros(48)},
        RequestCase{"LteOnlyUntilPowerCycle",
                    [](WORD *l, BYTE *b) {
                        // Value-initialisation leaves every pointer null. Only the two set members
                        // appear in the body: 0x11 carries "10 00" and 0x17 carries the single
                        // byte 00.
                        QmiNasSetSystemSelectionPreferenceReq r{};
                        r.pModePreference = &kLteOnly;
                        r.pChangeDuration = &kPowerCycle;
                        return PkQmiNasSetSystemSelectionPreference(l, b, &r);
                    },
                    0x33, eQCWWAN_ERR_NONE, hex("11 02 00 10 00 17 01 00 00")},
        RequestCase{"AcquisitionOrderPastItsArray",
                    [](WORD *l, BYTE *b) {
                        // The count is one past QA_NAS_LIST_ROOM. The packer must refuse this with
                        // INVALID_ARG before writing anything, so the expected body is empty.
                        NasAcquisitionOrder tooMany{QA_NAS_LIST_ROOM + 1, {}};
                        QmiNasSetSystemSelectionPreferenceReq r{};
                        r.pAcquisitionOrder = &tooMany;
                        return PkQmiNasSetSystemSelectionPreference(l, b, &r);
                    },
                    0x33, eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"NoRequest",
                    [](WORD *l, BYTE *b) { return PkQmiNasSetSystemSelectionPreference(l, b, nullptr); }, 0x33,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"Get", [](WORD *l, BYTE *b) { return PkQmiNasGetSystemSelectionPreference(l, b); }, 0x34,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"RfBandInfo", [](WORD *l, BYTE *b) { return PkQmiNasGetRfBandInfo(l, b); }, 0x31,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"CellLocationInfo", [](WORD *l, BYTE *b) { return PkQmiNasGetCellLocationInfo(l, b); }, 0x43,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"BandCapabilities", [](WORD *l, BYTE *b) { return PkQmiDmsGetBandCapabilities(l, b); }, 0x45,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Get system selection preference ----

struct Preference {
    // The sentinels 0xEE, 0xEEEE, 1 and 9 differ from everything the response carries, so a check
    // can tell a written field from an untouched one. TlvsNotSentLeaveTheirDestinations relies on
    // lte still reading 1.
    BYTE emergency = 0xEE, selection = 0xEE;
    WORD mode = 0xEEEE, prl = 0xEEEE, roaming = 0xEEEE, disabled = 0xEEEE;
    ULONGLONG bands = 1, lte = 1, tdscdma = 1;
    ULONG domain = 9, gwOrder = 9, restriction = 9, usage = 9, voice = 9;
    // These are zero-initialised, and the refusal test expects order.count and ext.words[0] to
    // remain 0 after a refused TLV.
    NasManualNetwork manual{};
    NasAcquisitionOrder order{};
    NasBandMask256 ext{};
    NasBandMask512 sa{}, nsa{};
    // The leading {} fills the first member and the pointers follow the response's member order.
    // The Get response uses its own TLV numbers, not the Set ones: the acquisition order arrives
    // under 0x1c rather than 0x1e, and the extended LTE mask under 0x23 rather than 0x24.
    QmiNasGetSystemSelectionPreferenceResp resp{{},        &emergency, &mode,    &bands,       &prl,    &roaming, &lte,
                                                &selection, &domain,   &gwOrder, &tdscdma,     &manual, &order,   &restriction,
                                                &usage,     &voice,    &disabled, &ext,        &sa,     &nsa};
};

// Worked values: 0x11 "58 00" gives 0x58 = UMTS|LTE (0x18) plus the NR5G bit. 0x1b "06 01 01 00
// 00" gives mcc 262 and mnc 1. 0x1c "03 0c 08 05" gives a count of 3 and the radios 12, 8 and 5.
// 0x22 "03 00" is the 16-bit disabled value.
const Bytes kGetPreference =
    message(0x34, {result(),
                   hex("10 01 00 00 11 02 00 58 00 12 08 00 80 00 40 00 00 00 00 00 13 02 00 ff 3f 14 02 00 ff 00"
                       "15 08 00 45 00 08 00 00 00 00 00 16 01 00 01 18 04 00 02 00 00 00 19 04 00 00 00 00 00"
                       "1a 08 00 00 00 00 00 00 00 00 00 1b 05 00 06 01 01 00 00 1c 04 00 03 0c 08 05"
                       "1d 04 00 00 00 00 00 1f 04 00 02 00 00 00 20 04 00 03 00 00 00 22 02 00 03 00"
                       "23 20 00 45 00 08 00 00 00 00 00 02 00 00 00 00 00 00 00") +
                       zeros(16) + hex("2c 40 00") + zeros(8) + hex("00 20 00 00 00 00 00 00") + zeros(48) +
                       hex("2d 40 00 05 00 00 00 00 00 00 00 00 20 00 00 00 00 00 00") + zeros(48)});

TEST(SystemSelectionPreference, ReadsEveryTlvOfTheGetResponse) {
    Preference p;
    ASSERT_EQ(unpack(kGetPreference, [&](BYTE *m) { return UpkQmiNasGetSystemSelectionPreference(m, &p.resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(p.mode, QA_NAS_MODE_UMTS | QA_NAS_MODE_LTE | QA_NAS_MODE_NR5G);
    EXPECT_EQ(p.bands, 0x400080u);
    EXPECT_EQ(p.lte, 0x80045u);
    EXPECT_EQ(p.selection, 1);
    EXPECT_EQ(p.domain, 2u);
    EXPECT_EQ(p.tdscdma, 0u);
    EXPECT_EQ(p.manual.mcc, 262);
    EXPECT_EQ(p.manual.mnc, 1);
    // The order is read as one count byte followed by one byte per radio. radios[0] is 0x0c = 12
    // and radios[2] is the last byte, 5.
    ASSERT_EQ(p.order.count, 3);
    EXPECT_EQ(p.order.radios[0], 12);
    EXPECT_EQ(p.order.radios[2], 5);
    EXPECT_EQ(p.usage, 2u);
    EXPECT_EQ(p.voice, 3u);
    EXPECT_EQ(p.disabled, 3);
    // The 32-byte value is split into four little-endian 64-bit words. Word 0 is 0x80045 and word
    // 1 comes from the "02 00 ..." bytes.
    EXPECT_EQ(p.ext.words[0], 0x80045u);
    EXPECT_EQ(p.ext.words[1], 2u);
    EXPECT_EQ(p.sa.words[1], 0x2000u);
    // Word 0 of the NSA mask is 5, which tells it apart from the SA mask, whose word 0 is zero.
    EXPECT_EQ(p.nsa.words[0], 5u);
    EXPECT_EQ(p.nsa.words[7], 0u);
}

// Only TLV 0x11 is sent. Every other destination must keep the value it had before the call.
TEST(SystemSelectionPreference, TlvsNotSentLeaveTheirDestinations) {
    Preference p;
    const Bytes onlyMode = message(0x34, {result(), hex("11 02 00 10 00")});
    ASSERT_EQ(unpack(onlyMode, [&](BYTE *m) { return UpkQmiNasGetSystemSelectionPreference(m, &p.resp); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(p.mode, QA_NAS_MODE_LTE);
    // This is still the sentinel 1 set in Preference, which proves the decoder did not write to
    // the LTE mask.
    EXPECT_EQ(p.lte, 1u);
    EXPECT_EQ(p.ext.words[0], 0u);
    EXPECT_EQ(p.order.count, 0);
}

TEST(SystemSelectionPreference, MasksCutShortAndOrdersPastTheirRoomAreRefused) {
    struct Case {
        const char *name;
        Bytes tlvs;
        eQCWWANError rc;
    };
    // This value is well formed: its length is 0x12 = 18, which is one count byte of 0x11 = 17
    // plus 17 one-byte radios. It is refused only because the destination cannot hold that many
    // entries, so the result is BUFFER_SZ rather than MALFORMED.
    Bytes seventeen = hex("1c 12 00 11");
    for (int i = 0; i < 17; ++i) seventeen.push_back(8);
    // ExtendedLteAsOneWord sends 8 bytes where a 32-byte value is expected.
    // OrderLongerThanItsValue declares a count of 5 but has a single byte after it.
    const Case all[] = {
        {"ExtendedLteAsOneWord", hex("23 08 00 45 00 08 00 00 00 00 00"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"OrderLongerThanItsValue", hex("1c 02 00 05 08"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"OrderPastTheRoom", seventeen, eQCWWAN_ERR_BUFFER_SZ},
    };
    // A fresh Preference is used for each case, so writes from an earlier case cannot hide a write
    // from a later one.
    for (const Case &c : all) {
        Preference p;
        const Bytes m = message(0x34, {result(), c.tlvs});
        EXPECT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiNasGetSystemSelectionPreference(b, &p.resp); }), c.rc) << c.name;
        // Both must still be 0, meaning a refused TLV leaves its destination completely unwritten
        // rather than partly filled.
        EXPECT_EQ(p.ext.words[0], 0u) << c.name;
        EXPECT_EQ(p.order.count, 0) << c.name;
    }
}

// ---- RF band information ----

TEST(RfBandInfo, ReadsTheListsWithWideChannels) {
    // Worked values: in 0x01, each entry is a radio byte, a 16-bit band and a 16-bit channel, so
    // "08 7a 00 14 05" gives radio 8, band 122 and channel 1300. In 0x11 the channel is four
    // bytes, so "0c 0d 01 fa b6 09 00" gives radio 12, band 269 and channel 636666. 0x12 holds a
    // radio byte and a four-byte bandwidth.
    const Bytes m = message(0x31, {result(), hex("01 06 00 01 08 7a 00 14 05"),
                                   hex("11 0f 00 02 08 7a 00 14 05 00 00 0c 0d 01 fa b6 09 00"),
                                   hex("12 06 00 01 08 05 00 00 00")});
    // Each count enters as the room of its array and leaves as the number of entries written.
    NasRfBandEntry bands[4]{}, ext[4]{};
    NasRfBandwidthEntry widths[4]{};
    BYTE nBands = 4, nExt = 4, nWidths = 4;
    // Each count pointer is paired with its array in the response's member order.
    QmiNasGetRfBandInfoResp r{{}, &nBands, bands, &nExt, ext, &nWidths, widths};
    ASSERT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiNasGetRfBandInfo(b, &r); }), eQCWWAN_ERR_NONE);
    ASSERT_EQ(nBands, 1);
    EXPECT_EQ(bands[0].radioInterface, 8);
    EXPECT_EQ(bands[0].activeBand, 122);
    EXPECT_EQ(bands[0].channel, 1300u);
    ASSERT_EQ(nExt, 2);
    EXPECT_EQ(ext[1].radioInterface, 12);
    EXPECT_EQ(ext[1].activeBand, 269);
    EXPECT_EQ(ext[1].channel, 636666u);
    ASSERT_EQ(nWidths, 1);
    EXPECT_EQ(widths[0].bandwidth, 5u);
}

TEST(RfBandInfo, ListsPastTheRoomOrTheValueAreRefused) {
    // TLV length 0x0b = 11 is one count byte of 2 plus two 5-byte entries, so the value itself is
    // consistent.
    const Bytes two = message(0x31, {result(), hex("01 0b 00 02 08 7a 00 14 05 05 50 00 2a 00")});
    NasRfBandEntry bands[1]{};
    BYTE room = 1;
    // Value-initialisation means the TLVs that have no output pointer attached are left undecoded.
    QmiNasGetRfBandInfoResp r{};
    r.pNumBands = &room;
    r.pBands = bands;
    EXPECT_EQ(unpack(two, [&](BYTE *b) { return UpkQmiNasGetRfBandInfo(b, &r); }), eQCWWAN_ERR_BUFFER_SZ);
    // On BUFFER_SZ the count keeps its incoming room of 1, and bands[0] stays zero, so no partial
    // list is stored.
    EXPECT_EQ(room, 1);
    EXPECT_EQ(bands[0].activeBand, 0);
    // 0x11 with 2-byte channels: the count says more than the value holds.
    const Bytes narrow = message(0x31, {result(), hex("01 01 00 00"), hex("11 06 00 01 08 7a 00 14 05")});
    // The value is 6 bytes, but count 1 needs 1 + 7 bytes, since each 0x11 entry is 7 bytes wide
    // (as 15 = 1 + 2 × 7 in the first RF test).
    NasRfBandEntry ext[4]{};
    BYTE extRoom = 4;
    QmiNasGetRfBandInfoResp e{};
    e.pNumExtBands = &extRoom;
    e.pExtBands = ext;
    EXPECT_EQ(unpack(narrow, [&](BYTE *b) { return UpkQmiNasGetRfBandInfo(b, &e); }), eQCWWAN_ERR_MALFORMED_QMI_RSP);
    // The room of 4 is left as it was when the value is malformed.
    EXPECT_EQ(extRoom, 4);
}

// ---- Cell location info ----

struct Cells {
    NasGeranInfo geran{};
    NasUmtsInfo umts{};
    NasLteIntraFrequency intra{};
    NasLteInterFrequency inter{};
    // 7 marks a field that was never written. nrArfcn still reads 7 after kConnected, because that
    // constant has no 0x2e TLV.
    ULONG umtsCellId = 7, timingAdvance = 7, nrArfcn = 7;
    NasNrCell nr{};
    // The pointers follow the response's member order after its leading {} member.
    QmiNasGetCellLocationInfoResp resp{{}, &geran, &umts, &intra, &inter, &umtsCellId, &timingAdvance, &nrArfcn, &nr};
    // Wraps the given TLVs, after a result TLV, in message 0x43 and decodes them into resp.
    eQCWWANError read(const Bytes &tlvs) {
        return unpack(message(0x43, {result(), tlvs}), [&](BYTE *b) { return UpkQmiNasGetCellLocationInfo(b, &resp); });
    }
};

// Worked values for the 0x13 value, which is 0x27 = 39 bytes. ueIdle is 00 and the plmn is three
// bytes. tac "34 12" is 4660, the global cell id "c4 b3 a2 01" is 0x01a2b3c4 = 27440068, and the
// earfcn "14 05" is 1300. The serving cell is "65 00" = 101. Four further bytes follow, then a
// cell count of 2 and two 10-byte cells. After that, 0x1e carries a timing advance of 2.
const Bytes kConnected = hex("13 27 00 00 62 f2 10 34 12 c4 b3 a2 01 14 05 65 00 05 06 04 1f"
                             "02 65 00 9c ff 4a fc 76 fd 00 00 66 00 74 ff e6 fb 44 fd 00 00"
                             "1e 04 00 02 00 00 00");

TEST(CellLocationInfo, ReadsTheLteServingCellAndItsNeighbours) {
    Cells c;
    ASSERT_EQ(c.read(kConnected), eQCWWAN_ERR_NONE);
    EXPECT_EQ(c.intra.ueIdle, 0);
    EXPECT_EQ(c.intra.plmn[0], 0x62);
    EXPECT_EQ(c.intra.plmn[2], 0x10);
    EXPECT_EQ(c.intra.tac, 4660);
    EXPECT_EQ(c.intra.globalCellId, 27440068u);
    EXPECT_EQ(c.intra.earfcn, 1300);
    EXPECT_EQ(c.intra.servingCellId, 101);
    ASSERT_EQ(c.intra.numCells, 2);
    EXPECT_EQ(c.intra.cells[0].pci, 101);
    // Each cell field is a signed 16-bit value. "9c ff" is -100, "4a fc" is -950 and "76 fd" is
    // -650.
    EXPECT_EQ(c.intra.cells[0].rsrq, -100);
    EXPECT_EQ(c.intra.cells[0].rsrp, -950);
    EXPECT_EQ(c.intra.cells[0].rssi, -650);
    EXPECT_EQ(c.intra.cells[1].pci, 102);
    EXPECT_EQ(c.intra.cells[1].rsrp, -1050);
    EXPECT_EQ(c.timingAdvance, 2u);
    EXPECT_EQ(c.inter.numFrequencies, 0);
    EXPECT_EQ(c.nrArfcn, 7u);
}

// Worked values: 0x14 holds ueIdle 1 and one frequency, whose 6-byte header begins with earfcn "9c
// 18" = 6300 and ends with priority 6. Its one cell has pci "2c 01" = 300 and rsrp "0e fc" =
// -1010. In 0x2f, the tac is kept as three raw bytes, and the 8-byte global id "89 67 45 23 01 00
// 00 00" gives 4886718345.
TEST(CellLocationInfo, ReadsInterFrequencyNeighboursAndTheNrCell) {
    Cells c;
    ASSERT_EQ(c.read(hex("13 1d 00 01 62 f2 10 34 12 c4 b3 a2 01 14 05 65 00 05 06 04 1f 01 65 00 9c ff 4a fc 76 fd 18 00"
                         "14 12 00 01 01 9c 18 04 0a 06 01 2c 01 88 ff 0e fc 4e fd 0c 00"
                         "2e 04 00 fa b6 09 00"
                         "2f 16 00 62 f2 10 00 12 34 89 67 45 23 01 00 00 00 f4 01 92 ff 7c fc 96 00")),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(c.intra.ueIdle, 1);
    EXPECT_EQ(c.intra.cells[0].srxlev, 24);
    EXPECT_EQ(c.inter.ueIdle, 1);
    ASSERT_EQ(c.inter.numFrequencies, 1);
    EXPECT_EQ(c.inter.frequencies[0].earfcn, 6300);
    EXPECT_EQ(c.inter.frequencies[0].priority, 6);
    ASSERT_EQ(c.inter.frequencies[0].numCells, 1);
    EXPECT_EQ(c.inter.frequencies[0].cells[0].pci, 300);
    EXPECT_EQ(c.inter.frequencies[0].cells[0].rsrp, -1010);
    EXPECT_EQ(c.nrArfcn, 636666u);
    // The NR global cell id is wider than 32 bits, which is why its expected value needs the full
    // 64-bit field.
    EXPECT_EQ(c.nr.globalCellId, 4886718345u);
    EXPECT_EQ(c.nr.tac[2], 0x34);
    EXPECT_EQ(c.nr.pci, 500);
    EXPECT_EQ(c.nr.rsrq, -110);
    EXPECT_EQ(c.nr.rsrp, -900);
    EXPECT_EQ(c.nr.snr, 150);
}

TEST(CellLocationInfo, ReadsGsmAndUmtsCells) {
    Cells c;
    // Worked values: the GERAN serving cell "78 56 34 12" is 0x12345678, lac "e8 03" is 1000, and
    // arfcn "7c 00" is 124. The timing advance is four bytes (5), and the neighbour takes 14
    // bytes. The UMTS cell id is 16-bit ("39 30" = 12345). Under 0x17, "39 30 0a 00" gives the
    // 32-bit 667705.
    ASSERT_EQ(c.read(hex("10 21 00 78 56 34 12 62 f2 10 e8 03 7c 00 3f 05 00 00 00 2a 00"
                         "01 79 56 34 12 62 f2 10 e8 03 7d 00 3e 30 00"
                         "11 1f 00 39 30 62 f2 10 e9 03 8a 2a 2c 01 a6 ff f6 ff"
                         "01 8a 2a 2d 01 a1 ff f1 ff 01 7c 00 01 02 b0 ff"
                         "17 04 00 39 30 0a 00")),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(c.geran.serving.cellId, 0x12345678u);
    EXPECT_EQ(c.geran.serving.lac, 1000);
    EXPECT_EQ(c.geran.serving.arfcn, 124);
    EXPECT_EQ(c.geran.serving.bsic, 0x3F);
    EXPECT_EQ(c.geran.timingAdvance, 5u);
    EXPECT_EQ(c.geran.serving.rxLevel, 42);
    ASSERT_EQ(c.geran.numCells, 1);
    EXPECT_EQ(c.geran.cells[0].arfcn, 125);
    EXPECT_EQ(c.geran.cells[0].rxLevel, 48);
    EXPECT_EQ(c.umts.cellId, 12345);
    EXPECT_EQ(c.umts.serving.uarfcn, 10890);
    EXPECT_EQ(c.umts.serving.psc, 300);
    EXPECT_EQ(c.umts.serving.rscp, -90);
    ASSERT_EQ(c.umts.numCells, 1);
    EXPECT_EQ(c.umts.cells[0].psc, 301);
    ASSERT_EQ(c.umts.numGsmCells, 1);
    EXPECT_EQ(c.umts.gsmCells[0].arfcn, 124);
    EXPECT_EQ(c.umts.gsmCells[0].rssi, -80);
    EXPECT_EQ(c.umtsCellId, 667705u);
}

// A count past the array, or past what the value holds, anywhere in the nesting: refused, and the
// caller's structure left as it was.
TEST(CellLocationInfo, CountsPastTheRoomOrTheValueAreRefused) {
    // This is the 18-byte start of a 0x13 value, running up to but not including the cell count: 1
    // + 3 + 2 + 4 + 2 + 2 + 4.
    const Bytes head = hex("00 62 f2 10 34 12 c4 b3 a2 01 14 05 65 00 05 06 04 1f");
    Bytes seventeen = head;
    seventeen.push_back(17);
    // All 17 cells are complete 10-byte entries, so only the room refuses them.
    for (int i = 0; i < 17; ++i) seventeen = seventeen + hex("65 00 9c ff 4a fc 76 fd 00 00");
    // One inter frequency whose 6-byte header is followed by a cell count of 0x11 = 17, with all
    // 17 cells present.
    Bytes innerSeventeen = hex("01 01 9c 18 04 0a 06 11");
    for (int i = 0; i < 17; ++i) innerSeventeen = innerSeventeen + hex("2c 01 88 ff 0e fc 4e fd 0c 00");
    // Nine complete frequency headers, each with zero cells, so only the frequency count exceeds
    // the room.
    Bytes nineFrequencies = hex("01 09");
    for (int i = 0; i < 9; ++i) nineFrequencies = nineFrequencies + hex("9c 18 04 0a 06 00");
    struct Case {
        const char *name;
        Bytes tlvs;
        eQCWWANError rc;
    };
    // The PastTheValue cases declare counts of 3 and 2 but carry one cell each. NrCellCutShort
    // sends 8 of the 22 bytes that 0x2f needs.
    const Case cases[] = {
        {"IntraCellsPastTheRoom", tlv(0x13, seventeen), eQCWWAN_ERR_BUFFER_SZ},
        {"IntraCellsPastTheValue", tlv(0x13, head + hex("03 65 00 9c ff 4a fc 76 fd 00 00")), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"InterCellsPastTheRoom", tlv(0x14, innerSeventeen), eQCWWAN_ERR_BUFFER_SZ},
        {"InterFrequenciesPastTheRoom", tlv(0x14, nineFrequencies), eQCWWAN_ERR_BUFFER_SZ},
        {"InterCellsPastTheValue", tlv(0x14, hex("01 01 9c 18 04 0a 06 02 2c 01 88 ff 0e fc 4e fd 0c 00")),
         eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"UmtsGsmCellsPastTheValue", hex("11 13 00 39 30 62 f2 10 e9 03 8a 2a 2c 01 a6 ff f6 ff 00 05"),
         eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"NrCellCutShort", hex("2f 08 00 62 f2 10 00 12 34 89 67"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
    };
    for (const Case &k : cases) {
        Cells c;
        EXPECT_EQ(c.read(k.tlvs), k.rc) << k.name;
        EXPECT_EQ(c.intra.numCells, 0) << k.name;
        // tac stays 0 even where the refused 0x13 carried 4660 ahead of its bad count, so fields
        // decoded before the failure are not stored either.
        EXPECT_EQ(c.intra.tac, 0) << k.name;
        EXPECT_EQ(c.inter.numFrequencies, 0) << k.name;
        EXPECT_EQ(c.umts.cellId, 0) << k.name;
        EXPECT_EQ(c.nr.pci, 0) << k.name;
    }
}

TEST(CellLocationInfo, NoCellsAtAll) {
    Cells c;
    // A cell count of zero is accepted, and the fields before it are still stored.
    ASSERT_EQ(c.read(tlv(0x13, hex("00 62 f2 10 34 12 c4 b3 a2 01 14 05 65 00 05 06 04 1f 00"))), eQCWWAN_ERR_NONE);
    EXPECT_EQ(c.intra.numCells, 0);
    EXPECT_EQ(c.intra.earfcn, 1300);
    // A response with every pointer null still decodes kConnected without error; TLVs with no
    // destination are skipped.
    QmiNasGetCellLocationInfoResp none{};
    EXPECT_EQ(unpack(message(0x43, {result(), kConnected}), [&](BYTE *b) { return UpkQmiNasGetCellLocationInfo(b, &none); }),
              eQCWWAN_ERR_NONE);
}

// ---- DMS band capabilities ----

TEST(BandCapabilities, ReadsMasksAndBandLists) {
    // Worked values: the 0x01 bytes "80 03 e8 04 00 00 02 00" read little-endian as
    // 0x0002000004E80380. 0x12 has length 16: a 16-bit count of 7, then seven 16-bit bands 1, 3,
    // 7, 8, 20, 28 and 66. 0x13 lists 1, 3 and 78.
    const Bytes m = message(0x45, {result(), hex("01 08 00 80 03 e8 04 00 00 02 00"), hex("10 08 00 c5 00 08 08 00 00 00 00"),
                                   hex("12 10 00 07 00 01 00 03 00 07 00 08 00 14 00 1c 00 42 00"),
                                   hex("13 08 00 03 00 01 00 03 00 4e 00")});
    ULONGLONG caps = 0, lte = 0;
    DmsBandList ext{}, nr{};
    QmiDmsGetBandCapabilitiesResp r{{}, &caps, &lte, &ext, &nr};
    ASSERT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiDmsGetBandCapabilities(b, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(caps, 0x0002000004E80380ull);
    EXPECT_EQ(lte, 0x080800C5ull);
    ASSERT_EQ(ext.count, 7);
    EXPECT_EQ(ext.bands[6], 66);
    ASSERT_EQ(nr.count, 3);
    EXPECT_EQ(nr.bands[2], 78);
}

TEST(BandCapabilities, ByteCountsAndListsPastTheRoomAreRefused) {
    // Length 0x84 = 132 is a 2-byte count of 0x41 = 65 plus 65 two-byte bands, well formed but
    // past the room.
    Bytes many = hex("12 84 00 41 00");
    for (int i = 0; i < 65; ++i) many = many + le16(static_cast<std::uint16_t>(i + 1));
    struct Case {
        const char *name;
        Bytes tlvs;
        eQCWWANError rc;
    };
    // ByteCount writes the count as a single byte, so its 15-byte value cannot split into a 16-bit
    // count plus 16-bit bands. MaskCutShort sends 4 of the mask's 8 bytes.
    const Case cases[] = {
        {"ByteCount", hex("12 0f 00 07 01 00 03 00 07 00 08 00 14 00 1c 00 42 00"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"PastTheRoom", many, eQCWWAN_ERR_BUFFER_SZ},
        {"MaskCutShort", hex("01 04 00 80 03 e8 04"), eQCWWAN_ERR_MALFORMED_QMI_RSP},
    };
    for (const Case &c : cases) {
        ULONGLONG caps = 9;
        DmsBandList ext{};
        // The null lte and nr pointers leave those TLVs undecoded. caps starts at 9 so that any
        // write to it shows.
        QmiDmsGetBandCapabilitiesResp r{{}, &caps, nullptr, &ext, nullptr};
        EXPECT_EQ(unpack(message(0x45, {result(), c.tlvs}), [&](BYTE *b) { return UpkQmiDmsGetBandCapabilities(b, &r); }),
                  c.rc)
            << c.name;
        EXPECT_EQ(ext.count, 0) << c.name;
        // Even in cases where the mask TLV itself was valid, a refusal elsewhere in the message
        // leaves caps at 9.
        EXPECT_EQ(caps, 9u) << c.name;
    }
}

} // namespace
