// M2M audio set loopback (0x09): the enable byte goes out in 0x01; the result comes back in 0x01.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte enable flag for TLV 0x01 from the SetM2MAudioLPBKReq reached through
// pSetM2MAudioLPBKReq.
eQCWWANError BuildTlvSetEnable(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioLPBKReq::pSetM2MAudioLPBKReq,
                               &SetM2MAudioLPBKReq::Enable);
}

eQCWWANError PkQmiAudioZEKASetM2MAudioLPBK(WORD *pMlength, BYTE *pParamField, SetM2MAudioLPBKReq *pSetM2MAudioLPBKReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SET_M2M_AUDIO_ENABLE, BuildTlvSetEnable},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Wraps the caller's request so BuildTlvSetEnable can reach it through pSetM2MAudioLPBKReq,
    // and builds through the NUVSDKLITE_ message core.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKASetM2MAudioLPBKReq::pSetM2MAudioLPBKReq,
                                                pSetM2MAudioLPBKReq, map, eQMI_NUVAUDIO_SET_LPBK, pMlength);
}

eQCWWANError UpkQmiAudioZEKASetM2MAudioLPBK(BYTE *pMdmResp, QmiAudioZEKASetM2MAudioLPBKResp *pApiResp) {
    // The result is the only row and uses this message's own id, eTLV_SET_M2M_AUDIO_LPBK_EC.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SET_M2M_AUDIO_LPBK_EC, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_SET_LPBK);
}

// The three functions are exported again under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetEnable)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetM2MAudioLPBK)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetM2MAudioLPBK)

} // extern "C"
