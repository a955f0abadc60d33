// modemctl's short messages through the whole chain: a long text sent in two parts and read back
// joined from the store, a reply arriving from the emulator (and reaching modemctl monitor as a
// new-message indication, with --read as its text), listing by tag, deleting.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// Waits are generous: under qemu-user every program is many times slower.
constexpr int kWaitMs = 20000;

TEST_F(ModemdEndToEnd, WmsSendListReadAndDelete) {
    startBoth({"--sms-reply-ms", "200"});
    // Two monitors of WMS, which register for new-message reports: one with --read.
    Child monitor, reader;
    ASSERT_TRUE(monitor.start(target({kModemctl, "--ipc-dir", dir.ipc(), "--json", "monitor", "wms"})));
    ASSERT_TRUE(reader.start(target({kModemctl, "--ipc-dir", dir.ipc(), "--json", "monitor", "--read", "wms"})));
    ASSERT_TRUE(monitor.waitFor("Monitoring wms", kWaitMs)) << monitor.output();
    ASSERT_TRUE(reader.waitFor("Monitoring wms", kWaitMs)) << reader.output();
    std::string text;
    for (int i = 0; text.size() < 200; ++i) text += "Part of a long message " + std::to_string(i) + ". ";
    text.resize(200);

    testchild::Result r = ctl({"wms", "send", "+447700900123", text});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "Parts: 2\nCoding: gsm7\nPart 1 message id: 1\nPart 2 message id: 2\n")) << r.out;

    r = ctl({"--json", "wms", "list", "--tag", "sent"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(contains(r.out, R"("messages":[{"index":0,"tag":"sent","type":"submit","to":"+447700900123")"))
        << r.out;
    EXPECT_TRUE(contains(r.out, R"({"index":1,"tag":"sent","type":"submit","to":"+447700900123","text":")") && contains(r.out, R"(","part":"2/2"}]})")) << r.out;

    // Either part reads as the whole text.
    for (const char *index : {"0", "1"}) {
        r = ctl({"--json", "wms", "read", index});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(contains(r.out, R"("parts":"2 of 2","type":"submit","to":"+447700900123","text":")" + text + "\"}"))
            << r.out;
    }
    r = ctl({"wms", "read", "1", "--raw"});
    EXPECT_TRUE(contains(r.out, "PDU: 0041000C914477000910320000")) << r.out; // SUBMIT with a header, to the number

    // The emulator's reply arrives in the store after a moment: wait for it (bounded, generous).
    std::string unread;
    for (int i = 0; i < 100 && !contains(unread, "{\"index\":3,"); ++i) {
        if (i) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        unread = ctl({"--json", "wms", "list", "--tag", "unread"}).out;
    }
    ASSERT_TRUE(contains(unread, R"("messages":[{"index":2,"tag":"unread","type":"deliver","from":"+447700900123")"))
        << unread;
    r = ctl({"wms", "read", "2"});
    EXPECT_TRUE(contains(r.out, "Tag: unread\nType: deliver\nFrom: +447700900123\nTime: 20")) << r.out;
    EXPECT_TRUE(contains(r.out, " +00:00\nText: Thanks, got it\n")) << r.out;

    // The reply's indication reached both monitors, the sent parts none: its storage, index and
    // mode; with --read also what `wms read` shows of it.
    const std::string indication =
        R"({"service":"wms","name":"new-message","fields":{"storage":"nv","storage_code":1,"index":2,)"
        R"("mode":"gsm-wcdma","mode_code":1)";
    ASSERT_TRUE(monitor.waitFor(indication + "}}", kWaitMs)) << monitor.output();
    ASSERT_TRUE(reader.waitFor(indication + R"(,"tag":"unread","type":"deliver","from":"+447700900123","time":"20)",
                               kWaitMs))
        << reader.output();
    ASSERT_TRUE(reader.waitFor(R"( +00:00","text":"Thanks, got it"}})", kWaitMs)) << reader.output();
    for (const Child *m : {&monitor, &reader}) {
        const std::string why = schemacheck::checkMonitorLines(m->output());
        EXPECT_TRUE(why.empty()) << why;
        EXPECT_FALSE(contains(m->output(), R"("index":0)")) << m->output();
        EXPECT_FALSE(contains(m->output(), R"("index":1)")) << m->output();
        EXPECT_FALSE(contains(m->output(), "read_error")) << m->output();
    }

    EXPECT_EQ(ctl({"wms", "delete", "0"}).exitCode, 0);
    r = ctl({"--json", "wms", "list", "--tag", "sent"});
    EXPECT_TRUE(contains(r.out, R"("messages":[{"index":1,)") && !contains(r.out, R"("index":0)")) << r.out;
    EXPECT_EQ(ctl({"wms", "delete", "--all", "--tag", "sent"}).exitCode, 0);
    EXPECT_TRUE(contains(ctl({"--json", "wms", "list"}).out, R"("messages":[{"index":2,"tag")"));
    EXPECT_EQ(ctl({"wms", "delete", "--all"}).exitCode, 0);
    EXPECT_TRUE(contains(ctl({"--json", "wms", "list"}).out, R"("messages":[]})"));

    // Refusals: a message that is not there, a number that is none, options that do not belong.
    // A read of an empty index (the modem answers INVALID_ARG) says there is no such message.
    const testchild::Result none = ctl({"wms", "read", "0"});
    EXPECT_EQ(none.exitCode, 7);
    EXPECT_EQ(none.err, "modemctl: wms read: there is no message 0 in the nv store\n");
    EXPECT_EQ(ctl({"wms", "send", "+44-77", "hi"}).exitCode, 2);
    EXPECT_EQ(ctl({"wms", "list", "--raw"}).exitCode, 2);
    EXPECT_EQ(ctl({"wms", "delete", "3", "--tag", "read"}).exitCode, 2);
}

} // namespace
