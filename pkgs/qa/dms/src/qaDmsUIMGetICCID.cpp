// DMS card ICCID (0x3c): no request TLV; the response carries the ICCID text in TLV 0x01.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsUIMGetICCID(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_UIM_GET_ICCID, pMlength);
}

eQCWWANError UnpackTlvUIMICCID(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsUIMGetICCIDResp>(pResp);
    return qa::getText(pTlvData, resp->pString, resp->stringSize);
}

eQCWWANError UpkQmiDmsUIMGetICCID(BYTE *pMdmResp, QmiDmsUIMGetICCIDResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_ICCID, UnpackTlvUIMICCID},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_UIM_GET_ICCID);
}

} // extern "C"
