// RMS set SMS wake (0x0021): TLV 0x10 carries the low byte of the setting, TLV 0x11 the 4-byte
// mask; the response is the result only.
#include "modemapi/qarms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvReqSmsWakeState(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiRmsSetEventSmsWakeReq>(pParam)->setting);
}

eQCWWANError BuildTlvReqSmsWakeMask(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<ULONG>(pBuf, qa::as<QmiRmsSetEventSmsWakeReq>(pParam)->mask);
}

eQCWWANError PkQmiRmsSetEventSmsWake(WORD *pMlength, BYTE *pParamField, ULONG setting, ULONG mask) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_RMS_REQ_SMS_WAKE_STATE, BuildTlvReqSmsWakeState},
        {eTLV_RMS_REQ_SMS_WAKE_MASK, BuildTlvReqSmsWakeMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiRmsSetEventSmsWakeReq req;
    slmemset(&req, 0, sizeof(req));
    req.setting = setting;
    req.mask = mask;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_RMS_SET_SMS_WAKE, pMlength);
}

eQCWWANError UpkQmiRmsSetEventSmsWake(BYTE *pMdmResp, QmiRmsSetEventSmsWakeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_RMS_SET_SMS_WAKE);
}

} // extern "C"
