// WDS unpackers, every destination given; the IPv6 address gets exactly eight words, so that a
// write past them is caught.
#include "modemapi/qawds.h"
#include "unpack_targets.hpp"

namespace {

// Zeroed response with no destination set; the unpacker's result is returned.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

// For responses whose one destination is a ULONG pointer: Member names that field, for example
// &QmiWdsGetDormancyStateResp::pDormancyState, and it is pointed at a zeroed local.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *), ULONG *Resp::*Member> eQCWWANError oneULong(BYTE *m) {
    ULONG value = 0;
    Resp r{};
    r.*Member = &value;
    return Upk(m, &r);
}

// Two entries register the same eQMI_WDS_GET_AUTOCONNECT ID with different unpackers:
// WdsGetAutoconnectSetting with a setting destination, and WdsZEKAGetAutoConnect with none.
const fuzzreg::Register wds{
    {"WdsStopNetworkInterface", eQMI_WDS_STOP_NET,
     resultOnly<QmiWdsStopNetworkInterfaceResp, UpkQmiWdsStopNetworkInterface>},
    {"WdsGetPktSrvcStatus", eQMI_WDS_GET_PKT_STATUS,
     oneULong<QmiWdsGetPktSrvcStatusResp, UpkQmiWdsGetPktSrvcStatus, &QmiWdsGetPktSrvcStatusResp::pConnectionStatus>},
    {"WdsZekaDeleteProfile", eQMI_WDS_DELETE_PROFILE,
     [](BYTE *m) {
         WORD code = 0;
         QmiWdsZekaDeleteProfileResp r{};
         // The extended error code gets a WORD; the rest of the response stays zeroed.
         r.pExtendedErrorCode = &code;
         return UpkQmiWdsZekaDeleteProfile(m, &r);
     }},
    {"WdsGetRuntimeSettings", eQMI_WDS_GET_SETTINGS,
     [](BYTE *m) {
         ULONG v4 = 0;
         // Eight WORDs make up the 128-bit IPv6 address; the array is left uninitialized and
         // passed as a bare pointer.
         WORD v6[8];
         BYTE prefix = 0;
         QmiWdsGetRuntimeSettingsResp r{};
         r.pIPAddressV4 = &v4;
         r.pIPAddressV6 = v6;
         r.pIPv6PrefixLen = &prefix;
         return UpkQmiWdsGetRuntimeSettings(m, &r);
     }},
    {"WdsSetMipMode", eQMI_WDS_SET_MIP, resultOnly<QmiWdsSetMipModeResp, UpkQmiWdsSetMipMode>},
    {"WdsGetDormancyState", eQMI_WDS_GET_DORMANCY,
     oneULong<QmiWdsGetDormancyStateResp, UpkQmiWdsGetDormancyState, &QmiWdsGetDormancyStateResp::pDormancyState>},
    {"WdsGetAutoconnectSetting", eQMI_WDS_GET_AUTOCONNECT,
     oneULong<QmiWdsGetAutoconnectSettingResp, UpkQmiWdsGetAutoconnectSetting,
              &QmiWdsGetAutoconnectSettingResp::pSetting>},
    {"WdsZEKAGetAutoConnect", eQMI_WDS_GET_AUTOCONNECT,
     resultOnly<QmiWdsZEKAGetAutoConnectResp, UpkQmiWdsZEKAGetAutoConnect>},
    {"WdsGetDataBearerTechnology", eQMI_WDS_GET_DATA_BEARER,
     oneULong<QmiWdsGetDataBearerTechnologyResp, UpkQmiWdsGetDataBearerTechnology,
              &QmiWdsGetDataBearerTechnologyResp::pDataBearer>},
    {"WdsGetLastMipStatus", eQMI_WDS_GET_LAST_MIP_STATUS,
     oneULong<QmiWdsGetLastMipStatusResp, UpkQmiWdsGetLastMipStatus, &QmiWdsGetLastMipStatusResp::pMipError>},
    {"WdsGetCurDataBearerTechnology", eQMI_WDS_GET_CUR_DATA_BEARER,
     [](BYTE *m) {
         DataBearerTechnology current{}, last{};
         // The leading 0 fills CurDataBearerInfo's first member; current and last are the two
         // bearer destinations after it.
         CurDataBearerInfo info{0, &current, &last};
         QmiWdsGetCurDataBearerTechnologyResp r{};
         r.pCurDataBearerInfo = &info;
         return UpkQmiWdsGetCurDataBearerTechnology(m, &r);
     }},
    {"WdsZEKASetIPFamilyPreference", eQMI_WDS_SET_IP_FAMILY,
     resultOnly<QmiWdsZEKASetIPFamilyPreferenceResp, UpkQmiWdsZEKASetIPFamilyPreference>},
    {"WdsZEKASetAutoConnect", eQMI_WDS_SET_AUTOCONNECT,
     resultOnly<QmiWdsZEKASetAutoConnectResp, UpkQmiWdsZEKASetAutoConnect>},
    {"WdsStartNetwork", eQMI_WDS_START_NET,
     [](BYTE *m) {
         ULONG handle = 0;
         WORD reason = 0, type = 0;
         int16_t verbose = 0;
         // Positional: the result member, then handle, reason, type and verbose, in declaration
         // order.
         QmiWdsStartNetworkResp r{{}, &handle, &reason, &type, &verbose};
         return UpkQmiWdsStartNetwork(m, &r);
     }},
    {"WdsGetPacketStatistics", eQMI_WDS_GET_STATISTICS,
     [](BYTE *m) {
         ULONG c[8] = {};
         ULONGLONG b[4] = {};
         // Eight ULONG and four ULONGLONG destinations, each element used once: c[0] to c[5], then
         // b[0] to b[3], then c[6] and c[7], following the struct's member order.
         QmiWdsGetPacketStatisticsResp r{{}, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &b[0], &b[1], &b[2], &b[3], &c[6], &c[7]};
         return UpkQmiWdsGetPacketStatistics(m, &r);
     }},
    {"WdsGetProfileList", eQMI_WDS_GET_PROFILE_LIST,
     [](BYTE *m) {
         WdsProfileListEntry entries[3];
         // count starts at 3, the length of entries, and is the first pointer after the result.
         BYTE count = 3;
         WORD extended = 0;
         QmiWdsGetProfileListResp r{{}, &count, entries, &extended};
         return UpkQmiWdsGetProfileList(m, &r);
     }},
    {"WdsGetProfileSettings", eQMI_WDS_GET_PROFILE,
     [](BYTE *m) {
         CHAR name[8], apn[8], user[8], password[8];
         BYTE b[9] = {};
         ULONG dns1 = 0, dns2 = 0, address = 0;
         ULONGLONG types = 0;
         WORD extended = 0;
         // Each string buffer is followed by its sizeof, 8, and the nine BYTE destinations b[0] to
         // b[8] are spread across the fields in declaration order; a field moved in the struct
         // would shift every pointer after it.
         QmiWdsGetProfileSettingsResp r{{}, name, sizeof name, &b[0], &b[1], &b[2], apn, sizeof apn, &dns1, &dns2,
                                       user, sizeof user, password, sizeof password, &b[3], &address, &b[4], &b[5],
                                       &b[6], &b[7], &b[8], &types, &extended};
         return UpkQmiWdsGetProfileSettings(m, &r);
     }},
    {"WdsCreateProfile", eQMI_WDS_CREATE_PROFILE,
     [](BYTE *m) {
         BYTE type = 0, index = 0;
         WORD extended = 0;
         // type, index and the extended error code fill the three pointers after the result.
         QmiWdsCreateProfileResp r{{}, &type, &index, &extended};
         return UpkQmiWdsCreateProfile(m, &r);
     }},
    {"WdsModifyProfile", eQMI_WDS_MODIFY_PROFILE,
     [](BYTE *m) {
         WORD extended = 0;
         // The extended error code is the only destination.
         QmiWdsModifyProfileResp r{{}, &extended};
         return UpkQmiWdsModifyProfile(m, &r);
     }},
    {"WdsSetEventReport", eQMI_WDS_SET_EVENT, resultOnly<QmiWdsSetEventReportResp, UpkQmiWdsSetEventReport>},
};

} // namespace
