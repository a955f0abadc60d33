// modemctl as a program: started as its own process against the SDK-process stand-in serving in a
// thread of the test, in a socket directory of the test's own. The stand-in answers from a script
// and keeps every request, so the tests see both what modemctl sends and what it prints.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

const CommandCase kCommandCases[] = {
    {"ids", {"dms", "ids"}, 0x25, {},
     tlv(0x10, text("80A1B2C3")) + tlv(0x11, text("356938035643809")) + tlv(0x12, text("A10000009296F2")),
     "ESN: 80A1B2C3\nIMEI: 356938035643809\nMEID: A10000009296F2\n",
     R"({"esn":"80A1B2C3","imei":"356938035643809","meid":"A10000009296F2"})"},
    // An empty ESN and no MEID at all are both left out.
    {"ids_absent", {"dms", "ids"}, 0x25, {}, tlv(0x10, {}) + tlv(0x11, text("356938035643809")),
     "IMEI: 356938035643809\n", R"({"imei":"356938035643809"})"},
    {"revision", {"dms", "revision"}, 0x23, {},
     tlv(0x01, text("SWI9X30C_02.33.03.00")) + tlv(0x10, text("BOOT 7")) + tlv(0x11, text("PRI 002.064")),
     "Revision: SWI9X30C_02.33.03.00\nBoot code revision: BOOT 7\nPRI revision: PRI 002.064\n",
     R"({"revision":"SWI9X30C_02.33.03.00","boot_revision":"BOOT 7","pri_revision":"PRI 002.064"})"},
    {"manufacturer", {"dms", "manufacturer"}, 0x21, {}, tlv(0x01, text("QUALCOMM INCORPORATED")),
     "Manufacturer: QUALCOMM INCORPORATED\n", R"({"manufacturer":"QUALCOMM INCORPORATED"})"},
    {"model", {"dms", "model"}, 0x22, {}, tlv(0x01, text("MC7455")), "Model: MC7455\n", R"({"model":"MC7455"})"},
    // Quotes, backslashes and control characters: escaped in JSON, shown as \xNN to people.
    {"text_escaped", {"dms", "model"}, 0x22, {}, tlv(0x01, text("a\"b\\c\x01\n\t\x1b[2J")),
     "Model: a\"b\\c\\x01\\x0A\\x09\\x1B[2J\n", R"({"model":"a\"b\\c\u0001\n\t\u001b[2J"})"},
    // UTF-8 passes; a byte that is not UTF-8 becomes U+FFFD in JSON.
    {"text_utf8", {"dms", "model"}, 0x22, {}, tlv(0x01, text("Mod\xc3\xa9m \xff!")), "Model: Mod\xc3\xa9m \xff!\n",
     "{\"model\":\"Mod\xc3\xa9m \\ufffd!\"}"},
    // C1 controls (U+0080 to U+009F: CSI is C2 9B in UTF-8, 9B alone in Latin-1 terminals) are escaped
    // like C0 ones, byte by byte to people and as \u0080 to \u009f in JSON; other UTF-8 passes, with
    // continuation bytes 80 to 9F in it (U+011B is C4 9B).
    {"text_c1_escaped", {"dms", "model"}, 0x22, {},
     tlv(0x01, text("a\xc2\x9b" "2Jb\x9b" "2Jc\xc2\x80\x9f\xc4\x9b\xc2\xa0")),
     "Model: a\\xC2\\x9B2Jb\\x9B2Jc\\xC2\\x80\\x9F\xc4\x9b\xc2\xa0\n",
     "{\"model\":\"a\\u009b2Jb\\ufffd2Jc\\u0080\\ufffd\xc4\x9b\xc2\xa0\"}"},
    {"msisdn", {"dms", "msisdn"}, 0x24, {}, tlv(0x01, text("+15551234567")) + tlv(0x10, text("5551234567")),
     "MSISDN: +15551234567\nMIN: 5551234567\n", R"({"msisdn":"+15551234567","min":"5551234567"})"},
    {"operating_mode", {"dms", "operating-mode"}, 0x2D, {},
     tlv(0x01, {0x03}) + tlv(0x10, {0x01, 0x00}) + tlv(0x11, {0x01}),
     "Operating mode: offline (3)\nOffline reason: 0x0001\nHardware restricted: yes\n",
     R"({"operating_mode":"offline","operating_mode_code":3,"offline_reason":1,"hardware_restricted":true})"},
    {"operating_mode_only", {"dms", "operating-mode"}, 0x2D, {}, tlv(0x01, {0x00}), "Operating mode: online (0)\n",
     R"({"operating_mode":"online","operating_mode_code":0})"},
    {"operating_mode_unknown", {"dms", "operating-mode"}, 0x2D, {}, tlv(0x01, {0x09}),
     "Operating mode: unknown (9)\n", R"({"operating_mode":"unknown","operating_mode_code":9})"},
    {"set_operating_mode_name", {"dms", "set-operating-mode", "low-power"}, 0x2E, tlv(0x01, {0x01}), {},
     "Operating mode: low-power (1)\n", R"({"operating_mode":"low-power","operating_mode_code":1})"},
    {"set_operating_mode_last_name", {"dms", "set-operating-mode", "mode-only-low-power"}, 0x2E, tlv(0x01, {0x07}),
     {}, "Operating mode: mode-only-low-power (7)\n",
     R"({"operating_mode":"mode-only-low-power","operating_mode_code":7})"},
    {"set_operating_mode_number", {"dms", "set-operating-mode", "6"}, 0x2E, tlv(0x01, {0x06}), {},
     "Operating mode: persistent-low-power (6)\n",
     R"({"operating_mode":"persistent-low-power","operating_mode_code":6})"},
    {"set_operating_mode_largest", {"dms", "set-operating-mode", "255"}, 0x2E, tlv(0x01, {0xFF}), {},
     "Operating mode: unknown (255)\n", R"({"operating_mode":"unknown","operating_mode_code":255})"},
    // 1 000 001 units of 1.25 ms from the CDMA network (source 1 in the top 16 bits).
    {"time", {"dms", "time"}, 0x2F, {}, tlv(0x01, {0x41, 0x42, 0x0F, 0x00, 0x00, 0x00, 0x01, 0x00}),
     "Time count: 1000001\nTime since 1980-01-06 (ms): 1250001\nTime source: cdma (1)\n",
     R"({"time_count":1000001,"time_ms":1250001,"time_source":"cdma","time_source_code":1})"},
    {"time_largest", {"dms", "time"}, 0x2F, {}, tlv(0x01, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}),
     "Time count: 281474976710655\nTime since 1980-01-06 (ms): 351843720888318\nTime source: device (0)\n",
     R"({"time_count":281474976710655,"time_ms":351843720888318,"time_source":"device","time_source_code":0})"},
    {"card_state", {"dms", "card-state"}, 0x44, {}, tlv(0x01, {0x02}), "Card state: absent (2)\n",
     R"({"card_state":"absent","card_state_code":2})"},
    {"card_state_unavailable", {"dms", "card-state"}, 0x44, {}, tlv(0x01, {0xFF}), "Card state: unavailable (255)\n",
     R"({"card_state":"unavailable","card_state_code":255})"},
    {"verify_pin", {"dms", "verify-pin", "2", "12345678"}, 0x28, tlv(0x01, Bytes{0x02, 0x08} + text("12345678")),
     tlv(0x10, {0x03, 0x0A}), "PIN verified: yes\nVerify retries left: 3\nUnblock retries left: 10\n",
     R"({"verified":true,"verify_retries_left":3,"unblock_retries_left":10})"},
    {"hardware_revision", {"dms", "hardware-revision"}, 0x2C, {}, tlv(0x01, text("10001")),
     "Hardware revision: 10001\n", R"({"hardware_revision":"10001"})"},
    {"iccid", {"dms", "iccid"}, 0x3C, {}, tlv(0x01, text("89014103211118510720")), "ICCID: 89014103211118510720\n",
     R"({"iccid":"89014103211118510720"})"},
    {"imsi", {"dms", "imsi"}, 0x43, {}, tlv(0x01, text("310410123456789")), "IMSI: 310410123456789\n",
     R"({"imsi":"310410123456789"})"},
    {"prl_version", {"dms", "prl-version"}, 0x30, {}, tlv(0x01, {0x02, 0x01}), "PRL version: 258\n",
     R"({"prl_version":258})"},
    {"activation_state", {"dms", "activation-state"}, 0x31, {}, tlv(0x01, {0x0A, 0x00}),
     "Activation state: otasp-committed (10)\n", R"({"activation_state":"otasp-committed","activation_state_code":10})"},
    // Two images: the modem's and a PRI with an unknown type number; unique ids in hexadecimal.
    {"firmware", {"dms", "firmware"}, 0x5563, {},
     tlv(0x01, Bytes{0x02, 0x00} + Bytes(15, 0x00) + Bytes{0xAB} + Bytes{0x05} + text("02.33") + Bytes{0x07} +
                   Bytes(16, 0x11) + Bytes{0x03} + text("002")),
     "Images: 2\nImage 1 type: modem (0)\nImage 1 build id: 02.33\nImage 1 unique id: "
     "000000000000000000000000000000AB\nImage 2 type: unknown (7)\nImage 2 build id: 002\nImage 2 unique id: "
     "11111111111111111111111111111111\n",
     R"({"images":[{"type":"modem","type_code":0,"build_id":"02.33","unique_id":"000000000000000000000000000000AB"},)"
     R"({"type":"unknown","type_code":7,"build_id":"002","unique_id":"11111111111111111111111111111111"}]})"},
    {"firmware_none", {"dms", "firmware"}, 0x5563, {}, tlv(0x01, {0x00}), "Images: 0\n", R"({"images":[]})"},
    {"unblock_pin", {"dms", "unblock-pin", "1", "12345678", "4321"}, 0x29,
     tlv(0x01, Bytes{0x01, 0x08} + text("12345678") + Bytes{0x04} + text("4321")), tlv(0x10, {0x03, 0x0A}),
     "PIN unblocked: yes\nVerify retries left: 3\nUnblock retries left: 10\n",
     R"({"unblocked":true,"verify_retries_left":3,"unblock_retries_left":10})"},
    {"set_pin_protection", {"dms", "set-pin-protection", "2", "off", "5678"}, 0x27,
     tlv(0x01, Bytes{0x02, 0x00, 0x04} + text("5678")), {}, "PIN protection: off (0)\nPIN accepted: yes\n",
     R"({"pin_protection":"off","pin_protection_code":0,"pin_accepted":true})"},
    {"verify_pin_no_retries", {"dms", "verify-pin", "1", "0000"}, 0x28, tlv(0x01, Bytes{0x01, 0x04} + text("0000")),
     {}, "PIN verified: yes\n", R"({"verified":true})"},
};

