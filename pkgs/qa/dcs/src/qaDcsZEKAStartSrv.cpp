// DCS start SDK services (0x07): the runtime packs the action and service mask and unpacks the
// services' status and mask into StartSrv.
#include "modemapi/qadcs.h"

extern "C" {

eQCWWANError PkQmiDcsZEKAStartSrv(WORD *pMlength, BYTE *pParamField, BYTE action, BYTE mask) {
    return NUVSDKLITE_qm_dcs_start_srv_pack(action, mask, pParamField, pMlength);
}

eQCWWANError UpkQmiDcsZEKAStartSrv(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return NUVSDKLITE_qm_dcs_start_srv_response_unpack(pMdmResp, pApiResp);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiDcsZEKAStartSrv)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiDcsZEKAStartSrv)

} // extern "C"
