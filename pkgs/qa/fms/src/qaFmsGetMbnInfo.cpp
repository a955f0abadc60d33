// FMS MBN image information (0x02): the runtime packs the path and image type and unpacks the
// firmware id and its texts into mbn_rsp.
#include "modemapi/qafms.h"

extern "C" {

eQCWWANError PkQmiGetMbnInfo(WORD *pMlength, BYTE *pParamField, LPCSTR path, BYTE imgType) {
    return qm_fms_get_mbn_info_request_pack(path, imgType, pParamField, pMlength);
}

eQCWWANError UpkQmiGetMbnInfo(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qm_fms_get_mbn_info_response_unpack(pMdmResp, pApiResp);
}

} // extern "C"
