// DMS set control key protection (0x41): TLV 0x01 carries the facility, its state and its control
// key; the response carries the verify retries left in TLV 0x10.
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

// When no control key is given, nothing is written and no error is returned. Otherwise the TLV
// holds the facility byte, then the state byte, then the key as counted text, in that order.
// put<BYTE> keeps only the low 8 bits of each ULONG, so a facilityState of 0x101 goes out as 0x01.
eQCWWANError BuildTlvSetFacility(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiDmsUIMSetCkProtectionReq>(pParam);
    if (!req->pFacilityValue) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf)
        .put<BYTE>(req->facility)
        .put<BYTE>(req->facilityState)
        .countedText(req->pFacilityValue)
        .status();
}

eQCWWANError PkQmiDmsUIMSetCkProtection(WORD *pMlength, BYTE *pParamField, ULONG facility, ULONG facilityState,
                                        CHAR *pFacilityValue) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_UIM_SET_CK_FACILITY, BuildTlvSetFacility},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // req is zeroed first so that any field not set reads as zero. It holds only the key pointer,
    // so pFacilityValue must stay valid until qmbuild returns.
    QmiDmsUIMSetCkProtectionReq req;
    slmemset(&req, 0, sizeof(req));
    req.facility = facility;
    req.facilityState = facilityState;
    req.pFacilityValue = pFacilityValue;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_UIM_SET_CK_PROT, pMlength);
}

// The verify retries count is read as the TLV's first byte.
eQCWWANError UnpackTlvVerifyRetriesLeft(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiDmsUIMSetCkProtectionResp>(pResp)->pVerifyRetriesLeft);
}

eQCWWANError UpkQmiDmsUIMSetCkProtection(BYTE *pMdmResp, QmiDmsUIMSetCkProtectionResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_SET_CK_VERIFY_RETRIES, UnpackTlvVerifyRetriesLeft},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_SET_CK_PROT);
}

} // extern "C"
