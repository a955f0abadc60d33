// WDS create profile (0x27): TLV 0x01 the profile type alone (1 byte), then the settings; the
// response's TLV 0x01 is the new profile's type and index, TLV 0xe0 the extended error.
#include "modemapi/qawds.h"
#include "qaWdsProfileSettingsTlvs.hpp"

namespace {

using Req = QmiWdsCreateProfileReq;
using Resp = QmiWdsCreateProfileResp;

eQCWWANError buildType(BYTE *pBuf, BYTE *pParam) { return qa::putValue<BYTE>(pBuf, qa::as<Req>(pParam)->profileType); }

eQCWWANError unpackIdentifier(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    return qa::getTogether<BYTE>(pTlvData, resp->pProfileType, resp->pProfileIndex);
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsCreateProfile(WORD *pMlength, BYTE *pParamField, BYTE profileType, WdsProfileSettings *pSettings) {
    Req req{profileType, pSettings};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), qa::wdsprofile::profileMap<Req, buildType>(),
                   eQMI_WDS_CREATE_PROFILE, pMlength);
}

eQCWWANError UpkQmiWdsCreateProfile(BYTE *pMdmResp, QmiWdsCreateProfileResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_PROFILE_ID, unpackIdentifier},
        {eTLV_WDS_PROFILE_EXTENDED_ERROR, qa::unpackFixedMember<WORD, &Resp::pExtendedErrorCode>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_CREATE_PROFILE);
}

} // extern "C"
