// PDS set default tracking session (0x2a): TLV 0x01 of 10 bytes: operation (its low 8 bits), fix
// timeout, fix interval (4), fix accuracy (4); the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvDefaultSessionInfo(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsSetDefaultTrackingSessionReq>(pParam);
    return qa::Writer(pBuf)
        .put<BYTE>(req->sessionOperation)
        .put<BYTE>(req->fixTimeout)
        .put<ULONG>(req->fixInterval)
        .put<ULONG>(req->fixAccuracy)
        .status();
}

eQCWWANError PkQmiPdsSetDefaultTrackingSession(WORD *pMlength, BYTE *pParamField, ULONG sessionOperation,
                                               BYTE fixTimeout, ULONG fixInterval, ULONG fixAccuracy) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_SET_DEFAULT_SESSION, BuildTlvDefaultSessionInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsSetDefaultTrackingSessionReq req;
    slmemset(&req, 0, sizeof(req));
    req.sessionOperation = sessionOperation;
    req.fixTimeout = fixTimeout;
    req.fixInterval = fixInterval;
    req.fixAccuracy = fixAccuracy;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_DEFAULTS, pMlength);
}

eQCWWANError UpkQmiPdsSetDefaultTrackingSession(BYTE *pMdmResp, QmiPdsSetDefaultTrackingSessionResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_SET_DEFAULTS);
}

} // extern "C"
