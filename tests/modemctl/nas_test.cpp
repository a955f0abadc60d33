// modemctl's NAS commands against the SDK-process stand-in: the request each sends (to NAS), what
// it prints from a scripted answer, the QMI errors it reports and the arguments it refuses.
#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

// Service number that every row of the tables below ends with; the NAS commands send their
// requests to this service.
constexpr BYTE kNas = 0x03;

// Each row gives the command line, the message it must send, the TLVs its request must carry
// (empty for queries), the scripted answer TLVs and the expected human and JSON output.
// Preferences are two bytes, least significant first, read as bits named in order 3gpp2, 3gpp,
// amps-or-gsm, cdma-or-wcdma, hdr, lte. So 0x22 0x00 is 34 = 2 + 32, giving 3gpp+lte, and bits
// beyond 63 are summed into one trailing number, as in 321 = 1 + 320. Names print in bit order
// whatever the input order, and durations other than 0 and 1 print as unknown.
const CommandCase kCases[] = {
    // TLV 0x01: the active preference (2 bytes) and its duration; TLV 0x10: the persistent one.
    {"technology_preference", {"nas", "technology-preference"}, 0x2B, {},
     tlv(0x01, {0x22, 0x00, 0x01}) + tlv(0x10, {0x00, 0x00}),
     "Active preference: 3gpp+lte (34)\nDuration: power-cycle (1)\nPersistent preference: automatic (0)\n",
     R"({"active":"3gpp+lte","active_code":34,"duration":"power-cycle","duration_code":1,)"
     R"("persistent":"automatic","persistent_code":0})",
     kNas},
    // Bits without a name are shown as their number; both bytes of the preference count.
    {"technology_preference_unnamed_bits", {"nas", "technology-preference"}, 0x2B, {}, tlv(0x01, {0x41, 0x01, 0x07}),
     "Active preference: 3gpp2+320 (321)\nDuration: unknown (7)\n",
     R"({"active":"3gpp2+320","active_code":321,"duration":"unknown","duration_code":7})", kNas},
    {"technology_preference_persistent_only", {"nas", "technology-preference"}, 0x2B, {}, tlv(0x10, {0x3F, 0x00}),
     "Persistent preference: 3gpp2+3gpp+amps-or-gsm+cdma-or-wcdma+hdr+lte (63)\n",
     R"({"persistent":"3gpp2+3gpp+amps-or-gsm+cdma-or-wcdma+hdr+lte","persistent_code":63})", kNas},
    {"set_technology_preference_names", {"nas", "set-technology-preference", "lte+amps-or-gsm", "permanent"}, 0x2A,
     tlv(0x01, {0x24, 0x00, 0x00}), {}, "Active preference: amps-or-gsm+lte (36)\nDuration: permanent (0)\n",
     R"({"active":"amps-or-gsm+lte","active_code":36,"duration":"permanent","duration_code":0})", kNas},
    {"set_technology_preference_automatic", {"nas", "set-technology-preference", "automatic", "power-cycle"}, 0x2A,
     tlv(0x01, {0x00, 0x00, 0x01}), {}, "Active preference: automatic (0)\nDuration: power-cycle (1)\n",
     R"({"active":"automatic","active_code":0,"duration":"power-cycle","duration_code":1})", kNas},
    {"set_technology_preference_numbers", {"nas", "set-technology-preference", "65535", "255"}, 0x2A,
     tlv(0x01, {0xFF, 0xFF, 0xFF}), {},
     "Active preference: 3gpp2+3gpp+amps-or-gsm+cdma-or-wcdma+hdr+lte+65472 (65535)\nDuration: unknown (255)\n",
     R"({"active":"3gpp2+3gpp+amps-or-gsm+cdma-or-wcdma+hdr+lte+65472","active_code":65535,)"
     R"("duration":"unknown","duration_code":255})",
     kNas},
    {"accolc", {"nas", "accolc"}, 0x2C, {}, tlv(0x01, {0x0C}), "Access overload class: 12\n", R"({"accolc":12})",
     kNas},
    {"accolc_absent", {"nas", "accolc"}, 0x2C, {}, {}, "", "{}", kNas},
    // The code travels as six characters without length or terminator, then the class.
    {"set_accolc", {"nas", "set-accolc", "314159", "15"}, 0x2D, tlv(0x01, text("314159") + Bytes{0x0F}), {},
     "Access overload class: 15\n", R"({"accolc":15})", kNas},
    {"attach", {"nas", "attach"}, 0x23, tlv(0x10, {0x01}), {}, "Packet service: attach (1)\n",
     R"({"ps_action":"attach","ps_action_code":1})", kNas},
    {"detach", {"nas", "detach"}, 0x23, tlv(0x10, {0x02}), {}, "Packet service: detach (2)\n",
     R"({"ps_action":"detach","ps_action_code":2})", kNas},
    {"register_automatic", {"nas", "register-automatic"}, 0x22, tlv(0x01, {0x01}), {},
     "Registration: automatic (1)\n", R"({"registration":"automatic","registration_code":1})", kNas},
    // TLV 0x10: MCC and MNC (2 bytes each) and the radio access technology.
    {"register_manual", {"nas", "register-manual", "310", "260", "umts"}, 0x22,
     tlv(0x01, {0x02}) + tlv(0x10, {0x36, 0x01, 0x04, 0x01, 0x05}), {},
     "Registration: manual (2)\nMCC: 310\nMNC: 260\nRadio access technology: umts (5)\n",
     R"({"registration":"manual","registration_code":2,"mcc":310,"mnc":260,"rat":"umts","rat_code":5})", kNas},
    {"register_manual_numbers", {"nas", "register-manual", "999", "0", "255"}, 0x22,
     tlv(0x01, {0x02}) + tlv(0x10, {0xE7, 0x03, 0x00, 0x00, 0xFF}), {},
     "Registration: manual (2)\nMCC: 999\nMNC: 0\nRadio access technology: unknown (255)\n",
     R"({"registration":"manual","registration_code":2,"mcc":999,"mnc":0,"rat":"unknown","rat_code":255})", kNas},
};

