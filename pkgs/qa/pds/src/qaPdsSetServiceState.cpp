// PDS set service state (0x21): TLV 0x01 carries the state as one byte (its low 8 bits); the
// response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvServiceState(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiPdsSetServiceStateReq>(pParam)->enableState);
}

eQCWWANError PkQmiPdsSetServiceState(WORD *pMlength, BYTE *pParamField, ULONG enableState) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_SET_SERVICE_STATE, BuildTlvServiceState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsSetServiceStateReq req;
    slmemset(&req, 0, sizeof(req));
    req.enableState = enableState;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_STATE, pMlength);
}

eQCWWANError UpkQmiPdsSetServiceState(BYTE *pMdmResp, QmiPdsSetServiceStateResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_SET_STATE);
}

} // extern "C"
