// DMS unblock control key (0x42): TLV 0x01 carries the facility and its unblock key; the response
// carries the unblock retries left in TLV 0x10.
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

// A null unblock key writes nothing and returns no error. Otherwise the TLV holds the facility's
// low byte followed by the key as counted text, so a facility of 0x103 is sent as 0x03.
eQCWWANError BuildTlvFacilityInformation(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiDmsUIMUnblockCkReq>(pParam);
    if (!req->pFacilityValue) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<BYTE>(req->facility).countedText(req->pFacilityValue).status();
}

eQCWWANError PkQmiDmsUIMUnblockCk(WORD *pMlength, BYTE *pParamField, ULONG facility, CHAR *pFacilityValue) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_UIM_UNBLOCK_CK_FACILITY, BuildTlvFacilityInformation},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // req keeps the key pointer, not its characters, so pFacilityValue must stay valid until
    // qmbuild returns. The memset leaves every other field zero.
    QmiDmsUIMUnblockCkReq req;
    slmemset(&req, 0, sizeof(req));
    req.facility = facility;
    req.pFacilityValue = pFacilityValue;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_UIM_UNBLOCK_CK, pMlength);
}

// Only the unblock count is read, as the first byte of the retries TLV; no verify count is
// returned by this message.
eQCWWANError UnpackTlvUnblockRetriesLeft(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiDmsUIMUnblockCkResp>(pResp)->pUnblockRetriesLeft);
}

eQCWWANError UpkQmiDmsUIMUnblockCk(BYTE *pMdmResp, QmiDmsUIMUnblockCkResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_UNBLOCK_CK_RETRIES, UnpackTlvUnblockRetriesLeft},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_UNBLOCK_CK);
}

} // extern "C"
