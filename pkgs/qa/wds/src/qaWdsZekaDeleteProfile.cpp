// WDS delete profile (0x29): TLV 0x01 carries the profile type and index (1 byte each); the
// response may carry an extended error code (TLV 0xe0, 2 bytes). The TLV functions are this
// module's own.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvProfileIdentifier(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiWdsZekaDeleteProfileReq>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->profileType).put<BYTE>(req->profileIndex).status();
}

eQCWWANError UnpackTlvExtendedErrorCode(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<WORD>(pTlvData, qa::as<QmiWdsZekaDeleteProfileResp>(pResp)->pExtendedErrorCode);
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsZekaDeleteProfile(WORD *pMlength, BYTE *pParamField, BYTE profileType, BYTE profileIndex) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_PROFILE_IDENTIFIER, BuildTlvProfileIdentifier},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiWdsZekaDeleteProfileReq req;
    slmemset(&req, 0, sizeof(req));
    req.profileType = profileType;
    req.profileIndex = profileIndex;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_DELETE_PROFILE, pMlength);
}

eQCWWANError UpkQmiWdsZekaDeleteProfile(BYTE *pMdmResp, QmiWdsZekaDeleteProfileResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_EXTENDED_ERROR_CODE, UnpackTlvExtendedErrorCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_DELETE_PROFILE);
}

} // extern "C"
