// PDS relative time injection (0x28): TLV 0x01 of 10 bytes, the time reference (8) and the
// discontinuity count (2); the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvTimeInjection(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsInjectRelativeTimeRefReq>(pParam);
    return qa::Writer(pBuf).put<ULONGLONG>(req->timeReference).put<WORD>(req->discontinuityCount).status();
}

eQCWWANError PkQmiPdsInjectRelativeTimeRef(WORD *pMlength, BYTE *pParamField, ULONGLONG timeReference,
                                           WORD discontinuityCount) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_TIME_INJECTION, BuildTlvTimeInjection},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsInjectRelativeTimeRefReq req;
    slmemset(&req, 0, sizeof(req));
    req.timeReference = timeReference;
    req.discontinuityCount = discontinuityCount;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_INJECT_TIME, pMlength);
}

eQCWWANError UpkQmiPdsInjectRelativeTimeRef(BYTE *pMdmResp, QmiPdsInjectRelativeTimeRefResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_INJECT_TIME);
}

} // extern "C"
