// Voice indication register (0x03): one registration byte each for DTMF (TLV 0x10), voice privacy
// (TLV 0x11) and supplementary service notification (TLV 0x12) events, each left out when null;
// the response carries the result only.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// Builds the indication-register request from three builders, one per event class, each passing a
// member of voiceIndicationRegisterInfo to putOptional as one byte. The packer's map pairs them
// with their TLV ids, and buildFromRequest runs them against the caller's structure. The unpacker
// reads only the result code, through unpackResultOnly.
eQCWWANError BuildTlvVoiceDTMFEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<voiceIndicationRegisterInfo>(pParam)->pRegDTMFEvents);
}

eQCWWANError BuildTlvVoicePrivacyEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<voiceIndicationRegisterInfo>(pParam)->pRegVoicePrivacyEvents);
}

eQCWWANError BuildTlvVoiceSuppsNotiEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<voiceIndicationRegisterInfo>(pParam)->pSuppsNotifEvents);
}

// pVoiceIndicationRegisterInfo is the pParam each builder receives; the three members are
// independent, so any subset of them may be sent.
eQCWWANError PkQmiVoiceZEKAIndicationRegister(WORD *pMlength, BYTE *pParamField,
                                              voiceIndicationRegisterInfo *pVoiceIndicationRegisterInfo) {
    // Static and const, so it is built once; the eTLV_TYPE_INVALID row ends it.
    static const qmTlvBuilderItem map[] = {
        {eTLV_VOICE_DTMF_EVENTS, BuildTlvVoiceDTMFEvents},
        {eTLV_VOICE_PRIVACY_EVENTS, BuildTlvVoicePrivacyEvents},
        {eTLV_VOICE_SUPPS_NOTIFICATION_EVENTS, BuildTlvVoiceSuppsNotiEvents},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceIndicationRegisterInfo, map,
                                                    eQMI_VOICE_INDICATION_REGISTER, pMlength);
}

// The generic unpacker and the result-code unpacker are named as template arguments, so this
// message needs no map of its own.
eQCWWANError UpkQmiVoiceZEKAIndicationRegister(BYTE *pMdmResp, QmiVoiceZEKAIndicationRegisterResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_VOICE_INDICATION_REGISTER);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvVoiceDTMFEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvVoicePrivacyEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvVoiceSuppsNotiEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZEKAIndicationRegister)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZEKAIndicationRegister)

} // extern "C"
