// Voice stop continuous DTMF (0x2A): call id in TLV 0x01; the call id comes back in TLV 0x10, into
// the response structure itself.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// Packs the call id, held by value in voiceStopContDTMFinfo, as one request byte through
// buildFromRequest. The reply is unpacked with a static map whose call-id row writes into the
// response's own callId member.
eQCWWANError BuildTlvStopContDTMFInfo(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<voiceStopContDTMFinfo>(pParam)->callID);
}

eQCWWANError PkQmiVoiceZekaStopContDTMF(WORD *pMlength, BYTE *pParamField,
                                        voiceStopContDTMFinfo *pVoiceStopContDTMFinfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_STOP_CONT_DTMF_REQ, BuildTlvStopContDTMFInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceStopContDTMFinfo, map, eQMI_VOICE_STOP_CONT_DTMF,
                                                    pMlength);
}

eQCWWANError UnpackTlvStopContDTMFCallId(BYTE *pTlvData, BYTE *pResp) {
    // The destination is the address of callId inside the response, not a pointer the caller
    // fills, so unlike the start-DTMF reply there is no null destination to skip.
    return qa::getLeading<BYTE>(pTlvData, &qa::as<QmiVoiceZEKAStopContDTMFResp>(pResp)->callId);
}

eQCWWANError UpkQmiVoiceZEKAStopContDTMF(BYTE *pMdmResp, QmiVoiceZEKAStopContDTMFResp *pApiResp) {
    // The shared unpacker reads the result code row; the eTLV_TYPE_INVALID row ends the map.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_STOP_CONT_DTMF_CALL_ID_RESP, UnpackTlvStopContDTMFCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_STOP_CONT_DTMF);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvStopContDTMFInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaStopContDTMF)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvStopContDTMFCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZEKAStopContDTMF)

} // extern "C"
