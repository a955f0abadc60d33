// AUDIO set profile (0x61): profile, earpiece mute, microphone mute, generator and volume in
// TLVs 0x10 to 0x14, one byte each, always all five; the response carries the result only.
#include "modemapi/qaaudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the profile number as one byte. pParam is the QmiAudioZEKASetProfileReq wrapper, and the
// field is reached through the wrapper's pSetAudioProfileReq pointer into the caller's request.
eQCWWANError BuildTlvProfileNum(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetProfileReq::pSetAudioProfileReq, &SetAudioProfileReq::Profile);
}

eQCWWANError BuildTlvEarMute(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetProfileReq::pSetAudioProfileReq, &SetAudioProfileReq::EarMute);
}

eQCWWANError BuildTlvMicMute(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetProfileReq::pSetAudioProfileReq, &SetAudioProfileReq::MicMute);
}

// Generator and Volume use the same one-byte putMember path as the first three fields.
eQCWWANError BuildTlvAudGenerator(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetProfileReq::pSetAudioProfileReq, &SetAudioProfileReq::Generator);
}

eQCWWANError BuildTlvAudVolume(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetProfileReq::pSetAudioProfileReq, &SetAudioProfileReq::Volume);
}

// The length of the packed parameters comes back through pMlength.
eQCWWANError PkQmiAudioZEKASetAudioProfile(WORD *pMlength, BYTE *pParamField, SetAudioProfileReq *pSetAudioProfileReq) {
    // Builders are listed in TLV type order, 0x10 to 0x14. The eTLV_TYPE_INVALID entry with a null
    // function ends the table, so new TLVs go above it.
    static const qmTlvBuilderItem map[] = {
        {eTLV_AUDIO_PROFILE_NUM, BuildTlvProfileNum},
        {eTLV_EAR_MUTE, BuildTlvEarMute},
        {eTLV_MIC_MUTE, BuildTlvMicMute},
        {eTLV_AUD_GENERATOR, BuildTlvAudGenerator},
        {eTLV_AUDIO_VOLUME, BuildTlvAudVolume},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The member pointer is passed so that each builder above can reach the caller's request from
    // the wrapper record. The message is tagged eQMI_AUDIO_SET_PROFILE.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKASetProfileReq::pSetAudioProfileReq, pSetAudioProfileReq, map, eQMI_AUDIO_SET_PROFILE,
                                                pMlength);
}

eQCWWANError UpkQmiAudioZEKASetAudioProfile(BYTE *pMdmResp, QmiAudioZEKASetProfileResp *pApiResp) {
    // Only the result code TLV has an unpacker, so no other response field is filled.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The response record is passed as raw bytes because the unpacker table works on BYTE
    // pointers.
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_AUDIO_SET_PROFILE);
}

// These seven functions are also exported under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvProfileNum)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvEarMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvMicMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudGenerator)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudVolume)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetAudioProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetAudioProfile)

} // extern "C"
