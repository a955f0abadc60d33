// NAS packet-service attach (0x23): TLV 0x10 carries the attach action's low 8 bits; the response
// is the result only.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvPSAttachAction(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiNasInitiateAttachReq>(pParam)->psAttachAction);
}

eQCWWANError PkQmiNasInitiateAttach(WORD *pMlength, BYTE *pParamField, ULONG psAttachAction) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NAS_PS_ATTACH_ACTION, BuildTlvPSAttachAction},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNasInitiateAttachReq req;
    slmemset(&req, 0, sizeof(req));
    req.psAttachAction = static_cast<BYTE>(psAttachAction);
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NAS_ATTACH_DETACH, pMlength);
}

eQCWWANError UpkQmiNasInitiateAttach(BYTE *pMdmResp, QmiNasInitiateAttachResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NAS_ATTACH_DETACH);
}

} // extern "C"
