// OMA-DM start session (0x20): TLV 0x10 carries the session type as one byte (its low 8 bits); the
// response is the result only.
#include "modemapi/qaomadm.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvOmaDmSessionType(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiOmaDmStartSessionReq>(pParam)->sessionType);
}

eQCWWANError PkQmiOmaDmStartSession(WORD *pMlength, BYTE *pParamField, ULONG sessionType) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_OMADM_SESSION_TYPE, BuildTlvOmaDmSessionType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiOmaDmStartSessionReq req;
    slmemset(&req, 0, sizeof(req));
    req.sessionType = sessionType;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_OMADM_START_SESSION, pMlength);
}

eQCWWANError UpkQmiOmaDmStartSession(BYTE *pMdmResp, QmiOmaDmStartSessionResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_OMADM_START_SESSION);
}

} // extern "C"
