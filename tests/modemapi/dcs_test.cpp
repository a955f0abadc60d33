// DCS: start service, connect, disconnect, enumerate, connected device id, USB port names and
// device mode, bytes in and bytes out.
#include <gtest/gtest.h>

#include "modemapi/qadcs.h"
#include "qmtest.hpp"
#include "sdksvc_test_support.hpp"

using namespace qmtest;
using namespace sdksvctest;

namespace {

// Each case gives a name, a packing call that receives the length and buffer pointers, the message
// id it must carry, the return it must give and the exact TLV bytes of the body; expectRequest
// does the comparing.
class DcsRequest : public ::testing::TestWithParam<RequestCase> {};
TEST_P(DcsRequest, PacksItsArgumentsInTheirTlvs) { expectRequest(GetParam()); }

// StartSrv puts its two arguments in TLV 0x01 as one byte each, action first: (1, 0x0F) becomes
// {0x01, 0x0F}. The NUVSDKLITE_ name must produce the same layout.
INSTANTIATE_TEST_SUITE_P(
    Cases, DcsRequest,
    ::testing::Values(
        RequestCase{"StartSrvActionThenMask", [](WORD *l, BYTE *b) { return PkQmiDcsZEKAStartSrv(l, b, 1, 0x0F); },
                    0x07, eQCWWAN_ERR_NONE, tlv(0x01, {0x01, 0x0F})},
        RequestCase{"StartSrvPrefixedName",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiDcsZEKAStartSrv(l, b, 0, 0xFF); }, 0x07,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x00, 0xFF})},
        // Both values in their order, 8 bytes each whatever the width of a pointer.
        RequestCase{"ConnectBothValuesInOrder",
                    [](WORD *l, BYTE *b) { return PkQmiDcsQCWWAN2kConnect(l, b, 0x89ABCDEF, 0x01234567); }, 0x01,
                    eQCWWAN_ERR_NONE, tlv(0x01, le64(0x89ABCDEF) + le64(0x01234567))},
        RequestCase{"ConnectLargestValues",
                    [](WORD *l, BYTE *b) { return PkQmiDcsQCWWAN2kConnect(l, b, UINTPTR_MAX, 0); }, 0x01,
                    eQCWWAN_ERR_NONE, tlv(0x01, le64(UINTPTR_MAX) + le64(0))},
        // The parameterless requests: a body without TLVs under their ids.
        RequestCase{"EnumerateDevices", [](WORD *l, BYTE *b) { return PkQmiDcsQCWWAN2kEnumerateDevices(l, b); },
                    0x0000, eQCWWAN_ERR_NONE, {}},
        RequestCase{"Disconnect", [](WORD *l, BYTE *b) { return PkQmiDcsQCWWANDisconnect(l, b); }, 0x0002,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetConnectedDeviceID",
                    [](WORD *l, BYTE *b) { return PkQmiDcsQCWWAN2kGetConnectedDeviceID(l, b); }, 0x0003,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetUsbPortNames", [](WORD *l, BYTE *b) { return PkQmiDcsZEKAGetUsbPortNames(l, b); }, 0x0005,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetDeviceMode", [](WORD *l, BYTE *b) { return PkQmiDcsZEKAGetDeviceMode(l, b); }, 0x0006,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// Maps a modem error code into the library's error space: a result TLV of (1, 0x03) must make the
// unpacker return eQCWWAN_ERR_QMI_OFFSET + 0x03.
constexpr eQCWWANError qmiError(WORD code) { return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + code); }

const std::string kNode = "/dev/qcqmi0";
const std::string kKey = "0123456789ABCD"; // 14 characters: all the key holds
// 300 characters, longer than the 255 the node field keeps.
const std::string kNode300(300, 'n');

// The connected device id goes into the caller's own record.
qm_dcs_deviceinfo g_connected;
// Fills the record with kMarker first, so any byte the unpacker leaves unwritten stays visible,
// then hands its address to the unpacker through pdevice.
eQCWWANError connectedInto(BYTE *m, qm_qmi_response_tlvs_values *r) {
    std::memset(&g_connected, kMarker, sizeof g_connected);
    r->tlvvalues.qmdcstlvs.connecteddevid.pdevice = &g_connected;
    return UpkQmiDcsQCWWAN2kGetConnectedDeviceID(m, r);
}
// With pdevice null the unpacker must still succeed and report the result, and write no device
// record.
eQCWWANError connectedNotWanted(BYTE *m, qm_qmi_response_tlvs_values *r) {
    r->tlvvalues.qmdcstlvs.connecteddevid.pdevice = nullptr;
    return UpkQmiDcsQCWWAN2kGetConnectedDeviceID(m, r);
}

