// WMS raw write (0x21): TLV 0x01 carries storage type, message format, the message length (16 bits)
// and the message; the response carries the index the message was stored at in TLV 0x01.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
// The TLV length is 16 bits and counts the 4-byte head as well as the message.
constexpr ULONG kMaxRawMessage = 0xFFFF - 4;
} // namespace

extern "C" {

eQCWWANError BuildTlvSmsData(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiSmsRawWriteReq>(pParam);
    if (!req->pMessage) return eQCWWAN_ERR_NONE;
    // A longer message would go out with a cut length word and an overflowing TLV length.
    if (req->messageSize > kMaxRawMessage) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf)
        .put<BYTE>(req->storageType)
        .put<BYTE>(req->messageFormat)
        .put<WORD>(req->messageSize)
        .bytes(req->pMessage, req->messageSize)
        .status();
}

eQCWWANError PkQmiSmsRawWrite(WORD *pMlength, BYTE *pParamField, ULONG storageType, ULONG messageFormat,
                              ULONG messageSize, BYTE *pMessage) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_RAW_MESSAGE_DATA, BuildTlvSmsData},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiSmsRawWriteReq req;
    slmemset(&req, 0, sizeof(req));
    req.storageType = storageType;
    req.messageFormat = messageFormat;
    req.messageSize = messageSize;
    req.pMessage = pMessage;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WMS_RAW_WRITE, pMlength);
}

eQCWWANError UnpackTlvMessageIndex(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<ULONG>(pTlvData, qa::as<QmiSmsRawWriteResp>(pResp)->pMessageIndex);
}

eQCWWANError UpkQmiSmsRawWrite(BYTE *pMdmResp, QmiSmsRawWriteResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_RAW_WRITE_MESSAGE_INDEX, UnpackTlvMessageIndex},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_RAW_WRITE);
}

} // extern "C"
