// WDS modify profile (0x28): TLV 0x01 the profile's type and index (1 byte each), then the
// settings to change; the response carries the result and maybe the extended error (TLV 0xe0).
#include "modemapi/qawds.h"
#include "qaWdsProfileSettingsTlvs.hpp"

namespace {

using Req = QmiWdsModifyProfileReq;
using Resp = QmiWdsModifyProfileResp;

eQCWWANError buildIdentifier(BYTE *pBuf, BYTE *pParam) {
    const Req *req = qa::as<Req>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->profileType).put<BYTE>(req->profileIndex).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsModifyProfile(WORD *pMlength, BYTE *pParamField, BYTE profileType, BYTE profileIndex,
                                   WdsProfileSettings *pSettings) {
    Req req{profileType, profileIndex, pSettings};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), qa::wdsprofile::profileMap<Req, buildIdentifier>(),
                   eQMI_WDS_MODIFY_PROFILE, pMlength);
}

eQCWWANError UpkQmiWdsModifyProfile(BYTE *pMdmResp, QmiWdsModifyProfileResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_PROFILE_EXTENDED_ERROR, qa::unpackFixedMember<WORD, &Resp::pExtendedErrorCode>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_MODIFY_PROFILE);
}

} // extern "C"
