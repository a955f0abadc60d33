// Voice answer call (0x22): the call id goes out in TLV 0x01 and comes back in TLV 0x10.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvAnswerCallId(BYTE *pBuf, BYTE *pParam) {
    // The call id arrives by pointer, and the byte it points at is written as the whole of TLV
    // 0x01.
    return qa::putRequired<BYTE>(pBuf, qa::as<voiceAnswerCall>(pParam)->pCallId);
}

eQCWWANError PkQmiVoiceZekaAnswerCall(WORD *pMlength, BYTE *pParamField, voiceAnswerCall *pVoiceAnswerCall) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_ANSWER_CALL_ID_REQ, BuildTlvAnswerCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The voiceAnswerCall record is passed as pParam to BuildTlvAnswerCallId through
    // NUVSDKLITE_qmbuild.
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceAnswerCall, map, eQMI_VOICE_ANSWER_CALL,
                                                    pMlength);
}

eQCWWANError UnpackTlvAnswerCallId(BYTE *pTlvData, BYTE *pResp) {
    // Copies the leading byte of response TLV 0x10 into the byte that pCallId points at.
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiVoiceZEKAAnswerCallResp>(pResp)->pCallId);
}

eQCWWANError UpkQmiVoiceZekaAnswerCall(BYTE *pMdmResp, QmiVoiceZEKAAnswerCallResp *pApiResp) {
    // The request and response call-id TLVs use separate type constants (0x01 out, 0x10 back);
    // this table reads the result code and the response one.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_ANSWER_CALL_ID_RESP, UnpackTlvAnswerCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_ANSWER_CALL);
}

// Each of these is exported under the NUVSDKLITE_ prefix too.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAnswerCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaAnswerCall)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvAnswerCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaAnswerCall)

} // extern "C"
