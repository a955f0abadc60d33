// DMS manufacturer (0x21): no request TLV; the response carries the manufacturer text in TLV 0x01.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetDeviceMfr(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_MANUFACTURER, pMlength);
}

eQCWWANError UnpackTlvGetDeviceMfr(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceMfrResp>(pResp);
    return qa::getText(pTlvData, resp->pString, resp->stringSize);
}

eQCWWANError UpkQmiDmsGetDeviceMfr(BYTE *pMdmResp, QmiDmsGetDeviceMfrResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_MANUFACTURER, UnpackTlvGetDeviceMfr},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_MANUFACTURER);
}

} // extern "C"
