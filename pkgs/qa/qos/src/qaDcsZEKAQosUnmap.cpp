// QoS unmap (SDK process, 0x09): remove a DSCP value from the QoS map. The runtime's DCS packer and
// unpacker do the work; the removed entry comes back in qosMap.
#include "modemapi/qadcs.h"

extern "C" {

eQCWWANError PkQmiDcsZEKAQosUnmap(WORD *pMlength, BYTE *pParamField, BYTE dscp) {
    return NUVSDKLITE_qm_dcs_qos_unmap_pack(dscp, pParamField, pMlength);
}

eQCWWANError UpkQmiDcsZEKAQosUnmap(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return NUVSDKLITE_qm_dcs_qos_unmap_response_unpack(pMdmResp, pApiResp);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiDcsZEKAQosUnmap)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiDcsZEKAQosUnmap)

} // extern "C"
