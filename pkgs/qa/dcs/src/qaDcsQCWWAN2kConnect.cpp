// DCS connect (0x01): the runtime packs the two pointer-sized connect values in their order; the
// response carries the result only.
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDcsQCWWAN2kConnect(WORD *pMlength, BYTE *pParamField, uintptr_t first, uintptr_t second) {
    return qm_dcs_connect_request_pack(first, second, pParamField, pMlength);
}

eQCWWANError UpkQmiDcsQCWWAN2kConnect(BYTE *pMdmResp, QmiDcsQCWWAN2kConnectResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_DCS_CONNECT);
}

} // extern "C"
