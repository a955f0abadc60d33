// WDS start network (0x20): every request TLV optional; the response's packet data handle (0x01),
// and with a refused call the call end reason (0x10) and verbose call end reason (0x11).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Req = QmiWdsStartNetworkReq;
using Resp = QmiWdsStartNetworkResp;

// The verbose call end reason TLV holds two WORD values, read together into the type member and
// then the reason member, since neither means anything without the other.
eQCWWANError unpackVerboseReason(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    return qa::getTogether<WORD>(pTlvData, resp->pVerboseCallEndReasonType, resp->pVerboseCallEndReason);
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsStartNetwork(WORD *pMlength, BYTE *pParamField, QmiWdsStartNetworkReq *pReq) {
    // The numeric rows give buildOptionalMember the width sent on the wire: ULONG (4 bytes) for
    // the IPv4 addresses, BYTE for the flags and profile ids, and WORD only for the extended
    // technology. The text rows go through the clearable-text builder instead.
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_START_PRIMARY_DNS, qa::buildOptionalMember<ULONG, &Req::pPrimaryDNSv4>},
        {eTLV_WDS_START_SECONDARY_DNS, qa::buildOptionalMember<ULONG, &Req::pSecondaryDNSv4>},
        {eTLV_WDS_START_PRIMARY_NBNS, qa::buildOptionalMember<ULONG, &Req::pPrimaryNBNSv4>},
        {eTLV_WDS_START_SECONDARY_NBNS, qa::buildOptionalMember<ULONG, &Req::pSecondaryNBNSv4>},
        {eTLV_WDS_START_APN_NAME, qa::buildClearableTextMember<&Req::pAPNName>},
        {eTLV_WDS_START_IPV4_ADDRESS, qa::buildOptionalMember<ULONG, &Req::pIPv4Address>},
        {eTLV_WDS_START_AUTHENTICATION, qa::buildOptionalMember<BYTE, &Req::pAuthentication>},
        {eTLV_WDS_START_USERNAME, qa::buildClearableTextMember<&Req::pUsername>},
        {eTLV_WDS_START_PASSWORD, qa::buildClearableTextMember<&Req::pPassword>},
        {eTLV_WDS_START_IP_FAMILY, qa::buildOptionalMember<BYTE, &Req::pIPFamily>},
        {eTLV_WDS_START_TECHNOLOGY, qa::buildOptionalMember<BYTE, &Req::pTechnology>},
        {eTLV_WDS_START_PROFILE_3GPP, qa::buildOptionalMember<BYTE, &Req::pProfileId3GPP>},
        {eTLV_WDS_START_PROFILE_3GPP2, qa::buildOptionalMember<BYTE, &Req::pProfileId3GPP2>},
        {eTLV_WDS_START_AUTOCONNECT, qa::buildOptionalMember<BYTE, &Req::pAutoconnect>},
        {eTLV_WDS_START_EXT_TECHNOLOGY, qa::buildOptionalMember<WORD, &Req::pExtTechnology>},
        {eTLV_WDS_START_CALL_TYPE, qa::buildOptionalMember<BYTE, &Req::pCallType>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Every row reads its own member of pReq, so the TLVs sent follow from which members the
    // caller set.
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_WDS_START_NET, pMlength);
}

eQCWWANError UpkQmiWdsStartNetwork(BYTE *pMdmResp, QmiWdsStartNetworkResp *pApiResp) {
    // The packet data handle comes with an accepted call, and the two end-reason rows with a
    // refused one. The map covers both, so a response fills only the members whose TLVs it
    // carries.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_START_PKT_DATA_HANDLE, qa::unpackFixedMember<ULONG, &Resp::pPktDataHandle>},
        {eTLV_WDS_START_CALL_END_REASON, qa::unpackFixedMember<WORD, &Resp::pCallEndReason>},
        {eTLV_WDS_START_VERBOSE_CALL_END_REASON, unpackVerboseReason},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The unpack rows write through member pointers into pApiResp, which is passed as raw bytes.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_START_NET);
}

} // extern "C"
