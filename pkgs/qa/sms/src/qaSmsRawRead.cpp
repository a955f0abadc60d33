// WMS raw read (0x22): TLV 0x01 the storage type and the index (4 bytes), the message mode (0x10)
// when given. The response's TLV 0x01: tag, format, a 16-bit length and the message, bounded by
// the caller's room.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSmsRawReadId(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiSmsRawReadReq>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->storageType).put<ULONG>(req->messageIndex).status();
}

eQCWWANError BuildTlvSmsRawReadMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsRawReadReq>(pParam)->pMode);
}

eQCWWANError PkQmiSmsRawRead(WORD *pMlength, BYTE *pParamField, QmiSmsRawReadReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_RAW_READ_ID, BuildTlvSmsRawReadId},
        {eTLV_SMS_RAW_READ_MODE, BuildTlvSmsRawReadMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_WMS_RAW_READ, pMlength);
}

eQCWWANError UnpackTlvSmsRawReadMessage(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiSmsRawReadResp>(pResp);
    if (!resp->pTag || !resp->pFormat || !resp->pMessage || !resp->pMessageSize) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData)
        .get<BYTE>(resp->pTag)
        .get<BYTE>(resp->pFormat)
        .counted<WORD>(resp->pMessage, resp->messageRoom, resp->pMessageSize)
        .status();
}

eQCWWANError UpkQmiSmsRawRead(BYTE *pMdmResp, QmiSmsRawReadResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_RAW_READ_MESSAGE, UnpackTlvSmsRawReadMessage},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_RAW_READ);
}

} // extern "C"
