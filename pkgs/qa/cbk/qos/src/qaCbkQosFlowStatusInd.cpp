// QOS flow status indication (0x0026): the QoS id (4 bytes), status and event (TLV 0x01) and the
// reason (TLV 0x10, 1 byte). Exported under the NUVSDKLITE_ prefix too, and calls the message core
// under that prefix.
#include "modemapi/qacbkqos.h"
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError uStatus(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkQosFlowStatusInd *ind = qa::as<QmiCbkQosFlowStatusInd>(pResp);
    return qa::Reader(pTlvData).get<ULONG>(&ind->id).get<BYTE>(&ind->status).get<BYTE>(&ind->event).status();
}

eQCWWANError uReason(BYTE *pTlvData, BYTE *pResp) {
    return qa::Reader(pTlvData).get<BYTE>(&qa::as<QmiCbkQosFlowStatusInd>(pResp)->reason).status();
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkQosFlowStatusInd(BYTE *pMdmResp, QmiCbkQosFlowStatusInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_STAT_INFO, uStatus},
        {eTLV_REASON_CODE, uReason},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_QOS_FLOW_STATUS_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkQosFlowStatusInd)

} // extern "C"
