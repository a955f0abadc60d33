// WDS profile settings (0x2b): TLV 0x01 the profile's type and index (1 byte each); the response
// carries the settings the profile has, each TLV as create and modify send it.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiWdsGetProfileSettingsResp;

// The parameter block for the request; buildIdentifier writes its two bytes in field order, type
// first, then index.
struct Identifier {
    BYTE type;
    BYTE index;
};

// Each field goes out as one byte, so the TLV is two bytes long; status() reports how the chained
// writes went.
eQCWWANError buildIdentifier(BYTE *pBuf, BYTE *pParam) {
    const Identifier *id = qa::as<Identifier>(pParam);
    return qa::Writer(pBuf).put<BYTE>(id->type).put<BYTE>(id->index).status();
}

} // namespace

extern "C" {

// Unlike the list and create requests, both bytes are always sent: type and index are taken by
// value, not through pointers.
eQCWWANError PkQmiWdsGetProfileSettings(WORD *pMlength, BYTE *pParamField, BYTE profileType, BYTE profileIndex) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_PROFILE_ID, buildIdentifier},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // id lives on this call's stack; qmbuild reads it through buildIdentifier before returning.
    Identifier id{profileType, profileIndex};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&id), map, eQMI_WDS_GET_PROFILE, pMlength);
}

// Every row writes through its own pointer in Resp, so the caller picks what it gets by which
// pointers it sets.
eQCWWANError UpkQmiWdsGetProfileSettings(BYTE *pMdmResp, QmiWdsGetProfileSettingsResp *pApiResp) {
    // Texts come paired with their room fields; DNS and IPv4 address are 4-byte ULONGs, the APN
    // type mask the one 8-byte ULONGLONG, the extended error a 2-byte WORD, and the remaining
    // flags single bytes.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_PROFILE_NAME, qa::unpackTextMember<&Resp::pProfileName, &Resp::profileNameRoom>},
        {eTLV_WDS_PROFILE_PDP_TYPE, qa::unpackFixedMember<BYTE, &Resp::pPDPType>},
        {eTLV_WDS_PROFILE_HEADER_COMPRESSION, qa::unpackFixedMember<BYTE, &Resp::pHeaderCompression>},
        {eTLV_WDS_PROFILE_DATA_COMPRESSION, qa::unpackFixedMember<BYTE, &Resp::pDataCompression>},
        {eTLV_WDS_PROFILE_APN_NAME, qa::unpackTextMember<&Resp::pAPNName, &Resp::apnNameRoom>},
        {eTLV_WDS_PROFILE_PRIMARY_DNS, qa::unpackFixedMember<ULONG, &Resp::pPrimaryDNSv4>},
        {eTLV_WDS_PROFILE_SECONDARY_DNS, qa::unpackFixedMember<ULONG, &Resp::pSecondaryDNSv4>},
        {eTLV_WDS_PROFILE_USERNAME, qa::unpackTextMember<&Resp::pUsername, &Resp::usernameRoom>},
        {eTLV_WDS_PROFILE_PASSWORD, qa::unpackTextMember<&Resp::pPassword, &Resp::passwordRoom>},
        {eTLV_WDS_PROFILE_AUTHENTICATION, qa::unpackFixedMember<BYTE, &Resp::pAuthentication>},
        {eTLV_WDS_PROFILE_IPV4_ADDRESS, qa::unpackFixedMember<ULONG, &Resp::pIPv4Address>},
        {eTLV_WDS_PROFILE_PCSCF_PCO, qa::unpackFixedMember<BYTE, &Resp::pPcscfViaPco>},
        {eTLV_WDS_PROFILE_PCSCF_DHCP, qa::unpackFixedMember<BYTE, &Resp::pPcscfViaDhcp>},
        {eTLV_WDS_PROFILE_IMCN, qa::unpackFixedMember<BYTE, &Resp::pImCnFlag>},
        {eTLV_WDS_PROFILE_APN_DISABLED, qa::unpackFixedMember<BYTE, &Resp::pAPNDisabled>},
        {eTLV_WDS_PROFILE_ROAMING_DISALLOWED, qa::unpackFixedMember<BYTE, &Resp::pRoamingDisallowed>},
        {eTLV_WDS_PROFILE_APN_TYPE_MASK, qa::unpackFixedMember<ULONGLONG, &Resp::pAPNTypeMask>},
        {eTLV_WDS_PROFILE_EXTENDED_ERROR, qa::unpackFixedMember<WORD, &Resp::pExtendedErrorCode>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Decoded against eQMI_WDS_GET_PROFILE, the same id the request was built with.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_PROFILE);
}

} // extern "C"
