// QoS map (SDK process, 0x08): map a DSCP value to a QoS flow. The runtime's DCS packer and
// unpacker do the work; the mapped entry comes back in qosMap.
#include "modemapi/qadcs.h"

extern "C" {

eQCWWANError PkQmiDcsZEKAQosMap(WORD *pMlength, BYTE *pParamField, BYTE dscp, ULONG qos_id) {
    return NUVSDKLITE_qm_dcs_qos_map_pack(dscp, qos_id, pParamField, pMlength);
}

eQCWWANError UpkQmiDcsZEKAQosMap(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return NUVSDKLITE_qm_dcs_qos_map_response_unpack(pMdmResp, pApiResp);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiDcsZEKAQosMap)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiDcsZEKAQosMap)

} // extern "C"
