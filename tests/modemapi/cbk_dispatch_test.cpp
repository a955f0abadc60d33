// Dispatch of indications to the application's registered functions: which functions are called,
// with what, in what order, and what the dispatch returns, for the seven dispatching services.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cbktest.hpp"
#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkfms.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkuim.h"
#include "modemrt/notify.h"

using namespace qmtest;
using namespace cbktest;

namespace {

// What the registered functions were called with, in order.
std::vector<std::string> g_calls;

// Calls are recorded as text such as str("net", 10, 1) → "net(10,1)", so a whole call sequence can
// be compared as a vector of strings.
std::string str(const char *what, unsigned long a) { return std::string(what) + "(" + std::to_string(a) + ")"; }
std::string str(const char *what, unsigned long a, unsigned long b) {
    return std::string(what) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

// Records the type, the length and the first data byte. Any byte that differs from the first adds
// a marker, so each case checks that all `length` bytes carry the fill. When length is 0, data is
// never read.
void onCat(ULONG type, ULONG length, BYTE *data) {
    g_calls.push_back(str("cat", type, length) + (length ? std::string(1, static_cast<char>(data[0])) : ""));
    for (ULONG i = 0; i < length; ++i) {
        if (data[i] != data[0]) g_calls.push_back("cat data differs");
    }
}
// Reads the runtime hook at the moment of the call. "told(2)" therefore shows that the hook heard
// the state before the application's function ran.
void onDeviceState(ULONG state) {
    qanotify_devicestate hook{};
    qanotify_getdevicestate(&hook);
    g_calls.push_back(str("device", state) + " hook " + str("told", hook.last));
}
// An empty reason arrives as empty text and gives "terminated ".
void onTerminated(CHAR *reason) { g_calls.push_back(std::string("terminated ") + reason); }
void onNet(ULONG depth, ULONG throttle) { g_calls.push_back(str("net", depth, throttle)); }
// Registered at the instance-0 index, so a call here shows which instance's slot the dispatch
// used.
void onNetOtherInstance(ULONG depth, ULONG throttle) { g_calls.push_back(str("net other instance", depth, throttle)); }
void onPdsEvent(PdsEventReportData *data) { g_calls.push_back(std::string("nmea ") + data->NMEASentence); }
void onGpsState(ULONG enabled, ULONG tracking) { g_calls.push_back(str("gps", enabled, tracking)); }
void onOmaDm(ULONG state, ULONG info) { g_calls.push_back(str("omadm", state, info)); }
void onNuvOmaDm(ULONG state, NuvOmaDmEventData *data) {
    g_calls.push_back(str("nuvomadm", state, data->sessionType) + " " + data->alertText);
}
void onFms(ULONG status) { g_calls.push_back(str("fms", status)); }
void onUimStatus(UIMStatusChangeInfo *info) { g_calls.push_back(str("uim status", info->numCards, info->cards[0].cardState)); }
void onUimRefresh(UIMRefreshEvent *event) {
    // Records the count and the last file's ID. Two files end at 0x6F01 = 28417, and 255 files end
    // at 0x6F00 + 254 = 0x6FFE = 28670.
    g_calls.push_back(str("refresh", event->numOfFiles, event->arrfileInfo[event->numOfFiles - 1].fileID));
}

template <class Fn>
void set(ULONG index, Fn fn) {
    // The cast lets handlers with differing signatures share one registration call.
    qaQmiSetCallback(index, reinterpret_cast<qaQmiCallback>(fn));
}

// The notification buffer, with its leading part marked: the dispatch must leave it alone.
alignas(8) BYTE g_buffer[QA_NOTIFY_LEADING_SIZE + sizeof(UIMRefreshEvent)];

class CbkDispatch : public ::testing::Test {
protected:
    // Each test starts with no recorded calls and a buffer entirely at kUntouched. The net
    // handlers are registered at the index of instance 3 and of instance 0.
    void SetUp() override {
        g_calls.clear();
        std::memset(g_buffer, kUntouched, sizeof g_buffer);
        set(eQMI_CBK_IDX_CAT_EVENT, onCat);
        set(eQMI_CBK_IDX_DCS_DEVICE_STATE_CHANGE, onDeviceState);
        set(eQMI_CBK_IDX_DCS_SDK_TERMINATED, onTerminated);
        set(qmiInst2DcsNetEvent(3), onNet);
        set(qmiInst2DcsNetEvent(0), onNetOtherInstance);
        set(eQMI_CBK_IDX_PDS_EVENT_REPORT, onPdsEvent);
        set(eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE, onGpsState);
        set(eQMI_CBK_IDX_OMADM_EVENT, onOmaDm);
        set(eQMI_CBK_IDX_NUVOMADM_EVENT, onNuvOmaDm);
        set(eQMI_CBK_IDX_FMS_FWDLD_COMPLETION, onFms);
        set(eQMI_CBK_IDX_UIM_STATUS_CHANGE, onUimStatus);
        set(eQMI_CBK_IDX_UIM_REFRESH, onUimRefresh);
    }
    // Clears every index from 0 through QANOTIFY_MAX_INDEX so no registration leaks into the next
    // test. It then checks that no dispatch wrote into the buffer's leading part.
    void TearDown() override {
        for (ULONG i = 0; i <= QANOTIFY_MAX_INDEX; ++i) qaQmiSetCallback(i, nullptr);
        for (unsigned i = 0; i < QA_NOTIFY_LEADING_SIZE; ++i) EXPECT_EQ(g_buffer[i], kUntouched) << "leading byte " << i;
    }
};

using Dispatch = std::function<eQCWWANError(WORD, BYTE *, BYTE *)>;

// One indication given to a dispatch function: its id, body, the result and the calls it makes.
struct DispatchCase {
    const char *name;
    Dispatch dispatch;
    WORD id;
    Bytes message;
    eQCWWANError rc;
    // The expected g_calls in order. Empty means no registered function may run.
    std::vector<std::string> calls;
};

// Every dispatch receives the shared g_buffer, so a test that reuses it can show state carried
// over from one indication to the next.
eQCWWANError run(const Dispatch &dispatch, WORD id, const Bytes &m) {
    return unpack(m, [&](BYTE *body) { return dispatch(id, body, g_buffer); });
}

// Combining the fixture with the parameter gives every case the same SetUp registrations and
// TearDown checks.
class CbkDispatchCases : public CbkDispatch, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(CbkDispatchCases, CallsTheRegisteredFunctions) {
    const DispatchCase &c = GetParam();
    EXPECT_EQ(run(c.dispatch, c.id, c.message), c.rc);
    EXPECT_EQ(g_calls, c.calls);
}

const Dispatch kCat = UpkQmiCbkCatNotification;
const Dispatch kPds = UpkQmiCbkPdsNotification;
const Dispatch kUim = UpkQmiCbkUIMNotification;
const Dispatch kOmaDm = UpkQmiCbkOmaDmNotification;
const Dispatch kNuvOmaDm = UpkQmiCbkNuvOmaDmNotification;
const Dispatch kFms = UpkQmiCbkFmsNotification;
// Binds the instance as the fourth argument so the DCS dispatch fits the three-argument Dispatch.
Dispatch dcsOn(BYTE instance) {
    return [instance](WORD id, BYTE *m, BYTE *b) { return UpkQmiCbkDcsNotification(id, m, b, instance); };
}

// A proactive command: reference id, length, then `length` bytes of `fill`.
Bytes command(BYTE type, WORD length, char fill) {
    // command(0x13, 2, 'a') makes a value of a four-byte reference id, the length 02 00, and then
    // 'a' 'a'.
    return tlv(type, le32(0x11223344) + le16(length) + Bytes(length, static_cast<BYTE>(fill)));
}

Bytes refreshFiles(unsigned announced, unsigned sent) {
    Bytes files;
    for (unsigned i = 0; i < sent; ++i) files = files + le16(static_cast<WORD>(0x6F00 + i)) + Bytes{0x00};
    return message(0x0033, {tlv(0x10, Bytes{0x01, 0x02, 0x00, 0x00} + le16(static_cast<WORD>(announced)) + files)});
}

// Indices 0x0000 and three times 0xFFFF, then the count. Each card is 6 bytes with state i + 1 and
// an application count of 0.
Bytes cardStatus(BYTE cards) {
    Bytes value = le16(0) + le16(0xFFFF) + le16(0xFFFF) + le16(0xFFFF) + Bytes{cards};
    // Each card: state, UPIN state and retries, UPUK retries, error code, no applications.
    for (BYTE i = 0; i < cards; ++i) value = value + Bytes{static_cast<BYTE>(i + 1), 2, 3, 10, 0, 0};
    return message(0x0032, {tlv(0x10, value)});
}

const Bytes kState2AndReason = message(0x000F, {tlv(0x10, {0x02}), tlv(0x11, Bytes{'b', 'y', 'e'})});

// Commands are delivered in ascending type order, not in message order: 0x10 comes before 0x13. Of
// twelve types, 0x10 through 0x1B, only eleven (16 to 26) are delivered. A 300-byte command
// arrives cut to 262 bytes together with BUFFER_SZ. An unknown id returns no error and calls
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cat, CbkDispatchCases,
    ::testing::Values(
        DispatchCase{"EntriesInOrder", kCat, 0x0001, message(0x0001, {command(0x13, 2, 'a'), command(0x10, 1, 'b')}),
                     eQCWWAN_ERR_NONE, {"cat(16,1)b", "cat(19,2)a"}},
        DispatchCase{"AllElevenCommands", kCat, 0x0001,
                     message(0x0001, {command(0x10, 0, 'x'), command(0x11, 0, 'x'), command(0x12, 0, 'x'),
                                      command(0x13, 0, 'x'), command(0x14, 0, 'x'), command(0x15, 0, 'x'),
                                      command(0x16, 0, 'x'), command(0x17, 0, 'x'), command(0x18, 0, 'x'),
                                      command(0x19, 0, 'x'), command(0x1A, 0, 'x'), command(0x1B, 0, 'x')}),
                     eQCWWAN_ERR_NONE,
                     {"cat(16,0)", "cat(17,0)", "cat(18,0)", "cat(19,0)", "cat(20,0)", "cat(21,0)", "cat(22,0)",
                      "cat(23,0)", "cat(24,0)", "cat(25,0)", "cat(26,0)"}},
        DispatchCase{"CommandOver262BytesReachesTheApplicationCut", kCat, 0x0001,
                     message(0x0001, {command(0x10, 300, 'z')}), eQCWWAN_ERR_BUFFER_SZ, {"cat(16,262)z"}},
        DispatchCase{"CommandCutShortIsNoEntry", kCat, 0x0001,
                     message(0x0001, {tlv(0x10, le32(1) + le16(5) + Bytes{1, 2})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                     {}},
        DispatchCase{"OtherIdIsNoError", kCat, 0x0002, message(0x0002, {command(0x10, 1, 'a')}), eQCWWAN_ERR_NONE,
                     {}}),
    ByName());

// The device state reaches the hook and its function before the termination reason is delivered.
// An instance with no index makes no call and returns no error. An id this dispatch does not
// handle returns INVALID_ARG.
INSTANTIATE_TEST_SUITE_P(
    Dcs, CbkDispatchCases,
    ::testing::Values(
        DispatchCase{"DeviceStateHookFirstThenTermination", dcsOn(3), 0x000F, kState2AndReason, eQCWWAN_ERR_NONE,
                     {"device(2) hook told(2)", "terminated bye"}},
        DispatchCase{"NetworkOfTheInstance", dcsOn(3), 0x0010, message(0x0010, {tlv(0x10, le32(10) + Bytes{1})}),
                     eQCWWAN_ERR_NONE, {"net(10,1)"}},
        DispatchCase{"NetworkOfAnotherInstance", dcsOn(0), 0x0010, message(0x0010, {tlv(0x10, le32(10) + Bytes{1})}),
                     eQCWWAN_ERR_NONE, {"net other instance(10,1)"}},
        DispatchCase{"InstanceWithoutIndex", dcsOn(200), 0x0010, message(0x0010, {tlv(0x10, le32(10) + Bytes{1})}),
                     eQCWWAN_ERR_NONE, {}},
        DispatchCase{"EmptyReasonIsAnEmptyText", dcsOn(3), 0x000F,
                     message(0x000F, {tlv(0x10, {0x04}), tlv(0x11, {})}), eQCWWAN_ERR_NONE,
                     {"device(4) hook told(4)", "terminated "}},
        DispatchCase{"OtherIdIsRefused", dcsOn(3), 0x0005, kState2AndReason, eQCWWAN_ERR_INVALID_ARG, {}}),
    ByName());

// The GPS state calls only when TLV 0x01 has exactly two bytes. A wrong length returns malformed
// without a call, and the NMEA text reaches its function as a string.
INSTANTIATE_TEST_SUITE_P(
    Pds, CbkDispatchCases,
    ::testing::Values(DispatchCase{"GpsState", kPds, 0x0020, message(0x0020, {tlv(0x01, {0x01, 0x02})}),
                                   eQCWWAN_ERR_NONE, {"gps(1,2)"}},
                      DispatchCase{"GpsStateWithoutTheTlv", kPds, 0x0020, message(0x0020, {}), eQCWWAN_ERR_NONE, {}},
                      DispatchCase{"GpsStateOfWrongLength", kPds, 0x0020, message(0x0020, {tlv(0x01, {0x01})}),
                                   eQCWWAN_ERR_MALFORMED_QMI_RSP, {}},
                      DispatchCase{"Nmea", kPds, 0x0001, message(0x0001, {tlv(0x10, Bytes{'$', 'G', 'P'})}),
                                   eQCWWAN_ERR_NONE, {"nmea $GP"}},
                      DispatchCase{"OtherIdIsNoError", kPds, 0x0002, message(0x0002, {tlv(0x01, {0x01, 0x02})}),
                                   eQCWWAN_ERR_NONE, {}}),
    ByName());

// A truncated file or card list is still delivered, and the dispatch returns BUFFER_SZ. An
// unhandled id such as 0x0034 returns INVALID_ARG.
INSTANTIATE_TEST_SUITE_P(
    Uim, CbkDispatchCases,
    ::testing::Values(DispatchCase{"Refresh", kUim, 0x0033, refreshFiles(2, 2), eQCWWAN_ERR_NONE, {"refresh(2,28417)"}},
                      DispatchCase{"Refresh256FilesDeliversTheFirst255", kUim, 0x0033, refreshFiles(256, 256),
                                   eQCWWAN_ERR_BUFFER_SZ, {"refresh(255,28670)"}},
                      DispatchCase{"StatusChange", kUim, 0x0032, cardStatus(1), eQCWWAN_ERR_NONE, {"uim status(1,1)"}},
                      DispatchCase{"StatusChangeOfThreeCardsKeepsTwo", kUim, 0x0032, cardStatus(3),
                                   eQCWWAN_ERR_BUFFER_SZ, {"uim status(2,1)"}},
                      DispatchCase{"OtherIdIsRefused", kUim, 0x0034, refreshFiles(1, 1), eQCWWAN_ERR_INVALID_ARG, {}}),
    ByName());

// NuvOmaDm calls only when TLV 0x10 is present. Its 0x11 value is a session-type byte followed by
// the alert text. FMS with a cut-short status returns malformed and makes no call.
INSTANTIATE_TEST_SUITE_P(
    OmaDmAndFms, CbkDispatchCases,
    ::testing::Values(
        DispatchCase{"OmaDm", kOmaDm, 0x0001, message(0x0001, {tlv(0x11, {0x03}), tlv(0x12, {0x01})}),
                     eQCWWAN_ERR_NONE, {"omadm(3,1)"}},
        DispatchCase{"OmaDmWithoutTlvs", kOmaDm, 0x0001, message(0x0001, {}), eQCWWAN_ERR_NONE, {}},
        DispatchCase{"OmaDmOtherIdIsRefused", kOmaDm, 0x0002, message(0x0002, {tlv(0x11, {0x03})}),
                     eQCWWAN_ERR_INVALID_ARG, {}},
        DispatchCase{"NuvOmaDm", kNuvOmaDm, 0x0004,
                     message(0x0004, {tlv(0x10, {0x02}), tlv(0x11, Bytes{0x01, 'u', 'p', 'd'})}), eQCWWAN_ERR_NONE,
                     {"nuvomadm(2,1) upd"}},
        DispatchCase{"NuvOmaDmSessionInfoAloneIsNotPresent", kNuvOmaDm, 0x0004,
                     message(0x0004, {tlv(0x11, Bytes{0x01})}), eQCWWAN_ERR_NONE, {}},
        DispatchCase{"NuvOmaDmOtherIdIsRefused", kNuvOmaDm, 0x0001, message(0x0001, {tlv(0x10, {0x02})}),
                     eQCWWAN_ERR_INVALID_ARG, {}},
        DispatchCase{"Fms", kFms, 0x0003, message(0x0003, {tlv(0x10, le32(7))}), eQCWWAN_ERR_NONE, {"fms(7)"}},
        DispatchCase{"FmsCutShortIsReturnedWithoutCall", kFms, 0x0003, message(0x0003, {tlv(0x10, {0x07})}),
                     eQCWWAN_ERR_MALFORMED_QMI_RSP, {}},
        DispatchCase{"FmsOtherIdIsRefused", kFms, 0x0002, message(0x0002, {tlv(0x10, le32(7))}),
                     eQCWWAN_ERR_INVALID_ARG, {}}),
    ByName());

// The third DCS message and the second PDS message carry no TLVs and must call nothing. Values
// decoded earlier into the same buffer are never delivered again.
TEST_F(CbkDispatch, AReusedBufferNeverRepeatsAnEarlierCall) {
    ASSERT_EQ(run(dcsOn(3), 0x000F, kState2AndReason), eQCWWAN_ERR_NONE);
    ASSERT_EQ(run(dcsOn(3), 0x0010, message(0x0010, {tlv(0x10, le32(1) + Bytes{0})})), eQCWWAN_ERR_NONE);
    ASSERT_EQ(run(dcsOn(3), 0x000F, message(0x000F, {})), eQCWWAN_ERR_NONE);
    ASSERT_EQ(run(kCat, 0x0001, message(0x0001, {command(0x10, 1, 'a'), command(0x11, 1, 'b')})), eQCWWAN_ERR_NONE);
    ASSERT_EQ(run(kCat, 0x0001, message(0x0001, {command(0x12, 1, 'c')})), eQCWWAN_ERR_NONE);
    ASSERT_EQ(run(kPds, 0x0020, message(0x0020, {tlv(0x01, {0x01, 0x00})})), eQCWWAN_ERR_NONE);
    ASSERT_EQ(run(kPds, 0x0020, message(0x0020, {})), eQCWWAN_ERR_NONE);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"device(2) hook told(2)", "terminated bye", "net(1,0)", "cat(16,1)a",
                                                 "cat(17,1)b", "cat(18,1)c", "gps(1,0)"}));
}

