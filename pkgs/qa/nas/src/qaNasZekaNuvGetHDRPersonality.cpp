// NAS HDR personality (0x7558): no request TLV; TLV 0x10 carries the current personality index
// (2 bytes), TLV 0x11 the personality list. Exported under the NUVSDKLITE_ prefix too, and calls
// the message core and the shared list routine under that prefix.
#include "modemapi/qanas.h"
#include "qaNasPersonalityList.hpp"
#include "qaTlv.hpp"

namespace {
HDRPersonalityResp *personality(BYTE *pResp) {
    return qa::as<QmiNasZekaNuvGetHDRPersonalityResp>(pResp)->pHDRPersonalityResp;
}
} // namespace

extern "C" {

eQCWWANError PkQmiNasZekaNuvGetHDRPersonality(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_NAS_NUV_HDR_PERSONALITY, pMlength);
}

eQCWWANError UnpackTlvCurrentPersonality(BYTE *pTlvData, BYTE *pResp) {
    const HDRPersonalityResp *dest = personality(pResp);
    return qa::getLeading<WORD>(pTlvData, dest ? dest->pCurrentPersonality : nullptr);
}

eQCWWANError UnpackTlvPersonalityProtoSubtypeList(BYTE *pTlvData, BYTE *pResp) {
    const HDRPersonalityResp *dest = personality(pResp);
    if (!dest) return eQCWWAN_ERR_NONE;
    return qanas::unpackPersonalityList(pTlvData, dest->pPersonalityListLength, dest->pProtocolSubtypeElement);
}

eQCWWANError UpkQmiNasZekaNuvGetHDRPersonality(BYTE *pMdmResp, QmiNasZekaNuvGetHDRPersonalityResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_CURRENT_PERS_INDEX, UnpackTlvCurrentPersonality},
        {eTLV_PERS_PROT_SUBTYPE_LIST, UnpackTlvPersonalityProtoSubtypeList},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_NAS_NUV_HDR_PERSONALITY);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiNasZekaNuvGetHDRPersonality)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCurrentPersonality)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPersonalityProtoSubtypeList)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiNasZekaNuvGetHDRPersonality)

} // extern "C"
