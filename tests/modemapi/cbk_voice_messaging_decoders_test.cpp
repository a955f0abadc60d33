// Indication decoders of VOICE, WMS, IMS and QOS: message in, record out, every untouched byte
// checked. Three VOICE decoders and one WMS decoder hand out storage of their own module.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cbktest.hpp"
#include "modemapi/qacbkims.h"
#include "modemapi/qacbkqos.h"
#include "modemapi/qacbkvoice.h"
#include "modemapi/qacbkwms.h"

using namespace qmtest;
using namespace cbktest;

namespace {

// Bytes of the string without its terminating NUL, the form in which these tests send text.
Bytes text(const std::string &s) { return Bytes(s.begin(), s.end()); }

// ---- Supplementary service notification ---------------------------------------------------------
using SupsCase = DecodeCase<voiceSUPSNotification>;
// Each DecodeCase holds a name, the message, the expected return code and a lambda that fills the
// wanted record w, given the decoded record g. Fields the lambda leaves alone must keep the preset
// that expectDecode compares against.
class CbkVoiceSups : public ::testing::TestWithParam<SupsCase> {};
TEST_P(CbkVoiceSups, Decodes) { expectDecode(GetParam(), UpkQmiCbkVoiceSUPSNotificationInd); }

// The ECT number as the decoder's storage holds it, checked in place; the record points at it.
void expectEct(voiceSUPSNotification &w, const voiceSUPSNotification &g, BYTE state, BYTE presentation,
               const std::string &number) {
    // The number lives in the decoder's storage and the record only points at it. The text is
    // compared as a C string, which requires the decoder to NUL-terminate it.
    ASSERT_NE(g.pECTNum, nullptr);
    EXPECT_EQ(g.pECTNum->ECTCallState, state);
    EXPECT_EQ(g.pECTNum->presentationInd, presentation);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(g.pECTNum->number)), number);
    // Copying the decoded pointer into the wanted record lets the byte comparison of the whole
    // record pass on that field.
    w.pECTNum = g.pECTNum;
}

// Value of TLV 0x11: call state 0x01, presentation 0x00, the announced digit count, then the
// digits with no terminator, so the count can be made to disagree with the digits sent.
Bytes ect(BYTE count, const std::string &digits) { return Bytes{0x01, 0x00, count} + text(digits); }

// The number storage takes 80 digits. A count of 80 decodes cleanly, while 81 or 255 keep the
// first 80 and return BUFFER_SZ. A count of 5 with only "12" sent returns MALFORMED_QMI_RSP but
// keeps and terminates the two digits read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkVoiceSups,
    ::testing::Values(
        SupsCase{"InfoOnlyLeavesThePointers", message(0x0032, {tlv(0x01, {0x05, 0x02})}), eQCWWAN_ERR_NONE,
                 [](auto &w, auto &) {
                     // TLV 0x01 carries call id 5 and notification type 2; no other field changes.
                     w.callID = 5;
                     w.notifType = 2;
                 }},
        SupsCase{"EctNumber123", message(0x0032, {tlv(0x11, ect(3, "123"))}), eQCWWAN_ERR_NONE,
                 [](auto &w, auto &g) { expectEct(w, g, 1, 0, "123"); }},
        SupsCase{"EctNumberOf80", message(0x0032, {tlv(0x11, ect(80, std::string(80, '9')))}), eQCWWAN_ERR_NONE,
                 [](auto &w, auto &g) { expectEct(w, g, 1, 0, std::string(80, '9')); }},
        SupsCase{"EctNumberOf81KeepsTheFirst80",
                 message(0x0032, {tlv(0x11, ect(81, std::string(80, '9') + "X")), tlv(0x01, {0x05, 0x02})}),
                 eQCWWAN_ERR_BUFFER_SZ,
                 [](auto &w, auto &g) {
                     w.callID = 5; // its row comes first
                     w.notifType = 2;
                     // The trailing X is dropped and the number ends after 80 nines, while TLV
                     // 0x01 is still decoded despite the overflow.
                     expectEct(w, g, 1, 0, std::string(80, '9'));
                 }},
        SupsCase{"EctNumberOf255KeepsTheFirst80", message(0x0032, {tlv(0x11, ect(255, std::string(255, '7')))}),
                 eQCWWAN_ERR_BUFFER_SZ, [](auto &w, auto &g) { expectEct(w, g, 1, 0, std::string(80, '7')); }},
        SupsCase{"EctNumberCutShortEndsAfterTheLastRead", message(0x0032, {tlv(0x11, ect(5, "12"))}),
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &w, auto &g) { expectEct(w, g, 1, 0, "12"); }},
        SupsCase{"CugIndex", message(0x0032, {tlv(0x10, {0x34, 0x12})}), eQCWWAN_ERR_NONE,
                 [](auto &w, auto &g) {
                     // Bytes 34 12 are read low byte first as 0x1234, into decoder storage that
                     // the record points at.
                     ASSERT_NE(g.pCUGIndex, nullptr);
                     EXPECT_EQ(*g.pCUGIndex, 0x1234);
                     w.pCUGIndex = g.pCUGIndex;
                 }}),
    ByName());

