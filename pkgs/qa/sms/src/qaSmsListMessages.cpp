// WMS list messages (0x31): TLV 0x01 the storage type, the tag filter (0x11) and the message mode
// (0x12) when given. The response's TLV 0x01 is a 32-bit count, then {index (4 bytes), tag} per
// message, bounded by the caller's room.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSmsListStorage(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiSmsListMessagesReq>(pParam)->storageType);
}

eQCWWANError BuildTlvSmsListTag(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsListMessagesReq>(pParam)->pTag);
}

eQCWWANError BuildTlvSmsListMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiSmsListMessagesReq>(pParam)->pMode);
}

eQCWWANError PkQmiSmsListMessages(WORD *pMlength, BYTE *pParamField, QmiSmsListMessagesReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_LIST_STORAGE_TYPE, BuildTlvSmsListStorage},
        {eTLV_SMS_LIST_TAG, BuildTlvSmsListTag},
        {eTLV_SMS_LIST_MODE, BuildTlvSmsListMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_WMS_GET_MSG_LIST, pMlength);
}

eQCWWANError UnpackTlvSmsList(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiSmsListMessagesResp>(pResp);
    qa::Reader in(pTlvData);
    return qa::readList<ULONG>(in, resp->pList, resp->listRoom, resp->pCount, 5, [](qa::Reader &r, smsListEntry &e) {
        r.get<ULONG>(&e.messageIndex).get<BYTE>(&e.tag);
    });
}

eQCWWANError UpkQmiSmsListMessages(BYTE *pMdmResp, QmiSmsListMessagesResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_LIST_MESSAGES, UnpackTlvSmsList},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_MSG_LIST);
}

} // extern "C"
