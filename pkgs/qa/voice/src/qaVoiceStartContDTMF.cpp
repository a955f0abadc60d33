// Voice start continuous DTMF (0x29): call id and digit in TLV 0x01; the call id comes back in
// TLV 0x10.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// One builder packs call id and digit together into a single TLV, and the unpacker's map copies
// the returned call id into the caller's pCallId. Both sides go through the generic builder and
// unpacker with static maps.
eQCWWANError BuildTlvStartContDTMFInfo(BYTE *pBuf, BYTE *pParam) {
    const auto *info = qa::as<voiceContDTMFinfo>(pParam);
    // A null pCallID fails the whole build, since the digit cannot be sent without it in this TLV.
    if (!info->pCallID) return eQCWWAN_ERR_INVALID_ARG;
    // Call id first, then digit, one byte each: call 2 with digit 5 gives two bytes, 2 and then
    // the digit's byte.
    return qa::Writer(pBuf).put<BYTE>(*info->pCallID).put<BYTE>(info->DTMFdigit).status();
}

eQCWWANError PkQmiVoiceZekaStartContDTMF(WORD *pMlength, BYTE *pParamField, voiceContDTMFinfo *pContDTMFInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_START_CONT_DTMF_REQ, BuildTlvStartContDTMFInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pContDTMFInfo, map, eQMI_VOICE_START_CONT_DTMF,
                                                    pMlength);
}

// Copies the TLV's first byte to the caller's pCallId.
eQCWWANError UnpackTlvStartContDTMFCallId(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiVoiceZEKAStartContDTMFResp>(pResp)->pCallId);
}

eQCWWANError UpkQmiVoiceZEKAStartContDTMF(BYTE *pMdmResp, QmiVoiceZEKAStartContDTMFResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_START_CONT_DTMF_CALL_ID_RESP, UnpackTlvStartContDTMFCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_START_CONT_DTMF);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvStartContDTMFInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaStartContDTMF)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvStartContDTMFCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZEKAStartContDTMF)

} // extern "C"