// Each case runs twice, for people and then with --json. Expected output is compared whole, and
// the request is compared by packet type, service, message id and TLV run. An empty request field
// means the command must send no TLVs. An empty answer field means the scripted answer carries the
// result TLV alone.
TEST_P(CommandTest, SendsTheRequestAndPrintsTheAnswer) {
    const CommandCase &c = GetParam();
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "human");
        SdkStandin sdk(answering(result(), c.answer));
        std::vector<std::string> args = c.args;
        // --json goes before the service, where global options stand. JsonFailureTest puts it
        // after the words instead.
        if (json) args.insert(args.begin(), "--json");
        const testchild::Result r = modemctlAt(sdk, args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The table's JSON strings lack the final newline, so it is added here. The human strings
        // already end in one.
        EXPECT_EQ(r.out, json ? c.json + "\n" : c.human);
        EXPECT_EQ(r.err, "");
        const std::vector<Request> seen = sdk.requests();
        // This is an ASSERT and not an EXPECT because the checks below index seen[0]. They would
        // read past an empty vector if nothing had been sent.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].packetType, c.packetType);
        EXPECT_EQ(seen[0].service, c.service);
        EXPECT_EQ(messageId(seen[0]), c.id);
        // requestTlvs drops the four bytes of message id and length, so c.request holds only TLVs.
        // In verify_pin that run is 02 08 then the eight digits: the PIN id, the length 8 of
        // "12345678", then the PIN. In operating_mode the time source 1 sits in the top 16 bits of
        // the count's bytes.
        EXPECT_EQ(requestTlvs(seen[0]), c.request);
    }
}

// The lambda names each instance after its case's name, so the ids case shows up as
// Dms/CommandTest.SendsTheRequestAndPrintsTheAnswer/ids. It does what caseName in the fixture
// header does.
INSTANTIATE_TEST_SUITE_P(Dms, CommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto &c) { return std::string(c.param.name); });

