// Voice originate USSD and wait for the network's answer (0x3A): the USS information in TLV 0x01;
// the response is unpacked for its result only.
#include "qaVoiceUSSInfo.hpp"

extern "C" {

eQCWWANError BuildTlvUSSInfo(BYTE *pBuf, BYTE *pParam) { return qavoice::putRecordedUSSInfo(pBuf, pParam); }

eQCWWANError PkQmiVoiceOriginateUSSD(WORD *pMlength, BYTE *pParamField, USSInfo *pUSSInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_ORIGINATE_USSD_USS_INFO, BuildTlvUSSInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qavoice::packRecordedUSSInfo(pParamField, pUSSInfo, map, eQMI_VOICE_ORIGINATE_USSD, pMlength);
}

eQCWWANError UpkQmiVoiceOriginateUSSD(BYTE *pMdmResp, QmiVoiceOriginateUSSDResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_VOICE_ORIGINATE_USSD);
}

} // extern "C"
