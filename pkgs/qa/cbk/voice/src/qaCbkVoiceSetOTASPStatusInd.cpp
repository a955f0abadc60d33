// VOICE OTASP status indication (0x0025): TLV 0x01, call id and OTASP status. Exported under the
// NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkvoice.h"
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvOTASPStatusinfo(BYTE *pTlvData, BYTE *pResp) {
    voiceOTASPStatusInfo *ind = qa::as<voiceOTASPStatusInfo>(pResp);
    return qa::Reader(pTlvData).get<BYTE>(&ind->callID).get<BYTE>(&ind->OTASPStatus).status();
}

eQCWWANError UpkQmiCbkVoiceSetOTASPStatusInd(BYTE *pMdmResp, voiceOTASPStatusInfo *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_OTASP_STATUS_INFO, UnpackCbkTlvOTASPStatusinfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_VOICE_OTASP_STATUS_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvOTASPStatusinfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkVoiceSetOTASPStatusInd)

} // extern "C"
