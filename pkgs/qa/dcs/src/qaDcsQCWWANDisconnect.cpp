// DCS disconnect (0x02): no request TLV; the response carries the result only.
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDcsQCWWANDisconnect(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DCS_DISCONNECT, pMlength);
}

eQCWWANError UpkQmiDcsQCWWANDisconnect(BYTE *pMdmResp, QmiDcsQCWWANDisconnectResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_DCS_DISCONNECT);
}

} // extern "C"
