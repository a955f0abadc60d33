// NAS get technology preference (0x2b): no request TLV. TLV 0x01 carries the active preference
// (2 bytes) and its duration (1 byte), TLV 0x10 the persistent preference (2 bytes).
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiNasGetTechPref(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_TECH_PREF, pMlength);
}

// A preference without its duration means little: both destinations or the TLV is skipped.
eQCWWANError UnpackTlvActiveTechPref(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiNasGetTechPrefResp>(pResp);
    if (!resp->pActiveTechPref || !resp->pDuration) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData).get<WORD>(resp->pActiveTechPref).get<BYTE>(resp->pDuration).status();
}

eQCWWANError UnpackTlvPersistentTechPref(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<WORD>(pTlvData, qa::as<QmiNasGetTechPrefResp>(pResp)->pPersistentTechPref);
}

eQCWWANError UpkQmiNasGetTechPref(BYTE *pMdmResp, QmiNasGetTechPrefResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_ACTIVE_TECH_PREF, UnpackTlvActiveTechPref},
        {eTLV_NAS_PERSISTENT_TECH_PREF, UnpackTlvPersistentTechPref},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_TECH_PREF);
}

} // extern "C"
