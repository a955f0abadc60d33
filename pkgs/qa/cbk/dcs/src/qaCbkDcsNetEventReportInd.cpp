// DCS network event indication (0x0010): TLV 0x10, the queue depth (4 bytes) and the throttle flag
// (1 byte), into the network sub-record of the record both DCS indications share.
#include "modemapi/qacbkdcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvNet(BYTE *pTlvData, BYTE *pResp) {
    CbkDcsNetTlv &tlv = qa::as<QmiCbkDcsEventReportInd>(pResp)->NetTlv;
    qa::Reader in(pTlvData);
    in.get<ULONG>(&tlv.q_depth).get<BYTE>(&tlv.isThrottle);
    return qa::markPresent(tlv.TlvPresent, in.status());
}

eQCWWANError UpkQmiCbkDcsNetEventReportInd(BYTE *pMdmResp, QmiCbkDcsEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_DCS_NET, UnpackCbkTlvNet},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_CBK_DCS_NET_EVENT_IND);
}

} // extern "C"
