// VOICE DTMF indication (0x002B): call id, DTMF event, digit count and the digits (TLV 0x01), the
// pulse width (TLV 0x10) and the inter-digit interval (TLV 0x11), one byte each. The two lengths go
// into this module's bytes, which the record's pointers are set to before the read; the next DTMF
// indication overwrites them. Exported under the NUVSDKLITE_ prefix too, and calls the message core
// under that prefix.
#include "modemapi/qacbkvoice.h"
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

namespace {
BYTE OnLength;
BYTE OffLength;
} // namespace

extern "C" {

// The count byte can never exceed the 255 digits of digitBuff.
eQCWWANError UnpackCbkTlvDTMFInfo(BYTE *pTlvData, BYTE *pResp) {
    DTMFInfo &info = qa::as<voiceDTMFEventInfo>(pResp)->DTMFInformation;
    qa::Reader in(pTlvData);
    in.get<BYTE>(&info.callID).get<BYTE>(&info.DTMFEvent).get<BYTE>(&info.digitCnt);
    if (eQCWWANError rc = in.status()) return rc;
    return in.bytes(info.digitBuff, info.digitCnt).status();
}

eQCWWANError UnpackCbkTlvPulseWidth(BYTE *pTlvData, BYTE *pResp) {
    voiceDTMFEventInfo *ind = qa::as<voiceDTMFEventInfo>(pResp);
    ind->pOnLength = &OnLength;
    return qa::Reader(pTlvData).get<BYTE>(ind->pOnLength).status();
}

eQCWWANError UnpackCbkTlvIDInterval(BYTE *pTlvData, BYTE *pResp) {
    voiceDTMFEventInfo *ind = qa::as<voiceDTMFEventInfo>(pResp);
    ind->pOffLength = &OffLength;
    return qa::Reader(pTlvData).get<BYTE>(ind->pOffLength).status();
}

eQCWWANError UpkQmiCbkVoiceDTMFEventInd(BYTE *pMdmResp, voiceDTMFEventInfo *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_DTMF_INFORMATION, UnpackCbkTlvDTMFInfo},
        {eTLV_DTMF_PULSE_WIDTH, UnpackCbkTlvPulseWidth},
        {eTLV_DTMF_INTERDIGIT_INTERVAL, UnpackCbkTlvIDInterval},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_VOICE_DTMF_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvDTMFInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvPulseWidth)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvIDInterval)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkVoiceDTMFEventInd)

} // extern "C"