// Plain and prefixed names share one ECT storage. The second decode overwrites the number the
// first record points at, so a record's contents reflect only the latest decode.
TEST(CbkVoiceSupsStorage, BothRecordsShowTheLatestNumber) {
    voiceSUPSNotification first{}, second{};
    ASSERT_EQ(unpack(message(0x0032, {tlv(0x11, ect(2, "11"))}),
                     [&](BYTE *m) { return UpkQmiCbkVoiceSUPSNotificationInd(m, &first); }),
              eQCWWAN_ERR_NONE);
    ASSERT_EQ(unpack(message(0x0032, {tlv(0x11, ect(1, "2"))}),
                     [&](BYTE *m) { return NUVSDKLITE_UpkQmiCbkVoiceSUPSNotificationInd(m, &second); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(first.pECTNum, second.pECTNum);
    // The first record now reads "2", so a caller must copy the number out before the next SUPS
    // decode.
    EXPECT_STREQ(reinterpret_cast<const char *>(first.pECTNum->number), "2");
}

// ---- DTMF --------------------------------------------------------------------------------------
using DtmfCase = DecodeCase<voiceDTMFEventInfo>;
class CbkVoiceDtmf : public ::testing::TestWithParam<DtmfCase> {};
// TLV 0x01 is call id, event, digit count, then the digits, copied into the fixed digitBuff.
TEST_P(CbkVoiceDtmf, Decodes) { expectDecode(GetParam(), UpkQmiCbkVoiceDTMFEventInd); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CbkVoiceDtmf,
    ::testing::Values(
        DtmfCase{"NoDigits", message(0x002B, {tlv(0x01, {0x01, 0x03, 0x00})}), eQCWWAN_ERR_NONE,
                 [](auto &w, auto &) {
                     w.DTMFInformation.callID = 1;
                     w.DTMFInformation.DTMFEvent = 3;
                     w.DTMFInformation.digitCnt = 0;
                 }},
        DtmfCase{"ThreeDigits", message(0x002B, {tlv(0x01, Bytes{0x01, 0x00, 0x03} + text("1#*"))}),
                 eQCWWAN_ERR_NONE,
                 [](auto &w, auto &) {
                     // The brace assignment zero-fills the rest of digitBuff, so the next line
                     // puts the preset back on the 252 bytes after the three digits, 3 + 252
                     // covering all 255.
                     w.DTMFInformation = {1, 0, 3, {'1', '#', '*'}};
                     std::memset(w.DTMFInformation.digitBuff + 3, kUntouched, 252);
                 }},
        DtmfCase{"All255Digits", message(0x002B, {tlv(0x01, Bytes{0x02, 0x01, 0xFF} + Bytes(255, '5'))}),
                 eQCWWAN_ERR_NONE,
                 [](auto &w, auto &) {
                     // 255, the largest count one byte can announce, is decoded in full.
                     w.DTMFInformation.callID = 2;
                     w.DTMFInformation.DTMFEvent = 1;
                     w.DTMFInformation.digitCnt = 255;
                     std::memset(w.DTMFInformation.digitBuff, '5', 255);
                 }},
        DtmfCase{"MoreDigitsAnnouncedThanSent", message(0x002B, {tlv(0x01, Bytes{0x01, 0x00, 0x04} + text("12"))}),
                 eQCWWAN_ERR_MALFORMED_QMI_RSP,
                 [](auto &w, auto &) {
                     // With count 4 and only two digits, the header fields are stored but no digit
                     // is copied. The ECT number, by contrast, keeps its partial digits.
                     w.DTMFInformation.callID = 1;
                     w.DTMFInformation.DTMFEvent = 0;
                     w.DTMFInformation.digitCnt = 4;
                 }},
        DtmfCase{"PulseWidthAndInterval", message(0x002B, {tlv(0x10, {0x04}), tlv(0x11, {0x06})}), eQCWWAN_ERR_NONE,
                 [](auto &w, auto &g) {
                     // TLVs 0x10 and 0x11 each carry one byte that lands in decoder storage
                     // reached through these pointers.
                     ASSERT_NE(g.pOnLength, nullptr);
                     ASSERT_NE(g.pOffLength, nullptr);
                     EXPECT_EQ(*g.pOnLength, 4);
                     EXPECT_EQ(*g.pOffLength, 6);
                     w.pOnLength = g.pOnLength;
                     w.pOffLength = g.pOffLength;
                 }}),
    ByName());

// ---- USSD --------------------------------------------------------------------------------------
using UssdCase = DecodeCase<voiceUSSDInd>;
class CbkVoiceUssd : public ::testing::TestWithParam<UssdCase> {};
TEST_P(CbkVoiceUssd, Decodes) { expectDecode(GetParam(), UpkQmiCbkVoiceUssdInd); }

// TlvPresent follows TLV 0x10 only, whose value is dcs, length, then data bytes. With only the dcs
// byte, dcs is stored but TlvPresent stays unset because the length is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkVoiceUssd,
    ::testing::Values(
        UssdCase{"TypeAndData", message(0x003E, {tlv(0x01, {0x02}), tlv(0x10, {0x0F, 0x02, 0x41, 0x42})}),
                 eQCWWAN_ERR_NONE,
                 [](auto &w, auto &) {
                     w.TlvPresent = 1;
                     w.notificationType = 2;
                     w.USSDInfo.dcs = 0x0F;
                     w.USSDInfo.length = 2;
                     w.USSDInfo.data[0] = 0x41;
                     w.USSDInfo.data[1] = 0x42;
                 }},
        UssdCase{"DataCutShortIsStillPresent", message(0x003E, {tlv(0x10, Bytes{0x0F, 0x0A} + Bytes{1, 2, 3, 4})}),
                 eQCWWAN_ERR_MALFORMED_QMI_RSP,
                 [](auto &w, auto &) {
                     // Length 10 with four data bytes: the TLV still counts as present and the
                     // four bytes are kept, but MALFORMED_QMI_RSP is returned.
                     w.TlvPresent = 1;
                     w.USSDInfo.dcs = 0x0F;
                     w.USSDInfo.length = 10;
                     std::memcpy(w.USSDInfo.data, "\x01\x02\x03\x04", 4);
                 }},
        UssdCase{"MissingLengthIsNotPresent", message(0x003E, {tlv(0x10, {0x0F})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                 [](auto &w, auto &) { w.USSDInfo.dcs = 0x0F; }}),
    ByName());

// ---- OTASP, privacy ----------------------------------------------------------------------------
using OtaspCase = DecodeCase<voiceOTASPStatusInfo>;
class CbkVoiceOtasp : public ::testing::TestWithParam<OtaspCase> {};
TEST_P(CbkVoiceOtasp, Decodes) { expectDecode(GetParam(), UpkQmiCbkVoiceSetOTASPStatusInd); }
// TLV 0x01 holds call id then status. With the status byte missing, the call id is still stored
// and MALFORMED_QMI_RSP is returned.
INSTANTIATE_TEST_SUITE_P(Cases, CbkVoiceOtasp,
                         ::testing::Values(OtaspCase{"Status", message(0x0025, {tlv(0x01, {0x01, 0x08})}),
                                                     eQCWWAN_ERR_NONE, [](auto &w, auto &) { w = {1, 8}; }},
                                           OtaspCase{"StatusMissing", message(0x0025, {tlv(0x01, {0x01})}),
                                                     eQCWWAN_ERR_MALFORMED_QMI_RSP,
                                                     [](auto &w, auto &) { w.callID = 1; }}),
                         ByName());

using PrivacyCase = DecodeCase<voicePrivacyInfo>;
class CbkVoicePrivacy : public ::testing::TestWithParam<PrivacyCase> {};
// Reached here through its prefixed name and through its plain name in the null test at the end.
TEST_P(CbkVoicePrivacy, Decodes) { expectDecode(GetParam(), NUVSDKLITE_UpkQmiCbkVoicePrivacyInd); }
INSTANTIATE_TEST_SUITE_P(Cases, CbkVoicePrivacy,
                         ::testing::Values(PrivacyCase{"Privacy", message(0x002D, {tlv(0x01, {0x03, 0x01})}),
                                                       eQCWWAN_ERR_NONE, [](auto &w, auto &) { w = {3, 1}; }}),
                         ByName());

// ---- WMS ---------------------------------------------------------------------------------------
using WaitingCase = DecodeCase<msgWaitingInfo>;
class CbkWmsMessageWaiting : public ::testing::TestWithParam<WaitingCase> {};
TEST_P(CbkWmsMessageWaiting, Decodes) { expectDecode(GetParam(), UpkQmiCbkWmsMessageWaitingInfoInd); }

// TLV 0x01 is an instance count followed by three bytes per instance, msgType first. 255 instances
// make 1 + 765 = 766 bytes, the longest value read. The 767-byte value (1 + 3 + 763) is refused
// with BUFFER_SZ before any field is written, even its count of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkWmsMessageWaiting,
    ::testing::Values(
        WaitingCase{"TwoInstances", message(0x0044, {tlv(0x01, {0x02, 0x00, 0x01, 0x05, 0x01, 0x00, 0x00})}),
                    eQCWWAN_ERR_NONE,
                    [](auto &w, auto &) {
                        w.numInstances = 2;
                        w.msgWaitInfo[0] = {0, 1, 5};
                        w.msgWaitInfo[1] = {1, 0, 0};
                    }},
        WaitingCase{"All255Instances", message(0x0044, {tlv(0x01, Bytes{0xFF} + repeat(255, {0x02, 0x01, 0x09}))}),
                    eQCWWAN_ERR_NONE,
                    [](auto &w, auto &) {
                        // The range loop covers the whole array, so this case holds only if
                        // msgWaitInfo has exactly 255 entries, all of them filled.
                        w.numInstances = 255;
                        for (auto &c : w.msgWaitInfo) c = {2, 1, 9};
                    }},
        WaitingCase{"LongerThan766BytesReadsNothing", message(0x0044, {tlv(0x01, Bytes{0x01, 0, 1, 2} + Bytes(763, 0))}),
                    eQCWWAN_ERR_BUFFER_SZ, [](auto &, auto &) {}},
        WaitingCase{"InstanceCutShort", message(0x0044, {tlv(0x01, {0x02, 0x00, 0x01, 0x05, 0x01})}),
                    eQCWWAN_ERR_MALFORMED_QMI_RSP,
                    [](auto &w, auto &) {
                        // The second instance has only its msgType byte. That byte is stored and
                        // the rest of the slot keeps the preset.
                        w.numInstances = 2;
                        w.msgWaitInfo[0] = {0, 1, 5};
                        w.msgWaitInfo[1].msgType = 1;
                    }}),
    ByName());

// A null record still yields success, while a null message is refused with INVALID_ARG.
TEST(CbkWmsMessageWaitingNull, ANullRecordIsAcceptedAndANullBodyIsNot) {
    Bytes m = message(0x0044, {tlv(0x01, {0x01, 0x00, 0x01, 0x05})});
    EXPECT_EQ(UpkQmiCbkWmsMessageWaitingInfoInd(m.data(), nullptr), eQCWWAN_ERR_NONE);
    msgWaitingInfo record{};
    EXPECT_EQ(UpkQmiCbkWmsMessageWaitingInfoInd(nullptr, &record), eQCWWAN_ERR_INVALID_ARG);
}

using TransLayerCase = DecodeCase<smsTransLayerInfoInd>;
class CbkWmsTransLayer : public ::testing::TestWithParam<TransLayerCase> {};
TEST_P(CbkWmsTransLayer, Decodes) { expectDecode(GetParam(), UpkQmiCbkWmsTransLayerInfoInd); }
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkWmsTransLayer,
    ::testing::Values(TransLayerCase{"RegisteredWithInfo", message(0x0049, {tlv(0x01, {0x01}), tlv(0x10, {0x00, 0x01})}),
                                     eQCWWAN_ERR_NONE,
                                     [](auto &w, auto &g) {
                                         // TLV 0x01 is the registration flag. TLV 0x10's two
                                         // bytes, type then capability, go to decoder storage the
                                         // record points at.
                                         ASSERT_NE(g.pTransLayerInfo, nullptr);
                                         EXPECT_EQ(g.pTransLayerInfo->transType, 0);
                                         EXPECT_EQ(g.pTransLayerInfo->transCap, 1);
                                         w.regInd = 1;
                                         w.pTransLayerInfo = g.pTransLayerInfo;
                                     }},
                      TransLayerCase{"NotRegistered", message(0x0049, {tlv(0x01, {0x00})}), eQCWWAN_ERR_NONE,
                                     [](auto &w, auto &) { w.regInd = 0; }}),
    ByName());

// Both records point at one storage, so after the second decode the first record shows type 0 and
// capability 2 from the second message.
TEST(CbkWmsTransLayerStorage, TwoIndicationsInARowShowTheSecond) {
    smsTransLayerInfoInd first{}, second{};
    ASSERT_EQ(unpack(message(0x0049, {tlv(0x10, {0x01, 0x01})}),
                     [&](BYTE *m) { return UpkQmiCbkWmsTransLayerInfoInd(m, &first); }),
              eQCWWAN_ERR_NONE);
    ASSERT_EQ(unpack(message(0x0049, {tlv(0x10, {0x00, 0x02})}),
                     [&](BYTE *m) { return UpkQmiCbkWmsTransLayerInfoInd(m, &second); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(first.pTransLayerInfo->transType, 0);
    EXPECT_EQ(first.pTransLayerInfo->transCap, 2);
}

using MemoryCase = DecodeCase<SMSMemoryInfo>;
class CbkWmsMemoryFull : public ::testing::TestWithParam<MemoryCase> {};
// Reached through the prefixed name; TLV 0x01 gives the two fields in order.
TEST_P(CbkWmsMemoryFull, Decodes) { expectDecode(GetParam(), NUVSDKLITE_UpkQmiCbkWmsMemoryFullInfoInd); }
INSTANTIATE_TEST_SUITE_P(Cases, CbkWmsMemoryFull,
                         ::testing::Values(MemoryCase{"Full", message(0x003F, {tlv(0x01, {0x01, 0x00})}),
                                                      eQCWWAN_ERR_NONE, [](auto &w, auto &) { w = {1, 0}; }}),
                         ByName());

using NwRegCase = DecodeCase<smsTransNWRegInfoInd>;
class CbkWmsNwReg : public ::testing::TestWithParam<NwRegCase> {};
TEST_P(CbkWmsNwReg, Decodes) { expectDecode(GetParam(), UpkQmiCbkWmsTransNWRegInfoInd); }
// A zero-length TLV 0x01 gives MALFORMED_QMI_RSP and writes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CbkWmsNwReg,
                         ::testing::Values(NwRegCase{"Status", message(0x004B, {tlv(0x01, {0x02})}), eQCWWAN_ERR_NONE,
                                                     [](auto &w, auto &) { w.NWRegStat = 2; }},
                                           NwRegCase{"Empty", message(0x004B, {tlv(0x01, {})}),
                                                     eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}}),
                         ByName());

// ---- IMS ---------------------------------------------------------------------------------------
template <std::size_t N>
void setText(BYTE (&field)[N], const std::string &s) {
    // Copies the text with its NUL terminator, matching the terminated strings the decoders write.
    std::memcpy(field, s.c_str(), s.size() + 1);
}

using SmsCfgCase = DecodeCase<QmiCbkImsSMSConfigInd>;
class CbkImsSmsConfig : public ::testing::TestWithParam<SmsCfgCase> {};
TEST_P(CbkImsSmsConfig, Decodes) { expectDecode(GetParam(), UpkQmiCbkImsSMSCfgInd); }
// TLVs 0x10 and 0x11 each fill a present/value pair, and TLV 0x12 is URI text. A 300-byte URI is
// cut to 254 characters plus a terminator with no error returned, unlike the ECT number's
// BUFFER_SZ. An empty TLV 0x10 is malformed and leaves its present flag unset.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkImsSmsConfig,
    ::testing::Values(SmsCfgCase{"All", message(0x002D, {tlv(0x10, {0x01}), tlv(0x11, {0x00}), tlv(0x12, text("tel:+1"))}),
                                 eQCWWAN_ERR_NONE,
                                 [](auto &w, auto &) {
                                     w.SFTlv = {1, 1};
                                     w.SINTlv = {1, 0};
                                     w.PCURTlv.TlvPresent = 1;
                                     setText(w.PCURTlv.PhCtxtURI, "tel:+1");
                                 }},
                      SmsCfgCase{"UriCutAt254", message(0x002D, {tlv(0x12, Bytes(300, 'u'))}), eQCWWAN_ERR_NONE,
                                 [](auto &w, auto &) {
                                     w.PCURTlv.TlvPresent = 1;
                                     setText(w.PCURTlv.PhCtxtURI, std::string(254, 'u'));
                                 }},
                      SmsCfgCase{"EmptyFormatIsNotPresent", message(0x002D, {tlv(0x10, {})}),
                                 eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}}),
    ByName());

using RegMgrCase = DecodeCase<QmiCbkImsRegMgrConfigInd>;
class CbkImsRegMgrConfig : public ::testing::TestWithParam<RegMgrCase> {};
TEST_P(CbkImsRegMgrConfig, Decodes) { expectDecode(GetParam(), UpkQmiCbkImsRegMgrCfgInd); }
// TLV 0x10 is a two-byte port, 0x11 the name text and 0x12 a one-byte value. A one-byte port TLV
// is malformed and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkImsRegMgrConfig,
    ::testing::Values(RegMgrCase{"All", message(0x002C, {tlv(0x10, {0xC4, 0x13}), tlv(0x11, text("pcscf")), tlv(0x12, {0x01})}),
                                 eQCWWAN_ERR_NONE,
                                 [](auto &w, auto &) {
                                     w.PCTlv.TlvPresent = 1; // member by member: the padding stays as preset
                                     // Bytes C4 13 are read low byte first: 0x13C4 is 5060.
                                     w.PCTlv.priCSCFPort = 5060;
                                     w.PNTlv.TlvPresent = 1;
                                     setText(w.PNTlv.cscfPortName, "pcscf");
                                     w.TMTlv = {1, 1};
                                 }},
                      RegMgrCase{"PortCutShort", message(0x002C, {tlv(0x10, {0xC4})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                                 [](auto &, auto &) {}}),
    ByName());

using UserCfgCase = DecodeCase<QmiCbkImsUserConfigInd>;
class CbkImsUserConfig : public ::testing::TestWithParam<UserCfgCase> {};
TEST_P(CbkImsUserConfig, Decodes) { expectDecode(GetParam(), UpkQmiCbkImsUserCfgInd); }
INSTANTIATE_TEST_SUITE_P(Cases, CbkImsUserConfig,
                         ::testing::Values(UserCfgCase{"Domain", message(0x002E, {tlv(0x10, text("ims.example"))}),
                                                       eQCWWAN_ERR_NONE,
                                                       [](auto &w, auto &) {
                                                           w.IDTlv.TlvPresent = 1;
                                                           setText(w.IDTlv.imsDomainName, "ims.example");
                                                       }},
                                           UserCfgCase{"EmptyDomain", message(0x002E, {tlv(0x10, {})}),
                                                       eQCWWAN_ERR_NONE,
                                                       [](auto &w, auto &) {
                                                           // An empty domain TLV is accepted: present is set
                                                           // and the name is just the terminator, whereas an
                                                           // empty SMS format TLV above is malformed.
                                                           w.IDTlv.TlvPresent = 1;
                                                           setText(w.IDTlv.imsDomainName, "");
                                                       }}),
                         ByName());

// ---- QOS ---------------------------------------------------------------------------------------
using FlowCase = DecodeCase<QmiCbkQosFlowStatusInd>;
class CbkQosFlowStatus : public ::testing::TestWithParam<FlowCase> {};
TEST_P(CbkQosFlowStatus, Decodes) { expectDecode(GetParam(), UpkQmiCbkQosFlowStatusInd); }
// TLV 0x01 is six bytes: a little-endian 32-bit flow id (07 00 00 00 gives 7), a status byte and
// an event byte. The reason comes only from TLV 0x10, so the first case leaves it untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, CbkQosFlowStatus,
    ::testing::Values(FlowCase{"StatusLeavesTheReason", message(0x0026, {tlv(0x01, {0x07, 0x00, 0x00, 0x00, 0x01, 0x02})}),
                               eQCWWAN_ERR_NONE,
                               [](auto &w, auto &) {
                                   w.id = 7;
                                   w.status = 1;
                                   w.event = 2;
                               }},
                      FlowCase{"Reason", message(0x0026, {tlv(0x10, {0x03})}), eQCWWAN_ERR_NONE,
                               [](auto &w, auto &) { w.reason = 3; }},
                      FlowCase{"EventMissing", message(0x0026, {tlv(0x01, {0x07, 0x00, 0x00, 0x00, 0x01})}),
                               eQCWWAN_ERR_MALFORMED_QMI_RSP,
                               [](auto &w, auto &) {
                                   // With the event byte missing, id and status are kept and
                                   // MALFORMED_QMI_RSP is returned.
                                   w.id = 7;
                                   w.status = 1;
                               }}),
    ByName());

using NetStatusCase = DecodeCase<QmiCbkQosNetworkStatusInd>;
class CbkQosNetworkStatus : public ::testing::TestWithParam<NetStatusCase> {};
TEST_P(CbkQosNetworkStatus, Decodes) { expectDecode(GetParam(), UpkQmiCbkQosNetworkStatusInd); }
INSTANTIATE_TEST_SUITE_P(Cases, CbkQosNetworkStatus,
                         ::testing::Values(NetStatusCase{"Supported", message(0x0027, {tlv(0x01, {0x01})}),
                                                         eQCWWAN_ERR_NONE, [](auto &w, auto &) { w.Status = 1; }}),
                         ByName());

using PriCase = DecodeCase<QmiCbkQosPriEventInd>;
class CbkQosPriEvent : public ::testing::TestWithParam<PriCase> {};
TEST_P(CbkQosPriEvent, Decodes) { expectDecode(GetParam(), UpkQmiCbkQosPriEventInd); }
// The event is read high byte first, so 02 01 gives 0x0102, unlike the low-byte-first CUG index
// and port. A single byte is malformed and writes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CbkQosPriEvent,
                         ::testing::Values(PriCase{"Event", message(0x0029, {tlv(0x01, {0x02, 0x01})}),
                                                   eQCWWAN_ERR_NONE, [](auto &w, auto &) { w.event = 0x0102; }},
                                           PriCase{"OneByte", message(0x0029, {tlv(0x01, {0x02})}),
                                                   eQCWWAN_ERR_MALFORMED_QMI_RSP, [](auto &, auto &) {}}),
                         ByName());