// With nothing registered, every dispatch returns no error. Only the DCS device state, 7, reaches
// the runtime's hook.
TEST_F(CbkDispatch, WithoutRegisteredFunctionsOnlyTheRuntimesHookHears) {
    for (ULONG i = 0; i <= QANOTIFY_MAX_INDEX; ++i) qaQmiSetCallback(i, nullptr);
    qanotify_devicestate before{}, after{};
    qanotify_getdevicestate(&before);
    EXPECT_EQ(run(dcsOn(3), 0x000F, message(0x000F, {tlv(0x10, {0x07}), tlv(0x11, Bytes{'x'})})), eQCWWAN_ERR_NONE);
    EXPECT_EQ(run(kCat, 0x0001, message(0x0001, {command(0x10, 1, 'a')})), eQCWWAN_ERR_NONE);
    EXPECT_EQ(run(kUim, 0x0033, refreshFiles(1, 1)), eQCWWAN_ERR_NONE);
    EXPECT_EQ(run(kFms, 0x0003, message(0x0003, {tlv(0x10, le32(7))})), eQCWWAN_ERR_NONE);
    qanotify_getdevicestate(&after);
    // Exactly one hook call comes from these four indications.
    EXPECT_EQ(after.calls, before.calls + 1);
    EXPECT_EQ(after.last, 7);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CbkDispatch, GpsServiceStateNotifyOnItsOwn) {
    // The record lies right after the leading part of the buffer, where the notify function reads
    // it.
    auto *record = reinterpret_cast<QmiCbkPdsGpsServiceStateInd *>(static_cast<void *>(g_buffer + QA_NOTIFY_LEADING_SIZE));
    *record = {1, 1, 0};
    qaQmiPdsGpsServiceStateNotify(g_buffer);
    // With TlvPresent 0 there is no call.
    record->TlvPresent = 0;
    qaQmiPdsGpsServiceStateNotify(g_buffer);
    // A null buffer makes no call.
    qaQmiPdsGpsServiceStateNotify(nullptr);
    EXPECT_EQ(g_calls, std::vector<std::string>{"gps(1,0)"});
}

TEST_F(CbkDispatch, NullBodyOrBufferIsRefusedWithoutCalls) {
    Bytes m = message(0x0001, {tlv(0x10, {0x01})});
    const std::vector<std::pair<Dispatch, WORD>> all = {{kCat, 0x0001},  {kPds, 0x0020},      {kUim, 0x0033},
                                                        {kOmaDm, 0x0001}, {kNuvOmaDm, 0x0004}, {kFms, 0x0003},
                                                        {dcsOn(3), 0x000F}};
    for (const auto &[dispatch, id] : all) {
        m[0] = static_cast<BYTE>(id);
        EXPECT_EQ(dispatch(id, nullptr, g_buffer), eQCWWAN_ERR_INVALID_ARG) << id;
        // Either null argument returns INVALID_ARG before anything is decoded, and the check below
        // confirms that no function ran.
        EXPECT_EQ(dispatch(id, m.data(), nullptr), eQCWWAN_ERR_INVALID_ARG) << id;
    }
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
