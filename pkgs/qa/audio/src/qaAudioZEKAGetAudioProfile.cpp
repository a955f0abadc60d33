// AUDIO get profile (0x60): the generator goes out in TLV 0x13; profile, earpiece and microphone
// mute and volume come back in 0x10, 0x11, 0x12 and 0x14, one byte each.
#include "modemapi/qaaudio.h"
#include "qaTlv.hpp"

extern "C" {

// The generator byte is read through the wrapper's pGetAudioProfileReq member, so pParam must be
// the QmiAudioZEKAGetProfileReq, not the bare request.
eQCWWANError BuildTlvAudioGenerator(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetProfileReq::pGetAudioProfileReq,
                               &GetAudioProfileReq::Generator);
}

eQCWWANError PkQmiAudioZEKAGetAudioProfile(WORD *pMlength, BYTE *pParamField, GetAudioProfileReq *pGetAudioProfileReq) {
    // Only the generator goes out. The last entry, with eTLV_TYPE_INVALID and a null function,
    // marks the end of the list, so any new TLV goes above it.
    static const qmTlvBuilderItem map[] = {
        {eTLV_AUDIO_GENERATOR, BuildTlvAudioGenerator},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // buildWrapped gets both the wrapper member and the caller's request, which lets
    // BuildTlvAudioGenerator reach the request through that member. The request is built under the
    // NUVSDKLITE_ builder as eQMI_AUDIO_GET_PROFILE, with its length going to pMlength.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKAGetProfileReq::pGetAudioProfileReq, pGetAudioProfileReq, map, eQMI_AUDIO_GET_PROFILE,
                                                pMlength);
}

// Each unpacker below stores one byte of its TLV in the response that pGetAudioProfileResp points
// to; this one takes the profile from 0x10.
eQCWWANError UnpackTlvAudioProfile(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetProfileResp::pGetAudioProfileResp,
                               &GetAudioProfileResp::Profile);
}

// Ear mute comes from 0x11.
eQCWWANError UnpackTlvEarMute(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetProfileResp::pGetAudioProfileResp,
                               &GetAudioProfileResp::EarMute);
}

// Microphone mute comes from 0x12.
eQCWWANError UnpackTlvMicMute(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetProfileResp::pGetAudioProfileResp,
                               &GetAudioProfileResp::MicMute);
}

// Volume comes from 0x14; 0x13 is the generator of the request and is not read back.
eQCWWANError UnpackTlvAudioVol(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetProfileResp::pGetAudioProfileResp,
                               &GetAudioProfileResp::Volume);
}

eQCWWANError UpkQmiAudioZEKAGetAudioProfile(BYTE *pMdmResp, QmiAudioZEKAGetProfileResp *pApiResp) {
    // The result code entry comes first, followed by the four one-byte values. The closing entry
    // marks the end of the list.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_AUDIO_PROFILE, UnpackTlvAudioProfile},
        {eTLV_EAR_MUTE_SETTING, UnpackTlvEarMute},
        {eTLV_MIC_MUTE_SETTING, UnpackTlvMicMute},
        {eTLV_AUDIO_VOL_LEVEL, UnpackTlvAudioVol},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // pApiResp is passed as raw bytes and each unpacker takes its wrapper member back from it. The
    // message id ties the answer to eQMI_AUDIO_GET_PROFILE.
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_AUDIO_GET_PROFILE);
}

// Every function in this file is exported under the NUVSDKLITE_ prefix too.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioGenerator)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKAGetAudioProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvAudioProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvEarMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvMicMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvAudioVol)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKAGetAudioProfile)

} // extern "C"
