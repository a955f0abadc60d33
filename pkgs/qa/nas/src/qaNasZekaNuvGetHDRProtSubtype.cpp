// NAS HDR protocol subtypes (0x7559): no request TLV; TLV 0x10 carries the current personality
// index (2 bytes), TLV 0x11 the personality list, TLV 0x12 the application subtypes (one 64-bit
// value). Exported under the NUVSDKLITE_ prefix too, and calls the message core and the shared list
// routine under that prefix.
#include "modemapi/qanas.h"
#include "qaNasPersonalityList.hpp"
#include "qaTlv.hpp"

namespace {
HDRProtSubtypResp *subtypes(BYTE *pResp) {
    return qa::as<QmiNasZekaNuvGetHDRProtSubtypeResp>(pResp)->pHDRProtSubtypResp;
}
} // namespace

extern "C" {

eQCWWANError PkQmiNasZekaNuvGetHDRProtSubtype(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_NAS_NUV_HDR_PROT_SUBTYPE, pMlength);
}

eQCWWANError UnpackTlvCurrentPrsnlty(BYTE *pTlvData, BYTE *pResp) {
    const HDRProtSubtypResp *dest = subtypes(pResp);
    return qa::getLeading<WORD>(pTlvData, dest ? dest->pCurrentPrsnlty : nullptr);
}

eQCWWANError UnpackTlvPrsnltyProtoSbtypLst(BYTE *pTlvData, BYTE *pResp) {
    const HDRProtSubtypResp *dest = subtypes(pResp);
    if (!dest) return eQCWWAN_ERR_NONE;
    return qanas::unpackPersonalityList(pTlvData, dest->pPersonalityListLength, dest->pProtoSubTypElmnt);
}

eQCWWANError UnpackTlvAppSubtype(BYTE *pTlvData, BYTE *pResp) {
    const HDRProtSubtypResp *dest = subtypes(pResp);
    return qa::getLeading<ULONGLONG>(pTlvData, dest ? dest->pAppSubType : nullptr);
}

eQCWWANError UpkQmiNasZekaNuvGetHDRProtSubtype(BYTE *pMdmResp, QmiNasZekaNuvGetHDRProtSubtypeResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_PROTO_CURRENT_PERS_INDEX, UnpackTlvCurrentPrsnlty},
        {eTLV_PROTO_PERS_PROT_SUBTYPE_LIST, UnpackTlvPrsnltyProtoSbtypLst},
        {eTLV_PROTO_APP_SUBTYPES, UnpackTlvAppSubtype},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_NAS_NUV_HDR_PROT_SUBTYPE);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiNasZekaNuvGetHDRProtSubtype)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCurrentPrsnlty)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPrsnltyProtoSbtypLst)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvAppSubtype)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiNasZekaNuvGetHDRProtSubtype)

} // extern "C"
