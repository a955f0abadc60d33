// VOICE supplementary service notification indication (0x0032): call id and notification type
// (TLV 0x01), the closed user group index (TLV 0x10, 2 bytes) and the explicit call transfer
// number (TLV 0x11: call state, presentation indicator, count, then count characters). The index
// and the number go into this module's storage, which the record's pointers are set to before the
// read; the next such indication overwrites it. The number keeps at most 80 characters and its
// NUL: a longer one is cut there, the rest of the value is skipped and eQCWWAN_ERR_BUFFER_SZ
// returned. Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkvoice.h"
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

namespace {
WORD CUGIndex;
ECTNum ECTNumberInfo;
} // namespace

extern "C" {

eQCWWANError UnpackCbkTlvSUPSNotificationInfo(BYTE *pTlvData, BYTE *pResp) {
    voiceSUPSNotification *ind = qa::as<voiceSUPSNotification>(pResp);
    return qa::Reader(pTlvData).get<BYTE>(&ind->callID).get<BYTE>(&ind->notifType).status();
}

eQCWWANError UnpackCbkTlvSUPSCUGIndex(BYTE *pTlvData, BYTE *pResp) {
    voiceSUPSNotification *ind = qa::as<voiceSUPSNotification>(pResp);
    ind->pCUGIndex = &CUGIndex;
    return qa::Reader(pTlvData).get<WORD>(ind->pCUGIndex).status();
}

eQCWWANError UnpackCbkTlvSUPSECTNumber(BYTE *pTlvData, BYTE *pResp) {
    voiceSUPSNotification *ind = qa::as<voiceSUPSNotification>(pResp);
    ind->pECTNum = &ECTNumberInfo;
    ECTNum &ect = *ind->pECTNum;
    qa::Reader in(pTlvData);
    BYTE count = 0;
    in.get<BYTE>(&ect.ECTCallState).get<BYTE>(&ect.presentationInd).get<BYTE>(&count);
    if (eQCWWANError rc = in.status()) return rc;
    const BYTE kept = count > QA_ECT_NUMBER_MAX ? static_cast<BYTE>(QA_ECT_NUMBER_MAX) : count;
    BYTE read = 0;
    while (read < kept && in.get<BYTE>(&ect.number[read]).status() == eQCWWAN_ERR_NONE) ++read;
    ect.number[read] = '\0';
    if (eQCWWANError rc = in.skip(count - kept).status()) return rc;
    return count > kept ? eQCWWAN_ERR_BUFFER_SZ : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiCbkVoiceSUPSNotificationInd(BYTE *pMdmResp, voiceSUPSNotification *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SUPS_NOTIFICATION_INFO, UnpackCbkTlvSUPSNotificationInfo},
        {eTLV_SUPS_CUG_INDEX, UnpackCbkTlvSUPSCUGIndex},
        {eTLV_SUPS_ECT_NUMBER, UnpackCbkTlvSUPSECTNumber},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_VOICE_SUPS_NOTIFICATION_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvSUPSNotificationInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvSUPSCUGIndex)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvSUPSECTNumber)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkVoiceSUPSNotificationInd)

} // extern "C"
