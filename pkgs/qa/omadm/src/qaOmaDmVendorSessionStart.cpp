// Vendor OMA-DM start session (0x01): TLV 0x10 carries the session type as one byte (its low 8
// bits); the response is the result only.
#include "modemapi/qaomadmvendor.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSessionType(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiNuvOmaDmSessionStartReq>(pParam)->sessionType);
}

eQCWWANError PkQmiNuvOmaDmSessionStart(WORD *pMlength, BYTE *pParamField, ULONG sessionType) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NUV_OMADM_SESSION_TYPE, BuildTlvSessionType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNuvOmaDmSessionStartReq req;
    slmemset(&req, 0, sizeof(req));
    req.sessionType = sessionType;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NUV_OMADM_SESSION_START, pMlength);
}

eQCWWANError UpkQmiNuvOmaDmSessionStart(BYTE *pMdmResp, QmiNuvOmaDmSessionStartResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NUV_OMADM_SESSION_START);
}

} // extern "C"