// Each error code is printed in decimal in the expected line: 0x47 is 71, 0x34 is 52, 0x22 is 34,
// 0x0C is 12 and 0x23 is 35. 0x1234 (4660) is printed with no name. The IMEI in device_not_ready
// and the state in unknown_code are scripted but never printed, while both PIN rows still print
// their retries.
const QmiErrorCase kQmiErrorCases[] = {
    {"invalid_command", {"dms", "model"}, 0x47, {}, "", "modemctl: dms model: QMI error INVALID_QMI_CMD (code 71)\n"},
    {"device_not_ready", {"dms", "ids"}, 0x34, tlv(0x11, text("356938035643809")), "",
     "modemctl: dms ids: QMI error DEVICE_NOT_READY (code 52)\n"},
    {"authentication_failed", {"dms", "set-operating-mode", "online"}, 0x22, {}, "",
     "modemctl: dms set-operating-mode: QMI error AUTHENTICATION_FAILED (code 34)\n"},
    {"unknown_code", {"dms", "card-state"}, 0x1234, tlv(0x01, {0x00}), "",
     "modemctl: dms card-state: QMI error code 4660\n"},
    {"incorrect_pin", {"dms", "verify-pin", "1", "4321"}, 0x0C, tlv(0x10, {0x02, 0x0A}),
     "PIN verified: no\nVerify retries left: 2\nUnblock retries left: 10\n",
     "modemctl: dms verify-pin: QMI error INCORRECT_PIN (code 12)\n"},
    {"pin_blocked", {"dms", "verify-pin", "1", "4321"}, 0x23, tlv(0x10, {0x00, 0x0A}),
     "PIN verified: no\nVerify retries left: 0\nUnblock retries left: 10\n",
     "modemctl: dms verify-pin: QMI error PIN_BLOCKED (code 35)\n"},
};

// The scripted result TLV reports c.error. This test runs only the human form and does not check
// requests. JsonFailureTest covers the JSON side of such failures.
TEST_P(QmiErrorTest, NamesTheErrorAndExitsWithOne) {
    const QmiErrorCase &c = GetParam();
    // result(1, c.error) is placed before the case's TLVs by answering(), just as a success result
    // is in CommandTest.
    SdkStandin sdk(answering(result(1, c.error), c.answer));
    const testchild::Result r = modemctlAt(sdk, c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// Names each instance after its case, the same way as the other instantiations.
INSTANTIATE_TEST_SUITE_P(Dms, QmiErrorTest, ::testing::ValuesIn(kQmiErrorCases),
                         [](const auto &c) { return std::string(c.param.name); });

// Every failure, with --json, is also one JSON object on standard output: what the answer still told
// and an "error" member whose kind matches the exit status; standard error keeps its line.
struct JsonFailureCase {
    // The case's name, used both for gtest's instance name and for PrintTo.
    const char *name;
    std::vector<std::string> args;
    // The whole scripted behaviour, not just the answer's TLVs. This lets a case stay silent,
    // answer under a wrong id, or answer the SDK process's own service.
    Responder responder;
    int exitCode;
    // The JSON object without its trailing newline, compared only in the --json pass.
    std::string out;
    // Standard error must be the same in both passes, so this one line serves both.
    std::string err;
};
// With this, gtest prints the case's name for a failing instance instead of the raw bytes of the
// struct and its std::function.
void PrintTo(const JsonFailureCase &c, std::ostream *os) { *os << c.name; }

// The SDK process's device state (DCS 0x0006) on its own service; `modem` for everything else.
Responder withDeviceState(BYTE state, Responder modem) {
    // state and modem are captured by value, so the Responder still works after this function
    // returns.
    return [state, modem](const Request &r) {
        // The 0xC1 branch answers message 0x0006 whatever id was asked. It carries a success
        // result and TLV 0x10 holding the state byte.
        if (r.packetType == 0xC1) return answer(message(0x0006, {result(), tlv(0x10, {state})}));
        return modem(r);
    };
}

// In the qmi-error rows the JSON code is the QMI code plus 1000: 71 becomes 1071, 12 becomes 1012,
// 52 becomes 1052 and 4660 becomes 5660. The library-level kinds carry their own code, and
// not-found and bad-arguments carry null. no_device and modem_not_ready differ only in the state
// byte (0 or 1) given to withDeviceState. That alone turns exit status 1 into 6.
const JsonFailureCase kJsonFailureCases[] = {
    {"qmi_error", {"dms", "model"}, answering(result(1, 0x47), {}), 1,
     R"j({"error":{"kind":"qmi-error","code":1071,"name":"eQCWWAN_ERR_QMI_INVALID_QMI_CMD","qmi_code":71,)j"
     R"j("qmi_name":"INVALID_QMI_CMD","message":"dms model: QMI error INVALID_QMI_CMD (code 71)"}})j",
     "modemctl: dms model: QMI error INVALID_QMI_CMD (code 71)\n"},
    // What the answer still tells stands beside the error.
    {"wrong_pin", {"dms", "verify-pin", "1", "4321"}, answering(result(1, 0x0C), tlv(0x10, {0x01, 0x0A})), 1,
     R"j({"verified":false,"verify_retries_left":1,"unblock_retries_left":10,"error":{"kind":"qmi-error",)j"
     R"j("code":1012,"name":"eQCWWAN_ERR_QMI_INCORRECT_PIN","qmi_code":12,"qmi_name":"INCORRECT_PIN",)j"
     R"j("message":"dms verify-pin: QMI error INCORRECT_PIN (code 12)"}})j",
     "modemctl: dms verify-pin: QMI error INCORRECT_PIN (code 12)\n"},
    {"qmi_error_without_name", {"dms", "card-state"}, answering(result(1, 0x1234), {}), 1,
     R"j({"error":{"kind":"qmi-error","code":5660,"name":null,"qmi_code":4660,"qmi_name":null,)j"
     R"j("message":"dms card-state: QMI error code 4660"}})j",
     "modemctl: dms card-state: QMI error code 4660\n"},
    // DEVICE_NOT_READY while the SDK process has no device: a status of its own.
    {"no_device", {"dms", "ids"}, withDeviceState(0, answering(result(1, 0x34), {})), 6,
     R"j({"error":{"kind":"no-device","code":1052,"name":"eQCWWAN_ERR_QMI_DEVICE_NOT_READY","qmi_code":52,)j"
     R"j("qmi_name":"DEVICE_NOT_READY","message":"dms ids: the SDK process has no device (QMI error )j"
     R"j(DEVICE_NOT_READY (code 52)): is the modem attached?"}})j",
     "modemctl: dms ids: the SDK process has no device (QMI error DEVICE_NOT_READY (code 52)): is the modem "
     "attached?\n"},
    // ... but from a modem that the SDK process has open, it is the modem's error.
    {"modem_not_ready", {"dms", "ids"}, withDeviceState(1, answering(result(1, 0x34), {})), 1,
     R"j({"error":{"kind":"qmi-error","code":1052,"name":"eQCWWAN_ERR_QMI_DEVICE_NOT_READY","qmi_code":52,)j"
     R"j("qmi_name":"DEVICE_NOT_READY","message":"dms ids: QMI error DEVICE_NOT_READY (code 52)"}})j",
     "modemctl: dms ids: QMI error DEVICE_NOT_READY (code 52)\n"},
    {"no_port_found", {"sdk", "ports"}, answering(result(), tlv(0x10, {}) + tlv(0x11, {}) + tlv(0x12, {})), 7,
     R"j({"error":{"kind":"not-found","code":null,"name":null,)j"
     R"j("message":"sdk ports: the SDK process found no serial port of its device"}})j",
     "modemctl: sdk ports: the SDK process found no serial port of its device\n"},
    {"timeout", {"--timeout", "200", "dms", "ids"}, [](const Request &) { return silence(); }, 4,
     R"j({"error":{"kind":"timeout","code":15,"name":"eQCWWAN_ERR_QMI_RSP_TO","message":"dms ids: no answer )j"
     R"j(within 200 ms"}})j",
     "modemctl: dms ids: no answer within 200 ms\n"},
    {"library_error", {"dms", "ids"}, [](const Request &) { return answer(message(0x0099, {result()})); }, 5,
     R"j({"error":{"kind":"library-error","code":17,"name":"eQCWWAN_ERR_INVALID_QMI_RSP","message":"dms ids: )j"
     R"j(library error 17 (eQCWWAN_ERR_INVALID_QMI_RSP)"}})j",
     "modemctl: dms ids: library error 17 (eQCWWAN_ERR_INVALID_QMI_RSP)\n"},
    // Bad arguments, also where --json stands after the fault.
    {"bad_arguments", {"fax", "ids"}, answering(result(), {}), 2,
     R"j({"error":{"kind":"bad-arguments","code":null,"name":null,"message":"unknown service 'fax'"}})j",
     "modemctl: unknown service 'fax'\nTry 'modemctl --help'\n"},
    {"bad_option_before_json", {"--frobnicate", "dms", "ids"}, answering(result(), {}), 2,
     R"j({"error":{"kind":"bad-arguments","code":null,"name":null,"message":"unknown option --frobnicate"}})j",
     "modemctl: unknown option --frobnicate\nTry 'modemctl --help'\n"},
};

