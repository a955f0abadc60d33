// DMS model (0x22): no request TLV; the response carries the model identification text in TLV 0x01.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetDeviceModelID(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_MODEL_ID, pMlength);
}

eQCWWANError UnpackTlvGetDeviceModelID(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceModelIDResp>(pResp);
    return qa::getText(pTlvData, resp->pString, resp->stringSize);
}

eQCWWANError UpkQmiDmsGetDeviceModelID(BYTE *pMdmResp, QmiDmsGetDeviceModelIDResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_MODEL_ID, UnpackTlvGetDeviceModelID},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_MODEL_ID);
}

} // extern "C"
