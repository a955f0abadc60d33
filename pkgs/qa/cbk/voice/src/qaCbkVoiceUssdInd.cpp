// VOICE USSD indication (0x003E): the notification type (TLV 0x01, 1 byte, widened) and the network's
// data (TLV 0x10: data coding scheme, length, then the data). Data cut short keeps what arrived,
// is still marked present and returns the read's error.
#include "modemapi/qacbkvoice.h"
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvUSSDNotificationType(BYTE *pTlvData, BYTE *pResp) {
    voiceUSSDInd *ind = qa::as<voiceUSSDInd>(pResp);
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).get<BYTE>(&ind->notificationType).status());
}

eQCWWANError UnpackCbkTlvUssdDataNetwork(BYTE *pTlvData, BYTE *pResp) {
    voiceUSSDInd *ind = qa::as<voiceUSSDInd>(pResp);
    USSDNetworkInfo &info = ind->USSDInfo;
    qa::Reader in(pTlvData);
    in.get<BYTE>(&info.dcs).get<BYTE>(&info.length);
    if (eQCWWANError rc = in.status()) return rc;
    for (BYTE i = 0; i < info.length && in.status() == eQCWWAN_ERR_NONE; ++i) in.get<BYTE>(&info.data[i]);
    ind->TlvPresent = 1;
    return in.status();
}

eQCWWANError UpkQmiCbkVoiceUssdInd(BYTE *pMdmResp, voiceUSSDInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_USSD_NOTIFICATION_TYPE, UnpackCbkTlvUSSDNotificationType},
        {eTLV_CBK_USSD_DATA_NETWORK, UnpackCbkTlvUssdDataNetwork},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_VOICE_USSD_IND);
}

} // extern "C"
