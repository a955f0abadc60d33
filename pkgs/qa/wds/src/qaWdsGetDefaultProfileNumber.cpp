// WDS default profile number (0x49): TLV 0x01 the profile type and family (1 byte each); the
// response's TLV 0x01 is the default profile's index (1 byte), TLV 0xe0 the extended error.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Req = QmiWdsGetDefaultProfileNumberReq;
using Resp = QmiWdsGetDefaultProfileNumberResp;

eQCWWANError buildKind(BYTE *pBuf, BYTE *pParam) {
    const Req *req = qa::as<Req>(pParam);
    return qa::Writer(pBuf).put<BYTE>(req->profileType).put<BYTE>(req->profileFamily).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsGetDefaultProfileNumber(WORD *pMlength, BYTE *pParamField, BYTE profileType, BYTE profileFamily) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_DEFAULT_PROFILE_KIND, buildKind},
        {eTLV_TYPE_INVALID, nullptr},
    };
    Req req{profileType, profileFamily};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_GET_DEFAULT_PROFILE_NUM, pMlength);
}

eQCWWANError UpkQmiWdsGetDefaultProfileNumber(BYTE *pMdmResp, QmiWdsGetDefaultProfileNumberResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_DEFAULT_PROFILE_INDEX, qa::unpackFixedMember<BYTE, &Resp::pProfileIndex>},
        {eTLV_WDS_PROFILE_EXTENDED_ERROR, qa::unpackFixedMember<WORD, &Resp::pExtendedErrorCode>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_DEFAULT_PROFILE_NUM);
}

} // extern "C"
