// modemctl's WMS commands against the SDK-process stand-in: the request each sends and what each
// prints of the answer; bad arguments are refused before anything is sent.
#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

// The service every case below is expected to send to, passed as each case's last field.
constexpr BYTE kWms = 0x05;

// Field order is as in the other command tables. In the SMSC answer the type comes as three text
// characters, then a length byte, then the address. Here 12 is the length of +31624000000, and
// with a length of 0 the address line is dropped. The storage-size answer 04 03 02 01 reads as
// 0x01020304, which is 16909060. A message-waiting answer is a count, then a type, a waiting flag
// and a count for each entry. In message_waiting_twice both entries are fax, and only the first,
// waiting with 4, is printed. set_route's TLV starts with a two-byte route count of 1, then the
// message type 0, class, storage and action.
const CommandCase kCases[] = {
    {"smsc", {"wms", "smsc"}, 0x34, {}, tlv(0x01, text("145") + Bytes{12} + text("+31624000000")),
     "SMSC address: +31624000000\nSMSC address type: 145\n", R"({"smsc_address":"+31624000000","smsc_type":145})",
     kWms},
    {"smsc_empty_address", {"wms", "smsc"}, 0x34, {}, tlv(0x01, text("129") + Bytes{0}),
     "SMSC address type: 129\n", R"({"smsc_type":129})", kWms},
    // The type goes with the address's form: international with the '+'.
    {"set_smsc_international", {"wms", "set-smsc", "+31624000000"}, 0x35,
     tlv(0x01, text("+31624000000")) + tlv(0x10, text("145")), {},
     "SMSC address: +31624000000\nSMSC address type: 145\n", R"({"smsc_address":"+31624000000","smsc_type":145})",
     kWms},
    {"set_smsc_national", {"wms", "set-smsc", "06240000000000000000"}, 0x35,
     tlv(0x01, text("06240000000000000000")) + tlv(0x10, text("129")), {},
     "SMSC address: 06240000000000000000\nSMSC address type: 129\n",
     R"({"smsc_address":"06240000000000000000","smsc_type":129})", kWms},
    {"protocol", {"wms", "protocol"}, 0x30, {}, tlv(0x01, {0x00}), "Message protocol: cdma (0)\n",
     R"({"message_protocol":"cdma","message_protocol_code":0})", kWms},
    {"protocol_wcdma", {"wms", "protocol"}, 0x30, {}, tlv(0x01, {0x01}), "Message protocol: wcdma (1)\n",
     R"({"message_protocol":"wcdma","message_protocol_code":1})", kWms},
    {"storage_size", {"wms", "storage-size", "nv"}, 0x36, tlv(0x01, {0x01}),
     tlv(0x01, {0x04, 0x03, 0x02, 0x01}) + tlv(0x10, {0xFF, 0x00, 0x00, 0x00}),
     "Storage: nv (1)\nMaximum messages: 16909060\nFree slots: 255\n",
     R"({"storage":"nv","storage_code":1,"maximum":16909060,"free_slots":255})", kWms},
    {"storage_size_number", {"wms", "storage-size", "7"}, 0x36, tlv(0x01, {0x07}), tlv(0x01, {0x1E, 0, 0, 0}),
     "Storage: unknown (7)\nMaximum messages: 30\n", R"({"storage":"unknown","storage_code":7,"maximum":30})", kWms},
    {"message_waiting", {"wms", "message-waiting"}, 0x43, {},
     tlv(0x01, {0x03, 0x00, 0x01, 0xFF, 0x01, 0x00, 0x00, 0x09, 0x01, 0x02}),
     "Voicemail waiting: yes\nVoicemail messages: 255\nFax waiting: no\nFax messages: 0\n"
     "Type_9 waiting: yes\nType_9 messages: 2\n",
     R"({"messages_waiting":[{"type":"voicemail","type_code":0,"waiting":true,"count":255},)"
     R"({"type":"fax","type_code":1,"waiting":false,"count":0},{"type":"unknown","type_code":9,"waiting":true,"count":2}]})",
     kWms},
    {"message_waiting_twice", {"wms", "message-waiting"}, 0x43, {},
     tlv(0x01, {0x02, 0x01, 0x01, 0x04, 0x01, 0x00, 0x07}), "Fax waiting: yes\nFax messages: 4\n",
     R"({"messages_waiting":[{"type":"fax","type_code":1,"waiting":true,"count":4}]})", kWms},
    {"message_waiting_none", {"wms", "message-waiting"}, 0x43, {}, tlv(0x01, {0x00}), "", R"({"messages_waiting":[]})",
     kWms},
    {"transport", {"wms", "transport"}, 0x48, {}, tlv(0x10, {0x01}) + tlv(0x11, {0x00, 0x01}),
     "Transport registered: yes\nTransport type: ims (0)\nTransport capability: gw (1)\n",
     R"({"registered":true,"transport_type":"ims","transport_type_code":0,"transport_capability":"gw",)"
     R"("transport_capability_code":1})",
     kWms},
    {"transport_unregistered", {"wms", "transport"}, 0x48, {}, tlv(0x10, {0x00}), "Transport registered: no\n",
     R"({"registered":false})", kWms},
    {"transport_registration", {"wms", "transport-registration"}, 0x4A, {}, tlv(0x10, {0x03}),
     "Transport network registration: limited-service (3)\n",
     R"({"registration":"limited-service","registration_code":3})", kWms},
    // One point-to-point route, and no status report setting.
    {"set_route", {"wms", "set-route", "2", "uim", "transfer-and-ack"}, 0x32, tlv(0x01, {0x01, 0x00, 0, 2, 0, 3}), {},
     "Message class: 2\nStorage: uim (0)\nReceipt action: transfer-and-ack (3)\n",
     R"({"message_class":2,"storage":"uim","storage_code":0,"receipt_action":"transfer-and-ack",)"
     R"("receipt_action_code":3})",
     kWms},
    {"set_route_numbers", {"wms", "set-route", "255", "255", "7"}, 0x32, tlv(0x01, {0x01, 0x00, 0, 0xFF, 0xFF, 7}),
     {}, "Message class: 255\nStorage: none (255)\nReceipt action: unknown (7)\n",
     R"({"message_class":255,"storage":"none","storage_code":255,"receipt_action":"unknown","receipt_action_code":7})",
     kWms},
    {"indications", {"wms", "indications"}, 0x4D, {}, tlv(0x10, {0x01}) + tlv(0x11, {0x00}) + tlv(0x12, {0x01}),
     "Transport layer information events: yes\nTransport network registration events: no\nCall status events: yes\n",
     R"({"transport_layer_info":true,"transport_network_registration":false,"call_status":true})", kWms},
    {"indications_some", {"wms", "indications"}, 0x4D, {}, tlv(0x11, {0x01}),
     "Transport network registration events: yes\n", R"({"transport_network_registration":true})", kWms},
    {"set_indications", {"wms", "set-indications", "off", "on", "0"}, 0x47,
     tlv(0x10, {0x00}) + tlv(0x11, {0x01}) + tlv(0x12, {0x00}), {},
     "Transport layer information events: no\nTransport network registration events: yes\nCall status events: no\n",
     R"({"transport_layer_info":false,"transport_network_registration":true,"call_status":false})", kWms},
};

