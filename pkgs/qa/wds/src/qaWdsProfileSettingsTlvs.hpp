// The profile settings TLVs that create and modify send: map rows for the settings behind the
// request record's pSettings (a null pSettings or member leaves the TLV out; a text "" is sent empty).
#pragma once

#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace qa::wdsprofile {

template <class Rec, class W, auto Member>
eQCWWANError buildSetting(BYTE *pBuf, BYTE *pParam) {
    const WdsProfileSettings *s = as<Rec>(pParam)->pSettings;
    return s ? putOptional<W>(pBuf, s->*Member) : eQCWWAN_ERR_NONE;
}

template <class Rec, auto Member>
eQCWWANError buildText(BYTE *pBuf, BYTE *pParam) {
    const WdsProfileSettings *s = as<Rec>(pParam)->pSettings;
    return s ? putClearableText(pBuf, s->*Member) : eQCWWAN_ERR_NONE;
}

// The map of a message: its identifier row (BuildId), then the settings in TLV order.
template <class Rec, eQCWWANError (*BuildId)(BYTE *, BYTE *)>
const qmTlvBuilderItem *profileMap() {
    using S = WdsProfileSettings;
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_PROFILE_ID, BuildId},
        {eTLV_WDS_PROFILE_NAME, buildText<Rec, &S::pProfileName>},
        {eTLV_WDS_PROFILE_PDP_TYPE, buildSetting<Rec, BYTE, &S::pPDPType>},
        {eTLV_WDS_PROFILE_HEADER_COMPRESSION, buildSetting<Rec, BYTE, &S::pHeaderCompression>},
        {eTLV_WDS_PROFILE_DATA_COMPRESSION, buildSetting<Rec, BYTE, &S::pDataCompression>},
        {eTLV_WDS_PROFILE_APN_NAME, buildText<Rec, &S::pAPNName>},
        {eTLV_WDS_PROFILE_PRIMARY_DNS, buildSetting<Rec, ULONG, &S::pPrimaryDNSv4>},
        {eTLV_WDS_PROFILE_SECONDARY_DNS, buildSetting<Rec, ULONG, &S::pSecondaryDNSv4>},
        {eTLV_WDS_PROFILE_USERNAME, buildText<Rec, &S::pUsername>},
        {eTLV_WDS_PROFILE_PASSWORD, buildText<Rec, &S::pPassword>},
        {eTLV_WDS_PROFILE_AUTHENTICATION, buildSetting<Rec, BYTE, &S::pAuthentication>},
        {eTLV_WDS_PROFILE_IPV4_ADDRESS, buildSetting<Rec, ULONG, &S::pIPv4Address>},
        {eTLV_WDS_PROFILE_PCSCF_PCO, buildSetting<Rec, BYTE, &S::pPcscfViaPco>},
        {eTLV_WDS_PROFILE_PCSCF_DHCP, buildSetting<Rec, BYTE, &S::pPcscfViaDhcp>},
        {eTLV_WDS_PROFILE_IMCN, buildSetting<Rec, BYTE, &S::pImCnFlag>},
        {eTLV_WDS_PROFILE_APN_DISABLED, buildSetting<Rec, BYTE, &S::pAPNDisabled>},
        {eTLV_WDS_PROFILE_ROAMING_DISALLOWED, buildSetting<Rec, BYTE, &S::pRoamingDisallowed>},
        {eTLV_WDS_PROFILE_APN_TYPE_MASK, buildSetting<Rec, ULONGLONG, &S::pAPNTypeMask>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return map;
}

} // namespace qa::wdsprofile
