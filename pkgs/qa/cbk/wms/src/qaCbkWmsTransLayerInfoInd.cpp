// WMS transport layer information indication (0x0049): the registration indicator (TLV 0x01) and
// the transport type and capability (TLV 0x10), one byte each. The latter go into this module's
// storage, which pTransLayerInfo is set to before the read; the next such indication overwrites it.
#include "modemapi/qacbkwms.h"
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
smsTransLayerInfo TransLayerInfo;
} // namespace

extern "C" {

eQCWWANError UnpackCbkTlvRegInd(BYTE *pTlvData, BYTE *pResp) {
    return qa::Reader(pTlvData).get<BYTE>(&qa::as<smsTransLayerInfoInd>(pResp)->regInd).status();
}

eQCWWANError UnpackCbkTlvTransLayerInfo(BYTE *pTlvData, BYTE *pResp) {
    smsTransLayerInfoInd *ind = qa::as<smsTransLayerInfoInd>(pResp);
    ind->pTransLayerInfo = &TransLayerInfo;
    smsTransLayerInfo &info = *ind->pTransLayerInfo;
    return qa::Reader(pTlvData).get<BYTE>(&info.transType).get<BYTE>(&info.transCap).status();
}

eQCWWANError UpkQmiCbkWmsTransLayerInfoInd(BYTE *pMdmResp, smsTransLayerInfoInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_TRANS_LAYER_REG_IND, UnpackCbkTlvRegInd},
        {eTLV_CBK_TRANS_LAYER_INFO, UnpackCbkTlvTransLayerInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_WMS_TRANS_LAYER_INFO_IND);
}

} // extern "C"
