// DMS hardware revision (0x2c): no request TLV; the response carries the revision text in TLV 0x01.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsGetDeviceHardwareRev(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_HARDWARE_REV, pMlength);
}

eQCWWANError UnpackTlvDeviceHardwareRevision(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceHardwareRevResp>(pResp);
    return qa::getText(pTlvData, resp->pString, resp->stringSize);
}

eQCWWANError UpkQmiDmsGetDeviceHardwareRev(BYTE *pMdmResp, QmiDmsGetDeviceHardwareRevResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_HARDWARE_REVISION, UnpackTlvDeviceHardwareRevision},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_HARDWARE_REV);
}

} // extern "C"
