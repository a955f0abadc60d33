// Vendor OMA-DM selection (0x05): TLV 0x10 carries the user's answer to a pending prompt as one
// byte (its low 8 bits); the response is the result only.
#include "modemapi/qaomadmvendor.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSelection(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiNuvOmaDmSelectionReq>(pParam)->selection);
}

eQCWWANError PkQmiNuvOmaDmSelection(WORD *pMlength, BYTE *pParamField, ULONG selection) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NUV_OMADM_SELECTION, BuildTlvSelection},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNuvOmaDmSelectionReq req;
    slmemset(&req, 0, sizeof(req));
    req.selection = selection;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NUV_OMADM_SELECTION, pMlength);
}

eQCWWANError UpkQmiNuvOmaDmSelection(BYTE *pMdmResp, QmiNuvOmaDmSelectionResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NUV_OMADM_SELECTION);
}

} // extern "C"
