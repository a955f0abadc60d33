// WDS unpackers, every destination given; the IPv6 address gets exactly eight words, so that a
// write past them is caught.
#include "modemapi/qawds.h"
#include "unpack_targets.hpp"

namespace {

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *), ULONG *Resp::*Member> eQCWWANError oneULong(BYTE *m) {
    ULONG value = 0;
    Resp r{};
    r.*Member = &value;
    return Upk(m, &r);
}

const fuzzreg::Register wds{
    {"WdsStopNetworkInterface", eQMI_WDS_STOP_NET,
     resultOnly<QmiWdsStopNetworkInterfaceResp, UpkQmiWdsStopNetworkInterface>},
    {"WdsGetPktSrvcStatus", eQMI_WDS_GET_PKT_STATUS,
     oneULong<QmiWdsGetPktSrvcStatusResp, UpkQmiWdsGetPktSrvcStatus, &QmiWdsGetPktSrvcStatusResp::pConnectionStatus>},
    {"WdsZekaDeleteProfile", eQMI_WDS_DELETE_PROFILE,
     [](BYTE *m) {
         WORD code = 0;
         QmiWdsZekaDeleteProfileResp r{};
         r.pExtendedErrorCode = &code;
         return UpkQmiWdsZekaDeleteProfile(m, &r);
     }},
    {"WdsGetRuntimeSettings", eQMI_WDS_GET_SETTINGS,
     [](BYTE *m) {
         ULONG v4 = 0;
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
         CurDataBearerInfo info{0, &current, &last};
         QmiWdsGetCurDataBearerTechnologyResp r{};
         r.pCurDataBearerInfo = &info;
         return UpkQmiWdsGetCurDataBearerTechnology(m, &r);
     }},
    {"WdsZEKASetIPFamilyPreference", eQMI_WDS_SET_IP_FAMILY,
     resultOnly<QmiWdsZEKASetIPFamilyPreferenceResp, UpkQmiWdsZEKASetIPFamilyPreference>},
    {"WdsZEKASetAutoConnect", eQMI_WDS_SET_AUTOCONNECT,
     resultOnly<QmiWdsZEKASetAutoConnectResp, UpkQmiWdsZEKASetAutoConnect>},
};

} // namespace
