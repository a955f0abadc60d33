// DMS automatic activation (0x32): TLV 0x01 carries the activation code as a length byte and its
// characters (no terminator); the response is the result only.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvActivationCode(BYTE *pBuf, BYTE *pParam) {
    return qa::putCountedText(pBuf, qa::as<QmiDmsActivateAutomaticReq>(pParam)->pActivationCode);
}

eQCWWANError PkQmiDmsActivateAutomatic(WORD *pMlength, BYTE *pParamField, CHAR *pActivationCode) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DMS_ACTIVATION_CODE, BuildTlvActivationCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiDmsActivateAutomaticReq req;
    slmemset(&req, 0, sizeof(req));
    req.pActivationCode = pActivationCode;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_ACTIVATE_AUTOMATIC, pMlength);
}

eQCWWANError UpkQmiDmsActivateAutomatic(BYTE *pMdmResp, QmiDmsActivateAutomaticResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_ACTIVATE_AUTOMATIC);
}

} // extern "C"
