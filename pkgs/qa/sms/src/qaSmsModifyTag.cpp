// WMS modify tag (0x23): TLV 0x01 is 6 bytes, storage type, message index (4 bytes) and tag type;
// the message mode goes in TLV 0x10 when given. The response carries only the result.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSmsMessageTag(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiSmsModifyTagReq>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->storageType).put<ULONG>(req->messageIndex).put<BYTE>(req->tagType).status();
}

eQCWWANError BuildTlvSmsMessageMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsModifyTagReq>(pParam)->pMessageMode);
}

eQCWWANError PkQmiSmsModifyTag(WORD *pMlength, BYTE *pParamField, ULONG storageType, ULONG messageIndex,
                               ULONG tagType, BYTE *pMessageMode) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_MODIFY_TAG_MESSAGE_TAG, BuildTlvSmsMessageTag},
        {eTLV_SMS_MODIFY_TAG_MESSAGE_MODE, BuildTlvSmsMessageMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiSmsModifyTagReq req;
    slmemset(&req, 0, sizeof(req));
    req.storageType = storageType;
    req.messageIndex = messageIndex;
    req.tagType = tagType;
    req.pMessageMode = pMessageMode;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WMS_MODIFY_TAG, pMlength);
}

eQCWWANError UpkQmiSmsModifyTag(BYTE *pMdmResp, QmiSmsModifyTagResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WMS_MODIFY_TAG);
}

} // extern "C"
