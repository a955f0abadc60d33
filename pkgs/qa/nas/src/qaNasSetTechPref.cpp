// NAS set technology preference (0x2a): TLV 0x01 carries the preference (its low 16 bits) and the
// duration (its low 8 bits); the response is the result only.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvTechPrefDur(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiNasSetTechPrefReq>(pParam);
    return qa::Writer(pBuf).put<WORD>(req->techPref).put<BYTE>(req->duration).status();
}

eQCWWANError PkQmiNasSetTechPref(WORD *pMlength, BYTE *pParamField, ULONG techPref, ULONG duration) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NAS_TECH_PREF_DURATION, BuildTlvTechPrefDur},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNasSetTechPrefReq req;
    slmemset(&req, 0, sizeof(req));
    req.techPref = static_cast<WORD>(techPref);
    req.duration = static_cast<BYTE>(duration);
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NAS_SET_TECH_PREF, pMlength);
}

eQCWWANError UpkQmiNasSetTechPref(BYTE *pMdmResp, QmiNasSetTechPrefResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NAS_SET_TECH_PREF);
}

} // extern "C"
