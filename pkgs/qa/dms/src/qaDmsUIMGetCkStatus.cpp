// DMS control key status (0x40): TLV 0x01 carries the facility; the response carries the status
// and the retries left together in TLV 0x11 (no value TLV 0x01 or 0x10).
#include "modemapi/qadmssim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvFacility(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiDmsUIMGetCkStatusReq>(pParam)->facility);
}

eQCWWANError PkQmiDmsUIMGetCkStatus(WORD *pMlength, BYTE *pParamField, ULONG facility) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_UIM_CK_FACILITY, BuildTlvFacility},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiDmsUIMGetCkStatusReq req;
    slmemset(&req, 0, sizeof(req));
    req.facility = facility;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_UIM_GET_CK_STATUS, pMlength);
}

eQCWWANError UnpackTlvCKStatus(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsUIMGetCkStatusResp>(pResp);
    return qa::getTogether<BYTE>(pTlvData, resp->pFacilityStatus, resp->pVerifyRetriesLeft,
                                 resp->pUnblockRetriesLeft);
}

eQCWWANError UpkQmiDmsUIMGetCkStatus(BYTE *pMdmResp, QmiDmsUIMGetCkStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_UIM_CK_STATUS, UnpackTlvCKStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_GET_CK_STATUS);
}

} // extern "C"
