// NAS set access overload class (0x2d): TLV 0x01 carries the six-character service programming
// code (no length, no terminator) and the class byte; the response is the result only.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace {
constexpr nuv_uint32 kSpcLength = 6;
}

extern "C" {

// No code leaves the TLV out; a code shorter than six characters is refused before anything is
// written, and nothing past the sixth character is read.
eQCWWANError BuildTlvACCOLC(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiNasSetACCOLCReq>(pParam);
    if (!req->pSPC) return eQCWWAN_ERR_NONE;
    if (eQCWWANError rc = qa::putFixedText(pBuf, req->pSPC, kSpcLength)) return rc;
    return qa::putValue<BYTE>(pBuf, req->accolc);
}

eQCWWANError PkQmiNasSetACCOLC(WORD *pMlength, BYTE *pParamField, CHAR *pSPC, BYTE accolc) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NAS_SET_ACCOLC, BuildTlvACCOLC},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNasSetACCOLCReq req;
    slmemset(&req, 0, sizeof(req));
    req.pSPC = pSPC;
    req.accolc = accolc;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NAS_SET_ACCOLC, pMlength);
}

eQCWWANError UpkQmiNasSetACCOLC(BYTE *pMdmResp, QmiNasSetACCOLCResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NAS_SET_ACCOLC);
}

} // extern "C"
