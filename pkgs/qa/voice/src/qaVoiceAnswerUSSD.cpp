// Voice answer a network-initiated USSD request (0x3B): the USS information in TLV 0x01; the
// response carries the result only.
#include "qaVoiceUSSInfo.hpp"

extern "C" {

eQCWWANError BuildTlvAnswerUSSDInfo(BYTE *pBuf, BYTE *pParam) { return qavoice::putRecordedUSSInfo(pBuf, pParam); }

eQCWWANError PkQmiVoiceAnswerUSSD(WORD *pMlength, BYTE *pParamField, USSInfo *pUSSInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_ANSWER_USSD_USS_INFO, BuildTlvAnswerUSSDInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qavoice::packRecordedUSSInfo(pParamField, pUSSInfo, map, eQMI_VOICE_ANSWER_USSD, pMlength);
}

eQCWWANError UpkQmiVoiceAnswerUSSD(BYTE *pMdmResp, QmiVoiceAnswerUSSDResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_VOICE_ANSWER_USSD);
}

} // extern "C"
