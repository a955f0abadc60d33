// DMS set PIN protection (0x27): TLV 0x01 carries the PIN id, the setting and the current PIN;
// the response carries the retries left in TLV 0x10.
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

// A null PIN writes nothing and reports no error. Otherwise the TLV holds pinId, then
// protectionSetting, then the current PIN as counted text. put<BYTE> cuts each ULONG to its low
// byte, so a pinId of 2 goes out as the byte 0x02.
eQCWWANError BuildTlvPINProtectionInformation(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiDmsUIMSetPINProtectionReq>(pParam);
    if (!req->pPINValue) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf)
        .put<BYTE>(req->pinId)
        .put<BYTE>(req->protectionSetting)
        .countedText(req->pPINValue)
        .status();
}

eQCWWANError PkQmiDmsUIMSetPINProtection(WORD *pMlength, BYTE *pParamField, ULONG pinId, ULONG protectionSetting,
                                         CHAR *pPINValue) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_UIM_PIN_PROTECTION_INFO, BuildTlvPINProtectionInformation},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // req is zeroed so unset fields read as zero. It stores only the PIN pointer, so the caller's
    // string must outlive the qmbuild call.
    QmiDmsUIMSetPINProtectionReq req;
    slmemset(&req, 0, sizeof(req));
    req.pinId = pinId;
    req.protectionSetting = protectionSetting;
    req.pPINValue = pPINValue;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_UIM_SET_PIN_PROT, pMlength);
}

// One TLV carries both counts, and getTogether fills the verify count first, then the unblock
// count.
eQCWWANError UnpackTlvRetriesLeft(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsUIMSetPINProtectionResp>(pResp);
    return qa::getTogether<BYTE>(pTlvData, resp->pVerifyRetriesLeft, resp->pUnblockRetriesLeft);
}

eQCWWANError UpkQmiDmsUIMSetPINProtection(BYTE *pMdmResp, QmiDmsUIMSetPINProtectionResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_SET_PIN_PROT_RETRIES, UnpackTlvRetriesLeft},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_SET_PIN_PROT);
}

} // extern "C"