// JsonFailureCase is defined in this file, so its parametrised fixture is declared here too, not
// in the shared header.
class JsonFailureTest : public ::testing::TestWithParam<JsonFailureCase> {};

TEST_P(JsonFailureTest, TellsTheFailureAsJsonToo) {
    const JsonFailureCase &c = GetParam();
    SdkStandin sdk(c.responder);
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "human");
        std::vector<std::string> args = c.args;
        // push_back puts --json after the command's words. The parser must then honour it even
        // when an earlier word is the fault, as in bad_option_before_json.
        if (json) args.push_back("--json");
        const testchild::Result r = modemctlAt(sdk, args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err, c.err);
        if (json) EXPECT_EQ(r.out, c.out + "\n");
        else EXPECT_EQ(r.out.find("{"), std::string::npos) << r.out;
    }
}

// Named per case like the others.
INSTANTIATE_TEST_SUITE_P(Modemctl, JsonFailureTest, ::testing::ValuesIn(kJsonFailureCases),
                         [](const auto &c) { return std::string(c.param.name); });

// DEVICE_NOT_READY from an SDK process that is gone when modemctl asks for its device state: it was
// stopping, and serves no device either (exit 6), not the modem's own error (exit 1).
TEST(ModemctlTest, DeviceNotReadyFromAnSdkProcessThatStoppedIsNoDevice) {
    std::string socket;
    SdkStandin sdk([&socket](const Request &r) {
        // Had the device-state question arrived, state 1 would make this the modem's own error
        // with exit 1, as in modem_not_ready. The expected 6 depends on it not arriving.
        if (r.packetType == 0xC1) return answer(message(0x0006, {result(), tlv(0x10, {1})})); // never reached
        // The socket file is removed before the answer is returned. So when modemctl next connects
        // to ask for the device state, it finds nothing listening.
        unlink(socket.c_str()); // the answer still goes out; later requests find no SDK process
        return answer(message(messageId(r), {result(1, 0x34)}));
    });
    socket = sdk.dir().path() + "/" + CI_SDK_RR_NAME;
    const testchild::Result r = modemctlAt(sdk, {"dms", "ids"});
    EXPECT_EQ(r.exitCode, 6) << r.err;
    // Only the part of the line naming the cause is checked, not the whole standard-error text.
    EXPECT_NE(r.err.find("the SDK process has no device (QMI error DEVICE_NOT_READY (code 52))"), std::string::npos)
        << r.err;
    EXPECT_EQ(sdk.requests().size(), 1u); // the state question never reached it
}

// No SDK process, as JSON: its kind and the library's result.
TEST(ModemctlTest, NoSdkProcessAsJson) {
    // mkdtemp creates an empty private directory in which nothing listens. It rewrites tmpl in
    // place, so tmpl then holds the real path that the expected message quotes.
    char tmpl[] = "/tmp/mctl-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const testchild::Result r = modemctl({"--json", "--ipc-dir", tmpl, "dms", "ids"});
    EXPECT_EQ(r.exitCode, 3);
    // The JSON carries the library's code 8, eQCWWAN_ERR_NO_CONNECTION, and exit status 3, the
    // help's "no SDK process".
    EXPECT_EQ(r.out, std::string(R"({"error":{"kind":"no-sdk-process","code":8,"name":"eQCWWAN_ERR_NO_CONNECTION",)") +
                         R"j("message":"no SDK process serves the socket directory )j" + tmpl +
                         R"j( (is modemd running?)"}})j" + "\n");
    // rmdir still runs when the EXPECTs fail, since EXPECT does not return. Only a failed mkdtemp
    // leaves nothing behind.
    rmdir(tmpl);
}

