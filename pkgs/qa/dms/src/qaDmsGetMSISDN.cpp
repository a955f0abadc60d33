// DMS phone numbers (0x24): no request TLV; the response carries the voice number (MSISDN) in TLV
// 0x01 and the mobile identification number in TLV 0x10.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetMSISDN(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_MSISDN, pMlength);
}

eQCWWANError UnpackTlvVoiceNumber(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetMSISDNResp>(pResp);
    return qa::getText(pTlvData, resp->pVoiceNumber, resp->voiceNumberSize);
}

eQCWWANError UnpackTlvMIN(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetMSISDNResp>(pResp);
    return qa::getText(pTlvData, resp->pMIN, resp->minSize);
}

eQCWWANError UpkQmiDmsGetMSISDN(BYTE *pMdmResp, QmiDmsGetMSISDNResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_VOICE_NUMBER, UnpackTlvVoiceNumber},
        {eTLV_DMS_MIN, UnpackTlvMIN},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_MSISDN);
}

} // extern "C"
