// DMS IMSI (0x43): no request TLV; the response carries the IMSI text in TLV 0x01.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsUIMGetIMSI(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_IMSI, pMlength);
}

eQCWWANError UnpackTlvIMSI(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsUIMGetIMSIResp>(pResp);
    return qa::getText(pTlvData, resp->pString, resp->stringSize);
}

eQCWWANError UpkQmiDmsUIMGetIMSI(BYTE *pMdmResp, QmiDmsUIMGetIMSIResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_IMSI, UnpackTlvIMSI},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_IMSI);
}

} // extern "C"
