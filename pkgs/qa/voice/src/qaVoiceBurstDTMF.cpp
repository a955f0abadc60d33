// Voice burst DTMF (0x28): call id, digit count and the digits, first digit first, in TLV 0x01;
// pulse width and inter-digit interval in TLV 0x10; the call id comes back in TLV 0x10.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvBurstDTMFInfo(BYTE *pBuf, BYTE *pParam) {
    const burstDTMFInfo &info = qa::as<voiceBurstDTMFInfo>(pParam)->BurstDTMFInfo;
    // A null call-id pointer makes this builder return eQCWWAN_ERR_INVALID_ARG before anything is
    // written.
    if (!info.pCallID) return eQCWWAN_ERR_INVALID_ARG;
    // Layout: the call id byte, then digitCnt as one count byte, then that many digit bytes; the
    // third argument bounds the count by the size of the pDigitBuff field.
    return qa::Writer(pBuf)
        .put<BYTE>(*info.pCallID)
        .counted<BYTE>(info.pDigitBuff, info.digitCnt, sizeof info.pDigitBuff)
        .status();
}

eQCWWANError BuildTlvDTMFLength(BYTE *pBuf, BYTE *pParam) {
    const DTMFLengths *lengths = qa::as<voiceBurstDTMFInfo>(pParam)->pBurstDTMFLengths;
    // The lengths are optional: with a null pointer nothing is written and success is returned.
    if (!lengths) return eQCWWAN_ERR_NONE;
    // Two bytes, pulse width first and inter-digit interval second.
    return qa::Writer(pBuf).put<BYTE>(lengths->DTMFPulseWidth).put<BYTE>(lengths->DTMFInterdigitInterval).status();
}

eQCWWANError PkQmiVoiceZekaBurstDTMF(WORD *pMlength, BYTE *pParamField, voiceBurstDTMFInfo *pBurstDTMFInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_BURST_DTMF_INFO_REQ, BuildTlvBurstDTMFInfo},
        {eTLV_DTMF_LENGTH_REQ, BuildTlvDTMFLength},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Both builders run on the same voiceBurstDTMFInfo record: TLV 0x01 requires a call id, and
    // TLV 0x10 is written only when lengths are given.
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pBurstDTMFInfo, map, eQMI_VOICE_BURST_DTMF, pMlength);
}

eQCWWANError UnpackTlvDTMFCallId(BYTE *pTlvData, BYTE *pResp) {
    // Response TLV 0x10 shares its number with the request's lengths TLV but carries only the call
    // id, read as its leading byte.
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiVoiceZEKABurstDTMFResp>(pResp)->pCallId);
}

eQCWWANError UpkQmiVoiceZEKABurstDTMF(BYTE *pMdmResp, QmiVoiceZEKABurstDTMFResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_DTMF_CALL_ID_RESP, UnpackTlvDTMFCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_BURST_DTMF);
}

// Every function here is also exported under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvBurstDTMFInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvDTMFLength)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaBurstDTMF)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvDTMFCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZEKABurstDTMF)

} // extern "C"