// Each case is run through CommandTest and named by caseName.
INSTANTIATE_TEST_SUITE_P(Wms, CommandTest, ::testing::ValuesIn(kCases), caseName);

// Each case is the command line and the message expected after "modemctl: ". The set-smsc cases
// accept a 20-digit national address above but refuse +123456789012345678901, which has 21 digits.
TEST(WmsCommands, BadArgumentsAreRefusedBeforeAnythingIsSent) {
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"wms", "set-smsc", "+"}, "wms set-smsc: bad address '+'"},
        {{"wms", "set-smsc", ""}, "wms set-smsc: bad address ''"},
        {{"wms", "set-smsc", "++316"}, "wms set-smsc: bad address '++316'"},
        {{"wms", "set-smsc", "0031 624"}, "wms set-smsc: bad address '0031 624'"},
        {{"wms", "set-smsc", "+123456789012345678901"}, "wms set-smsc: bad address '+123456789012345678901'"},
        {{"wms", "storage-size", "sim"}, "wms storage-size: bad storage 'sim'"},
        {{"wms", "storage-size", "256"}, "wms storage-size: bad storage '256'"},
        {{"wms", "set-route", "256", "nv", "discard"}, "wms set-route: bad class '256'"},
        {{"wms", "set-route", "1", "flash", "discard"}, "wms set-route: bad storage 'flash'"},
        {{"wms", "set-route", "1", "nv", "store"}, "wms set-route: bad action 'store'"},
        {{"wms", "set-indications", "on", "on", "yes"}, "wms set-indications: bad state 'yes'"},
        {{"wms", "set-indications", "2", "on", "on"}, "wms set-indications: bad state '2'"},
        {{"wms", "send", "+447700900123", ""}, "wms send: the text is empty: nothing to send"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        SdkStandin sdk(answering(result(), {}));
        const testchild::Result r = modemctlAt(sdk, c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // The help hint names the WMS command that was refused, taken from the second argument.
        EXPECT_EQ(r.err, "modemctl: " + c.line + "\nTry 'modemctl wms " + c.args[1] + " --help'\n");
        EXPECT_TRUE(sdk.requests().empty());
    }
}

// A read of an index that holds no message, which the modem answers INVALID_ARG: exit 7 (nothing
// of what was asked), saying there is no such message.
TEST(WmsCommands, ReadOfAnIndexWithoutAMessage) {
    // Every request, whatever it is, gets a failure with code 0x30, which is reported as no such
    // message, and the answer reuses the request's own message id. Exit status 7 rather than 1 is
    // what marks this case.
    SdkStandin sdk([](const Request &r) { return answer(message(messageId(r), {result(1, 0x30)})); });
    const testchild::Result r = modemctlAt(sdk, {"wms", "read", "99"});
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_EQ(r.err, "modemctl: wms read: there is no message 99 in the nv store\n");
    const testchild::Result uim = modemctlAt(sdk, {"--json", "wms", "read", "99", "--storage", "uim"});
    EXPECT_EQ(uim.exitCode, 7);
    EXPECT_NE(uim.out.find("there is no message 99 in the uim store"), std::string::npos) << uim.out;
}

TEST(WmsCommands, HelpListsEveryCommand) {
    SdkStandin sdk(answering(result(), {}));
    const testchild::Result r = modemctlAt(sdk, {"wms", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Commands that take arguments show them in the needle. The two ending in a newline must have
    // nothing after their argument names on the line.
    for (const char *m : {"  smsc ", "  set-smsc ADDRESS ", "  protocol ", "  storage-size STORAGE ",
                          "  message-waiting ", "  transport ", "  transport-registration ",
                          "  set-route CLASS STORAGE ACTION\n", "  indications ",
                          "  set-indications LAYER NETWORK CALL\n"})
        EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
    // Printing help sends no request at all.
    EXPECT_TRUE(sdk.requests().empty());
}

} // namespace
