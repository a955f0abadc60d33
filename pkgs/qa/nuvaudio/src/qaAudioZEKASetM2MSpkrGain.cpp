// M2M audio set speaker gain (0x13): the profile goes out in 0x01 and the gain, a WORD, in 0x02;
// the result comes back in 0x01.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte profile for TLV 0x01 from the SetM2MSpkrGainReq reached through
// pSpkrGainReq.
eQCWWANError BuildTlvSetSpkrGainProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MSpkrGainReq::pSpkrGainReq, &SetM2MSpkrGainReq::Profile);
}

eQCWWANError BuildTlvSetSpkrgainValue(BYTE *pBuf, BYTE *pParam) {
    // Writes the gain as a WORD, two bytes, matching the width that the get speaker gain message
    // reads back.
    return qa::putMember<WORD>(pBuf, pParam, &QmiAudioZEKASetM2MSpkrGainReq::pSpkrGainReq, &SetM2MSpkrGainReq::Value);
}

eQCWWANError PkQmiAudioZEKASetM2MSpkrGain(WORD *pMlength, BYTE *pParamField, SetM2MSpkrGainReq *pSpkrGainReq) {
    // Profile and gain each get one row, and the eTLV_TYPE_INVALID row with no builder ends the
    // table.
    static const qmTlvBuilderItem map[] = {
        {eTLV_SET_M2M_SPKRGAIN_PROFILE, BuildTlvSetSpkrGainProfile},
        {eTLV_SET_M2M_SPKRGAIN_VALUE, BuildTlvSetSpkrgainValue},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Wraps the caller's request under pSpkrGainReq so both builders can reach it, and builds
    // through the NUVSDKLITE_ message core.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKASetM2MSpkrGainReq::pSpkrGainReq, pSpkrGainReq,
                                                map, eQMI_NUVAUDIO_SET_SPKRGAIN, pMlength);
}

eQCWWANError UpkQmiAudioZEKASetM2MSpkrGain(BYTE *pMdmResp, QmiAudioZEKASetM2MSpkrGainResp *pApiResp) {
    // The result is the only response row and uses this message's own id,
    // eTLV_SET_M2M_SPKRGAIN_EC.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SET_M2M_SPKRGAIN_EC, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_SET_SPKRGAIN);
}

// The four functions are exported again under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetSpkrGainProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetSpkrgainValue)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetM2MSpkrGain)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetM2MSpkrGain)

} // extern "C"
