// modemctl's WMS commands -> library -> modemd -> qmuxsim: what the emulator holds, the SMS centre
// and the indication registration set and read back through the whole chain, and refusals.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

TEST_F(ModemdEndToEnd, WmsSettingsThroughTheWholeChain) {
    startBoth();
    const auto store = [](std::size_t i, const char *name) {
        const profile::Store &s = profile::kStores[i];
        return std::string("Storage: ") + name + " (" + std::to_string(s.storage) + ")\nMaximum messages: " +
               std::to_string(s.maximum) + "\nFree slots: " + std::to_string(s.freeSlots) + "\n";
    };
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    } runs[] = {
        {{"wms", "smsc"}, 0,
         std::string("SMSC address: ") + profile::kInitialSmscAddress + "\nSMSC address type: " +
             profile::kInitialSmscType + "\n"},
        {{"wms", "protocol"}, 0, "Message protocol: wcdma (1)\n"},
        {{"wms", "transport"}, 0, "Transport registered: yes\nTransport type: ims (0)\nTransport capability: gw (1)\n"},
        {{"wms", "transport-registration"}, 0, "Transport network registration: full-service (4)\n"},
        {{"wms", "message-waiting"}, 0,
         "Voicemail waiting: yes\nVoicemail messages: " + std::to_string(profile::kMessagesWaiting[0].count) +
             "\nEmail waiting: no\nEmail messages: 0\n"},
        {{"wms", "storage-size", "uim"}, 0, store(0, "uim")},
        {{"wms", "storage-size", "nv"}, 0, store(1, "nv")},
        {{"wms", "storage-size", "9"}, 1, ""},
        {{"wms", "set-smsc", "0611122233"}, 0, "SMSC address: 0611122233\nSMSC address type: 129\n"},
        {{"--json", "wms", "smsc"}, 0, R"({"smsc_address":"0611122233","smsc_type":129})" "\n"},
        {{"wms", "indications"}, 0,
         "Transport layer information events: no\nTransport network registration events: no\n"
         "Call status events: no\n"},
        // modemd's one WMS client keeps the registration from one modemctl run to the next.
        {{"wms", "set-indications", "on", "off", "on"}, 0,
         "Transport layer information events: yes\nTransport network registration events: no\n"
         "Call status events: yes\n"},
        {{"--json", "wms", "indications"}, 0,
         R"({"transport_layer_info":true,"transport_network_registration":false,"call_status":true})" "\n"},
    };
    for (const auto &run : runs) {
        const testchild::Result r = ctl(run.args);
        SCOPED_TRACE(run.args.back() + "\n" + r.out + r.err);
        EXPECT_EQ(r.exitCode, run.exitCode);
        EXPECT_EQ(r.out, run.out);
    }
}

// The route modemctl sets is the one qmicli, an independent client, reads from the same emulator.
TEST_F(ModemdEndToEnd, QmicliReadsTheRouteModemctlSet) {
    if (kQmicli.empty()) GTEST_SKIP() << "qmicli (libqmi-utils) is not installed";
    startBoth();
    const testchild::Result set = ctl({"wms", "set-route", "3", "nv", "transfer-only"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // One client at a time on the device: modemd gives its client ids back and leaves.
    stopDaemon();
    EXPECT_TRUE(sim.waitFor("released WMS client")) << sim.output();
    const testchild::Result q =
        testchild::run({kQmicli, "-d", dir.link(), "--device-open-qmi", "--wms-get-routes"}, {}, 15000);
    ASSERT_EQ(q.exitCode, 0) << q.out << q.err;
    EXPECT_TRUE(contains(q.out, "Got 1 SMS routes:\n  Route #1:\n      Message Type: point\n     Message Class: 3\n"
                                "      Storage Type: nv\n    Receipt Action: transfer-only\n"))
        << q.out;
}

} // namespace
