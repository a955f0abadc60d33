// M2M audio set NV defaults (0x0C): restores the audio defaults; no request TLV, the result comes
// back in 0x01.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiAudioZEKASetM2MAudioNVDef(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_NUVAUDIO_SET_NV_DEF, pMlength);
}

eQCWWANError UpkQmiAudioZEKASetM2MAudioNVDef(BYTE *pMdmResp, QmiAudioZEKASetM2MAudioNVDefResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SET_M2M_AUDIO_NVDEF_EC, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_SET_NV_DEF);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetM2MAudioNVDef)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetM2MAudioNVDef)

} // extern "C"
