// QOS network status indication (0x0027): TLV 0x01, whether the network supports QoS (1 byte).
// Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkqos.h"
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvQosNetworkStatus(BYTE *pTlvData, BYTE *pResp) {
    return qa::Reader(pTlvData).get<BYTE>(&qa::as<QmiCbkQosNetworkStatusInd>(pResp)->Status).status();
}

eQCWWANError UpkQmiCbkQosNetworkStatusInd(BYTE *pMdmResp, QmiCbkQosNetworkStatusInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_NETWORK_QOS_SUPPORT_STATUS, UnpackCbkTlvQosNetworkStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_QOS_NETWORK_STATUS_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvQosNetworkStatus)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkQosNetworkStatusInd)

} // extern "C"
