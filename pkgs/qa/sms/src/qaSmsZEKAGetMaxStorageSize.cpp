// WMS get maximum storage size (0x36): TLV 0x01 carries the storage type, TLV 0x10 the message mode
// when given; a null request is refused. The response carries the maximum storage size in TLV 0x01
// and the free slots in TLV 0x10 (4 bytes each).
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError buildStorageType(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<smsMaxStorageSizeReq>(pParam)->storageType);
}

eQCWWANError buildMessageMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<smsMaxStorageSizeReq>(pParam)->pMessageMode);
}

} // namespace

extern "C" {

eQCWWANError PkQmiSmsZEKAGetMaxStorageSize(WORD *pMlength, BYTE *pParamField, smsMaxStorageSizeReq *pMaxStorageSizeReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_MAX_STORAGE_STORAGE_TYPE, buildStorageType},
        {eTLV_SMS_MAX_STORAGE_MESSAGE_MODE, buildMessageMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pMaxStorageSizeReq, map, eQMI_WMS_GET_MSG_LIST_MAX, pMlength);
}

// A null container skips the value, as a null destination does.
eQCWWANError UnpackTlvMaxStorageSize(BYTE *pTlvData, BYTE *pResp) {
    smsMaxStorageSizeResp *sizes = qa::as<QmiSmsZEKAGetMaxStorageSizeResp>(pResp)->pMaxStorageSizeResp;
    return sizes ? qa::getLeading<ULONG>(pTlvData, &sizes->maxStorageSize) : eQCWWAN_ERR_NONE;
}

eQCWWANError UnpackTlvStorageFreeSlot(BYTE *pTlvData, BYTE *pResp) {
    smsMaxStorageSizeResp *sizes = qa::as<QmiSmsZEKAGetMaxStorageSizeResp>(pResp)->pMaxStorageSizeResp;
    return sizes ? qa::getLeading<ULONG>(pTlvData, &sizes->freeSlots) : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiSmsZEKAGetmaxStorageSize(BYTE *pMdmResp, QmiSmsZEKAGetMaxStorageSizeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_MAX_STORAGE_SIZE, UnpackTlvMaxStorageSize},
        {eTLV_SMS_STORAGE_FREE_SLOTS, UnpackTlvStorageFreeSlot},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_MSG_LIST_MAX);
}

} // extern "C"
