// PDS absolute time injection (0x3d): TLV 0x01 of 14 bytes: the time (8), its uncertainty (4), the
// time base (1) and the force flag (1); the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvAbsoluteTimeInjection(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsInjectAbsoluteTimeRefReq>(pParam);
    return qa::Writer(pBuf)
        .put<ULONGLONG>(req->absoluteTime)
        .put<ULONG>(req->timeUncertainty)
        .put<BYTE>(req->timeBase)
        .put<BYTE>(req->forceFlag)
        .status();
}

eQCWWANError PkQmiPdsInjectAbsoluteTimeRef(WORD *pMlength, BYTE *pParamField, ULONGLONG absoluteTime,
                                           ULONG timeUncertainty, BYTE timeBase, BYTE forceFlag) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_ABSOLUTE_TIME_INJECTION, BuildTlvAbsoluteTimeInjection},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsInjectAbsoluteTimeRefReq req;
    slmemset(&req, 0, sizeof(req));
    req.absoluteTime = absoluteTime;
    req.timeUncertainty = timeUncertainty;
    req.timeBase = timeBase;
    req.forceFlag = forceFlag;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_INJECT_ABS_TIME, pMlength);
}

eQCWWANError UpkQmiPdsInjectAbsoluteTimeRef(BYTE *pMdmResp, QmiPdsInjectAbsoluteTimeRefResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_INJECT_ABS_TIME);
}

} // extern "C"
