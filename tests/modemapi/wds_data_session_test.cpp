// WDS data session, statistics, profiles and event registration; the packet service status
// indication. Request bodies and response bodies are the examples libqmi's decoder reads as noted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modemapi/qacbkwds.h"
#include "modemapi/qawds.h"
#include "modemrt/notify.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// Kept alive for the whole run because each request holds pointers to these values.
BYTE kAuthBoth = 3, kIpv6 = 6, kTech3gpp = 1, kProfile5 = 5, kProfile2 = 2, kEmbedded = 1, kType3gpp = 0;
BYTE kPdpIpv4 = 0, kPdpIpv6 = 2, kPap = 1, kOn = 1, kInterval10 = 10;
// Packs little-endian as "34 02 00 04 80".
WORD kExtUmts = 0x8004;
ULONG kDns = 0x08080808, kStatMask = 0xC3;
// A 64-bit mask, packed as eight bytes in TLV 0xdd.
ULONGLONG kApnTypes = 0x05;

// The expected bytes show each text written without a terminator. For example, "inet.test" gives
// length 9. The TLVs follow in ascending type order, 0x14 to 0x19, then 0x30 to 0x35.
QmiWdsStartNetworkReq fullStart() {
    QmiWdsStartNetworkReq r{};
    r.pAPNName = "inet.test";
    r.pAuthentication = &kAuthBoth;
    r.pUsername = "user1";
    r.pPassword = "pass2";
    r.pIPFamily = &kIpv6;
    r.pTechnology = &kTech3gpp;
    r.pProfileId3GPP = &kProfile5;
    r.pProfileId3GPP2 = &kProfile2;
    r.pExtTechnology = &kExtUmts;
    r.pCallType = &kEmbedded;
    return r;
}

// Profile texts are also written without a terminator: "work" becomes "10 04 00" followed by its
// four bytes.
WdsProfileSettings createSettings() {
    WdsProfileSettings s{};
    s.pProfileName = "work";
    s.pPDPType = &kPdpIpv4;
    s.pAPNName = "corp.apn";
    s.pUsername = "bob";
    s.pPassword = "pw";
    s.pAuthentication = &kPap;
    return s;
}

// The same RequestCase layout as the connection cases: name, packer, id, expected return and
// expected body.
class DataSessionPack : public ::testing::TestWithParam<RequestCase> {};

