// DMS event report indication (0x0001): the activation status (TLV 0x13) and the operating mode
// (TLV 0x14), one byte each, widened. TLVs 0x10-0x12, 0x15 and 0x16 are accepted and not read:
// the record has no room for them.
#include "modemapi/qacbkdms.h"
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvPowerState(BYTE *, BYTE *) { return eQCWWAN_ERR_NONE; }
eQCWWANError UnpackCbkTlvBatteryLevel(BYTE *, BYTE *) { return eQCWWAN_ERR_NONE; }
eQCWWANError UnpackCbkTlvPinState(BYTE *, BYTE *) { return eQCWWAN_ERR_NONE; }
eQCWWANError UnpackCbkTlvUIMState(BYTE *, BYTE *) { return eQCWWAN_ERR_NONE; }
eQCWWANError UnpackCbkTlvWirelessDisableState(BYTE *, BYTE *) { return eQCWWAN_ERR_NONE; }

eQCWWANError UnpackCbkTlvActivationStatus(BYTE *pTlvData, BYTE *pResp) {
    auto &tlv = qa::as<QmiCbkDmsEventReportInd>(pResp)->ActivationStatusTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<BYTE>(&tlv.activationStatus).status());
}

eQCWWANError UnpackCbkTlvOperatingMode(BYTE *pTlvData, BYTE *pResp) {
    auto &tlv = qa::as<QmiCbkDmsEventReportInd>(pResp)->OperatingModeTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<BYTE>(&tlv.operatingMode).status());
}

eQCWWANError UpkQmiCbkDmsEventReportInd(BYTE *pMdmResp, QmiCbkDmsEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_DMS_POWER_STATE, UnpackCbkTlvPowerState},
        {eTLV_CBK_DMS_BATTERY_LEVEL, UnpackCbkTlvBatteryLevel},
        {eTLV_CBK_DMS_PIN_STATE, UnpackCbkTlvPinState},
        {eTLV_CBK_DMS_ACTIVATION_STATUS, UnpackCbkTlvActivationStatus},
        {eTLV_CBK_DMS_OPERATING_MODE, UnpackCbkTlvOperatingMode},
        {eTLV_CBK_DMS_UIM_STATE, UnpackCbkTlvUIMState},
        {eTLV_CBK_DMS_WIRELESS_DISABLE_STATE, UnpackCbkTlvWirelessDisableState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_DMS_EVENT_IND);
}

} // extern "C"
