// WMS message waiting indication (0x0044), TLV 0x01: the instance count, then per instance the
// message type, active indicator and message count (1 byte each). A value longer than the record
// (766 bytes) is refused before anything is read. A null record is accepted without reading.
// Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkwms.h"
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvMessageWaitingInfoInd(BYTE *pTlvData, BYTE *pResp) {
    msgWaitingInfo *ind = qa::as<msgWaitingInfo>(pResp);
    if (!ind) return eQCWWAN_ERR_NONE;
    if (qmQmiGetResponseTLVlength(pTlvData) > sizeof(msgWaitingInfo)) return eQCWWAN_ERR_BUFFER_SZ;
    qa::Reader in(pTlvData);
    in.get<BYTE>(&ind->numInstances);
    for (BYTE i = 0; i < ind->numInstances && in.status() == eQCWWAN_ERR_NONE; ++i) {
        messageWaitingInfoContent &content = ind->msgWaitInfo[i];
        in.get<BYTE>(&content.msgType).get<BYTE>(&content.activeInd).get<BYTE>(&content.msgCount);
    }
    return in.status();
}

eQCWWANError UpkQmiCbkWmsMessageWaitingInfoInd(BYTE *pMdmResp, msgWaitingInfo *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_MESSAGE_WAITING_INFO, UnpackCbkTlvMessageWaitingInfoInd},
        {eTLV_TYPE_INVALID, nullptr},
    };
    if (!pInd) return pMdmResp ? eQCWWAN_ERR_NONE : eQCWWAN_ERR_INVALID_ARG;
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_WMS_MSG_WAITING_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvMessageWaitingInfoInd)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkWmsMessageWaitingInfoInd)

} // extern "C"
