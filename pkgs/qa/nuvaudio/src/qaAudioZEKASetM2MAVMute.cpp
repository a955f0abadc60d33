// M2M audio set mute (0x1D): profile 0x01, earpiece mute 0x02 and microphone mute 0x03 go out, the
// call-waiting-tone mute in 0x10 when given (it comes back in 0x03 of get mute); the result comes
// back in 0x01.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte profile for TLV 0x01 from the SetM2MAVMuteReq reached through
// setM2MAVMuteReq.
eQCWWANError BuildTlvSetAVMuteProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAVMuteReq::setM2MAVMuteReq, &SetM2MAVMuteReq::Profile);
}

// Writes the earpiece mute byte for TLV 0x02 from the same inner request.
eQCWWANError BuildTlvSetAVMuteEarMute(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAVMuteReq::setM2MAVMuteReq, &SetM2MAVMuteReq::EarMute);
}

// Writes the microphone mute byte for TLV 0x03 from the same inner request.
eQCWWANError BuildTlvSetAVMuteMicMute(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAVMuteReq::setM2MAVMuteReq, &SetM2MAVMuteReq::MicMute);
}

eQCWWANError BuildTlvSetAVMuteCWTMute(BYTE *pBuf, BYTE *pParam) {
    // A null inner request is checked here instead of being dereferenced. Both that case and a
    // null pCwtMute reach putOptional as nullptr, the same as leaving the tone mute out.
    const SetM2MAVMuteReq *req = qa::as<QmiAudioZEKASetM2MAVMuteReq>(pParam)->setM2MAVMuteReq;
    return qa::putOptional<BYTE>(pBuf, req ? req->pCwtMute : nullptr);
}

eQCWWANError PkQmiAudioZEKASetM2MAVMute(WORD *pMlength, BYTE *pParamField, SetM2MAVMuteReq *pSetM2MAVMuteReq) {
    // Three fixed rows come first, then the optional 0x10 row, and the eTLV_TYPE_INVALID sentinel
    // ends the table.
    static const qmTlvBuilderItem map[] = {
        {eTLV_SET_M2M_AVMUTE_PROFILE, BuildTlvSetAVMuteProfile},
        {eTLV_SET_M2M_AVMUTE_EARMUTE, BuildTlvSetAVMuteEarMute},
        {eTLV_SET_M2M_AVMUTE_MICMUTE, BuildTlvSetAVMuteMicMute},
        {eTLV_SET_M2M_AVMUTE_CWTMUTE, BuildTlvSetAVMuteCWTMute},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Wraps the caller's request under setM2MAVMuteReq, the member all four builders read, and
    // builds through the NUVSDKLITE_ message core.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKASetM2MAVMuteReq::setM2MAVMuteReq,
                                                pSetM2MAVMuteReq, map, eQMI_NUVAUDIO_SET_AVMUTE, pMlength);
}

eQCWWANError UpkQmiAudioZEKASetM2MAVMute(BYTE *pMdmResp, QmiAudioZEKASetM2MAVMuteResp *pApiResp) {
    // Only the result row is present because this response carries nothing else.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SET_M2M_AVMUTE_EC, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_SET_AVMUTE);
}

// All six functions are exported again under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetAVMuteProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetAVMuteEarMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetAVMuteMicMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetAVMuteCWTMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetM2MAVMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetM2MAVMute)

} // extern "C"
