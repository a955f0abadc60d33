// RMS get SMS wake (0x0020): no request TLV; the response carries the wake state (TLV 0x10, one
// byte, widened into the caller's ULONG) and the wake mask (TLV 0x11, four bytes).
#include "modemapi/qarms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiRmsGetEventSmsWake(WORD *pMlength, BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, nullptr, map, eQMI_RMS_GET_SMS_WAKE, pMlength);
}

eQCWWANError qmUnpackTlvSmsWakeState(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiRmsGetEventSmsWakeResp>(pResp)->pSetting);
}

eQCWWANError qmUnpackTlvSmsWakeMask(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<ULONG>(pTlvData, qa::as<QmiRmsGetEventSmsWakeResp>(pResp)->pMask);
}

eQCWWANError UpkQmiRmsGetEventSmsWake(BYTE *pMdmResp, QmiRmsGetEventSmsWakeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_RMS_SMS_WAKE_STATE, qmUnpackTlvSmsWakeState},
        {eTLV_RMS_SMS_WAKE_MASK, qmUnpackTlvSmsWakeMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_RMS_GET_SMS_WAKE);
}

} // extern "C"