// ---- Null arguments ----------------------------------------------------------------------------
TEST(CbkVoiceMessagingDecoders, NullBodyOrRecordIsRefused) {
    // Each call checks that the decoder refuses both a null message and a null record, for a
    // message of the given id. VOICE privacy and IMS SMS config share id 0x002D. The WMS
    // message-waiting decoder is left out, since its null record is accepted as tested above.
    expectNullsRefused(UpkQmiCbkVoiceSUPSNotificationInd, 0x0032);
    expectNullsRefused(UpkQmiCbkVoiceDTMFEventInd, 0x002B);
    expectNullsRefused(UpkQmiCbkVoiceUssdInd, 0x003E);
    expectNullsRefused(UpkQmiCbkVoiceSetOTASPStatusInd, 0x0025);
    expectNullsRefused(UpkQmiCbkVoicePrivacyInd, 0x002D);
    expectNullsRefused(UpkQmiCbkWmsTransLayerInfoInd, 0x0049);
    expectNullsRefused(UpkQmiCbkWmsMemoryFullInfoInd, 0x003F);
    expectNullsRefused(UpkQmiCbkWmsTransNWRegInfoInd, 0x004B);
    expectNullsRefused(UpkQmiCbkImsSMSCfgInd, 0x002D);
    expectNullsRefused(UpkQmiCbkImsRegMgrCfgInd, 0x002C);
    expectNullsRefused(UpkQmiCbkImsUserCfgInd, 0x002E);
    expectNullsRefused(UpkQmiCbkQosFlowStatusInd, 0x0026);
    expectNullsRefused(UpkQmiCbkQosNetworkStatusInd, 0x0027);
    expectNullsRefused(UpkQmiCbkQosPriEventInd, 0x0029);
}

} // namespace
