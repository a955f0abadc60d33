// WDS profile list (0x2a): TLV 0x10 the profile type wanted (1 byte); the response's TLV 0x01 is a
// count (1 byte), then per profile its type, index and counted name; TLV 0xe0 the extended error.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiWdsGetProfileListResp;

// Type, index and the name's length byte.
constexpr nuv_uint32 kSmallestEntry = 3;

void readEntry(qa::Reader &in, WdsProfileListEntry &e) {
    BYTE length = 0;
    in.get<BYTE>(&e.profileType).get<BYTE>(&e.profileIndex).counted<BYTE>(
        reinterpret_cast<BYTE *>(e.profileName), sizeof e.profileName - 1, &length);
    if (in.status() == eQCWWAN_ERR_NONE) e.profileName[length] = '\0';
}

eQCWWANError unpackList(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    const BYTE room = resp->pNumProfiles ? *resp->pNumProfiles : 0;
    qa::Reader in(pTlvData);
    return qa::readList<BYTE>(in, resp->pProfiles, room, resp->pNumProfiles, kSmallestEntry, readEntry);
}

eQCWWANError buildType(BYTE *pBuf, BYTE *pParam) { return qa::putOptional<BYTE>(pBuf, qa::as<BYTE>(pParam)); }

} // namespace

extern "C" {

eQCWWANError PkQmiWdsGetProfileList(WORD *pMlength, BYTE *pParamField, BYTE *pProfileType) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_PROFILE_LIST_TYPE, buildType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, pProfileType, map, eQMI_WDS_GET_PROFILE_LIST, pMlength);
}

eQCWWANError UpkQmiWdsGetProfileList(BYTE *pMdmResp, QmiWdsGetProfileListResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_PROFILE_LIST, unpackList},
        {eTLV_WDS_PROFILE_EXTENDED_ERROR, qa::unpackFixedMember<WORD, &Resp::pExtendedErrorCode>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_PROFILE_LIST);
}

} // extern "C"
