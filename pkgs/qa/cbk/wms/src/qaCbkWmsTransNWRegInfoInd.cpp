// WMS transport network registration indication (0x004B): TLV 0x01, the registration status.
#include "modemapi/qacbkwms.h"
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvNWRegInfo(BYTE *pTlvData, BYTE *pResp) {
    return qa::Reader(pTlvData).get<BYTE>(&qa::as<smsTransNWRegInfoInd>(pResp)->NWRegStat).status();
}

eQCWWANError UpkQmiCbkWmsTransNWRegInfoInd(BYTE *pMdmResp, smsTransNWRegInfoInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_TRANS_NW_REG_STATUS, UnpackCbkTlvNWRegInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_WMS_TRANS_NW_REG_INFO_IND);
}

} // extern "C"
