// DCS enumerate devices (0x00): no request TLV; the runtime unpacks the device's node and key into
// enumerate.dev.
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDcsQCWWAN2kEnumerateDevices(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DCS_ENUMERATE_DEVICES, pMlength);
}

eQCWWANError UpkQmiDcsQCWWAN2kEnumerateDevices(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qm_dcs_enumerate_devices_response_unpack(pMdmResp, pApiResp);
}

} // extern "C"
