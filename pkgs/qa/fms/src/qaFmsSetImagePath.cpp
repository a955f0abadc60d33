// FMS set image path (0x00): the runtime packs the path, the MDM9x15 flag and the image mask; the
// response carries the result only.
#include "modemapi/qafms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiFmsSetImagePath(WORD *pMlength, BYTE *pParamField, CHAR *path, ULONG isMDM9x15, WORD imgMask) {
    return NUVSDKLITE_qm_fms_set_image_path_request_pack(imgMask, isMDM9x15, path, pParamField, pMlength);
}

eQCWWANError UpkQmiFmsSetImagePath(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qm_result_code_tlv_unpack>(
        pMdmResp, pApiResp, eQMI_FMS_SET_IMAGE_PATH);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiFmsSetImagePath)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiFmsSetImagePath)

} // extern "C"