// The PIN reaches the card and nothing else: not the output, not any error, whatever the outcome.
TEST(ModemctlTest, NeverPrintsThePin) {
    // The three outcomes are a success with retries, INCORRECT_PIN with two retries left, and an
    // answer under message 0x0099 that the library cannot read. Together they cover success, the
    // modem's error and a library error.
    const std::string pin = "80472651";
    const Responder outcomes[] = {
        answering(result(), tlv(0x10, {0x03, 0x0A})),
        answering(result(1, 0x0C), tlv(0x10, {0x02, 0x0A})),
        [](const Request &) { return answer(message(0x0099, {result()})); },
    };
    for (const Responder &outcome : outcomes) {
        SdkStandin sdk(outcome);
        for (const bool json : {false, true}) {
            std::vector<std::string> args = {"dms", "verify-pin", "1", pin};
            if (json) args.insert(args.begin(), "--json");
            const testchild::Result r = modemctlAt(sdk, args);
            // Exit statuses differ between the outcomes, so any status but -1 passes. Only what is
            // printed matters here.
            EXPECT_NE(r.exitCode, -1);
            EXPECT_EQ(r.out.find(pin), std::string::npos) << r.out;
            EXPECT_EQ(r.err.find(pin), std::string::npos) << r.err;
        }
        // It did go to the card.
        ASSERT_FALSE(sdk.requests().empty());
        // requests()[0] is the human pass's request: PIN id 1, length 8, then the eight digits.
        EXPECT_EQ(requestTlvs(sdk.requests()[0]), tlv(0x01, Bytes{0x01, 0x08} + text(pin)));
    }
    // Nor when the arguments are wrong.
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"dms", "verify-pin", "3", pin}, {"dms", "verify-pin", pin}, {"dms", "verify-pin", "1", pin, "x"},
             {"dms", "verify-pin", "1", pin + "9"}, {"dms", "verify-pin", "1", "--pin=" + pin},
             {"dms", "verify-pin", "1", "-" + pin}, {"dms", "verify-pin", "-" + pin, "1"},
             {"uim", "verify-pin", "--pin2=" + pin}, {"uim", "verify-pin", "-" + pin},
             {"uim", "change-pin", pin, "-" + pin}, {"--json", "uim", "verify-pin", "--pin2=" + pin},
             {"wds", "connect", "--pasword=" + pin}, {"wms", "list", "-" + pin}, {"monitor", "-" + pin}}) {
        const testchild::Result r = modemctl(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.find(pin), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find(pin), std::string::npos) << r.out;
    }
    // An option's name is still shown, its value never.
    const testchild::Result named = modemctl({"uim", "verify-pin", "--pin3=" + pin});
    EXPECT_EQ(named.err, "modemctl: uim verify-pin: unknown option --pin3\nTry 'modemctl uim verify-pin --help'\n");
}

// "-" on a terminal: a prompt on standard error and the PIN read with echo off, so the terminal
// shows nothing of it; the terminal's settings come back afterwards. A real pseudo-terminal.
TEST(ModemctlTest, ReadsThePinFromATerminalWithoutEcho) {
    // Each word list makes its command read the PIN from "-". The dms and uim forms are both
    // checked against a real pseudo-terminal.
    const std::string pin = "80472651";
    for (const std::vector<std::string> &words : std::vector<std::vector<std::string>>{
             {"dms", "verify-pin", "1", "-"}, {"uim", "verify-pin", "-"}}) {
        SCOPED_TRACE(words[0]);
        SdkStandin sdk(answering(result(), tlv(0x10, {0x03, 0x0A})));
        std::vector<std::string> args = {"--ipc-dir", sdk.dir().path()};
        args.insert(args.end(), words.begin(), words.end());
        const std::vector<std::string> argv = commandLine(args);
        int master = -1;
        // forkpty gives the child a new terminal as its standard input, output and error. The
        // parent keeps the master end to read what the terminal shows and to type into it.
        const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::vector<char *> a;
            // The char pointers come from the child's copy of argv, which stays alive until execv
            // replaces the process.
            for (const std::string &w : argv) a.push_back(const_cast<char *>(w.c_str()));
            a.push_back(nullptr);
            execv(a[0], a.data());
            // _exit, not exit, if execv fails. That way the child does not run the test process's
            // exit handlers or flush its stdio buffers.
            _exit(127);
        }
        // Everything the terminal shows, read until the program has closed it.
        std::string shown;
        // readUntil polls the master in 500 ms steps for at most 30 s until `what` appears in
        // shown. A read of 0 or an error ends it early. It returns whether `what` was seen, so a
        // vanished program and a timeout both give false.
        const auto readUntil = [&](const std::string &what) {
            const long long end = testchild::nowMs() + 30000;
            while (shown.find(what) == std::string::npos && testchild::nowMs() < end) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 500) <= 0) continue;
                char buf[256];
                const ssize_t n = read(master, buf, sizeof buf);
                if (n <= 0) break; // EIO: the program is gone
                shown.append(buf, static_cast<std::size_t>(n));
            }
            return shown.find(what) != std::string::npos;
        };
        ASSERT_TRUE(readUntil("(not shown): ")) << shown;
        // On Linux the master reports the terminal's shared settings, so this sees what modemctl
        // set on its side. The test relies on echo being off by the time the prompt is visible.
        termios t{};
        ASSERT_EQ(tcgetattr(master, &t), 0);
        EXPECT_EQ(t.c_lflag & ECHO, 0u);
        const std::string line = pin + "\n";
        // The PIN is typed as one line. With echo off the line discipline does not send it back,
        // so it must be absent from shown.
        ASSERT_EQ(write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // "\x04" never appears, so the read runs until the program closes the terminal or the 30 s
        // cap passes.
        readUntil("\x04"); // nothing shows it: read until the program has closed the terminal
        EXPECT_NE(shown.find("retries left: 3"), std::string::npos) << shown;
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Exit status 0 is required: the scripted answer is a success with three and ten retries.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(shown.find(pin), std::string::npos) << shown;
        close(master);
        const std::vector<Request> seen = sdk.requests();
        ASSERT_EQ(seen.size(), 1u);
        // The raw message bytes contain the typed PIN. This proves the line was read and sent, not
        // just swallowed.
        EXPECT_NE(std::string(seen[0].message.begin(), seen[0].message.end()).find(pin), std::string::npos);
    }
}

