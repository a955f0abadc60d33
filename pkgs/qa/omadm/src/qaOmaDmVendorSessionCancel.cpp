// Vendor OMA-DM cancel session (0x02): TLV 0x10 carries the session as one byte (its low 8 bits);
// the response is the result only.
#include "modemapi/qaomadmvendor.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSession(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiNuvOmaDmSessionCancelReq>(pParam)->session);
}

eQCWWANError PkQmiNuvOmaDmSessionCancel(WORD *pMlength, BYTE *pParamField, ULONG session) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NUV_OMADM_SESSION, BuildTlvSession},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNuvOmaDmSessionCancelReq req;
    slmemset(&req, 0, sizeof(req));
    req.session = session;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NUV_OMADM_SESSION_CANCEL, pMlength);
}

eQCWWANError UpkQmiNuvOmaDmSessionCancel(BYTE *pMdmResp, QmiNuvOmaDmSessionCancelResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NUV_OMADM_SESSION_CANCEL);
}

} // extern "C"
