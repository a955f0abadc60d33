// WMS get message waiting (0x43): no request TLV; the response carries, in TLV 0x01, the instance
// count k and 3 bytes per instance (message type, active indication, message count). Exported under
// the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

// The instances are read as one run of bytes straight into the array.
static_assert(sizeof(messageWaitingInfoContent) == 3, "an instance is 3 bytes, as on the wire");
static_assert(sizeof(getMsgWaitingInfo) == 1 + 255 * 3, "the record has no padding");

extern "C" {

eQCWWANError PkQmiSmsZEKAGetMessageWaiting(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_WMS_GET_MSG_WAITING, pMlength);
}

// Nothing is stored unless the count and all its instances arrived.
eQCWWANError UnpackTlvMsgWaitingInfo(BYTE *pTlvData, BYTE *pResp) {
    getMsgWaitingInfo *info = qa::as<QmiSmsZEKAGetMessageWaitingResp>(pResp)->pGetMsgWaitingResp;
    if (!info) return eQCWWAN_ERR_NONE;
    if (NUVSDKLITE_qmQmiGetResponseTLVlength(pTlvData) > sizeof(getMsgWaitingInfo)) return eQCWWAN_ERR_BUFFER_SZ;
    qa::Reader reader(pTlvData);
    BYTE count = 0;
    reader.get<BYTE>(&count).bytes(reinterpret_cast<BYTE *>(info->msgWaitInfo), count * sizeof(messageWaitingInfoContent));
    if (reader.status() == eQCWWAN_ERR_NONE) info->numInstances = count;
    return reader.status();
}

eQCWWANError UpkQmiSmsZEKAGetMessageWaiting(BYTE *pMdmResp, QmiSmsZEKAGetMessageWaitingResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_MESSAGE_WAITING_INFO, UnpackTlvMsgWaitingInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_MSG_WAITING);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiSmsZEKAGetMessageWaiting)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvMsgWaitingInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiSmsZEKAGetMessageWaiting)

} // extern "C"
