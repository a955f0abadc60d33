// NAS HDR colour code (0x57): no request TLV; TLV 0x10 carries the colour code (1 byte).
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiNasZekaGetHDRColorCode(WORD *pMlength, BYTE *pParamField) {
    // The request is the header alone.
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_HDR_COLOR_CODE, pMlength);
}

eQCWWANError UnpackTlvColorCode(BYTE *pTlvData, BYTE *pResp) {
    // The colour code sits two pointers deep.
    const HDRColorCodeResp *dest = qa::as<QmiNasZekaGetHDRColorCodeResp>(pResp)->pHDRColorCodeResp;
    // A missing outer struct becomes a null destination, so getLeading sees it exactly like a
    // missing colour-code pointer.
    return qa::getLeading<BYTE>(pTlvData, dest ? dest->pColorCode : nullptr);
}

eQCWWANError UpkQmiNasZekaGetHDRColorCode(BYTE *pMdmResp, QmiNasZekaGetHDRColorCodeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_HDR_COLOR_CODE, UnpackTlvColorCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Only the result code and colour code TLVs have readers in the map.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_HDR_COLOR_CODE);
}

} // extern "C"