// The PUK and the new PIN, and the PIN that changes the protection, are as secret: wrong or right.
TEST(ModemctlTest, NeverPrintsThePukOrTheNewPin) {
    // There are two outcomes, a success and INCORRECT_PIN with no verify retries left. Each faces
    // four argument lists, and both secrets are searched for in every output.
    const std::string puk = "80472651", pin = "7319";
    for (const Responder &outcome : {answering(result(), tlv(0x10, {0x03, 0x0A})),
                                     answering(result(1, 0x0C), tlv(0x10, {0x00, 0x09}))}) {
        SdkStandin sdk(outcome);
        for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
                 {"dms", "unblock-pin", "1", puk, pin}, {"--json", "dms", "unblock-pin", "1", puk, pin},
                 {"dms", "set-pin-protection", "1", "on", pin}, {"dms", "unblock-pin", "1", puk, pin + "x"}}) {
            const testchild::Result r = modemctlAt(sdk, args);
            EXPECT_NE(r.exitCode, -1);
            for (const std::string &secret : {puk, pin}) {
                EXPECT_EQ(r.out.find(secret), std::string::npos) << r.out;
                EXPECT_EQ(r.err.find(secret), std::string::npos) << r.err;
            }
        }
        EXPECT_EQ(sdk.requests().size(), 3u);
    }
}

// "-" reads the PIN from the first line of standard input (here a file the shell redirects).
TEST(ModemctlTest, ReadsThePinFromStandardInput) {
    // mkstemp creates the file, which is closed at once. Each case then rewrites it with fopen
    // "w", which truncates it first.
    char tmpl[] = "/tmp/mctl-pin-XXXXXX";
    const int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    const struct {
        std::string input;
        int exitCode;
    } cases[] = {{"80472651\n", 0}, {"80472651", 0}, {"80472651\r\nrest\n", 0}, {"", 2}, {"\n80472651\n", 2},
                 {"804726519\n", 2}, {"8047265180472651804726518047265180472651\n", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        FILE *f = fopen(tmpl, "w");
        ASSERT_NE(f, nullptr);
        fputs(c.input.c_str(), f);
        fclose(f);
        SdkStandin sdk(answering(result(), tlv(0x10, {0x03, 0x0A})));
        std::vector<std::string> argv = commandLine({"--ipc-dir", sdk.dir().path(), "dms", "verify-pin", "1", "-"});
        // sh runs 'exec "$@" < "$0"' with the file as $0 and the command as $@. Standard input is
        // thus redirected from the file, and exec makes the exit status modemctl's own.
        argv.insert(argv.begin(), {"/bin/sh", "-c", "exec \"$@\" < \"$0\"", tmpl});
        const testchild::Result r = testchild::run(argv);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        // Only the first seven digits are searched for, so a partly echoed PIN fails the check
        // too.
        EXPECT_EQ(r.out.find("8047265"), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("8047265"), std::string::npos) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.out, "PIN verified: yes\nVerify retries left: 3\nUnblock retries left: 10\n");
            ASSERT_EQ(sdk.requests().size(), 1u);
            // The request carries only the eight digits, so the CR and the later line never reach
            // the card.
            EXPECT_EQ(requestTlvs(sdk.requests()[0]), tlv(0x01, Bytes{0x01, 0x08} + text("80472651")));
        } else {
            // Every refusal gives the same line whatever the input was wrong with, and sends
            // nothing.
            EXPECT_EQ(r.err, "modemctl: dms verify-pin: the PIN must be 4 to 8 digits\n"
                             "Try 'modemctl dms verify-pin --help'\n");
            EXPECT_TRUE(sdk.requests().empty());
        }
    }
    unlink(tmpl);
}

// No answer: the time-out given, one line, exit status 4; the request carried that time-out.
TEST(ModemctlTest, NoAnswerIsATimeOut) {
    SdkStandin sdk([](const Request &) { return silence(); });
    const long long start = testchild::nowMs();
    const testchild::Result r = modemctlAt(sdk, {"--timeout", "300", "dms", "ids"});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "modemctl: dms ids: no answer within 300 ms\n");
    EXPECT_LT(testchild::nowMs() - start, 15000);
    const std::vector<Request> seen = sdk.requests();
    ASSERT_EQ(seen.size(), 1u);
    // Request::value carries the 300 given by --timeout.
    EXPECT_EQ(seen[0].value, 300u);
}

// No SDK process: one line naming the socket directory, and what is wrong with it when it tells.
TEST(ModemctlTest, NoSdkProcess) {
    // tmpl exists and is empty, and "/missing" is never created. loose is made 0700 and then set
    // to 0755 with chmod, since mkdir's mode passes through the umask. 0755 gives others read and
    // search access, which the expected line refuses as too open.
    char tmpl[] = "/tmp/mctl-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string loose = dir + "/loose";
    ASSERT_EQ(mkdir(loose.c_str(), 0700), 0);
    ASSERT_EQ(chmod(loose.c_str(), 0755), 0);
    const struct {
        std::string dir, line;
    } cases[] = {
        {dir, "no SDK process serves the socket directory " + dir + " (is modemd running?)"},
        {dir + "/missing",
         "no SDK process: the socket directory " + dir + "/missing does not exist (is modemd running?)"},
        {loose, "no SDK process: the socket directory " + loose +
                    " is refused, too open: it gives access beyond its owner and group"},
    };
    for (const auto &c : cases) {
        const testchild::Result r = modemctl({"--ipc-dir", c.dir, "dms", "ids"});
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "modemctl: " + c.line + "\n");
    }
    // loose goes first because rmdir fails on a directory that still holds anything.
    rmdir(loose.c_str());
    rmdir(tmpl);
}

