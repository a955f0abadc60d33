// modemctl's WDS commands against the SDK-process stand-in: the request each sends (to WDS), what
// it prints from a scripted answer, the QMI errors it reports and the arguments it refuses.
#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

// The last field of each case below: the service its request is expected to reach. The two wda
// cases take the second value and every other case takes the first.
constexpr BYTE kWds = 0x01, kWda = 0x1A;

// Each case gives, in order, the test name, the command line, the message id the request must
// carry, the request's TLVs, the scripted answer's TLVs, and the expected text and JSON output.
// Numbers travel little-endian. For example, stop_network_decimal's 2318093328 is 0x8A2B4C10, sent
// as 10 4C 2B 8A. Likewise, current_bearer's service option bytes 01 02 03 84 read back as
// 0x84030201, which is 2214789633. In the hex strings each TLV is a type byte, a two-byte
// little-endian length, then the value. So connect_empty_apn's 14 00 00 is an APN of length zero,
// and 31 01 00 05 is profile 5.
const CommandCase kCases[] = {
    {"packet_status", {"wds", "packet-status"}, 0x22, {}, tlv(0x01, {0x02}), "Connection status: connected (2)\n",
     R"({"connection_status":"connected","connection_status_code":2})", kWds},
    {"packet_status_unknown", {"wds", "packet-status"}, 0x22, {}, tlv(0x01, {0x09}),
     "Connection status: unknown (9)\n", R"({"connection_status":"unknown","connection_status_code":9})", kWds},
    {"packet_status_absent", {"wds", "packet-status"}, 0x22, {}, {}, "", "{}", kWds},
    {"data_bearer", {"wds", "data-bearer"}, 0x37, {}, tlv(0x01, {0x0A}), "Data bearer: lte (10)\n",
     R"({"data_bearer":"lte","data_bearer_code":10})", kWds},
    {"data_bearer_umts", {"wds", "data-bearer"}, 0x37, {}, tlv(0x01, {0x04}), "Data bearer: umts (4)\n",
     R"({"data_bearer":"umts","data_bearer_code":4})", kWds},
    // Network type 1 byte, then the technology and service option masks, 4 bytes each.
    {"current_bearer", {"wds", "current-bearer"}, 0x44, {},
     tlv(0x01, {0x01, 0x04, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x84}) +
         tlv(0x10, {0x02, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
     "Network type: 3gpp2 (1)\nRadio access technologies: 0x00000004\nService options: 0x84030201\n"
     "Last call network type: 3gpp (2)\nLast call radio access technologies: 0x00000020\n"
     "Last call service options: 0x00000000\n",
     R"({"network_type":"3gpp2","network_type_code":1,"rat_mask":4,"so_mask":2214789633,)"
     R"("last_network_type":"3gpp","last_network_type_code":2,"last_rat_mask":32,"last_so_mask":0})",
     kWds},
    {"current_bearer_only_current", {"wds", "current-bearer"}, 0x44, {},
     tlv(0x01, {0x02, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
     "Network type: 3gpp (2)\nRadio access technologies: 0x00008000\nService options: 0x00000000\n",
     R"({"network_type":"3gpp","network_type_code":2,"rat_mask":32768,"so_mask":0})", kWds},
    {"dormancy", {"wds", "dormancy"}, 0x30, {}, tlv(0x01, {0x01}), "Dormancy: dormant (1)\n",
     R"({"dormancy":"dormant","dormancy_code":1})", kWds},
    // The request asks for the addresses (bit 8); IPv4 travels as a little-endian number whose most
    // significant byte is the first of the dotted form, IPv6 as big-endian words and the prefix.
    {"settings", {"wds", "settings"}, 0x2D, tlv(0x10, {0x00, 0x01, 0x00, 0x00}),
     tlv(0x1E, {0x01, 0x02, 0xA8, 0xC0}) +
         tlv(0x25, {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0x02, 0x1A, 0x2B, 0xFF, 0xFE, 0x3C, 0x4D, 0x5E, 10}),
     "IPv4 address: 192.168.2.1\nIPv6 address: fe80::21a:2bff:fe3c:4d5e\nIPv6 prefix length: 10\n",
     R"({"ipv4_address":"192.168.2.1","ipv6_address":"fe80::21a:2bff:fe3c:4d5e","ipv6_prefix_length":10})", kWds},
    {"settings_ipv4_only", {"wds", "settings"}, 0x2D, tlv(0x10, {0x00, 0x01, 0x00, 0x00}),
     tlv(0x1E, {0x05, 0x17, 0x40, 0x0A}), "IPv4 address: 10.64.23.5\n", R"({"ipv4_address":"10.64.23.5"})", kWds},
    {"settings_ipv6_only", {"wds", "settings"}, 0x2D, tlv(0x10, {0x00, 0x01, 0x00, 0x00}),
     tlv(0x25, {0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 128}),
     "IPv6 address: 2001:db8::1\nIPv6 prefix length: 128\n",
     R"({"ipv6_address":"2001:db8::1","ipv6_prefix_length":128})", kWds},
    {"autoconnect", {"wds", "autoconnect"}, 0x34, {}, tlv(0x01, {0x02}) + tlv(0x10, {0x01}),
     "Autoconnect: paused (2)\nRoaming: home-only (1)\n",
     R"({"autoconnect":"paused","autoconnect_code":2,"roaming":"home-only","roaming_code":1})", kWds},
    {"autoconnect_no_roaming", {"wds", "autoconnect"}, 0x34, {}, tlv(0x01, {0x00}), "Autoconnect: disabled (0)\n",
     R"({"autoconnect":"disabled","autoconnect_code":0})", kWds},
    {"set_autoconnect_names", {"wds", "set-autoconnect", "enabled", "home-only"}, 0x51,
     tlv(0x01, {0x01}) + tlv(0x10, {0x01}), {}, "Autoconnect: enabled (1)\nRoaming: home-only (1)\n",
     R"({"autoconnect":"enabled","autoconnect_code":1,"roaming":"home-only","roaming_code":1})", kWds},
    {"set_autoconnect_numbers", {"wds", "set-autoconnect", "255", "0"}, 0x51, tlv(0x01, {0xFF}) + tlv(0x10, {0x00}),
     {}, "Autoconnect: unknown (255)\nRoaming: allowed (0)\n",
     R"({"autoconnect":"unknown","autoconnect_code":255,"roaming":"allowed","roaming_code":0})", kWds},
    {"stop_network_decimal", {"wds", "stop-network", "2318093328"}, 0x21, tlv(0x01, {0x10, 0x4C, 0x2B, 0x8A}), {},
     "Stopped packet data handle: 2318093328\n", R"({"stopped_handle":2318093328})", kWds},
    {"stop_network_hex", {"wds", "stop-network", "0xfffffffe"}, 0x21, tlv(0x01, {0xFE, 0xFF, 0xFF, 0xFF}), {},
     "Stopped packet data handle: 4294967294\n", R"({"stopped_handle":4294967294})", kWds},
    // "" is sent as a present, empty text: the modem clears the field (libqmi sends the same).
    {"connect_empty_apn", {"wds", "connect", "--apn", "", "--profile", "5"}, 0x20, hex("14 00 00 31 01 00 05"),
     tlv(0x01, {0x07, 0x00, 0x00, 0x00}), "Packet data handle: 7\n", R"({"packet_data_handle":7})", kWds},
    {"modify_profile_clears_apn_and_user", {"wds", "modify-profile", "3", "--apn", "", "--user="}, 0x28,
     hex("01 02 00 00 03 14 00 00 1b 00 00"), {}, "Index: 3\n", R"({"index":3})", kWds},
    // Every setting asked for; an IPv6 session with its domain names (a list: an array of objects).
    {"current_settings_ipv6", {"wds", "current-settings"}, 0x2D, hex("10 04 00 ff ff 07 00"),
     hex("25 11 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05 40"
         "26 11 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 01 40"
         "27 10 00 20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 53 29 04 00 96 05 00 00 2b 01 00 06"
         "2a 17 00 02 0b 00 65 78 61 6d 70 6c 65 2e 6e 65 74 07 00 6c 61 6e 2e 6e 65 74"),
     "IP Family: ipv6 (6)\nIPv6 address: 2001:db8:1:2::5\nIPv6 prefix length: 64\n"
     "IPv6 gateway address: 2001:db8:1:2::1\nIPv6 gateway prefix length: 64\nIPv6 primary DNS: 2001:db8::53\n"
     "MTU: 1430\nDomain names: 2\n  Name: example.net\n  Name: lan.net\n",
     R"({"ip_family":"ipv6","ip_family_code":6,"ipv6_address":"2001:db8:1:2::5","ipv6_prefix_length":64,)"
     R"("ipv6_gateway":"2001:db8:1:2::1","ipv6_gateway_prefix_length":64,"ipv6_primary_dns":"2001:db8::53",)"
     R"("mtu":1430,"domain_names":[{"name":"example.net"},{"name":"lan.net"}]})",
     kWds},
    {"default_profile_tethered", {"wds", "default-profile", "3gpp", "tethered"}, 0x49, hex("01 02 00 00 01"),
     tlv(0x01, {0x02}), "Profile type: 3gpp (0)\nProfile family: tethered (1)\nDefault profile number: 2\n",
     R"({"profile_type":"3gpp","profile_type_code":0,"profile_family":"tethered","profile_family_code":1,)"
     R"("default_profile":2})",
     kWds},
    {"wda_data_format", {"wda", "data-format"}, 0x21, {},
     hex("10 01 00 00 11 04 00 02 00 00 00 12 04 00 09 00 00 00 13 04 00 09 00 00 00 15 04 00 20 00 00 00"),
     "QoS flow header: no\nLink layer protocol: raw-ip (2)\nUplink data aggregation protocol: qmapv5 (9)\n"
     "Downlink data aggregation protocol: qmapv5 (9)\nDownlink data aggregation max datagrams: 32\n",
     R"({"qos_flow_header":false,"link_layer_protocol":"raw-ip","link_layer_protocol_code":2,)"
     R"("ul_protocol":"qmapv5","ul_protocol_code":9,"dl_protocol":"qmapv5","dl_protocol_code":9,"dl_max_datagrams":32})",
     kWda},
    {"wda_set_raw_ip", {"wda", "set-data-format", "--link-layer", "raw-ip", "--ul-max-size=8192", "--qos", "no"}, 0x20,
     hex("10 01 00 00 11 04 00 02 00 00 00 1c 04 00 00 20 00 00"), hex("11 04 00 02 00 00 00"),
     "Link layer protocol: raw-ip (2)\n", R"({"link_layer_protocol":"raw-ip","link_layer_protocol_code":2})", kWda},
};

// Further worked values from the table. In current_settings_ipv6 the request mask ff ff 07 00 is
// 0x0007FFFF, and the MTU bytes 96 05 00 00 are 0x0596, which is 1430. The domain list in TLV 2a
// opens with a count of 2, and each name is led by its own two-byte length: 0b 00 is the 11
// characters of example.net. In wda_set_raw_ip, --ul-max-size=8192 goes out as TLV 1c with 00 20
// 00 00, which is 0x2000, and --qos no goes out as TLV 10 holding 00.
INSTANTIATE_TEST_SUITE_P(Wds, CommandTest, ::testing::ValuesIn(kCases), caseName);

// Failures: the QMI error on standard error and exit status 1; out of a call the last call's
// bearer is still printed. An answer cut short is the library's error (5).
struct FailureCase {
    // Used only to name the generated test and, through PrintTo, to label a failing parameter.
    const char *name;
    std::vector<std::string> args;
    Bytes resultTlv;
    // Answer TLVs sent along with that result. Some carry data that must still be printed; others
    // carry data that must be left out.
    Bytes answer;
    // 1 for a QMI error and 5 for a library error, as the cases below use them.
    int exitCode;
    std::string out;
    std::string err;
};

// Lets googletest print a failing case by its name rather than as raw bytes of the struct.
void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

// The cases contrast what a failure still prints. In out_of_call_with_last_bearer only the
// last-call TLV 10 is printed. In out_of_call and settings_refused, the dormancy TLV 01 and the
// IPv4 TLV 1e they carry must print nothing. In the refused connect, TLV 10 holds end reason
// 0x000A, which is 10, and TLV 11 holds verbose type 7 and reason 0x001F, which is 31. The unknown
// case has type 6 and reason e7 03, which is 999, a reason without a name. bearer_cut_short
// answers success but gives only six of the nine bytes TLV 01 needs, so the parse fails with exit
// 5.
const FailureCase kFailures[] = {
    {"out_of_call_with_last_bearer", {"wds", "current-bearer"}, result(1, 0x0F),
     tlv(0x10, {0x02, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), 1,
     "Last call network type: 3gpp (2)\nLast call radio access technologies: 0x00000040\n"
     "Last call service options: 0x00000000\n",
     "modemctl: wds current-bearer: QMI error OUT_OF_CALL (code 15)\n"},
    {"out_of_call", {"wds", "dormancy"}, result(1, 0x0F), tlv(0x01, {0x02}), 1, "",
     "modemctl: wds dormancy: QMI error OUT_OF_CALL (code 15)\n"},
    {"invalid_handle", {"wds", "stop-network", "7"}, result(1, 0x09), {}, 1, "",
     "modemctl: wds stop-network: QMI error INVALID_HANDLE (code 9)\n"},
    {"settings_refused", {"wds", "settings"}, result(1, 0x0F), tlv(0x1E, {0x01, 0x02, 0xA8, 0xC0}), 1, "",
     "modemctl: wds settings: QMI error OUT_OF_CALL (code 15)\n"},
    // A second connect: said plainly, with how to see the session; still the QMI error's status.
    {"connect_session_already_up", {"wds", "connect"}, result(1, 0x1A), {}, 1, "",
     "modemctl: wds connect: a data session is already up (see it with 'modemctl wds packet-status' and "
     "'modemctl wds current-settings') (QMI error NO_EFFECT (code 26))\n"},
    // A refused call: each reason by name, and what a host does about it.
    {"connect_refused_with_named_reasons", {"wds", "connect", "--apn", "x"}, result(1, 0x0E),
     hex("10 02 00 0a 00 11 04 00 07 00 1f 00"), 1,
     "Call end reason: generic-authentication-failed (10)\nVerbose call end reason type: ppp (7)\n"
     "Verbose call end reason name: pap-failure\nVerbose call end reason: 31\nWhat to do: authentication\n"
     "Permanent: yes\n",
     "modemctl: wds connect: QMI error CALL_FAILED (code 14)\n"},
    {"connect_refused_unknown_reason", {"wds", "connect"}, result(1, 0x0E), hex("11 04 00 06 00 e7 03"), 1,
     "Verbose call end reason type: 3gpp (6)\nVerbose call end reason name: unknown\nVerbose call end reason: 999\n"
     "What to do: unknown\nPermanent: no\n",
     "modemctl: wds connect: QMI error CALL_FAILED (code 14)\n"},
    {"bearer_cut_short", {"wds", "current-bearer"}, result(), tlv(0x01, {0x02, 0x20, 0x00, 0x00, 0x00, 0x00}), 5, "",
     "modemctl: wds current-bearer: library error " + std::to_string(eQCWWAN_ERR_MALFORMED_QMI_RSP) +
         " (eQCWWAN_ERR_MALFORMED_QMI_RSP)\n"},
};

class WdsFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WdsFailureTest, ReportsIt) {
    const FailureCase &c = GetParam();
    SdkStandin sdk(answering(c.resultTlv, c.answer));
    const testchild::Result r = modemctlAt(sdk, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// Test names come from the case's name field, so the names in kFailures must be unique and valid
// as identifiers.
INSTANTIATE_TEST_SUITE_P(Wds, WdsFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto &c) { return std::string(c.param.name); });

// Each case is the command line and the message expected after "modemctl: ". The optional fourth
// field replaces the default help hint: an option given to a command that takes none points at the
// top-level help. Zero is refused as a handle both as 0 and as 0x0. 4294967296 is refused, one
// past the largest four-byte value. 0x100000000 is refused for having nine hex digits.
const BadArgumentsCase kBad[] = {
    {"setting_unknown", {"wds", "set-autoconnect", "sometimes", "allowed"},
     "wds set-autoconnect: bad setting 'sometimes'"},
    {"setting_too_large", {"wds", "set-autoconnect", "256", "allowed"}, "wds set-autoconnect: bad setting '256'"},
    {"roaming_unknown", {"wds", "set-autoconnect", "enabled", "abroad"},
     "wds set-autoconnect: bad roaming setting 'abroad'"},
    {"roaming_missing", {"wds", "set-autoconnect", "enabled"},
     "wds set-autoconnect: 2 argument(s) expected (SETTING ROAMING), 1 given"},
    {"handle_zero", {"wds", "stop-network", "0"}, "wds stop-network: bad packet data handle '0'"},
    {"handle_hex_zero", {"wds", "stop-network", "0x0"}, "wds stop-network: bad packet data handle '0x0'"},
    {"handle_too_large", {"wds", "stop-network", "4294967296"},
     "wds stop-network: bad packet data handle '4294967296'"},
    {"handle_hex_too_long", {"wds", "stop-network", "0x100000000"},
     "wds stop-network: bad packet data handle '0x100000000'"},
    {"handle_hex_bad_digit", {"wds", "stop-network", "0x12g4"}, "wds stop-network: bad packet data handle '0x12g4'"},
    {"handle_bare_0x", {"wds", "stop-network", "0x"}, "wds stop-network: bad packet data handle '0x'"},
    {"handle_missing", {"wds", "stop-network"}, "wds stop-network: 1 argument(s) expected (HANDLE), 0 given"},
    {"query_with_argument", {"wds", "settings", "all"}, "wds settings: 0 argument(s) expected (none), 1 given"},
    {"disconnect_handle_zero", {"wds", "disconnect", "0"}, "wds disconnect: bad packet data handle '0'"},
    {"connect_unknown_option", {"wds", "connect", "--apm", "internet"}, "wds connect: unknown option --apm"},
    {"connect_bad_auth", {"wds", "connect", "--auth", "md5"}, "wds connect: bad --auth 'md5'"},
    {"connect_bad_family", {"wds", "connect", "--ip-family", "5"}, "wds connect: bad --ip-family '5'"},
    {"connect_profile_zero", {"wds", "connect", "--profile=0"}, "wds connect: bad --profile '0'"},
    {"connect_option_without_value", {"wds", "connect", "--apn"}, "wds connect: option --apn needs a value"},
    // The password is a secret: a bad one is never echoed, a bad option beside it names only itself.
    {"connect_password_not_echoed", {"wds", "connect", "--password", "hunter2", "--auth", "x"},
     "wds connect: bad --auth 'x'"},
    {"option_to_a_command_without_options", {"wds", "stats", "--apn", "x"}, "unknown option --apn", "modemctl --help"},
    {"profile_index_zero", {"wds", "profile", "0"}, "wds profile: bad profile index '0'"},
    {"modify_unknown_option", {"wds", "modify-profile", "1", "--ip-family", "4"},
     "wds modify-profile: unknown option --ip-family"},
    {"create_bad_pdp", {"wds", "create-profile", "--pdp-type", "ipx"}, "wds create-profile: bad --pdp-type 'ipx'"},
};

INSTANTIATE_TEST_SUITE_P(Wds, BadArgumentsTest, ::testing::ValuesIn(kBad), badCaseName);

TEST(WdsHelp, ListsTheCommands) {
    const testchild::Result r = modemctl({"wds", "--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char *c : {"  packet-status ", "  data-bearer ", "  current-bearer ", "  dormancy ", "  settings ",
                          "  autoconnect ", "  set-autoconnect SETTING ROAMING\n", "  stop-network HANDLE "})
        EXPECT_NE(r.out.find(c), std::string::npos) << c << "\n" << r.out;
    // The top-level help must list wds as a command group.
    const testchild::Result top = modemctl({"--help"});
    EXPECT_NE(top.out.find("  wds "), std::string::npos) << top.out;
}

} // namespace
