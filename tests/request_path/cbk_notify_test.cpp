// Indications end to end: the SDK-process stand-in sends an indication over the real notification
// socket, the runtime's receiver hands it to the service's dispatch, and the function registered
// for it is called on the receiver's thread with the decoded values. One test per dispatching
// service, a registration request that the SDK process answers with an indication, and datagrams
// the receiver must refuse.
#include <gtest/gtest.h>

#include <poll.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkfms.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkuim.h"
#include "modemapi/qmsdksvc.h"
#include "modemrt/notify.h"
#include "sdk_fixture.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

constexpr nuv_uint32 kWaitMs = 5000;

std::mutex g_lock;
std::vector<std::string> g_calls;

void record(const std::string &call) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_calls.push_back(call);
}
std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_calls;
}
std::string num(unsigned long v) { return std::to_string(v); }

template <class Fn>
void set(ULONG index, Fn fn) {
    qaQmiSetCallback(index, reinterpret_cast<qaQmiCallback>(fn));
}


// The SDK process in a thread, the receiver running, no function registered.
class Notifications : public ::testing::Test {
protected:
    explicit Notifications(Responder responder = [](const Request &) { return silence(); })
        : sdk_(std::move(responder)) {}
    void SetUp() override {
        {
            std::lock_guard<std::mutex> lock(g_lock);
            g_calls.clear();
        }
        ASSERT_EQ(qanotify_start(), 0);
    }
    void TearDown() override {
        qanotify_stop();
        for (ULONG i = 0; i <= QANOTIFY_MAX_INDEX; ++i) qaQmiSetCallback(i, nullptr);
    }
    // Sends the indication and waits until the receiver dispatched `total` indications in all.
    void indicate(WORD type, BYTE service, BYTE instance, const Bytes &message, nuv_uint32 total) {
        ASSERT_EQ(sdkserver_indicate(type, service, instance, message.data(), static_cast<nuv_uint32>(message.size())), 1);
        ASSERT_EQ(qanotify_waitdispatched(total, kWaitMs), 0);
    }
    qanotify_stats stats() const {
        qanotify_stats s{};
        qanotify_getstats(&s);
        return s;
    }
    SdkStandin sdk_;
};

TEST_F(Notifications, CatEventReachesTheApplication) {
    set(eQMI_CBK_IDX_CAT_EVENT, +[](ULONG type, ULONG length, BYTE *data) {
        record("cat " + num(type) + " " + num(length) + " " + std::string(data, data + length));
    });
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_CAT, 0,
             message(0x0001, {tlv(0x13, le32(7) + le16(4) + Bytes{'m', 'e', 'n', 'u'}), tlv(0x15, le32(8) + le16(0))}), 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"cat 19 4 menu", "cat 21 0 "}));
    EXPECT_EQ(stats().lastresult, eQCWWAN_ERR_NONE);
}

TEST_F(Notifications, DcsEventsReachTheApplicationOfTheirInstance) {
    set(eQMI_CBK_IDX_DCS_DEVICE_STATE_CHANGE, +[](ULONG state) { record("device " + num(state)); });
    set(eQMI_CBK_IDX_DCS_SDK_TERMINATED, +[](CHAR *reason) { record(std::string("terminated ") + reason); });
    set(qmiInst2DcsNetEvent(2), +[](ULONG depth, ULONG throttle) { record("net " + num(depth) + " " + num(throttle)); });
    indicate(AMTYPESDKREQ, eQMI_SDK_SVC_DCS, 2, message(0x0010, {tlv(0x10, le32(40) + Bytes{1})}), 1);
    indicate(AMTYPESDKREQ, eQMI_SDK_SVC_DCS, 0, message(0x0010, {tlv(0x10, le32(41) + Bytes{0})}), 2);
    indicate(AMTYPESDKREQ, eQMI_SDK_SVC_DCS, 2,
             message(0x000F, {tlv(0x10, {0x01}), tlv(0x11, Bytes{'r', 'e', 's', 'e', 't'})}), 3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"net 40 1", "device 1", "terminated reset"}));
    qanotify_devicestate hook{};
    qanotify_getdevicestate(&hook);
    EXPECT_EQ(hook.last, 1);
}