// The size fields must equal the characters actually stored, for example 255 for the cut
// 300-character node, not the length sent.
void expectDevice(const qm_dcs_deviceinfo &d, const std::string &node, const std::string &key) {
    EXPECT_EQ(text(d.devnode), node);
    EXPECT_EQ(d.devnodestrsize, node.size());
    EXPECT_EQ(text(d.devkey), key);
    EXPECT_EQ(d.devkeystrsize, key.size());
}

// Each case gives a name, an unpacker, a whole message, the expected return and a check on the
// response record. Fields that the unpacker must not write are checked against kMarker.
class DcsResponse : public ::testing::TestWithParam<SdkUnpackCase> {};
TEST_P(DcsResponse, FillsTheRecordFieldByField) { expectUnpack(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, DcsResponse,
    ::testing::Values(
        SdkUnpackCase{"StartSrv", UpkQmiDcsZEKAStartSrv, message(0x07, {result(), tlv(0x10, {0x01, 0x0E})}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          expectResult(r, 0, 0);
                          // TLV 0x10 holds the status byte, then the mask byte.
                          EXPECT_EQ(r.tlvvalues.qmdcstlvs.StartSrv.srvStatus, 0x01);
                          EXPECT_EQ(r.tlvvalues.qmdcstlvs.StartSrv.mask, 0x0E);
                      }},
        SdkUnpackCase{"StartSrvFailurePrefixedName", NUVSDKLITE_UpkQmiDcsZEKAStartSrv,
                      message(0x07, {result(1, 0x03)}), qmiError(0x03),
                      [](const auto &r) {
                          // A failure result carries error 0x03 and no TLV 0x10, so the status
                          // keeps the marker.
                          expectResult(r, 1, 0x03);
                          EXPECT_EQ(r.tlvvalues.qmdcstlvs.StartSrv.srvStatus, kMarker);
                      }},
        SdkUnpackCase{"StartSrvStatusWithoutMask", UpkQmiDcsZEKAStartSrv, message(0x07, {result(), tlv(0x10, {1})}),
                      eQCWWAN_ERR_MALFORMED_QMI_RSP,
                      [](const auto &r) { EXPECT_EQ(r.tlvvalues.qmdcstlvs.StartSrv.srvStatus, kMarker); }},
        SdkUnpackCase{"EnumerateDevices", UpkQmiDcsQCWWAN2kEnumerateDevices,
                      message(0x00, {result(), tlv(0x10, chars(kNode)), tlv(0x11, chars(kKey))}), eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          expectResult(r, 0, 0);
                          expectDevice(r.tlvvalues.qmdcstlvs.enumerate.dev, kNode, kKey);
                      }},
        SdkUnpackCase{"EnumerateDevicesTextsCutToTheirFields", UpkQmiDcsQCWWAN2kEnumerateDevices,
                      message(0x00, {result(), tlv(0x10, chars(kNode300)), tlv(0x11, chars(kKey + "EF"))}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          // The 300-character node is kept as its first 255 characters. The
                          // 16-character key (kKey plus "EF") is kept as its first 14.
                          expectDevice(r.tlvvalues.qmdcstlvs.enumerate.dev, kNode300.substr(0, 255), kKey);
                      }},
        SdkUnpackCase{"EnumerateDevicesNoDevice", UpkQmiDcsQCWWAN2kEnumerateDevices,
                      message(0x00, {result(1, 0x4A)}), qmiError(0x4A),
                      [](const auto &r) {
                          // On a failure result the enumerated record is not touched, its size
                          // field included.
                          EXPECT_EQ(r.tlvvalues.qmdcstlvs.enumerate.dev.devnodestrsize, 0x5A5A) << "untouched";
                      }},
        SdkUnpackCase{"GetConnectedDeviceIdIntoTheCallersRecord", connectedInto,
                      message(0x03, {result(), tlv(0x10, chars(kNode)), tlv(0x11, chars(kKey))}), eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          expectResult(r, 0, 0);
                          // The device lands in the caller's g_connected record and not in the
                          // response structure.
                          expectDevice(g_connected, kNode, kKey);
                      }},
        SdkUnpackCase{"GetConnectedDeviceIdNotWanted", connectedNotWanted,
                      message(0x03, {result(), tlv(0x10, chars(kNode)), tlv(0x11, chars(kKey))}), eQCWWAN_ERR_NONE,
                      [](const auto &r) { expectResult(r, 0, 0); }},
        SdkUnpackCase{"GetUsbPortNames", UpkQmiDcsZEKAGetUsbPortNames,
                      message(0x05, {result(), tlv(0x10, chars("/dev/ttyUSB2")), tlv(0x11, chars("/dev/ttyUSB1")),
                                     tlv(0x12, chars("/dev/ttyUSB0"))}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          const qm_dcs_usb_port_names &p = r.tlvvalues.qmdcstlvs.portnames.usbportnames;
                          // TLV 0x10 fills the AT command port, 0x11 the NMEA port and 0x12 the DM
                          // port.
                          EXPECT_EQ(text(p.AtCmdPort), "/dev/ttyUSB2");
                          EXPECT_EQ(text(p.NmeaPort), "/dev/ttyUSB1");
                          EXPECT_EQ(text(p.DmPort), "/dev/ttyUSB0");
                      }},
        SdkUnpackCase{"GetUsbPortNamesCutTo31", UpkQmiDcsZEKAGetUsbPortNames,
                      message(0x05, {result(), tlv(0x12, chars(std::string(40, 'd')))}), eQCWWAN_ERR_NONE,
                      [](const auto &r) {
                          const qm_dcs_usb_port_names &p = r.tlvvalues.qmdcstlvs.portnames.usbportnames;
                          // A 40-character name is kept as 31 characters. The AT port TLV is
                          // absent, so that field keeps the marker.
                          EXPECT_EQ(text(p.DmPort), std::string(31, 'd'));
                          EXPECT_EQ(BYTE(p.AtCmdPort[0]), kMarker);
                      }},
        SdkUnpackCase{"GetDeviceMode", UpkQmiDcsZEKAGetDeviceMode, message(0x06, {result(), tlv(0x10, {0x02})}),
                      eQCWWAN_ERR_NONE,
                      [](const auto &r) { EXPECT_EQ(r.tlvvalues.qmdcstlvs.devicestate.devstate, 0x02); }},
        SdkUnpackCase{"GetDeviceModeOfTwoBytes", UpkQmiDcsZEKAGetDeviceMode,
                      message(0x06, {result(), tlv(0x10, {0x02, 0x00})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                      [](const auto &r) { EXPECT_EQ(r.tlvvalues.qmdcstlvs.devicestate.devstate, kMarker); }},
        SdkUnpackCase{"GetDeviceModeAnswerToUsbPortNames", UpkQmiDcsZEKAGetDeviceMode,
                      message(0x05, {result(), tlv(0x10, {0x02})}), eQCWWAN_ERR_INVALID_QMI_RSP,
                      [](const auto &r) { EXPECT_EQ(r.tlvvalues.qmdcstlvs.devicestate.devstate, kMarker); }}),
    [](const auto &p) { return std::string(p.param.name); });

// Connect and disconnect: the result only, into a response structure of their own.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
void expectResultOnly(WORD id) {
    // The same resp is reused across the three unpacks below, so each check sees what the latest
    // call left.
    Resp resp{};
    EXPECT_EQ(unpack(message(id, {result()}), [&](BYTE *m) { return Upk(m, &resp); }), eQCWWAN_ERR_NONE);
    // After a successful unpack TlvResultCode reads 1.
    EXPECT_EQ(resp.results.TlvResultCode, 1u);
    // An unrelated TLV 0x10 placed before the result must not stop the result from being found,
    // and the error 0x1A comes back as qmiError(0x1A).
    EXPECT_EQ(unpack(message(id, {tlv(0x10, {1}), result(1, 0x1A)}), [&](BYTE *m) { return Upk(m, &resp); }),
              qmiError(0x1A));
    EXPECT_EQ(resp.results.DeviceResult, 1);
    EXPECT_EQ(resp.results.DeviceError, 0x1A);
    // A message whose id is one past the expected id is rejected as an invalid response.
    EXPECT_EQ(unpack(message(static_cast<WORD>(id + 1), {result()}), [&](BYTE *m) { return Upk(m, &resp); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

TEST(DcsConnectResponse, CarriesTheResultOnly) {
    // Connect answers under id 0x01, the same id its request is packed with.
    expectResultOnly<QmiDcsQCWWAN2kConnectResp, UpkQmiDcsQCWWAN2kConnect>(0x01);
}
TEST(DcsDisconnectResponse, CarriesTheResultOnly) {
    // Disconnect answers under id 0x02, matching its request.
    expectResultOnly<QmiDcsQCWWANDisconnectResp, UpkQmiDcsQCWWANDisconnect>(0x02);
}

} // namespace
