// M2M audio get speaker gain (0x12): the profile goes out in 0x01; the gain comes back as a WORD
// in 0x01 and the result in 0x02.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte profile for TLV 0x01 from the GetM2MSpkrGainReq reached through
// pSpkrGainReq.
eQCWWANError BuildTlvGetSpkrGainProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetM2MSpkrGainReq::pSpkrGainReq, &GetM2MSpkrGainReq::Profile);
}

eQCWWANError PkQmiAudioZEKAGetM2MSpkrGain(WORD *pMlength, BYTE *pParamField, GetM2MSpkrGainReq *pSpkrGainReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_GET_M2M_SPKRGAIN_PROFILE, BuildTlvGetSpkrGainProfile},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Wraps the caller's request under pSpkrGainReq, the member the profile builder reads back,
    // and builds through the NUVSDKLITE_ message core.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKAGetM2MSpkrGainReq::pSpkrGainReq, pSpkrGainReq,
                                                map, eQMI_NUVAUDIO_GET_SPKRGAIN, pMlength);
}

// Reads the gain as a WORD, two bytes wide, unlike the one-byte fields of the mute and volume
// messages.
eQCWWANError UnpackTLVM2MSpkrGainValue(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<WORD>(pTlvData, pResp, &QmiAudioZEKAGetM2MSpkrGainResp::pSpkrGainResp,
                               &GetM2MSpkrGainResp::Value);
}

eQCWWANError UpkQmiAudioZEKAGetM2MSpkrGain(BYTE *pMdmResp, QmiAudioZEKAGetM2MSpkrGainResp *pApiResp) {
    // The result uses the generic eTLV_RESULT_CODE id, and the gain row sits beside it.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_GET_M2M_SPKRGAIN_VALUE, UnpackTLVM2MSpkrGainValue},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_GET_SPKRGAIN);
}

// The four functions are exported again under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvGetSpkrGainProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKAGetM2MSpkrGain)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTLVM2MSpkrGainValue)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKAGetM2MSpkrGain)

} // extern "C"
