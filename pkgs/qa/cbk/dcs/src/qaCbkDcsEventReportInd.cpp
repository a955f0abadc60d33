// DCS event report indication (0x000F): the device state (TLV 0x10, 1 byte) and the SDK process's
// termination reason (TLV 0x11, text, at most 127 characters kept). The network sub-record is not
// touched.
#include "modemapi/qacbkdcs.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvDeviceState(BYTE *pTlvData, BYTE *pResp) {
    CbkDcsDevStateTlv &tlv = qa::as<QmiCbkDcsEventReportInd>(pResp)->DevStateTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<BYTE>(&tlv.devstate).status());
}

eQCWWANError UnpackCbkTlvSDKTerminated(BYTE *pTlvData, BYTE *pResp) {
    CbkDcsSdkTermTlv &tlv = qa::as<QmiCbkDcsEventReportInd>(pResp)->SdkTermTlv;
    return qa::markPresent(tlv.TlvPresent, qmQmiExtractString(pTlvData, tlv.reason, sizeof tlv.reason));
}

eQCWWANError UpkQmiCbkDcsEventReportInd(BYTE *pMdmResp, QmiCbkDcsEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_DCS_DEVICE_STATE, UnpackCbkTlvDeviceState},
        {eTLV_CBK_DCS_SDK_TERMINATED, UnpackCbkTlvSDKTerminated},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_CBK_DCS_EVENT_IND);
}

} // extern "C"
