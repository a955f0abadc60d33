// PDS start tracking session (0x22): TLV 0x01 of 17 bytes. The fix interval goes on the wire
// before the fix count, the other way round from the arguments. The response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvTrackingSession(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsStartTrackingSessionReq>(pParam);
    return qa::Writer(pBuf)
        .put<BYTE>(req->sessionControl)
        .put<BYTE>(req->sessionType)
        .put<BYTE>(req->sessionOperation)
        .put<BYTE>(req->sessionServerOption)
        .put<BYTE>(req->fixTimeout)
        .put<ULONG>(req->fixInterval)
        .put<ULONG>(req->fixCount)
        .put<ULONG>(req->fixAccuracy)
        .status();
}

eQCWWANError PkQmiPdsStartTrackingSession(WORD *pMlength, BYTE *pParamField, BYTE sessionControl, BYTE sessionType,
                                          BYTE sessionOperation, BYTE sessionServerOption, BYTE fixTimeout,
                                          ULONG fixCount, ULONG fixInterval, ULONG fixAccuracy) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_TRACKING_SESSION, BuildTlvTrackingSession},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsStartTrackingSessionReq req;
    slmemset(&req, 0, sizeof(req));
    req.sessionControl = sessionControl;
    req.sessionType = sessionType;
    req.sessionOperation = sessionOperation;
    req.sessionServerOption = sessionServerOption;
    req.fixTimeout = fixTimeout;
    req.fixCount = fixCount;
    req.fixInterval = fixInterval;
    req.fixAccuracy = fixAccuracy;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_START_SESSION, pMlength);
}

eQCWWANError UpkQmiPdsStartTrackingSession(BYTE *pMdmResp, QmiPdsStartTrackingSessionResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_START_SESSION);
}

} // extern "C"
