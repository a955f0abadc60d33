// IMS SMS configuration indication (0x002D): SMS format (TLV 0x10) and SMS over IP network flag
// (TLV 0x11), one byte each, and the phone context URI (TLV 0x12, text, at most 254 characters
// kept). Each marks its sub-record present once read. Exported under the NUVSDKLITE_ prefix too,
// and calls the message core under that prefix.
#include "modemapi/qacbkims.h"
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvSMSFmt(BYTE *pTlvData, BYTE *pResp) {
    SMSFmtTlv &tlv = qa::as<QmiCbkImsSMSConfigInd>(pResp)->SFTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<BYTE>(&tlv.smsFormat).status());
}

eQCWWANError UnpackCbkTlvSMSoIPNWIndFlag(BYTE *pTlvData, BYTE *pResp) {
    SMSoIPNwTlv &tlv = qa::as<QmiCbkImsSMSConfigInd>(pResp)->SINTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<BYTE>(&tlv.smsoIPNW).status());
}

eQCWWANError UnpackCbkTlvPhCtxtURI(BYTE *pTlvData, BYTE *pResp) {
    PhCtxtURITlv &tlv = qa::as<QmiCbkImsSMSConfigInd>(pResp)->PCURTlv;
    CHAR *text = reinterpret_cast<CHAR *>(tlv.PhCtxtURI);
    return qa::markPresent(tlv.TlvPresent, qmQmiExtractString(pTlvData, text, sizeof tlv.PhCtxtURI));
}

eQCWWANError UpkQmiCbkImsSMSCfgInd(BYTE *pMdmResp, QmiCbkImsSMSConfigInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_SMS_FOMT, UnpackCbkTlvSMSFmt},
        {eTLV_SMS_OVER_IP_NW_IND, UnpackCbkTlvSMSoIPNWIndFlag},
        {eTLV_PHN_CTXT_URI, UnpackCbkTlvPhCtxtURI},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_IMS_SMS_CONFIG_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvSMSFmt)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvSMSoIPNWIndFlag)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvPhCtxtURI)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkImsSMSCfgInd)

} // extern "C"
