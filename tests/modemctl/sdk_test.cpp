// modemctl's commands to the SDK process itself: each goes to its device connectivity service as an
// SDK-internal request, and prints what the SDK process answers.
#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

constexpr BYTE kDcs = 0x01;
constexpr WORD kSdkRequest = 0xC1;

const CommandCase kCases[] = {
    {"device", {"sdk", "device"}, 0x03, {}, tlv(0x10, text("/dev/cdc-wdm0")) + tlv(0x11, text("cdc-wdm0")),
     "Device: /dev/cdc-wdm0\nKey: cdc-wdm0\n", R"({"device":"/dev/cdc-wdm0","key":"cdc-wdm0"})", kDcs, kSdkRequest},
    {"ports", {"sdk", "ports"}, 0x05, {},
     tlv(0x10, text("/dev/ttyUSB2")) + tlv(0x11, text("/dev/ttyUSB1")) + tlv(0x12, text("/dev/ttyUSB0")),
     "AT command port: /dev/ttyUSB2\nNMEA port: /dev/ttyUSB1\nDiagnostic port: /dev/ttyUSB0\n",
     R"({"at_port":"/dev/ttyUSB2","nmea_port":"/dev/ttyUSB1","dm_port":"/dev/ttyUSB0"})", kDcs, kSdkRequest},
    // Ports the SDK process did not find come as empty texts and are left out (none at all: a
    // failure, in modemctl_test.cpp).
    {"ports_some", {"sdk", "ports"}, 0x05, {}, tlv(0x10, {}) + tlv(0x11, text("/dev/ttyUSB1")) + tlv(0x12, {}),
     "NMEA port: /dev/ttyUSB1\n", R"({"nmea_port":"/dev/ttyUSB1"})", kDcs, kSdkRequest},
    {"state_ready", {"sdk", "state"}, 0x06, {}, tlv(0x10, {0x01}), "Device state: ready (1)\n",
     R"({"device_state":"ready","device_state_code":1})", kDcs, kSdkRequest},
    {"state_not_ready", {"sdk", "state"}, 0x06, {}, tlv(0x10, {0x00}), "Device state: not-ready (0)\n",
     R"({"device_state":"not-ready","device_state_code":0})", kDcs, kSdkRequest},
};

INSTANTIATE_TEST_SUITE_P(Sdk, CommandTest, ::testing::ValuesIn(kCases), caseName);

} // namespace
