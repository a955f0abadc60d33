// DCS connected device id (0x03): no request TLV; the runtime unpacks the device's node and key into
// the record that connecteddevid.pdevice points at (null: not wanted).
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDcsQCWWAN2kGetConnectedDeviceID(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DCS_GET_CONNECTED_DEVICE_ID, pMlength);
}

eQCWWANError UpkQmiDcsQCWWAN2kGetConnectedDeviceID(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qm_dcs_get_connected_device_id_response_unpack(pMdmResp, pApiResp);
}

} // extern "C"
