// WMS get message protocol (0x30): no request TLV; the response carries the protocol (1 byte) in
// TLV 0x01.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiSmsZEKAGetMessageProtocol(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WMS_GET_MSG_PROTOCOL, pMlength);
}

eQCWWANError UnpackTlvMessagesProtocol(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiSmsZEKAGetMessageProtocolResp>(pResp)->pMessageProtocol);
}

eQCWWANError UpkQmiSmsZEKAMessageProtocol(BYTE *pMdmResp, QmiSmsZEKAGetMessageProtocolResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_MESSAGE_PROTOCOL, UnpackTlvMessagesProtocol},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_MSG_PROTOCOL);
}

} // extern "C"
