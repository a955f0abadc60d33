// DMS device time (0x2f): no request TLV; the response carries the time stamp in TLV 0x01, read as
// one 64-bit little-endian value whatever its inner structure.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetTime(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_TIME, pMlength);
}

eQCWWANError UnpackTlvDeviceTime(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<ULONGLONG>(pTlvData, qa::as<QmiDmsGetTimeResp>(pResp)->pTimeStamp);
}

eQCWWANError UpkQmiDmsGetTime(BYTE *pMdmResp, QmiDmsGetTimeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_DEVICE_TIME, UnpackTlvDeviceTime},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_TIME);
}

} // extern "C"
