// DMS set operating mode (0x2e): TLV 0x01 carries the mode as one byte (its low 8 bits); the
// response is the result only.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvOperatingMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiDmsSetOperatingModeReq>(pParam)->operatingMode);
}

eQCWWANError PkQmiDmsSetOperatingMode(WORD *pMlength, BYTE *pParamField, ULONG operatingMode) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_SET_OPERATING_MODE, BuildTlvOperatingMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiDmsSetOperatingModeReq req;
    slmemset(&req, 0, sizeof(req));
    req.operatingMode = operatingMode;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_SET_OPERATING_MODE, pMlength);
}

eQCWWANError UpkQmiDmsSetOperatingMode(BYTE *pMdmResp, QmiDmsSetOperatingModeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_SET_OPERATING_MODE);
}

} // extern "C"
