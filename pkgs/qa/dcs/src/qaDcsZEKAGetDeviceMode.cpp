// DCS device mode (0x06): no request TLV; the runtime unpacks the device state into
// devicestate.devstate.
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDcsZEKAGetDeviceMode(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DCS_GET_DEVICE_MODE, pMlength);
}

eQCWWANError UpkQmiDcsZEKAGetDeviceMode(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qm_dcs_get_device_mode_response_unpack(pMdmResp, pApiResp);
}

} // extern "C"
