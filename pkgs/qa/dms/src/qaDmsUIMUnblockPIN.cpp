// DMS unblock PIN (0x29): TLV 0x01 carries the PIN id, the PUK and the new PIN (sent only when
// both codes are given); the response carries the retries left in TLV 0x10.
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvPinUnblockInformation(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiDmsUIMUnblockPINReq>(pParam);
    if (!req->pPUKValue || !req->pNewPINValue) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf)
        .put<BYTE>(req->pinId)
        .countedText(req->pPUKValue)
        .countedText(req->pNewPINValue)
        .status();
}

eQCWWANError PkQmiDmsUIMUnblockPIN(WORD *pMlength, BYTE *pParamField, ULONG pinId, CHAR *pPUKValue,
                                   CHAR *pNewPINValue) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_UIM_PIN_UNBLOCK_INFO, BuildTlvPinUnblockInformation},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiDmsUIMUnblockPINReq req;
    slmemset(&req, 0, sizeof(req));
    req.pinId = pinId;
    req.pPUKValue = pPUKValue;
    req.pNewPINValue = pNewPINValue;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_UIM_PIN_UNBLOCK, pMlength);
}

eQCWWANError UnpackTlvRetriesRemaining(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsUIMUnblockPINResp>(pResp);
    return qa::getTogether<BYTE>(pTlvData, resp->pVerifyRetriesLeft, resp->pUnblockRetriesLeft);
}

eQCWWANError UpkQmiDmsUIMUnblockPIN(BYTE *pMdmResp, QmiDmsUIMUnblockPINResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_PIN_UNBLOCK_RETRIES, UnpackTlvRetriesRemaining},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_PIN_UNBLOCK);
}

} // extern "C"