TEST_P(DataSessionPack, WritesTheRequestBody) { expectRequest(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DataSessionPack,
    ::testing::Values(
        RequestCase{"StartEveryCommonTlv",
                    [](WORD *l, BYTE *b) {
                        QmiWdsStartNetworkReq r = fullStart();
                        return PkQmiWdsStartNetwork(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE,
                    hex("14 09 00 69 6e 65 74 2e 74 65 73 74 16 01 00 03 17 05 00 75 73 65 72 31"
                        "18 05 00 70 61 73 73 32 19 01 00 06 30 01 00 01 31 01 00 05 32 01 00 02"
                        "34 02 00 04 80 35 01 00 01")},
        RequestCase{"StartApnOnly",
                    [](WORD *l, BYTE *b) {
                        // The expected body is built with the tlv helper from the eight
                        // characters, with no terminator.
                        QmiWdsStartNetworkReq r{};
                        r.pAPNName = "internet";
                        return PkQmiWdsStartNetwork(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, tlv(0x14, {'i', 'n', 't', 'e', 'r', 'n', 'e', 't'})},
        RequestCase{"StartDnsPreference",
                    [](WORD *l, BYTE *b) {
                        QmiWdsStartNetworkReq r{};
                        r.pPrimaryDNSv4 = &kDns;
                        return PkQmiWdsStartNetwork(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, hex("10 04 00 08 08 08 08")},
        RequestCase{"StartEmpty",
                    [](WORD *l, BYTE *b) {
                        // A request with every pointer null gives an empty body and NONE; only a
                        // null request is refused.
                        QmiWdsStartNetworkReq r{};
                        return PkQmiWdsStartNetwork(l, b, &r);
                    },
                    0x20, eQCWWAN_ERR_NONE, {}},
        RequestCase{"StartNullRequest", [](WORD *l, BYTE *b) { return PkQmiWdsStartNetwork(l, b, nullptr); }, 0x20,
                    eQCWWAN_ERR_INVALID_ARG, {}},
        RequestCase{"StatisticsMask", [](WORD *l, BYTE *b) { return PkQmiWdsGetPacketStatistics(l, b, 0x3C3); }, 0x24,
                    eQCWWAN_ERR_NONE, hex("01 04 00 c3 03 00 00")},
        RequestCase{"ProfileList3gpp", [](WORD *l, BYTE *b) { return PkQmiWdsGetProfileList(l, b, &kType3gpp); },
                    0x2A, eQCWWAN_ERR_NONE, hex("10 01 00 00")},
        RequestCase{"ProfileListEveryType", [](WORD *l, BYTE *b) { return PkQmiWdsGetProfileList(l, b, nullptr); },
                    0x2A, eQCWWAN_ERR_NONE, {}},
        RequestCase{"ProfileSettings", [](WORD *l, BYTE *b) { return PkQmiWdsGetProfileSettings(l, b, 0, 1); }, 0x2B,
                    eQCWWAN_ERR_NONE, hex("01 02 00 00 01")},
        RequestCase{"CreateProfile",
                    [](WORD *l, BYTE *b) {
                        // Profile type 0 is written in the one-byte TLV 0x01, ahead of the
                        // settings' own TLVs.
                        WdsProfileSettings s = createSettings();
                        return PkQmiWdsCreateProfile(l, b, 0, &s);
                    },
                    0x27, eQCWWAN_ERR_NONE,
                    hex("01 01 00 00 10 04 00 77 6f 72 6b 11 01 00 00 14 08 00 63 6f 72 70 2e 61 70 6e"
                        "1b 03 00 62 6f 62 1c 02 00 70 77 1d 01 00 01")},
        RequestCase{"CreateProfileTypeOnly", [](WORD *l, BYTE *b) { return PkQmiWdsCreateProfile(l, b, 1, nullptr); },
                    0x27, eQCWWAN_ERR_NONE, hex("01 01 00 01")},
        RequestCase{"ModifyProfile",
                    [](WORD *l, BYTE *b) {
                        // Modify's TLV 0x01 holds the type then the index ("00 04"). The PDP type,
                        // APN and authentication follow in ascending type order.
                        WdsProfileSettings s{};
                        s.pPDPType = &kPdpIpv6;
                        s.pAPNName = "v6.apn";
                        s.pAuthentication = &kAuthBoth;
                        return PkQmiWdsModifyProfile(l, b, 0, 4, &s);
                    },
                    0x28, eQCWWAN_ERR_NONE, hex("01 02 00 00 04 11 01 00 02 14 06 00 76 36 2e 61 70 6e 1d 01 00 03")},
        RequestCase{"ModifyProfileApnTypes",
                    [](WORD *l, BYTE *b) {
                        // The secondary DNS goes in TLV 0x16 and the APN type mask in TLV 0xdd,
                        // still in ascending type order.
                        WdsProfileSettings s{};
                        s.pAPNTypeMask = &kApnTypes;
                        s.pSecondaryDNSv4 = &kDns;
                        return PkQmiWdsModifyProfile(l, b, 0, 4, &s);
                    },
                    0x28, eQCWWAN_ERR_NONE,
                    hex("01 02 00 00 04 16 04 00 08 08 08 08 dd 08 00 05 00 00 00 00 00 00 00")},
        RequestCase{"SetEventReport",
                    [](WORD *l, BYTE *b) {
                        // The interval and mask share one five-byte TLV (0x11): the interval byte
                        // 0x0a, then the mask ULONG 0xc3. Each bearer flag gets its own TLV: 0x12,
                        // 0x15 and 0x1e.
                        QmiWdsSetEventReportReq r{};
                        r.pTransferStatisticsInterval = &kInterval10;
                        r.pTransferStatisticsMask = &kStatMask;
                        r.pDataBearer = &kOn;
                        r.pCurrentDataBearer = &kOn;
                        r.pExtDataBearer = &kOn;
                        return PkQmiWdsSetEventReport(l, b, &r);
                    },
                    0x01, eQCWWAN_ERR_NONE, hex("11 05 00 0a c3 00 00 00 12 01 00 01 15 01 00 01 1e 01 00 01")},
        RequestCase{"SetEventReportIntervalWithoutMask",
                    [](WORD *l, BYTE *b) {
                        // An interval without its mask cannot fill TLV 0x11, so the whole TLV is
                        // left out and the body is empty.
                        QmiWdsSetEventReportReq r{};
                        r.pTransferStatisticsInterval = &kInterval10;
                        return PkQmiWdsSetEventReport(l, b, &r);
                    },
                    0x01, eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Start network ----

TEST(DataSessionUnpack, StartNetworkGivesTheHandle) {
    ULONG handle = 0;
    // A marker for a TLV this response does not carry.
    WORD reason = 0xA5A5;
    QmiWdsStartNetworkResp r{};
    r.pPktDataHandle = &handle;
    r.pCallEndReason = &reason;
    // "78 56 34 12" is read little-endian into 0x12345678.
    EXPECT_EQ(unpack(message(0x20, {result(), hex("01 04 00 78 56 34 12")}),
                     [&](BYTE *m) { return UpkQmiWdsStartNetwork(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(handle, 0x12345678u);
    EXPECT_EQ(reason, 0xA5A5); // not sent
}

TEST(DataSessionUnpack, RefusedStartGivesTheReasons) {
    // Must survive the refused call unchanged.
    ULONG handle = 7;
    WORD reason = 0, type = 0;
    int16_t verbose = 0;
    QmiWdsStartNetworkResp r{};
    r.pPktDataHandle = &handle;
    r.pCallEndReason = &reason;
    r.pVerboseCallEndReasonType = &type;
    r.pVerboseCallEndReason = &verbose;
    // The call fails with error 14, yet the reason TLVs are still stored. TLV 0x10 "f5 03" gives
    // 1013, and TLV 0x11 gives the verbose type WORD 6 and the reason 27.
    EXPECT_EQ(unpack(message(0x20, {result(1, 14), hex("10 02 00 f5 03 11 04 00 06 00 1b 00")}),
                     [&](BYTE *m) { return UpkQmiWdsStartNetwork(m, &r); }),
              eQCWWAN_ERR_QMI_OFFSET + 14);
    EXPECT_EQ(handle, 7u);
    EXPECT_EQ(reason, 1013);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(verbose, 27);
}

TEST(DataSessionUnpack, NegativeVerboseReasonAndShortHandle) {
    WORD type = 0;
    int16_t verbose = 0;
    QmiWdsStartNetworkResp r{};
    r.pVerboseCallEndReasonType = &type;
    r.pVerboseCallEndReason = &verbose;
    // The verbose reason is signed, so "ff ff" gives -1.
    EXPECT_EQ(unpack(message(0x20, {result(1, 14), hex("11 04 00 02 00 ff ff")}),
                     [&](BYTE *m) { return UpkQmiWdsStartNetwork(m, &r); }),
              eQCWWAN_ERR_QMI_OFFSET + 14);
    EXPECT_EQ(verbose, -1);
    ULONG handle = 9;
    QmiWdsStartNetworkResp s{};
    s.pPktDataHandle = &handle;
    // A handle TLV of three bytes is malformed, and handle keeps 9.
    EXPECT_EQ(unpack(message(0x20, {result(), hex("01 03 00 78 56 34")}),
                     [&](BYTE *m) { return UpkQmiWdsStartNetwork(m, &s); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(handle, 9u);
}

// ---- Packet statistics: every counter, 64-bit byte counts, absent ones untouched ----

TEST(DataSessionUnpack, PacketStatistics) {
    // txErr holds a marker because no TLV for it is sent.
    ULONG txOk = 0, rxOk = 0, txDrop = 0, rxDrop = 0, txErr = 0xA5;
    ULONGLONG txBytes = 0, rxBytes = 0, lastTx = 0, lastRx = 0;
    QmiWdsGetPacketStatisticsResp r{};
    r.pTxPacketsOk = &txOk;
    r.pRxPacketsOk = &rxOk;
    r.pTxPacketsError = &txErr;
    r.pTxBytesOk = &txBytes;
    r.pRxBytesOk = &rxBytes;
    r.pLastCallTxBytesOk = &lastTx;
    r.pLastCallRxBytesOk = &lastRx;
    r.pTxPacketsDropped = &txDrop;
    r.pRxPacketsDropped = &rxDrop;
    // The byte counters are eight bytes long. For example, "89 67 45 23 01 00 00 00" is
    // 0x123456789 = 4886718345, and "00 e4 0b 54 02 00 00 00" is 10000000000.
    const Bytes body = hex("10 04 00 e8 03 00 00 11 04 00 d0 07 00 00 19 08 00 89 67 45 23 01 00 00 00"
                           "1a 08 00 00 e4 0b 54 02 00 00 00 1b 08 00 00 10 00 00 00 00 00 00"
                           "1c 08 00 00 20 00 00 00 00 00 00 1d 04 00 03 00 00 00 1e 04 00 04 00 00 00");
    EXPECT_EQ(unpack(message(0x24, {result(), body}), [&](BYTE *m) { return UpkQmiWdsGetPacketStatistics(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(txOk, 1000u);
    EXPECT_EQ(rxOk, 2000u);
    EXPECT_EQ(txBytes, 4886718345ull);
    EXPECT_EQ(rxBytes, 10000000000ull);
    EXPECT_EQ(lastTx, 4096u);
    EXPECT_EQ(lastRx, 8192u);
    EXPECT_EQ(txDrop, 3u);
    EXPECT_EQ(rxDrop, 4u);
    EXPECT_EQ(txErr, 0xA5u);
    // A byte counter sent as 4 bytes is malformed and stores nothing.
    ULONGLONG kept = 1;
    QmiWdsGetPacketStatisticsResp s{};
    s.pTxBytesOk = &kept;
    EXPECT_EQ(unpack(message(0x24, {result(), hex("19 04 00 89 67 45 23")}),
                     [&](BYTE *m) { return UpkQmiWdsGetPacketStatistics(m, &s); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(kept, 1u);
}

// ---- Profile list: counts against the room and against the TLV ----

struct ListCase {
    // A profile-list body together with the room given and the results expected.
    const char *name;
    Bytes body;
    // Written into *pNumProfiles before the call as the room of the array.
    BYTE room;
    eQCWWANError rc;
    BYTE count; // *pNumProfiles afterwards
};
void PrintTo(const ListCase &c, std::ostream *os) { *os << c.name; }

class ProfileList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ProfileList, StoresWithinTheRoom) {
    const ListCase &c = GetParam();
    // Filled with 0x5A so that a write to any entry past the room shows.
    WdsProfileListEntry entries[4];
    std::memset(entries, 0x5A, sizeof entries);
    BYTE count = c.room;
    QmiWdsGetProfileListResp r{};
    r.pNumProfiles = &count;
    r.pProfiles = entries;
    EXPECT_EQ(unpack(message(0x2A, {result(), c.body}), [&](BYTE *m) { return UpkQmiWdsGetProfileList(m, &r); }), c.rc);
    EXPECT_EQ(count, c.count);
    for (BYTE i = c.room; i < 4; ++i) EXPECT_EQ(entries[i].profileType, 0x5A) << "entry past the room written";
    // The stored entries are checked only for the cases that succeed with two profiles.
    if (c.rc == eQCWWAN_ERR_NONE && c.count == 2) {
        EXPECT_EQ(entries[0].profileIndex, 1);
        EXPECT_STREQ(entries[0].profileName, "internet");
        EXPECT_EQ(entries[1].profileIndex, 3);
        EXPECT_STREQ(entries[1].profileName, "ims");
    }
}

// The count is 2. Each entry is a type byte, an index byte, a one-byte name length and the name,
// giving a TLV length of 1 + 11 + 6 = 18 (0x12).
const Bytes kTwoProfiles = hex("01 12 00 02 00 01 08 69 6e 74 65 72 6e 65 74 00 03 03 69 6d 73");

// Too many entries for the room gives BUFFER_SZ with the count set to the room (1). A count of 255
// in a four-byte TLV, or a name of length 8 with two bytes left, is malformed and leaves the count
// at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileList,
    ::testing::Values(ListCase{"TwoProfiles", kTwoProfiles, 4, eQCWWAN_ERR_NONE, 2},
                      ListCase{"ExactRoom", kTwoProfiles, 2, eQCWWAN_ERR_NONE, 2},
                      ListCase{"CountPastTheRoom", kTwoProfiles, 1, eQCWWAN_ERR_BUFFER_SZ, 1},
                      ListCase{"CountTheTlvCannotHold", hex("01 04 00 ff 00 01 00"), 4, eQCWWAN_ERR_MALFORMED_QMI_RSP, 4},
                      ListCase{"NameRunsPastTheTlv", hex("01 06 00 01 00 01 08 69 6e"), 4,
                               eQCWWAN_ERR_MALFORMED_QMI_RSP, 4},
                      ListCase{"Empty", hex("01 01 00 00"), 4, eQCWWAN_ERR_NONE, 0}),
    [](const auto &p) { return std::string(p.param.name); });

// ---- Profile settings, create and modify responses ----

TEST(DataSessionUnpack, ProfileSettingsTextsCutToTheRoom) {
    // apn has room for 4, so the eight-character APN is cut to three characters plus the
    // terminator.
    char name[16] = {}, apn[4] = {}, user[16] = {}, password[16] = {};
    BYTE pdp = 0xFF, auth = 0xFF, roaming = 0xFF;
    QmiWdsGetProfileSettingsResp r{};
    r.pProfileName = name;
    r.profileNameRoom = sizeof name;
    r.pPDPType = &pdp;
    r.pAPNName = apn;
    r.apnNameRoom = sizeof apn;
    r.pUsername = user;
    r.usernameRoom = sizeof user;
    r.pPassword = password;
    r.passwordRoom = sizeof password;
    r.pAuthentication = &auth;
    r.pRoamingDisallowed = &roaming;
    const Bytes body = hex("10 08 00 69 6e 74 65 72 6e 65 74 11 01 00 03 14 08 00 61 70 6e 2e 74 65 73 74"
                           "1b 05 00 61 6c 69 63 65 1c 06 00 73 65 63 72 65 74 1d 01 00 02");
    EXPECT_EQ(unpack(message(0x2B, {result(), body}), [&](BYTE *m) { return UpkQmiWdsGetProfileSettings(m, &r); }),
              eQCWWAN_ERR_NONE);
    EXPECT_STREQ(name, "internet");
    EXPECT_EQ(pdp, 3);
    EXPECT_STREQ(apn, "apn");
    EXPECT_STREQ(user, "alice");
    EXPECT_STREQ(password, "secret");
    EXPECT_EQ(auth, 2);
    // No roaming TLV was sent, so roaming keeps its marker.
    EXPECT_EQ(roaming, 0xFF);
}

TEST(DataSessionUnpack, CreateAndModifyResponses) {
    BYTE type = 0xFF, index = 0xFF;
    // The create response's TLV 0x01 holds the type, then the new index.
    QmiWdsCreateProfileResp c{};
    c.pProfileType = &type;
    c.pProfileIndex = &index;
    EXPECT_EQ(unpack(message(0x27, {result(), hex("01 02 00 00 04")}), [&](BYTE *m) { return UpkQmiWdsCreateProfile(m, &c); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(index, 4);
    WORD extended = 0;
    QmiWdsModifyProfileResp mr{};
    mr.pExtendedErrorCode = &extended;
    // The modify call fails with 0x51, but the TLV 0xe0 "eb 03" still gives the extended code
    // 1003.
    EXPECT_EQ(unpack(message(0x28, {result(1, 0x51), hex("e0 02 00 eb 03")}),
                     [&](BYTE *m) { return UpkQmiWdsModifyProfile(m, &mr); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x51);
    EXPECT_EQ(extended, 1003);
}

// ---- Packet service status indication and its dispatch ----

QmiCbkWdsPktSrvcStatusInd g_lastStatus;
// Counts the callback runs so the dispatch checks can tell whether a decode reached it.
int g_statusCalls = 0;
// Copies the indication so the checks can read it after dispatch returns.
void onStatus(QmiCbkWdsPktSrvcStatusInd *p) {
    g_lastStatus = *p;
    ++g_statusCalls;
}

// Sets the callback for this scope and puts null back at its end, so later cases in the process do
// not reach onStatus.
struct Registered {
    explicit Registered(ULONG index, qaQmiCallback fn) : index_(index) { qaQmiSetCallback(index, fn); }
    ~Registered() { qaQmiSetCallback(index_, nullptr); }
    ULONG index_;
};

TEST(PacketServiceStatus, DecodesEveryTlv) {
    QmiCbkWdsPktSrvcStatusInd ind;
    // Filled with 0x5A so that each field and each present flag must be written by the decoder.
    std::memset(&ind, 0x5A, sizeof ind);
    // TLV 0x01 holds the status then the reconfiguration byte. After it come the reason WORD 2,
    // the verbose type 3 and reason "d1 07" = 2001, family 4, and technology "80 88" = 0x8880.
    EXPECT_EQ(unpack(message(0x22, {hex("01 02 00 01 00 10 02 00 02 00 11 04 00 03 00 d1 07 12 01 00 04 34 02 00 80 88")}),
                     [&](BYTE *m) { return UpkQmiCbkWdsPktSrvcStatusInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.TlvPresent, 1);
    EXPECT_EQ(ind.connectionStatus, 1);
    EXPECT_EQ(ind.reconfigurationRequired, 0);
    EXPECT_EQ(ind.callEndReasonPresent, 1);
    EXPECT_EQ(ind.callEndReason, 2);
    EXPECT_EQ(ind.verboseCallEndReasonType, 3);
    EXPECT_EQ(ind.verboseCallEndReason, 2001);
    EXPECT_EQ(ind.ipFamily, 4);
    EXPECT_EQ(ind.technology, 0x8880);
}

// Optional TLVs that are absent have their present flags cleared to 0, not left at 0x5A.
TEST(PacketServiceStatus, OptionalOnesAbsentAreClear) {
    QmiCbkWdsPktSrvcStatusInd ind;
    std::memset(&ind, 0x5A, sizeof ind);
    EXPECT_EQ(unpack(message(0x22, {hex("01 02 00 02 01")}), [&](BYTE *m) { return UpkQmiCbkWdsPktSrvcStatusInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.connectionStatus, 2);
    EXPECT_EQ(ind.reconfigurationRequired, 1);
    EXPECT_EQ(ind.callEndReasonPresent, 0);
    EXPECT_EQ(ind.verboseCallEndReasonPresent, 0);
    EXPECT_EQ(ind.ipFamilyPresent, 0);
    EXPECT_EQ(ind.technologyPresent, 0);
}

TEST(PacketServiceStatus, DispatchCallsOnlyForADecodedStatus) {
    // qaQmiCallback has another signature, so the handler is cast to register it.
    Registered reg(eQMI_CBK_IDX_WDS_PKT_SRVC_STATUS, reinterpret_cast<qaQmiCallback>(onStatus));
    // Room for the leading part plus the indication, 8-aligned.
    alignas(8) static BYTE buffer[QA_NOTIFY_LEADING_SIZE + sizeof(QmiCbkWdsPktSrvcStatusInd)];
    g_statusCalls = 0;
    // A decoded status runs the callback once, with status 2 and IPv6 family.
    EXPECT_EQ(unpack(message(0x22, {hex("01 02 00 02 00 12 01 00 06")}),
                     [&](BYTE *m) { return UpkQmiCbkWdsNotification(0x22, m, buffer); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(g_statusCalls, 1);
    EXPECT_EQ(g_lastStatus.connectionStatus, 2);
    EXPECT_EQ(g_lastStatus.ipFamily, 6);
    // A status cut short: no call, the decoder's error.
    EXPECT_EQ(unpack(message(0x22, {hex("01 01 00 02")}), [&](BYTE *m) { return UpkQmiCbkWdsNotification(0x22, m, buffer); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(g_statusCalls, 1);
    // Another id: not decoded.
    EXPECT_EQ(unpack(message(0x01, {hex("17 01 00 0a")}), [&](BYTE *m) { return UpkQmiCbkWdsNotification(0x01, m, buffer); }),
              eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(g_statusCalls, 1);
}

} // namespace
