// M2M audio set volume (0x04): profile 0x01, generator 0x02 and level 0x03 go out; the result
// comes back in 0x01.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte profile for TLV 0x01 from the SetM2MAudioVolumeReq reached through
// setM2MAudioVolumeReq.
eQCWWANError BuildTlvSetVolumeProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioVolumeReq::setM2MAudioVolumeReq,
                               &SetM2MAudioVolumeReq::Profile);
}

// Writes the generator byte for TLV 0x02 from the same inner request.
eQCWWANError BuildTlvSetGenerator(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioVolumeReq::setM2MAudioVolumeReq,
                               &SetM2MAudioVolumeReq::Generator);
}

// Writes the level byte for TLV 0x03. The profile, generator and level builders differ only in the
// member they read.
eQCWWANError BuildTlvSetLevel(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioVolumeReq::setM2MAudioVolumeReq,
                               &SetM2MAudioVolumeReq::Level);
}

eQCWWANError PkQmiAudioZEKASetM2MAudioVolume(WORD *pMlength, BYTE *pParamField,
                                             SetM2MAudioVolumeReq *pSetM2MAudioVolumeReq) {
    // Has one row per request field plus the eTLV_TYPE_INVALID sentinel that ends the table.
    static const qmTlvBuilderItem map[] = {
        {eTLV_SET_M2M_AUDIO_VOLUME_PROFILE, BuildTlvSetVolumeProfile},
        {eTLV_SET_M2M_AUDIO_VOLUME_GENERATOR, BuildTlvSetGenerator},
        {eTLV_SET_M2M_AUDIO_VOLUME_LEVEL, BuildTlvSetLevel},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Wraps the caller's request under setM2MAudioVolumeReq, the member all three builders read
    // back, and builds through the NUVSDKLITE_ message core.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKASetM2MAudioVolumeReq::setM2MAudioVolumeReq,
                                                pSetM2MAudioVolumeReq, map, eQMI_NUVAUDIO_SET_VOLUME, pMlength);
}

eQCWWANError UpkQmiAudioZEKASetM2MAudioVolume(BYTE *pMdmResp, QmiAudioZEKASetM2MAudioVolumeResp *pApiResp) {
    // The result is the only response row and uses this message's own id,
    // eTLV_SET_M2M_AUDIO_VOLUME_EC.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SET_M2M_AUDIO_VOLUME_EC, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_SET_VOLUME);
}

// All five functions are exported again under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetVolumeProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetGenerator)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetLevel)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetM2MAudioVolume)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetM2MAudioVolume)

} // extern "C"