TEST_F(Notifications, PdsEventsReachTheApplication) {
    set(eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE, +[](ULONG on, ULONG tracking) { record("gps " + num(on) + " " + num(tracking)); });
    set(eQMI_CBK_IDX_PDS_EVENT_REPORT, +[](PdsEventReportData *data) { record(std::string("nmea ") + data->NMEASentence); });
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_PDS, 0, message(0x0020, {tlv(0x01, {0x01, 0x01})}), 1);
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_PDS, 0, message(0x0001, {tlv(0x10, Bytes{'$', 'G', 'P', 'G', 'G', 'A'})}), 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"gps 1 1", "nmea $GPGGA"}));
}

TEST_F(Notifications, UimRefreshOfMoreFilesThanTheRecordHoldsArrivesConsistent) {
    set(eQMI_CBK_IDX_UIM_REFRESH, +[](UIMRefreshEvent *event) {
        const fileInfo &last = event->arrfileInfo[event->numOfFiles - 1];
        record("refresh " + num(event->numOfFiles) + " " + num(last.fileID) + " " + num(last.pathLen) + " " +
               num(last.path[1]));
    });
    set(eQMI_CBK_IDX_UIM_STATUS_CHANGE, +[](UIMStatusChangeInfo *info) {
        record("status " + num(info->numCards) + " " + num(info->cards[0].upinRetries));
    });
    Bytes files;
    for (unsigned i = 0; i < 300; ++i) files = files + le16(static_cast<WORD>(i)) + Bytes{0x04, 0x00, 0x3F, 0xFF, 0x7F};
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_UIM, 0,
             message(0x0033, {tlv(0x10, Bytes{0x01, 0x02, 0x00, 0x00} + le16(300) + files)}), 1);
    EXPECT_EQ(stats().lastresult, eQCWWAN_ERR_BUFFER_SZ);
    // One card without applications.
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_UIM, 0,
             message(0x0032, {tlv(0x10, le16(0) + le16(1) + le16(2) + le16(3) + Bytes{1, 1, 2, 3, 10, 0, 0})}), 2);
    EXPECT_EQ(calls(), (std::vector<std::string>{"refresh 255 254 2 32767", "status 1 3"}));
}

TEST_F(Notifications, OmaDmEventReachesTheApplication) {
    set(eQMI_CBK_IDX_OMADM_EVENT, +[](ULONG state, ULONG info) { record("omadm " + num(state) + " " + num(info)); });
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_OMADM, 0, message(0x0001, {tlv(0x11, {0x04}), tlv(0x12, {0x02})}), 1);
    EXPECT_EQ(calls(), std::vector<std::string>{"omadm 4 2"});
}

TEST_F(Notifications, VendorOmaDmEventReachesTheApplication) {
    set(eQMI_CBK_IDX_NUVOMADM_EVENT, +[](ULONG state, NuvOmaDmEventData *data) {
        record("nuvomadm " + num(state) + " " + num(data->sessionType) + " " + data->alertText);
    });
    indicate(AMTYPEQMIREQ, QANOTIFY_SVC_NUVOMADM, 0,
             message(0x0004, {tlv(0x10, {0x03}), tlv(0x11, Bytes{0x02, 'f', 'o', 't', 'a'})}), 1);
    EXPECT_EQ(calls(), std::vector<std::string>{"nuvomadm 3 2 fota"});
}

TEST_F(Notifications, FirmwareDownloadCompletionReachesTheApplication) {
    set(eQMI_CBK_IDX_FMS_FWDLD_COMPLETION, +[](ULONG status) { record("fms " + num(status)); });
    indicate(AMTYPESDKREQ, eQMI_SDK_SVC_FMS, 0, message(0x0003, {tlv(0x10, le32(0xE80B))}), 1);
    EXPECT_EQ(calls(), std::vector<std::string>{"fms 59403"});
}

