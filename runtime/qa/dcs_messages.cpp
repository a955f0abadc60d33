// The runtime's packers and unpackers of the device connectivity service that the SDK process
// answers itself (wire formats in modemapi/qmsdksvc.h; the QoS map's are with the QoS map).
// Requests are written with the message core, TLV by TLV; responses are read into
// qm_qmi_response_tlvs_values field by field, each read bounded by the TLV received.
#include "modemapi/qadcs.h"
#include "modemrt/sdkmessages.h"
#include "qaTlv.hpp"

namespace {

// Carries the two packer arguments to buildConnectValues through qmbuild's untyped request
// pointer.
struct ConnectRequest {
    uintptr_t first;
    uintptr_t second;
};

// The two values, 8 bytes each whatever the width of a pointer here.
eQCWWANError buildConnectValues(BYTE *pBuf, BYTE *pParam) {
    const ConnectRequest *req = qa::as<const ConnectRequest>(pParam);
    // Sixteen bytes in all, first then second, each widened to ULONGLONG; a failing put makes
    // status() non-zero, and qmbuild then returns that error at once.
    return qa::Writer(pBuf).put<ULONGLONG>(req->first).put<ULONGLONG>(req->second).status();
}

struct StartSrvRequest {
    BYTE action;
    BYTE mask;
};

eQCWWANError buildStartSrv(BYTE *pBuf, BYTE *pParam) {
    const StartSrvRequest *req = qa::as<const StartSrvRequest>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->action).put<BYTE>(req->mask).status();
}

// The caller's response record seen as qm_qmi_response_tlvs_values; qmunpackresp passes it as
// pResp to every unpacker, which stores into its DCS part.
qm_qmi_dcs_tlv_values &dcs(BYTE *pResp) { return qa::as<qm_qmi_response_tlvs_values>(pResp)->tlvvalues.qmdcstlvs; }

// Device node and key: the text into its field, and the characters stored into its size.
template <nuv_uint32 N>
eQCWWANError deviceText(BYTE *pTlvData, CHAR (&field)[N], nuv_uint16 *pSize) {
    const eQCWWANError rc = qa::getText(pTlvData, field, N);
    // The size counts the characters kept in field, so a text cut to fit reports the cut length;
    // on failure the size is left as it was.
    if (rc == eQCWWAN_ERR_NONE) *pSize = static_cast<nuv_uint16>(slstrlen(field));
    return rc;
}

// A null record skips the TLV and still succeeds, so the rest of the answer unpacks.
eQCWWANError deviceNode(BYTE *pTlvData, qm_dcs_deviceinfo *dev) {
    return dev ? deviceText(pTlvData, dev->devnode, &dev->devnodestrsize) : eQCWWAN_ERR_NONE;
}
eQCWWANError deviceKey(BYTE *pTlvData, qm_dcs_deviceinfo *dev) {
    return dev ? deviceText(pTlvData, dev->devkey, &dev->devkeystrsize) : eQCWWAN_ERR_NONE;
}

// The enumerate record is part of the response itself, so these texts are never skipped for lack
// of a record.
eQCWWANError enumeratedNode(BYTE *pTlvData, BYTE *pResp) { return deviceNode(pTlvData, &dcs(pResp).enumerate.dev); }
eQCWWANError enumeratedKey(BYTE *pTlvData, BYTE *pResp) { return deviceKey(pTlvData, &dcs(pResp).enumerate.dev); }
// The caller's own record, when it gave one.
eQCWWANError connectedNode(BYTE *pTlvData, BYTE *pResp) {
    // pdevice is read from the response record, so it must be set before the unpack; left null,
    // both the node and key TLVs are skipped.
    return deviceNode(pTlvData, dcs(pResp).connecteddevid.pdevice);
}
eQCWWANError connectedKey(BYTE *pTlvData, BYTE *pResp) { return deviceKey(pTlvData, dcs(pResp).connecteddevid.pdevice); }

// Port points to one array member of qm_dcs_usb_port_names; each instantiation copies into that
// member, bounded by its own size, such as AtCmdPort for the AT port TLV.
template <auto Port>
eQCWWANError portName(BYTE *pTlvData, BYTE *pResp) {
    qm_dcs_usb_port_names &names = dcs(pResp).portnames.usbportnames;
    return qa::getText(pTlvData, names.*Port, sizeof(names.*Port));
}

eQCWWANError deviceState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, &dcs(pResp).devicestate.devstate);
}

eQCWWANError srvStatus(BYTE *pTlvData, BYTE *pResp) {
    qm_dcs_start_srv_tlv_values &out = dcs(pResp).StartSrv;
    // Status into srvStatus, then mask; an error stops here and qmunpackresp returns it without
    // running the later rows.
    return qa::Reader(pTlvData).length(2).get<BYTE>(&out.srvStatus).get<BYTE>(&out.mask).status();
}

} // namespace

extern "C" {

// pParamField must lie in a request buffer of the core's pool, or qmbuild returns
// eQCWWAN_ERR_INVALID_ARG; on success *pMlength is the TLV-run length, four bytes short of the
// whole message.
eQCWWANError qm_dcs_connect_request_pack(uintptr_t first, uintptr_t second, BYTE *pParamField, WORD *pMlength) {
    // Rows run in order until the eTLV_TYPE_INVALID row; a builder that writes nothing leaves its
    // TLV out.
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_DCS_CONNECT_VALUES, buildConnectValues},
        {eTLV_TYPE_INVALID, nullptr},
    };
    ConnectRequest req{first, second};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DCS_CONNECT, pMlength);
}

eQCWWANError qm_dcs_start_srv_pack(BYTE action, BYTE mask, BYTE *pParamField, WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_DCS_START_SRV, buildStartSrv},
        {eTLV_TYPE_INVALID, nullptr},
    };
    StartSrvRequest req{action, mask};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DCS_START_SRV, pMlength);
}

// Rows run in map order, so status and mask are stored even when the result TLV carries a failure,
// which then comes back as eQCWWAN_ERR_QMI_OFFSET plus the error code.
eQCWWANError qm_dcs_start_srv_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_DCS_SRV_STATUS, srvStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DCS_START_SRV);
}

// A node or key TLV absent from the answer leaves that field and its size untouched; of repeated
// TLVs only the first is read.
eQCWWANError qm_dcs_enumerate_devices_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_DCS_DEVICE_NODE, enumeratedNode},
        {SDKMSG_DCS_DEVICE_KEY, enumeratedKey},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DCS_ENUMERATE_DEVICES);
}

eQCWWANError qm_dcs_get_connected_device_id_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_DCS_DEVICE_NODE, connectedNode},
        {SDKMSG_DCS_DEVICE_KEY, connectedKey},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DCS_GET_CONNECTED_DEVICE_ID);
}

eQCWWANError qm_dcs_get_device_mode_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_DCS_DEVICE_STATE, deviceState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DCS_GET_DEVICE_MODE);
}

// An absent port TLV leaves that name as it was.
eQCWWANError qm_dcs_get_usb_port_names_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_DCS_AT_PORT, portName<&qm_dcs_usb_port_names::AtCmdPort>},
        {SDKMSG_DCS_NMEA_PORT, portName<&qm_dcs_usb_port_names::NmeaPort>},
        {SDKMSG_DCS_DM_PORT, portName<&qm_dcs_usb_port_names::DmPort>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DCS_GET_USB_PORT_NAMES);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_start_srv_pack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_start_srv_response_unpack)

} // extern "C"
