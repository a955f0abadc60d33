// VOICE privacy indication (0x002D): TLV 0x01, call id and voice privacy. Exported under the
// NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkvoice.h"
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvVoicePrivacyInfo(BYTE *pTlvData, BYTE *pResp) {
    voicePrivacyInfo *ind = qa::as<voicePrivacyInfo>(pResp);
    return qa::Reader(pTlvData).get<BYTE>(&ind->callID).get<BYTE>(&ind->voicePrivacy).status();
}

eQCWWANError UpkQmiCbkVoicePrivacyInd(BYTE *pMdmResp, voicePrivacyInfo *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_VOICE_PRIVACY_INFO, UnpackCbkTlvVoicePrivacyInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_VOICE_PRIVACY_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvVoicePrivacyInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkVoicePrivacyInd)

} // extern "C"
