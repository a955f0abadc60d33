// VOICE indication registration (0x0003): a setting byte each for DTMF events (TLV 0x10), voice
// privacy events (TLV 0x11) and supplementary service notifications (TLV 0x12);
// QMI_CBK_PARAM_NOCHANGE leaves the TLV out. The response is the result only. Exported under the
// NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkvoice.h"
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvCbkDTMFEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkVoiceIndicationRegisterReq>(pParam)->eDTMFEvents);
}

eQCWWANError BuildTlvCbkVoicePrivacyEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkVoiceIndicationRegisterReq>(pParam)->eVoicePrivacyEvents);
}

eQCWWANError BuildTlvCbkSUPSNotificationEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkVoiceIndicationRegisterReq>(pParam)->eSUPSNotificationEvents);
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkVoiceIndicationRegister(WORD *pMlength, eQmiCbkSetStatus eDTMFEvents,
                                             eQmiCbkSetStatus eVoicePrivacyEvents,
                                             eQmiCbkSetStatus eSUPSNotificationEvents, BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CBK_DTMF_EVENTS, BuildTlvCbkDTMFEvents},
        {eTLV_CBK_VOICE_PRIVACY_EVENTS, BuildTlvCbkVoicePrivacyEvents},
        {eTLV_CBK_SUPS_NOTIFICATION_EVENTS, BuildTlvCbkSUPSNotificationEvents},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkVoiceIndicationRegisterReq req;
    NUVSDKLITE_slmemset(&req, 0, sizeof(req));
    req.eDTMFEvents = eDTMFEvents;
    req.eVoicePrivacyEvents = eVoicePrivacyEvents;
    req.eSUPSNotificationEvents = eSUPSNotificationEvents;
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_VOICE_INDICATION_REGISTER,
                              pMlength);
}

eQCWWANError UpkQmiCbkVoiceIndicationRegister(BYTE *pMdmResp, QmiCbkVoiceIndicationRegisterResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp, eQMI_VOICE_INDICATION_REGISTER);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiCbkVoiceIndicationRegister)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkVoiceIndicationRegister)

} // extern "C"
