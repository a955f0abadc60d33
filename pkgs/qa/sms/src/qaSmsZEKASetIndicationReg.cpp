// WMS set indication registration (0x47): one byte per event kind, each in its own TLV (0x10 transport
// layer information, 0x11 transport network registration, 0x12 call status) and only when given. A
// null request is refused. The response carries only the result.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSetTransLayerInfoEvt(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<smsIndicationRegInfo>(pParam)->pRegTransLayerInfoEvt);
}

eQCWWANError BuildTlvSetTransNWRegInfoEvt(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<smsIndicationRegInfo>(pParam)->pRegTransNWRegInfoEvt);
}

eQCWWANError BuildTlvSetCallStatusInfoEvt(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<smsIndicationRegInfo>(pParam)->pRegCallStatusInfoEvt);
}

eQCWWANError PkQmiSmsZEKASetIndicationReg(WORD *pMlength, BYTE *pParamField, smsIndicationRegInfo *pSetIndicationReg) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_REG_TRANS_LAYER_INFO_EVT, BuildTlvSetTransLayerInfoEvt},
        {eTLV_SMS_REG_TRANS_NW_REG_INFO_EVT, BuildTlvSetTransNWRegInfoEvt},
        {eTLV_SMS_REG_CALL_STATUS_INFO_EVT, BuildTlvSetCallStatusInfoEvt},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pSetIndicationReg, map, eQMI_WMS_SET_IND_REGISTER, pMlength);
}

eQCWWANError UpkQmiSmsZEKASetIndicationReg(BYTE *pMdmResp, QmiSmsZEKASetIndicationRegResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WMS_SET_IND_REGISTER);
}

} // extern "C"