// Registers every row as its own CommandTest case. Set commands get an empty answer, so the lines
// they print can only come from the values they sent, such as MCC 310 sent as 0x36 0x01.
INSTANTIATE_TEST_SUITE_P(Nas, CommandTest, ::testing::ValuesIn(kCases), caseName);

const QmiErrorCase kFailures[] = {
    {"attach_no_effect", {"nas", "attach"}, 0x1A, {}, "", "modemctl: nas attach: QMI error NO_EFFECT (code 26)\n"},
    {"wrong_code", {"nas", "set-accolc", "000001", "3"}, 0x22, {}, "",
     "modemctl: nas set-accolc: QMI error AUTHENTICATION_FAILED (code 34)\n"},
    {"preference_refused", {"nas", "set-technology-preference", "3gpp", "permanent"}, 0x30, {}, "",
     "modemctl: nas set-technology-preference: QMI error INVALID_ARG (code 48)\n"},
};

// Registers the failure rows with QmiErrorTest under names from qmiErrorCaseName.
INSTANTIATE_TEST_SUITE_P(Nas, QmiErrorTest, ::testing::ValuesIn(kFailures), qmiErrorCaseName);

// The service programming code is a secret: it reaches the modem and is never printed.
TEST(NasSecret, NeverPrintsTheServiceProgrammingCode) {
    // Six digits, so it passes the argument checks and reaches the modem; the later loop alters it
    // to build codes that must be refused.
    const std::string code = "271828";
    // 0 lets the command succeed and 0x22 makes the modem refuse it; the code must stay hidden
    // either way.
    for (const WORD error : {WORD{0}, WORD{0x22}}) {
        SdkStandin sdk(answering(result(error ? 1 : 0, error), {}));
        for (const bool json : {false, true}) {
            std::vector<std::string> args = {"nas", "set-accolc", code, "4"};
            // --json is a global option, so it goes before the service name.
            if (json) args.insert(args.begin(), "--json");
            const testchild::Result r = modemctlAt(sdk, args);
            // A QMI error ends the command with exit code 1, success with 0.
            EXPECT_EQ(r.exitCode, error ? 1 : 0) << r.err;
            EXPECT_EQ(r.out.find(code), std::string::npos) << r.out;
            EXPECT_EQ(r.err.find(code), std::string::npos) << r.err;
        }
        // Guards the index below, which would otherwise read past the end of an empty request
        // list.
        ASSERT_FALSE(sdk.requests().empty());
        // The first request recorded, from the human run, carries the six code characters followed
        // by the class byte 4.
        EXPECT_EQ(requestTlvs(sdk.requests()[0]), tlv(0x01, text(code) + Bytes{0x04}));
    }
    // Seven digits, five digits and a letter: each is refused, and the refusal must not echo the
    // code back either.
    for (const std::string &bad : {code + "1", code.substr(0, 5), std::string("27182x")}) {
        const testchild::Result r = modemctl({"nas", "set-accolc", bad, "4"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.find(bad), std::string::npos) << r.err;
    }
}

// Arguments refused with the given message. A preference name may appear once, and automatic
// cannot join others. 65536 no longer fits the two-byte preference, nor 256 the one-byte duration.
// The code needs exactly six digits, the class runs from 0 to 15, MCC and MNC from 0 to 999, and
// the argument count must match the command's.
const BadArgumentsCase kBad[] = {
    {"pref_unknown", {"nas", "set-technology-preference", "5g", "permanent"},
     "nas set-technology-preference: bad preference '5g'"},
    {"pref_twice", {"nas", "set-technology-preference", "lte+lte", "permanent"},
     "nas set-technology-preference: bad preference 'lte+lte'"},
    {"pref_empty_part", {"nas", "set-technology-preference", "lte+", "permanent"},
     "nas set-technology-preference: bad preference 'lte+'"},
    {"pref_automatic_joined", {"nas", "set-technology-preference", "automatic+lte", "permanent"},
     "nas set-technology-preference: bad preference 'automatic+lte'"},
    {"pref_too_large", {"nas", "set-technology-preference", "65536", "permanent"},
     "nas set-technology-preference: bad preference '65536'"},
    {"duration_unknown", {"nas", "set-technology-preference", "lte", "forever"},
     "nas set-technology-preference: bad duration 'forever'"},
    {"duration_too_large", {"nas", "set-technology-preference", "lte", "256"},
     "nas set-technology-preference: bad duration '256'"},
    {"code_short", {"nas", "set-accolc", "12345", "3"},
     "nas set-accolc: the service programming code must be 6 digits"},
    {"code_letters", {"nas", "set-accolc", "12345a", "3"},
     "nas set-accolc: the service programming code must be 6 digits"},
    {"class_16", {"nas", "set-accolc", "000000", "16"}, "nas set-accolc: the class must be a number from 0 to 15"},
    {"class_word", {"nas", "set-accolc", "000000", "seven"},
     "nas set-accolc: the class must be a number from 0 to 15"},
    {"mcc_1000", {"nas", "register-manual", "1000", "15", "lte"},
     "nas register-manual: MCC and MNC must be numbers from 0 to 999"},
    {"mnc_word", {"nas", "register-manual", "310", "att", "lte"},
     "nas register-manual: MCC and MNC must be numbers from 0 to 999"},
    {"rat_unknown", {"nas", "register-manual", "310", "15", "wimax"},
     "nas register-manual: bad radio access technology 'wimax'"},
    {"rat_missing", {"nas", "register-manual", "310", "15"},
     "nas register-manual: 3 argument(s) expected (MCC MNC RAT), 2 given"},
    {"attach_with_argument", {"nas", "attach", "now"}, "nas attach: 0 argument(s) expected (none), 1 given"},
};

// Each bad row becomes a BadArgumentsTest case named by badCaseName.
INSTANTIATE_TEST_SUITE_P(Nas, BadArgumentsTest, ::testing::ValuesIn(kBad), badCaseName);

TEST(NasHelp, ListsTheCommands) {
    const testchild::Result r = modemctl({"nas", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    // Each entry carries the two-space indent and a trailing space or newline. Thus "  accolc "
    // cannot match inside "  set-accolc", and a command with arguments must list them all and end
    // the line there.
    for (const char *c : {"  technology-preference ", "  set-technology-preference PREF DURATION\n", "  accolc ",
                          "  set-accolc SPC CLASS ", "  attach ", "  detach ", "  register-automatic ",
                          "  register-manual MCC MNC RAT\n"})
        EXPECT_NE(r.out.find(c), std::string::npos) << c << "\n" << r.out;
    // The top-level help must also list nas among the services.
    EXPECT_NE(modemctl({"--help"}).out.find("  nas "), std::string::npos);
}

} // namespace

// A scan that fills the room (32 networks) and sends their radio interfaces but no PCS-digit list:
// every network keeps its technology, and none is taken for a three-digit MNC.
TEST(NasScan, AFullListKeepsItsRadioInterfacesWithoutAPcsDigitList) {
    // Each list opens with a two-byte count, least significant first: 32 entries.
    Bytes networks = {32, 0}, radios = {32, 0};
    for (BYTE i = 0; i < 32; ++i) {
        // Six bytes per network: 0xEA 0x00 is MCC 234 and the third byte an MNC from 10 to 41, all
        // two-digit. The radio entries repeat MCC and MNC and add 0x08, which the output shows as
        // lte.
        networks.insert(networks.end(), {0xEA, 0x00, static_cast<BYTE>(10 + i), 0x00, 0x01, 0x00});
        radios.insert(radios.end(), {0xEA, 0x00, static_cast<BYTE>(10 + i), 0x00, 0x08});
    }
    SdkStandin sdk(answering(result(), tlv(0x10, networks) + tlv(0x11, radios)));
    const testchild::Result r = modemctlAt(sdk, {"--json", "nas", "scan"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::size_t lte = 0;
    // Counts every "lte" in the JSON, resuming one past each hit; 32 means no network lost its
    // radio interface.
    for (std::size_t at = r.out.find("\"lte\""); at != std::string::npos; at = r.out.find("\"lte\"", at + 1)) ++lte;
    EXPECT_EQ(lte, 32u) << r.out;
    // i = 31 gives MNC 10 + 31 = 41.
    EXPECT_NE(r.out.find("\"234-41\""), std::string::npos) << r.out; // the last network, two-digit MNC
    // No network's technology fell back to unknown.
    EXPECT_EQ(r.out.find("\"unknown\""), std::string::npos) << r.out;
}

// A modem that does not know Get Signal Info (0x4F, INVALID_QMI_CMD) is asked Get Signal Strength
// for every radio's values (the mask of all but error rates), and the output says which message was
// used; a modem that knows it is asked Get Signal Strength for the current strength alone.
TEST(NasSignal, FallsBackToSignalStrengthOnAnOlderModem) {
    // Bytes are read as signed values or least significant first: 0xB9 is -71 and 0x95 0xFF is
    // -107. The 92 under TLV 0x11 prints as -92 dBm, ECIO 14 as -7.0 dB, and 0x7D 0x00, that is
    // 125, as SNR 12.5 dB.
    const Bytes strength = tlv(0x01, {0xB9, 0x08}) + tlv(0x11, {0x02, 0x00, 71, 0x08, 92, 0x05}) +
                           tlv(0x12, {0x01, 0x00, 14, 0x05}) + tlv(0x16, {0xF7, 0x08}) + tlv(0x17, {0x7D, 0x00}) +
                           tlv(0x18, {0x95, 0xFF});
    // The same LTE readings laid out for Get Signal Info, so both paths must print identical text.
    const Bytes info = tlv(0x13, {0xA4, 0x0E, 0x00}) + tlv(0x14, {0xB9, 0xF7, 0x95, 0xFF, 0x7D, 0x00});
    const std::string values = "Signal strength: -71 dBm\nSignal radio: lte\nWCDMA RSSI: -92 dBm\nWCDMA ECIO: -7.0 dB\n"
                               "LTE RSSI: -71 dBm\nLTE RSRQ: -9 dB\nLTE RSRP: -107 dBm\nLTE SNR: 12.5 dB\n";
    const struct {
        bool knowsSignalInfo;
        std::string source;
    } cases[] = {{false, "signal-strength"}, {true, "signal-info"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        SdkStandin sdk([&](const Request &r) {
            if (messageId(r) == 0x4F)
                return c.knowsSignalInfo ? answer(message(0x4F, {result(), info})) : answer(message(0x4F, {result(1, 0x47)}));
            return answer(message(0x20, {result(), strength}));
        });
        const testchild::Result human = modemctlAt(sdk, {"nas", "signal"});
        EXPECT_EQ(human.exitCode, 0) << human.err;
        EXPECT_EQ(human.out, values);
        const testchild::Result json = modemctlAt(sdk, {"--json", "nas", "signal"});
        EXPECT_EQ(json.exitCode, 0) << json.err;
        EXPECT_NE(json.out.find("\"source\":\"" + c.source + "\""), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("\"lte_rsrp_dbm\":-107"), std::string::npos) << json.out;
        const std::vector<Request> seen = sdk.requests();
        // Two runs, each sending 0x4F then 0x20, make four requests; seen[1] is the human run's
        // second.
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_EQ(messageId(seen[1]), 0x20);
        // On fallback the request carries mask 0xEF, that is every bit of the low byte but 0x10.
        // After a successful 0x4F it carries no TLVs.
        EXPECT_EQ(requestTlvs(seen[1]), c.knowsSignalInfo ? Bytes{} : tlv(0x10, {0xEF, 0x00}));
    }
    // Any other error of Get Signal Info is the command's error.
    SdkStandin refusing([](const Request &r) { return answer(message(messageId(r), {result(1, 0x03)})); });
    const testchild::Result r = modemctlAt(refusing, {"nas", "signal"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(refusing.requests().size(), 1u);
}

// A scan takes longer than the general 5-s time-out on a real modem: without --timeout it has its
// own default (3 minutes), so an answer after 6 s is still taken; --timeout still rules.
TEST(NasScan, HasItsOwnLongerDefaultTimeout) {
    // One network: count 1, MCC 0xEA 0x00 = 234, MNC 0x0F = 15.
    const Bytes networks = {1, 0, 0xEA, 0x00, 0x0F, 0x00, 0x01, 0x00};
    SdkStandin sdk([&](const Request &r) {
        // Every answer comes 6000 ms late, past the general 5-s time-out.
        return answer(message(messageId(r), {result(), tlv(0x10, networks)}), 6000);
    });
    const testchild::Result slow = modemctlAt(sdk, {"nas", "scan"});
    EXPECT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_NE(slow.out.find("Networks: 1\n  PLMN: 234-15"), std::string::npos) << slow.out;
    // Captured output is no terminal, so the scan prints no waiting line on stderr.
    EXPECT_EQ(slow.err, "") << "no waiting line off a terminal";
    const testchild::Result bounded = modemctlAt(sdk, {"--timeout", "1000", "nas", "scan"});
    // An explicit 1000 ms bound expires before the 6-s answer, and exit code 4 marks the time-out.
    EXPECT_EQ(bounded.exitCode, 4) << bounded.err;
}
