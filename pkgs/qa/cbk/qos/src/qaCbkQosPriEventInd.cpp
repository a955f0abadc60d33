// QOS primary QoS event indication (0x0029): TLV 0x01, the event (2 bytes). Exported under the
// NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkqos.h"
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError uEvent(BYTE *pTlvData, BYTE *pResp) {
    return qa::Reader(pTlvData).get<WORD>(&qa::as<QmiCbkQosPriEventInd>(pResp)->event).status();
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkQosPriEventInd(BYTE *pMdmResp, QmiCbkQosPriEventInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_EVENT, uEvent},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_QOS_PRIMARY_QOS_EVENT_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkQosPriEventInd)

} // extern "C"
