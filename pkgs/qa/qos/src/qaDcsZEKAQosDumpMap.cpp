// QoS dump map (SDK process, 0x0D): read the whole QoS map. The runtime's DCS packer and unpacker
// do the work; the entries come back in qosMaps (8 at most).
#include "modemapi/qadcs.h"

extern "C" {

eQCWWANError PkQmiDcsZEKAQosDumpMap(WORD *pMlength, BYTE *pParamField) {
    return NUVSDKLITE_qm_dcs_qos_dump_map_pack(pParamField, pMlength);
}

eQCWWANError UpkQmiDcsZEKAQosDumpMap(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return NUVSDKLITE_qm_dcs_qos_dump_map_response_unpack(pMdmResp, pApiResp);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiDcsZEKAQosDumpMap)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiDcsZEKAQosDumpMap)

} // extern "C"
