// DMS get operating mode (0x2d): no request TLV; the response carries the mode (1 byte) in TLV 0x01,
// the offline reason (2 bytes) in TLV 0x10 and the hardware-controlled flag (1 byte) in TLV 0x11,
// each widened into its ULONG destination.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetOperatingMode(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_OPERATING_MODE, pMlength);
}

eQCWWANError UnpackTlvOperatingMode(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiDmsGetOperatingModeResp>(pResp)->pOperatingMode);
}

eQCWWANError UnpackTlvOfflineReason(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<WORD>(pTlvData, qa::as<QmiDmsGetOperatingModeResp>(pResp)->pOfflineReason);
}

eQCWWANError UnpackTlvHardwareControlledMode(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiDmsGetOperatingModeResp>(pResp)->pHardwareControlledMode);
}

eQCWWANError UpkQmiDmsGetOperatingMode(BYTE *pMdmResp, QmiDmsGetOperatingModeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_OPERATING_MODE, UnpackTlvOperatingMode},
        {eTLV_DMS_OFFLINE_REASON, UnpackTlvOfflineReason},
        {eTLV_DMS_HARDWARE_CONTROLLED_MODE, UnpackTlvHardwareControlledMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_OPERATING_MODE);
}

} // extern "C"
