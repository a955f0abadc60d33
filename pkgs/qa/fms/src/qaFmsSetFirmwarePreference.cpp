// Set firmware preference (DMS 0x48): the runtime packs the request; the response carries the
// result only, read as the SDK-internal services' result.
#include "modemapi/qafms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiFmsSetFirmwarePreference(WORD *pMlength, BYTE *pParamField) {
    return qm_fms_set_firmware_preference_request_pack(pParamField, pMlength);
}

eQCWWANError UpkQmiFmsSetFirmwarePreference(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qa::unpackResultOnly<qmunpackresp, qm_result_code_tlv_unpack>(pMdmResp, pApiResp,
                                                                         eQMI_FMS_DMS_SET_FIRMWARE_PREF);
}

} // extern "C"