TEST_F(Notifications, DatagramsThatAreNoIndicationOfADispatchingServiceAreRefused) {
    set(eQMI_CBK_IDX_FMS_FWDLD_COMPLETION, +[](ULONG status) { record("fms " + num(status)); });
    const Bytes fms = message(0x0003, {tlv(0x10, le32(1))});
    // A QMI service that has no dispatch, and FMS as a QMI service instead of the SDK's own.
    ASSERT_EQ(sdkserver_indicate(AMTYPEQMIREQ, 0x02, 0, fms.data(), static_cast<nuv_uint32>(fms.size())), 1);
    ASSERT_EQ(sdkserver_indicate(AMTYPEQMIREQ, eQMI_SDK_SVC_FMS, 0, fms.data(), static_cast<nuv_uint32>(fms.size())), 1);
    // A message whose TLV run claims more than was sent.
    Bytes torn = fms;
    torn[2] = 0x40;
    ASSERT_EQ(sdkserver_indicate(AMTYPESDKREQ, eQMI_SDK_SVC_FMS, 0, torn.data(), static_cast<nuv_uint32>(torn.size())), 1);
    // Then a good one: everything before it was received and refused.
    indicate(AMTYPESDKREQ, eQMI_SDK_SVC_FMS, 0, fms, 1);
    const qanotify_stats s = stats();
    EXPECT_EQ(s.received, 4u);
    EXPECT_EQ(s.refused, 3u);
    EXPECT_EQ(calls(), std::vector<std::string>{"fms 1"});
}

// The SDK process answers a CAT event-report registration and follows it with an indication.
class RegisteredNotifications : public Notifications {
protected:
    RegisteredNotifications()
        : Notifications([](const Request &r) {
              if (r.service != eQMI_SVC_CAT || messageId(r) != 0x0001) return silence();
              const Bytes event = message(0x0001, {tlv(0x10, le32(1) + le16(2) + Bytes{'h', 'i'})});
              sdkserver_indicate(AMTYPEQMIREQ, QANOTIFY_SVC_CAT, 0, event.data(), static_cast<nuv_uint32>(event.size()));
              return answer(message(0x0001, {result(), tlv(0x10, le32(0x00000001))}));
          }) {}
};

TEST_F(RegisteredNotifications, ARegistrationThroughTheApiIsFollowedByItsIndication) {
    set(eQMI_CBK_IDX_CAT_EVENT, +[](ULONG type, ULONG length, BYTE *data) {
        record("cat " + num(type) + " " + std::string(data, data + length));
    });
    BYTE *buffer = qmgetreqbkp();
    WORD length = 0;
    ASSERT_EQ(PkQmiCbkCatSetEventReport(&length, 0x0001, amgetparamp(AMTYPEQMIREQ, buffer)), eQCWWAN_ERR_NONE);
    BYTE *response = nullptr;
    ASSERT_EQ(ZEKASendRawQMI(buffer, eQMI_SVC_CAT, length, 2000, &response, &length), eQCWWAN_ERR_NONE);
    ULONG status = 0;
    QmiCbkCatSetEventReportResp resp{};
    resp.pRegStatus = &status;
    EXPECT_EQ(UpkQmiCbkCatSetEventReport(response, &resp), eQCWWAN_ERR_NONE);
    qmrelreqbkp();
    EXPECT_EQ(status, 1u);
    ASSERT_EQ(qanotify_waitdispatched(1, kWaitMs), 0);
    EXPECT_EQ(calls(), std::vector<std::string>{"cat 16 hi"});
}

} // namespace

