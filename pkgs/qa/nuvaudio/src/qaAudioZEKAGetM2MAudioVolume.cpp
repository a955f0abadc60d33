// M2M audio get volume (0x03): profile 0x01 and generator 0x02 go out; the receive volume level
// comes back in 0x01 and the result in 0x02.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte profile for TLV 0x01 from the GetM2MAudioVolumeReq reached through
// pGetM2MAudioVolumeReq.
eQCWWANError BuildTlvGetProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetM2MAudioVolumeReq::pGetM2MAudioVolumeReq,
                               &GetM2MAudioVolumeReq::Profile);
}

// Works like the profile builder but writes the generator byte for TLV 0x02; both read the same
// inner request.
eQCWWANError BuildTlvGetGenerator(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetM2MAudioVolumeReq::pGetM2MAudioVolumeReq,
                               &GetM2MAudioVolumeReq::Generator);
}

eQCWWANError PkQmiAudioZEKAGetM2MAudioVolume(WORD *pMlength, BYTE *pParamField,
                                             GetM2MAudioVolumeReq *pGetM2MAudioVolumeReq) {
    // Profile and generator each get one row, and the eTLV_TYPE_INVALID row with no builder ends
    // the table.
    static const qmTlvBuilderItem map[] = {
        {eTLV_GET_M2M_AUDIO_VOLUME_PROFILE, BuildTlvGetProfile},
        {eTLV_GET_M2M_AUDIO_VOLUME_GENERATOR, BuildTlvGetGenerator},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Wraps the caller's GetM2MAudioVolumeReq so the builders above can reach it through
    // pGetM2MAudioVolumeReq, then builds through the NUVSDKLITE_ message core.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKAGetM2MAudioVolumeReq::pGetM2MAudioVolumeReq,
                                                pGetM2MAudioVolumeReq, map, eQMI_NUVAUDIO_GET_VOLUME, pMlength);
}

// Copies the one-byte receive level into GetM2MAudioVolumeResp::Level, reached through
// pGetM2MAudioVolumeResp.
eQCWWANError UnpackTLVM2MAudioVolumeLevel(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetM2MAudioVolumeResp::pGetM2MAudioVolumeResp,
                               &GetM2MAudioVolumeResp::Level);
}

eQCWWANError UpkQmiAudioZEKAGetM2MAudioVolume(BYTE *pMdmResp, QmiAudioZEKAGetM2MAudioVolumeResp *pApiResp) {
    // Unlike the mute messages, this one uses the generic eTLV_RESULT_CODE for its result in 0x02,
    // next to the level in 0x01.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_GET_M2M_AUDIO_RX_VOLUME_LEVEL, UnpackTLVM2MAudioVolumeLevel},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_GET_VOLUME);
}

// All five functions are exported again under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvGetProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvGetGenerator)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKAGetM2MAudioVolume)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTLVM2MAudioVolumeLevel)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKAGetM2MAudioVolume)

} // extern "C"