// Without --ipc-dir the environment's directory is used; --ipc-dir wins over it.
TEST(ModemctlTest, SocketDirectoryFromTheEnvironment) {
    SdkStandin sdk(answering(result(), tlv(0x01, text("MC7455"))));
    // This runs without --ipc-dir: the directory comes from MODEMAPI_IPC_DIR in the child's
    // environment.
    const testchild::Result fromEnv = modemctl({"dms", "model"}, {"MODEMAPI_IPC_DIR=" + sdk.dir().path()});
    EXPECT_EQ(fromEnv.exitCode, 0) << fromEnv.err;
    EXPECT_EQ(fromEnv.out, "Model: MC7455\n");
    const testchild::Result overridden =
        modemctl({"--ipc-dir=" + sdk.dir().path(), "dms", "model"}, {"MODEMAPI_IPC_DIR=/nonexistent/dir"});
    EXPECT_EQ(overridden.exitCode, 0) << overridden.err;
    EXPECT_EQ(overridden.out, "Model: MC7455\n");
    // Neither: the directory the installed unit gives modemd (RuntimeDirectory=modemapi), modemd's
    // own default.
    const testchild::Result byDefault = modemctl({"dms", "model"}, {"MODEMAPI_IPC_DIR="});
    // Success is allowed, since a running modemd on the test machine may serve that directory.
    // Otherwise the failure must be exit 3 and name /run/modemapi, with spaces around it so it
    // matches as a whole path.
    if (byDefault.exitCode != 0) {
        EXPECT_EQ(byDefault.exitCode, 3);
        EXPECT_TRUE(byDefault.err.find(" /run/modemapi ") != std::string::npos) << byDefault.err;
    }
}

// monitor without an SDK process: exit status 3 and why, as every command (its help promises it).
TEST(ModemctlTest, MonitorWithoutAnSdkProcessExits3) {
    // Both an existing empty directory and one that does not exist must give exit 3. The line must
    // start with the monitor prefix and name the directory given.
    char tmpl[] = "/tmp/modemctl-monitor-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string missing = std::string(tmpl) + "/none";
    for (const std::string &dir : {std::string(tmpl), missing}) {
        const testchild::Result r = modemctl({"--ipc-dir", dir, "monitor", "nas"});
        EXPECT_EQ(r.exitCode, 3) << r.err;
        EXPECT_TRUE(r.err.find("modemctl: monitor: no SDK process") == 0) << r.err;
        EXPECT_TRUE(r.err.find(dir) != std::string::npos) << r.err;
    }
    rmdir(tmpl);
}

// An answer the library cannot read (another message id): its code, exit status 5.
TEST(ModemctlTest, UnreadableAnswerIsALibraryError) {
    // Message 0x0099 is not the id of the request, so the library rejects the answer.
    SdkStandin sdk([](const Request &) { return answer(message(0x0099, {result()})); });
    const testchild::Result r = modemctlAt(sdk, {"dms", "ids"});
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(r.out, "");
    // The code is built from the library's own constant, so the expected line follows its value.
    // It is 17 in the JSON case above.
    EXPECT_EQ(r.err, "modemctl: dms ids: library error " + std::to_string(eQCWWAN_ERR_INVALID_QMI_RSP) +
                         " (eQCWWAN_ERR_INVALID_QMI_RSP)\n");
}

// A row with no hint expects "modemctl SERVICE COMMAND --help", built from its first two words.
// 261 would wrap to 5 in one byte, as 261 − 256 = 5. "-1" is read as an option, so its text is
// hidden like a PIN. The puk, new-PIN, unblock and protection rows rely on the built hint.
const BadArgumentsCase kBadArgumentsCases[] = {
    {"nothing", {}, "no service given", "modemctl --help"},
    {"unknown_service", {"fax", "ids"}, "unknown service 'fax'", "modemctl --help"},
    {"no_command", {"dms"}, "dms: no command given", "modemctl dms --help"},
    {"unknown_command", {"dms", "frobnicate"}, "unknown command 'frobnicate' of dms", "modemctl dms --help"},
    {"extra_argument", {"dms", "ids", "now"}, "dms ids: 0 argument(s) expected (none), 1 given",
     "modemctl dms ids --help"},
    {"missing_mode", {"dms", "set-operating-mode"}, "dms set-operating-mode: 1 argument(s) expected (MODE), 0 given",
     "modemctl dms set-operating-mode --help"},
    {"unknown_mode", {"dms", "set-operating-mode", "sleepy"}, "dms set-operating-mode: bad mode 'sleepy'",
     "modemctl dms set-operating-mode --help"},
    // The mode travels as one byte: 261 must not become 5 (shutting-down).
    {"mode_too_large", {"dms", "set-operating-mode", "261"}, "dms set-operating-mode: bad mode '261'",
     "modemctl dms set-operating-mode --help"},
    {"mode_not_a_number", {"dms", "set-operating-mode", "1x"}, "dms set-operating-mode: bad mode '1x'",
     "modemctl dms set-operating-mode --help"},
    // A word of '-' and digits may be a PIN in the wrong place: never echoed.
    {"negative_mode", {"dms", "set-operating-mode", "-1"}, "unknown option (not shown: it may be a secret)",
     "modemctl --help"},
    // A terminal never sees a control character from the command line, C1 ones included.
    {"unknown_mode_controls", {"dms", "set-operating-mode", "x\x1b[2J\xc2\x9b" "2J\x9b" "2J"},
     "dms set-operating-mode: bad mode 'x\\x1B[2J\\xC2\\x9B2J\\x9B2J'", "modemctl dms set-operating-mode --help"},
    {"pin_id_zero", {"dms", "verify-pin", "0", "1234"}, "dms verify-pin: the PIN id must be 1 or 2",
     "modemctl dms verify-pin --help"},
    {"pin_id_three", {"dms", "verify-pin", "3", "1234"}, "dms verify-pin: the PIN id must be 1 or 2",
     "modemctl dms verify-pin --help"},
    {"pin_too_short", {"dms", "verify-pin", "1", "123"}, "dms verify-pin: the PIN must be 4 to 8 digits",
     "modemctl dms verify-pin --help"},
    {"pin_not_digits", {"dms", "verify-pin", "1", "12a4"}, "dms verify-pin: the PIN must be 4 to 8 digits",
     "modemctl dms verify-pin --help"},
    {"pin_missing", {"dms", "verify-pin", "1"}, "dms verify-pin: 2 argument(s) expected (ID PIN), 1 given",
     "modemctl dms verify-pin --help"},
    {"puk_too_short", {"dms", "unblock-pin", "1", "1234567", "1234"}, "dms unblock-pin: the PUK must be 8 digits"},
    {"new_pin_too_long", {"dms", "unblock-pin", "2", "12345678", "123456789"},
     "dms unblock-pin: the new PIN must be 4 to 8 digits"},
    {"unblock_pin_id", {"dms", "unblock-pin", "3", "12345678", "1234"}, "dms unblock-pin: the PIN id must be 1 or 2"},
    {"protection_unknown", {"dms", "set-pin-protection", "1", "maybe", "1234"},
     "dms set-pin-protection: the protection must be on or off"},
    {"protection_pin", {"dms", "set-pin-protection", "1", "on", "12"},
     "dms set-pin-protection: the PIN must be 4 to 8 digits"},
    {"unknown_option", {"--verbose", "dms", "ids"}, "unknown option --verbose", "modemctl --help"},
    {"timeout_zero", {"--timeout", "0", "dms", "ids"},
     "option --timeout needs a number of milliseconds from 1 to 3600000", "modemctl --help"},
    {"timeout_not_a_number", {"--timeout=soon", "dms", "ids"},
     "option --timeout needs a number of milliseconds from 1 to 3600000", "modemctl --help"},
    {"timeout_missing", {"dms", "ids", "--timeout"}, "option --timeout needs a value", "modemctl --help"},
    {"ipc_dir_empty", {"--ipc-dir=", "dms", "ids"}, "option --ipc-dir needs a directory", "modemctl --help"},
    {"json_with_value", {"--json=yes", "dms", "ids"}, "option --json takes no value", "modemctl --help"},
    // monitor's own option and its services: refused before anything is sent.
    {"monitor_unknown_option", {"monitor", "wms", "--frobnicate"}, "monitor: unknown option --frobnicate",
     "modemctl monitor --help"},
    {"monitor_unknown_service", {"monitor", "--read", "fax"}, "monitor: unknown service 'fax'",
     "modemctl monitor --help"},
    // Help of something that does not exist is no help.
    {"help_unknown_service", {"fax", "--help"}, "unknown service 'fax'", "modemctl --help"},
    {"help_unknown_command", {"dms", "frobnicate", "--help"}, "unknown command 'frobnicate' of dms",
     "modemctl dms --help"},
};

