// WDS set Mobile IP mode (0x2e): TLV 0x01 carries the mode's low 8 bits; the response is the
// result only.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvMipMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiWdsSetMipModeReq>(pParam)->mipMode);
}

eQCWWANError PkQmiWdsSetMipMode(WORD *pMlength, BYTE *pParamField, ULONG mipMode) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_MIP_MODE, BuildTlvMipMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiWdsSetMipModeReq req;
    slmemset(&req, 0, sizeof(req));
    req.mipMode = mipMode;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_SET_MIP, pMlength);
}

eQCWWANError UpkQmiWdsSetMipMode(BYTE *pMdmResp, QmiWdsSetMipModeResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WDS_SET_MIP);
}

} // extern "C"
