// LOC Stop (0x0023): TLV 0x01, the session id; the response is the result only.
#include "modemapi/qaloc.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiLocStop(WORD *pMlength, BYTE *pParamField, BYTE sessionId) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_LOC_SESSION_ID, [](BYTE *pBuf, BYTE *pParam) { return qa::putValue<BYTE>(pBuf, *pParam); }},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, &sessionId, map, eQMI_LOC_STOP, pMlength);
}

eQCWWANError UpkQmiLocStop(BYTE *pMdmResp, QmiLocResultResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_LOC_STOP);
}

} // extern "C"
