// WMS set broadcast activation (0x3C): TLV 0x01 carries the message mode and the activation flag.
// The response carries only the result.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSMSBCInfo(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiSmsSetBroadcastActivationReq>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->messageMode).put<BYTE>(req->broadcastActivate).status();
}

eQCWWANError PkQmiSmsSetBroadcastActivation(WORD *pMlength, BYTE *pParamField, BYTE messageMode,
                                            BYTE broadcastActivate) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_BC_INFO, BuildTlvSMSBCInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiSmsSetBroadcastActivationReq req;
    slmemset(&req, 0, sizeof(req));
    req.messageMode = messageMode;
    req.broadcastActivate = broadcastActivate;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WMS_SET_BC_ACTIVATION, pMlength);
}

eQCWWANError UpkQmiSmsSetBroadcastActivation(BYTE *pMdmResp, QmiSmsSetBroadcastActivationResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WMS_SET_BC_ACTIVATION);
}

} // extern "C"
