// DMS validate service programming code (0x3b): TLV 0x01 carries the code, exactly six characters
// without length or terminator; the response is the result only.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

namespace {
constexpr nuv_uint32 kSpcLength = 6;
}

extern "C" {

eQCWWANError BuildTlvSPCVal(BYTE *pBuf, BYTE *pParam) {
    return qa::putFixedText(pBuf, qa::as<QmiDmsValSerProgramCodeReq>(pParam)->pSPC, kSpcLength);
}

eQCWWANError PkQmiDmsValSerProgramCode(WORD *pMlength, BYTE *pParamField, CHAR *pSPC) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_VALIDATE_SPC, BuildTlvSPCVal},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiDmsValSerProgramCodeReq req;
    slmemset(&req, 0, sizeof(req));
    req.pSPC = pSPC;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_VALIDATE_SPC, pMlength);
}

eQCWWANError UpkQmiDmsValSerProgramCode(BYTE *pMdmResp, QmiDmsValSerProgramCodeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_VALIDATE_SPC);
}

} // extern "C"
