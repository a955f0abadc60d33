// WDS IP family preference (0x4d): TLV 0x01 carries the preference (1 byte); the response is the
// result only.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvIPFamilyPref(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiWdsZEKASetIPFamilyPreferenceReq>(pParam)->ipFamilyPreference);
}

eQCWWANError PkQmiWdsZEKASetIPFamilyPreference(WORD *pMlength, BYTE *pParamField, BYTE ipFamilyPreference) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_IP_FAMILY_PREF, BuildTlvIPFamilyPref},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiWdsZEKASetIPFamilyPreferenceReq req;
    slmemset(&req, 0, sizeof(req));
    req.ipFamilyPreference = ipFamilyPreference;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_SET_IP_FAMILY, pMlength);
}

eQCWWANError UpkQmiWdsZEKASetIPFamilyPreference(BYTE *pMdmResp, QmiWdsZEKASetIPFamilyPreferenceResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WDS_SET_IP_FAMILY);
}

} // extern "C"
