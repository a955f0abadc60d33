// DMS factory defaults (0x3a): TLV 0x01 carries the service programming code, exactly six
// characters without length or terminator; the response is the result only.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

namespace {
constexpr nuv_uint32 kSpcLength = 6;
}

extern "C" {

eQCWWANError BuildTlvSPCode(BYTE *pBuf, BYTE *pParam) {
    return qa::putFixedText(pBuf, qa::as<QmiDmsRestoreFactoryDefaultsReq>(pParam)->pSPC, kSpcLength);
}

eQCWWANError PkQmiDmsRestoreFactoryDefaults(WORD *pMlength, BYTE *pParamField, CHAR *pSPC) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_FACTORY_DEFAULTS_SPC, BuildTlvSPCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiDmsRestoreFactoryDefaultsReq req;
    slmemset(&req, 0, sizeof(req));
    req.pSPC = pSPC;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_FACTORY_DEFAULTS, pMlength);
}

eQCWWANError UpkQmiDmsRestoreFactoryDefaults(BYTE *pMdmResp, QmiDmsRestoreFactoryDefaultsResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_FACTORY_DEFAULTS);
}

} // extern "C"
