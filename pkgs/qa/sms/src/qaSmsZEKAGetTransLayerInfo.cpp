// WMS get transport layer information (0x48): no request TLV; the response carries the registered
// indicator (1 byte) in TLV 0x10 and the transport type and capability (1 byte each) in TLV 0x11.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiSmsZEKAGetTransLayerInfo(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WMS_GET_TRANS_LAYER_INFO, pMlength);
}

// A null container skips the value, as a null destination does.
eQCWWANError UnpackTlvRegInd(BYTE *pTlvData, BYTE *pResp) {
    const smsTransLayerInfoResp *info = qa::as<QmiSmsZEKAGetTransLayerInfoResp>(pResp)->pTransLayerInfoResp;
    return info ? qa::getLeading<BYTE>(pTlvData, info->pRegInd) : eQCWWAN_ERR_NONE;
}

eQCWWANError UnpackTlvTransLayerInfo(BYTE *pTlvData, BYTE *pResp) {
    const smsTransLayerInfoResp *info = qa::as<QmiSmsZEKAGetTransLayerInfoResp>(pResp)->pTransLayerInfoResp;
    if (!info || !info->pTransLayerInfo) return eQCWWAN_ERR_NONE;
    return qa::getTogether<BYTE>(pTlvData, &info->pTransLayerInfo->transType, &info->pTransLayerInfo->transCap);
}

eQCWWANError UpkQmiSmsZEKAGetTransLayerInfo(BYTE *pMdmResp, QmiSmsZEKAGetTransLayerInfoResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_REG_IND, UnpackTlvRegInd},
        {eTLV_SMS_TRANS_LAYER_INFO, UnpackTlvTransLayerInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_TRANS_LAYER_INFO);
}

} // extern "C"
