// WMS delete (0x24): the storage type always (TLV 0x01); the message index (0x10, 4 bytes), the
// message tag (0x11, its low byte) and the message mode (0x12) when given. The response carries
// only the result.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvStorageType(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiSmsDeleteReq>(pParam)->storageType);
}

eQCWWANError BuildTlvMessageIndex(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<QmiSmsDeleteReq>(pParam)->pMessageIndex);
}

eQCWWANError BuildTlvMessageTag(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsDeleteReq>(pParam)->pMessageTag);
}

eQCWWANError BuildTlvMessageMod(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsDeleteReq>(pParam)->pMessageMode);
}

eQCWWANError PkQmiSmsDelete(WORD *pMlength, BYTE *pParamField, ULONG storageType, ULONG *pMessageIndex,
                            ULONG *pMessageTag, BYTE *pMessageMode) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_DELETE_STORAGE_TYPE, BuildTlvStorageType},
        {eTLV_SMS_DELETE_MESSAGE_INDEX, BuildTlvMessageIndex},
        {eTLV_SMS_DELETE_MESSAGE_TAG, BuildTlvMessageTag},
        {eTLV_SMS_DELETE_MESSAGE_MODE, BuildTlvMessageMod},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiSmsDeleteReq req;
    slmemset(&req, 0, sizeof(req));
    req.storageType = storageType;
    req.pMessageIndex = pMessageIndex;
    req.pMessageTag = pMessageTag;
    req.pMessageMode = pMessageMode;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WMS_DELETE, pMlength);
}

eQCWWANError UpkQmiSmsDelete(BYTE *pMdmResp, QmiSmsDeleteResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WMS_DELETE);
}

} // extern "C"
