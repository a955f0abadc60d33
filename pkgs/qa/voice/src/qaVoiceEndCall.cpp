// Voice end call (0x21): the call id goes out in TLV 0x01 and comes back in TLV 0x10.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// The packer's record of its one argument.
typedef struct QmiVoiceZEKAEndCallReq {
    // Points at the caller's call id; it is read only while PkQmiVoiceZekaEndCall is building the
    // message.
    BYTE *pCallId;
} QmiVoiceZEKAEndCallReq;

eQCWWANError BuildTlvCallId(BYTE *pBuf, BYTE *pParam) {
    return qa::putRequired<BYTE>(pBuf, qa::as<QmiVoiceZEKAEndCallReq>(pParam)->pCallId);
}

eQCWWANError PkQmiVoiceZekaEndCall(WORD *pMlength, BYTE *pParamField, BYTE *pCallId) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CALL_ID_REQ, BuildTlvCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Builders receive the request only as a BYTE pointer, so the lone pCallId argument is wrapped
    // in this local record, zeroed and then filled; it only has to outlive the build call below.
    QmiVoiceZEKAEndCallReq req;
    NUVSDKLITE_slmemset(&req, 0, sizeof(req));
    req.pCallId = pCallId;
    // NUVSDKLITE_qmbuild is called directly here, with the record's address cast to BYTE pointer.
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_VOICE_END_CALL, pMlength);
}

eQCWWANError UnpackTlvCallId(BYTE *pTlvData, BYTE *pResp) {
    // Copies the first byte of response TLV 0x10, the ended call's id, into the byte that pCallId
    // points at.
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiVoiceZEKAEndCallResp>(pResp)->pCallId);
}

eQCWWANError UpkQmiVoiceZekaEndCall(BYTE *pMdmResp, QmiVoiceZEKAEndCallResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_CALL_ID_RESP, UnpackTlvCallId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_END_CALL);
}

// Exported under NUVSDKLITE_-prefixed names too, together with the builder and the unpacker.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaEndCall)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaEndCall)

} // extern "C"
