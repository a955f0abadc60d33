// FMS KEX package information of an image file (0x01): the runtime packs the image type and path
// and unpacks the package's identification texts into kex_spkgs_rsp.
#include "modemapi/qafms.h"

extern "C" {

eQCWWANError PkQmiGetKexSpkgsInfo(WORD *pMlength, BYTE *pParamField, LPCSTR path, BYTE imgType) {
    return NUVSDKLITE_qm_fms_get_kex_spkgs_info_request_pack(imgType, path, pParamField, pMlength);
}

eQCWWANError UpkQmiGetKexSpkgsInfo(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return NUVSDKLITE_qm_fms_get_kex_spkgs_info_response_unpack(pMdmResp, pApiResp);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiGetKexSpkgsInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiGetKexSpkgsInfo)

} // extern "C"