TEST_P(BadArgumentsTest, OneLineAndExitTwo) {
    const BadArgumentsCase &c = GetParam();
    SdkStandin sdk(answering(result(), {}));
    const testchild::Result r = modemctlAt(sdk, c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // at() throws std::out_of_range if a row without a hint had fewer than two words. That fails
    // the test instead of reading past the vector.
    const std::string hint = !c.hint.empty() ? c.hint : "modemctl " + c.args.at(0) + " " + c.args.at(1) + " --help";
    // The expected standard error is two lines: the fault with the "modemctl: " prefix, then the
    // hint.
    EXPECT_EQ(r.err, "modemctl: " + c.line + "\nTry '" + hint + "'\n");
    EXPECT_TRUE(sdk.requests().empty());
}

// Named per case like the others.
INSTANTIATE_TEST_SUITE_P(Modemctl, BadArgumentsTest, ::testing::ValuesIn(kBadArgumentsCases),
                         [](const auto &c) { return std::string(c.param.name); });

// --help at every level: standard output, exit status 0, and what that level must tell.
struct HelpCase {
    const char *name;
    std::vector<std::string> args;
    // These are substrings that must all appear on standard output. The spaces around names such
    // as "  dms " or "  ids " make them match as entries of a list, and a trailing "\n" pins the
    // end of a usage line.
    std::vector<std::string> mentions;
};

void PrintTo(const HelpCase &c, std::ostream *os) { *os << c.name; }

// "top" requires the exit statuses 1, 5 and 7 to be listed, but not their wording.
// command_help_first puts --help before the service, and command_with_arguments after a full set
// of arguments. Both must still print the command's help.
const HelpCase kHelpCases[] = {
    {"top",
     {"--help"},
     {"Usage: modemctl [--ipc-dir DIR] [--json] [--timeout MS] SERVICE COMMAND [ARGS]", "--ipc-dir DIR", "--json",
      "--timeout MS", "  dms ", "Exit status:", "  0  success", "  1  ", "  2  bad arguments", "  3  no SDK process",
      "  4  no answer", "  5  ", "  6  the SDK process runs but has no device", "  7  "}},
    {"top_short", {"-h"}, {"Usage: modemctl [--ipc-dir DIR]"}},
    {"service",
     {"dms", "--help"},
     {"Usage: modemctl [OPTIONS] dms COMMAND [ARGS]", "  ids ", "  revision ", "  manufacturer ", "  model ",
      "  msisdn ", "  operating-mode ", "  set-operating-mode MODE ", "  time ", "  card-state ",
      "  verify-pin ID PIN ", "  unblock-pin ID PUK NEW-PIN\n", "  set-pin-protection ID on|off PIN\n", "  iccid ",
      "  imsi ", "  hardware-revision ", "  prl-version ", "  activation-state ", "  firmware "}},
    {"command",
     {"dms", "verify-pin", "--help"},
     {"Usage: modemctl [OPTIONS] dms verify-pin ID PIN", "ID is 1 (PIN1) or 2 (PIN2)", "never printed"}},
    {"command_help_first", {"--help", "dms", "set-operating-mode"},
     {"Usage: modemctl [OPTIONS] dms set-operating-mode MODE", "persistent-low-power"}},
    // Help wins over the command's arguments: nothing is sent.
    {"command_with_arguments", {"dms", "verify-pin", "1", "1234", "--help"},
     {"Usage: modemctl [OPTIONS] dms verify-pin ID PIN"}},
};

// HelpCase is defined in this file, so its parametrised fixture is declared here too.
class HelpTest : public ::testing::TestWithParam<HelpCase> {};

// Help must go to standard output with exit 0, nothing on standard error, and no request sent,
// even when the command's arguments are given.
TEST_P(HelpTest, PrintsTheLevelsHelp) {
    const HelpCase &c = GetParam();
    SdkStandin sdk(answering(result(), {}));
    const testchild::Result r = modemctlAt(sdk, c.args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    for (const std::string &m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n" << r.out;
    EXPECT_TRUE(sdk.requests().empty());
}

// Named per case like the others.
INSTANTIATE_TEST_SUITE_P(Modemctl, HelpTest, ::testing::ValuesIn(kHelpCases),
                         [](const auto &c) { return std::string(c.param.name); });

} // namespace
