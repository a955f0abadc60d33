// DMS verify PIN (0x28): TLV 0x01 carries the PIN id and the PIN; the response carries the
// retries left in TLV 0x10.
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

// A null PIN writes nothing and reports no error. Otherwise the TLV holds pinId cut to one byte,
// followed by the PIN as counted text. For example, pinId 1 with PIN "1234" becomes the byte 0x01
// and then the counted text "1234".
eQCWWANError BuildTlvPinInformation(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiDmsUIMVerifyPINReq>(pParam);
    if (!req->pPINValue) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<BYTE>(req->pinId).countedText(req->pPINValue).status();
}

eQCWWANError PkQmiDmsUIMVerifyPIN(WORD *pMlength, BYTE *pParamField, ULONG pinId, CHAR *pPINValue) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_UIM_PIN_INFO, BuildTlvPinInformation},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Zeroing gives every untouched field a known value. pPINValue is kept only as a pointer for
    // qmbuild to read.
    QmiDmsUIMVerifyPINReq req;
    slmemset(&req, 0, sizeof(req));
    req.pinId = pinId;
    req.pPINValue = pPINValue;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_UIM_PIN_VERIFY, pMlength);
}

// The verify and unblock retries come from the same TLV and are read in that order.
eQCWWANError UnpackTlvLeftRetries(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsUIMVerifyPINResp>(pResp);
    return qa::getTogether<BYTE>(pTlvData, resp->pVerifyRetriesLeft, resp->pUnblockRetriesLeft);
}

eQCWWANError UpkQmiDmsUIMVerifyPIN(BYTE *pMdmResp, QmiDmsUIMVerifyPINResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_PIN_VERIFY_RETRIES, UnpackTlvLeftRetries},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_PIN_VERIFY);
}

} // extern "C"
