// DMS vendor event report indication (0x5557): temperature (TLV 0x10) and voltage (TLV 0x11), each a
// state byte then a 16-bit value. Exported under the NUVSDKLITE_ prefix too, and calls the message
// core under that prefix.
#include "modemapi/qacbkdms.h"
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvTemperature(BYTE *pTlvData, BYTE *pResp) {
    TemperatureTlv &tlv = qa::as<QmiCbkDmsNuvEventStatusReportInd>(pResp)->TempTlv;
    qa::Reader in(pTlvData);
    in.get<BYTE>(&tlv.TempState).get<WORD>(&tlv.Temperature);
    return qa::markPresent(tlv.TlvPresent, in.status());
}

eQCWWANError UnpackCbkTlvVoltage(BYTE *pTlvData, BYTE *pResp) {
    VoltageTlv &tlv = qa::as<QmiCbkDmsNuvEventStatusReportInd>(pResp)->VoltTlv;
    qa::Reader in(pTlvData);
    in.get<BYTE>(&tlv.VoltState).get<WORD>(&tlv.Voltage);
    return qa::markPresent(tlv.TlvPresent, in.status());
}

eQCWWANError UpkQmiCbkDmsNuvEventReportInd(BYTE *pMdmResp, QmiCbkDmsNuvEventStatusReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_IND_TEMPERATURE, UnpackCbkTlvTemperature},
        {eTLV_IND_VOLTAGE, UnpackCbkTlvVoltage},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_DMS_NUV_EVENT_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvTemperature)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvVoltage)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkDmsNuvEventReportInd)

} // extern "C"
