// Voice send flash (0x27): call id in TLV 0x01, the payload's characters without length or
// terminator in TLV 0x10 (an empty payload sends none) and the flash type in TLV 0x11; the call id
// comes back in TLV 0x10.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

namespace {
// Longest payload: the modem counts its characters in one byte.
constexpr nuv_uint32 kMaxPayload = 255;
} // namespace

extern "C" {

eQCWWANError BuildTlvSFCallId(BYTE *pBuf, BYTE *pParam) {
    return qa::putRequired<BYTE>(pBuf, qa::as<voiceFlashInfo>(pParam)->pCallID);
}

// The NUL is looked for among the first 256 bytes only; a payload without one there is refused
// rather than cut or read further.
eQCWWANError BuildTlvSFPayload(BYTE *pBuf, BYTE *pParam) {
    const BYTE *payload = qa::as<voiceFlashInfo>(pParam)->pFlashPayLd;
    if (!payload) return eQCWWAN_ERR_NONE;
    nuv_uint32 n = 0;
    while (n <= kMaxPayload && payload[n] != '\0') ++n;
    if (n > kMaxPayload) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf).bytes(payload, n).status();
}

eQCWWANError BuildTlvSFType(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<voiceFlashInfo>(pParam)->pFlashType);
}

eQCWWANError PkQmiVoiceZekaSendFlash(WORD *pMlength, BYTE *pParamField, voiceFlashInfo *pFlashInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SEND_FLASH_CALL_ID, BuildTlvSFCallId},
        {eTLV_SEND_FLASH_PAYLOAD, BuildTlvSFPayload},
        {eTLV_SEND_FLASH_TYPE, BuildTlvSFType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pFlashInfo, map, eQMI_VOICE_SEND_FLASH, pMlength);
}

eQCWWANError UnpackTlvSFCallIdRsp(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiVoiceZEKASendFlashResp>(pResp)->pCallId);
}

eQCWWANError UpkQmiVoiceZekaSendFlash(BYTE *pMdmResp, QmiVoiceZEKASendFlashResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_SEND_FLASH_CALL_ID_RSP, UnpackTlvSFCallIdRsp},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_SEND_FLASH);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSFCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSFPayload)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSFType)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaSendFlash)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvSFCallIdRsp)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaSendFlash)

} // extern "C"
