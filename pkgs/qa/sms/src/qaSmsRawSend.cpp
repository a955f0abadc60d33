// WMS raw send (0x20): TLV 0x01 the message format, a 16-bit length and the message; TLV 0x12 the
// GSM/WCDMA link timer when given. The response carries the message id (0x01) and, on a failure
// with a cause, the GSM/WCDMA cause (0x12) and the delivery failure type (0x13).
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
// The TLV length is 16 bits and counts the 3-byte head as well as the message.
constexpr ULONG kMaxRawMessage = 0xFFFF - 3;
} // namespace

extern "C" {

eQCWWANError BuildTlvSmsRawSendMessage(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiSmsRawSendReq>(pParam);
    if (!req->pMessage || req->messageSize > kMaxRawMessage) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf)
        .put<BYTE>(req->messageFormat)
        .put<WORD>(req->messageSize)
        .bytes(req->pMessage, req->messageSize)
        .status();
}

eQCWWANError BuildTlvSmsRawSendLinkTimer(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsRawSendReq>(pParam)->pLinkTimer);
}

eQCWWANError PkQmiSmsRawSend(WORD *pMlength, BYTE *pParamField, QmiSmsRawSendReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_RAW_SEND_MESSAGE, BuildTlvSmsRawSendMessage},
        {eTLV_SMS_RAW_SEND_LINK_TIMER, BuildTlvSmsRawSendLinkTimer},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_WMS_RAW_SEND, pMlength);
}

eQCWWANError UnpackTlvSmsRawSendMessageId(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<WORD>(pTlvData, qa::as<QmiSmsRawSendResp>(pResp)->pMessageId);
}

eQCWWANError UnpackTlvSmsRawSendCause(BYTE *pTlvData, BYTE *pResp) {
    smsSendCause *cause = qa::as<QmiSmsRawSendResp>(pResp)->pCause;
    if (!cause) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData).get<WORD>(&cause->rpCause).get<BYTE>(&cause->tpCause).status();
}

eQCWWANError UnpackTlvSmsRawSendFailureType(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiSmsRawSendResp>(pResp)->pFailureType);
}

eQCWWANError UpkQmiSmsRawSend(BYTE *pMdmResp, QmiSmsRawSendResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_RAW_SEND_MESSAGE_ID, UnpackTlvSmsRawSendMessageId},
        {eTLV_SMS_RAW_SEND_GW_CAUSE, UnpackTlvSmsRawSendCause},
        {eTLV_SMS_RAW_SEND_FAILURE_TYPE, UnpackTlvSmsRawSendFailureType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_RAW_SEND);
}

} // extern "C"