namespace {

// Listeners on the notification channel as raw sockets (autobound, as the library's ends are): each
// subscription is confirmed or refused, a live listener is never dropped for a newer one, and one
// that is gone makes room.
class Subscriptions : public ::testing::Test {
protected:
    SdkStandin sdk_{[](const Request &) { return silence(); }};

    struct Listener {
        int fd = -1;
        Listener() {
            fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_un self{};
            self.sun_family = AF_UNIX;
            EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr *>(&self), sizeof(sa_family_t)), 0);
        }
        ~Listener() { close(); }
        void close() {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        // The next datagram within the time given, empty when none came.
        Bytes receive(int waitMs = static_cast<int>(kWaitMs)) const {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, waitMs) != 1) return {};
            Bytes d(AMQMIREQTOTAL + 64);
            const ssize_t n = recv(fd, d.data(), d.size(), 0);
            d.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            return d;
        }
    };

    // Subscribes; the confirmation's tag (QANOTIFY_SUBSCRIBED or QANOTIFY_LIST_FULL), -1 when none came.
    long subscribe(const Listener &l) const {
        sockaddr_un sdk{};
        sdk.sun_family = AF_UNIX;
        std::snprintf(sdk.sun_path, sizeof sdk.sun_path, "%s", sdk_.dir().file(CI_SDK_NOTIF_NAME).c_str());
        const Bytes header = le16(QANOTIFY_SUBSCRIBE) + le16(0) + le32(0) + le16(0);
        if (sendto(l.fd, header.data(), header.size(), 0, reinterpret_cast<const sockaddr *>(&sdk), sizeof sdk) !=
            static_cast<ssize_t>(header.size()))
            return -1;
        const Bytes answer = l.receive();
        if (answer.size() != AMHDRSZ || answer[0] != QANOTIFY_SUBSCRIBE) return -1;
        return static_cast<long>(answer[4] | answer[5] << 8 | answer[6] << 16 | static_cast<unsigned long>(answer[7]) << 24);
    }
};

TEST_F(Subscriptions, LiveListenersAreKeptAFullListRefusesAndTheGoneMakeRoom) {
    static Listener listeners[SDKSERVER_MAX_LISTENERS];
    for (const Listener &l : listeners) ASSERT_EQ(subscribe(l), static_cast<long>(QANOTIFY_SUBSCRIBED));
    EXPECT_EQ(subscribe(listeners[0]), static_cast<long>(QANOTIFY_SUBSCRIBED)); // again: still one place
    Listener late;
    EXPECT_EQ(subscribe(late), static_cast<long>(QANOTIFY_LIST_FULL));
    // The library's receiver hears the refusal too.
    EXPECT_EQ(qanotify_start(), -1);

    const Bytes report = message(0x0020, {tlv(0x01, {0x01, 0x00})});
    EXPECT_EQ(sdkserver_indicate(AMTYPEQMIREQ, QANOTIFY_SVC_PDS, 0, report.data(), static_cast<nuv_uint32>(report.size())),
              static_cast<int>(SDKSERVER_MAX_LISTENERS));
    for (const Listener &l : listeners) {
        const Bytes got = l.receive();
        ASSERT_EQ(got.size(), AMQMIREQTOTAL + report.size());
        EXPECT_EQ(Bytes(got.begin() + AMQMIREQTOTAL, got.end()), report);
    }
    EXPECT_TRUE(late.receive(50).empty());

    // Two listeners go away: the next two take their places, the one after is refused again.
    listeners[0].close();
    listeners[5].close();
    EXPECT_EQ(subscribe(late), static_cast<long>(QANOTIFY_SUBSCRIBED));
    ASSERT_EQ(qanotify_start(), 0);
    qanotify_stop(); // the receiver's end is gone now, but still on the list until its place is wanted
    Listener later;
    EXPECT_EQ(subscribe(later), static_cast<long>(QANOTIFY_SUBSCRIBED));
    Listener last;
    EXPECT_EQ(subscribe(last), static_cast<long>(QANOTIFY_LIST_FULL));
}

} // namespace
