// DCS unpackers, and the runtime's DCS response unpackers they hand to, into a whole response
// record (the connected device id into a device record of its own).
#include "modemapi/qadcs.h"
#include "unpack_targets.hpp"

namespace {

// The whole response record, value-initialized, is handed to the unpacker, so any pointer inside
// it is null unless a caller below sets one.
template <eQCWWANError (*Upk)(BYTE *, qm_qmi_response_tlvs_values *)>
eQCWWANError record(BYTE *m) {
    qm_qmi_response_tlvs_values rec{};
    return Upk(m, &rec);
}

template <eQCWWANError (*Upk)(BYTE *, qm_qmi_response_tlvs_values *)>
eQCWWANError connectedDevice(BYTE *m) {
    // The connected-device id is the one part of the record given a destination; device gives
    // pdevice somewhere to write and lives only for this call.
    qm_dcs_deviceinfo device{};
    qm_qmi_response_tlvs_values rec{};
    rec.tlvvalues.qmdcstlvs.connecteddevid.pdevice = &device;
    return Upk(m, &rec);
}

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp resp{};
    return Upk(m, &resp);
}

// The first seven entries are the DCS unpackers and the last five the runtime response unpackers
// under the same ids; connect and disconnect have no runtime counterpart here and decode into
// their own response types.
const fuzzreg::Register dcs{
    {"DcsZEKAStartSrv", eQMI_DCS_START_SRV, record<UpkQmiDcsZEKAStartSrv>},
    {"DcsQCWWAN2kConnect", eQMI_DCS_CONNECT, resultOnly<QmiDcsQCWWAN2kConnectResp, UpkQmiDcsQCWWAN2kConnect>},
    {"DcsQCWWANDisconnect", eQMI_DCS_DISCONNECT, resultOnly<QmiDcsQCWWANDisconnectResp, UpkQmiDcsQCWWANDisconnect>},
    {"DcsQCWWAN2kEnumerateDevices", eQMI_DCS_ENUMERATE_DEVICES, record<UpkQmiDcsQCWWAN2kEnumerateDevices>},
    {"DcsQCWWAN2kGetConnectedDeviceID", eQMI_DCS_GET_CONNECTED_DEVICE_ID,
     connectedDevice<UpkQmiDcsQCWWAN2kGetConnectedDeviceID>},
    {"DcsZEKAGetUsbPortNames", eQMI_DCS_GET_USB_PORT_NAMES, record<UpkQmiDcsZEKAGetUsbPortNames>},
    {"DcsZEKAGetDeviceMode", eQMI_DCS_GET_DEVICE_MODE, record<UpkQmiDcsZEKAGetDeviceMode>},
    {"RuntimeDcsStartSrv", eQMI_DCS_START_SRV, record<qm_dcs_start_srv_response_unpack>},
    {"RuntimeDcsEnumerateDevices", eQMI_DCS_ENUMERATE_DEVICES, record<qm_dcs_enumerate_devices_response_unpack>},
    {"RuntimeDcsConnectedDeviceId", eQMI_DCS_GET_CONNECTED_DEVICE_ID,
     connectedDevice<qm_dcs_get_connected_device_id_response_unpack>},
    {"RuntimeDcsDeviceMode", eQMI_DCS_GET_DEVICE_MODE, record<qm_dcs_get_device_mode_response_unpack>},
    {"RuntimeDcsUsbPortNames", eQMI_DCS_GET_USB_PORT_NAMES, record<qm_dcs_get_usb_port_names_response_unpack>},
};

} // namespace
