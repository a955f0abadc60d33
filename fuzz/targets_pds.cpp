/*
 * Registers PDS response unpackers: four get-requests whose ULONG and BYTE destinations all point
 * at zeroed locals, and thirteen others decoded by resultOnly into value-initialized responses.
 * Each entry pairs a name and a PDS message id with a function of the message alone.
 */
#include "modemapi/qapds.h"
#include "unpack_targets.hpp"

namespace {

// The responses that carry the result only.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    // Value-initialized, so any pointer members start null and no destination is given.
    Resp resp{};
    return Upk(m, &resp);
}

// Get entries are written out as lambdas because each names its own destinations; the rest share
// resultOnly.
const fuzzreg::Register pds{
    {"PdsGetServiceState", eQMI_PDS_GET_STATE,
     [](BYTE *m) {
         // Both state destinations are given, each starting at 0.
         ULONG enabled = 0, tracking = 0;
         QmiPdsGetServiceStateResp resp{};
         resp.pEnabledStatus = &enabled;
         resp.pTrackingStatus = &tracking;
         return UpkQmiPdsGetServiceState(m, &resp);
     }},
    {"PdsGetDefaultTrackingSession", eQMI_PDS_GET_DEFAULTS,
     [](BYTE *m) {
         // The fix timeout is a BYTE while operation, interval and accuracy are ULONGs; each is
         // given and starts at 0.
         ULONG operation = 0, interval = 0, accuracy = 0;
         BYTE timeout = 0;
         QmiPdsGetDefaultTrackingSessionResp resp{};
         resp.pSessionOperation = &operation;
         resp.pFixTimeout = &timeout;
         resp.pFixInterval = &interval;
         resp.pFixAccuracy = &accuracy;
         return UpkQmiPdsGetDefaultTrackingSession(m, &resp);
     }},
    {"PdsGetAutoTrackingState", eQMI_PDS_GET_SVC_AUTOTRACK,
     [](BYTE *m) {
         // Each of the last two gets has a single ULONG destination, starting at 0.
         ULONG state = 0;
         QmiPdsGetAutoTrackingStateResp resp{};
         resp.pAutoTrackingState = &state;
         return UpkQmiPdsGetAutoTrackingState(m, &resp);
     }},
    {"PdsGetComPortConfig", eQMI_PDS_GET_COM_AUTOTRACK,
     [](BYTE *m) {
         ULONG config = 0;
         QmiPdsGetComPortConfigResp resp{};
         resp.pComPortConfig = &config;
         return UpkQmiPdsGetComPortConfig(m, &resp);
     }},
    {"PdsSetServiceState", eQMI_PDS_SET_STATE, resultOnly<QmiPdsSetServiceStateResp, UpkQmiPdsSetServiceState>},
    {"PdsStartTrackingSession", eQMI_PDS_START_SESSION,
     resultOnly<QmiPdsStartTrackingSessionResp, UpkQmiPdsStartTrackingSession>},
    {"PdsDeterminePosition", eQMI_PDS_FIX_POSITION,
     resultOnly<QmiPdsDeterminePositionResp, UpkQmiPdsDeterminePosition>},
    {"PdsEndTrackingSession", eQMI_PDS_END_SESSION,
     resultOnly<QmiPdsEndTrackingSessionResp, UpkQmiPdsEndTrackingSession>},
    {"PdsInjectRelativeTimeRef", eQMI_PDS_INJECT_TIME,
     resultOnly<QmiPdsInjectRelativeTimeRefResp, UpkQmiPdsInjectRelativeTimeRef>},
    {"PdsSetDefaultTrackingSession", eQMI_PDS_SET_DEFAULTS,
     resultOnly<QmiPdsSetDefaultTrackingSessionResp, UpkQmiPdsSetDefaultTrackingSession>},
    {"PdsSetXtraParameters", eQMI_PDS_SET_XTRA_PARAMS,
     resultOnly<QmiPdsSetXtraParametersResp, UpkQmiPdsSetXtraParameters>},
    {"PdsForceXtraDownload", eQMI_PDS_FORCE_XTRA_DL,
     resultOnly<QmiPdsForceXtraDownloadResp, UpkQmiPdsForceXtraDownload>},
    {"PdsSetAGPSConfig", eQMI_PDS_SET_AGPS_CONFIG, resultOnly<QmiPdsSetAGPSConfigResp, UpkQmiPdsSetAGPSConfig>},
    {"PdsSetAutoTrackingState", eQMI_PDS_SET_SVC_AUTOTRACK,
     resultOnly<QmiPdsSetAutoTrackingStateResp, UpkQmiPdsSetAutoTrackingState>},
    {"PdsSetComPortConfig", eQMI_PDS_SET_COM_AUTOTRACK,
     resultOnly<QmiPdsSetComPortConfigResp, UpkQmiPdsSetComPortConfig>},
    {"PdsResetGPSServicedata", eQMI_PDS_RESET_DATA,
     resultOnly<QmiPdsResetGPSServicedataResp, UpkQmiPdsResetGPSServicedata>},
    {"PdsInjectAbsoluteTimeRef", eQMI_PDS_INJECT_ABS_TIME,
     resultOnly<QmiPdsInjectAbsoluteTimeRefResp, UpkQmiPdsInjectAbsoluteTimeRef>},
};

} // namespace
