// NAS unpackers, every destination given; the personality lists get exactly the documented room
// of NAS_MAX_HDR_PERSONALITIES elements, so that a write past it is caught.
#include "modemapi/qanas.h"
#include "unpack_targets.hpp"

namespace {

// Responses with no destination: value-initialized, so their pointer members start null.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

// Entries with no destination use resultOnly; every other entry builds each destination its
// response has.
const fuzzreg::Register nas{
    {"NasInitiateNetworkRegistration", eQMI_NAS_REGISTER_NET,
     resultOnly<QmiNasInitiateNetworkRegistrationResp, UpkQmiNasInitiateNetworkRegistration>},
    {"NasInitiateAttach", eQMI_NAS_ATTACH_DETACH, resultOnly<QmiNasInitiateAttachResp, UpkQmiNasInitiateAttach>},
    {"NasSetTechPref", eQMI_NAS_SET_TECH_PREF, resultOnly<QmiNasSetTechPrefResp, UpkQmiNasSetTechPref>},
    {"NasGetTechPref", eQMI_NAS_GET_TECH_PREF,
     [](BYTE *m) {
         // All three tech-preference destinations are given, each starting at 0.
         ULONG active = 0, duration = 0, persistent = 0;
         QmiNasGetTechPrefResp r{};
         r.pActiveTechPref = &active;
         r.pDuration = &duration;
         r.pPersistentTechPref = &persistent;
         return UpkQmiNasGetTechPref(m, &r);
     }},
    {"NasGetACCOLC", eQMI_NAS_GET_ACCOLC,
     [](BYTE *m) {
         BYTE accolc = 0;
         QmiNasGetACCOLCResp r{};
         r.pAccolc = &accolc;
         return UpkQmiNasGetACCOLC(m, &r);
     }},
    {"NasSetACCOLC", eQMI_NAS_SET_ACCOLC, resultOnly<QmiNasSetACCOLCResp, UpkQmiNasSetACCOLC>},
    {"NasGetAnAAAStatus", eQMI_NAS_GET_AAA_AUTH_STATUS,
     [](BYTE *m) {
         ULONG status = 0;
         QmiNasGetAnAAAStatusResp r{};
         r.pAnAAAStatus = &status;
         return UpkQmiNasGetAnAAAStatus(m, &r);
     }},
    {"NasZekaGetHDRColorCode", eQMI_NAS_GET_HDR_COLOR_CODE,
     [](BYTE *m) {
         BYTE colorCode = 0;
         // The color code sits behind a wrapper struct whose one pointer is its only field set.
         HDRColorCodeResp box{&colorCode};
         QmiNasZekaGetHDRColorCodeResp r{};
         r.pHDRColorCodeResp = &box;
         return UpkQmiNasZekaGetHDRColorCode(m, &r);
     }},
    {"NasZekaNuvPSDetach", eQMI_NAS_NUV_PS_DETACH, resultOnly<QmiNasZekaNuvPSDetachResp, UpkQmiNasZekaNuvPSDetach>},
    {"NasZekaNuvGetHDRPersonality", eQMI_NAS_NUV_HDR_PERSONALITY,
     [](BYTE *m) {
         WORD current = 0;
         BYTE length = 0;
         // The list has exactly NAS_MAX_HDR_PERSONALITIES entries and is not initialized; length
         // is a separate destination starting at 0.
         protocolSubtypeElement list[NAS_MAX_HDR_PERSONALITIES];
         HDRPersonalityResp box{&current, &length, list};
         QmiNasZekaNuvGetHDRPersonalityResp r{};
         r.pHDRPersonalityResp = &box;
         return UpkQmiNasZekaNuvGetHDRPersonality(m, &r);
     }},
    {"NasZekaNuvGetHDRProtSubtype", eQMI_NAS_NUV_HDR_PROT_SUBTYPE,
     [](BYTE *m) {
         WORD current = 0;
         BYTE length = 0;
         // Same layout as the personality request, with one more ULONGLONG destination, app,
         // passed last.
         ULONGLONG app = 0;
         protocolSubtypeElement list[NAS_MAX_HDR_PERSONALITIES];
         HDRProtSubtypResp box{&current, &length, list, &app};
         QmiNasZekaNuvGetHDRProtSubtypeResp r{};
         r.pHDRProtSubtypResp = &box;
         return UpkQmiNasZekaNuvGetHDRProtSubtype(m, &r);
     }},
    {"NasGetSignalStrength", eQMI_NAS_GET_RSSI,
     [](BYTE *m) {
         NasRadioValue current{}, rsrq{}, lists[4][3];
         // Each of the four lists has room for 3 NasRadioValue entries, and its count starts at 3
         // to match.
         WORD counts[4] = {3, 3, 3, 3};
         int32_t io = 0;
         BYTE sinr = 0;
         int16_t snr = 0, rsrp = 0;
         // Pointers are positional: current, then three count-and-list pairs, io, sinr, the fourth
         // count-and-list pair, rsrq, snr and rsrp.
         QmiNasGetSignalStrengthResp r{{}, &current, &counts[0], lists[0], &counts[1], lists[1], &counts[2], lists[2],
                                       &io, &sinr, &counts[3], lists[3], &rsrq, &snr, &rsrp};
         return UpkQmiNasGetSignalStrength(m, &r);
     }},
    {"NasGetSignalInfo", eQMI_NAS_GET_SIG_INFO,
     [](BYTE *m) {
         NasCdmaSignal cdma{}, wcdma{};
         NasHdrSignal hdr{};
         NasLteSignal lte{};
         NasTdscdmaSignal td{};
         Nas5GSignal nr{};
         int8_t gsm = 0, rscp = 0;
         int16_t nrRsrq = 0;
         QmiNasGetSignalInfoResp r{{}, &cdma, &hdr, &gsm, &wcdma, &lte, &rscp, &td, &nr, &nrRsrq};
         return UpkQmiNasGetSignalInfo(m, &r);
     }},
    {"NasGetServingSystem", eQMI_NAS_GET_SS_INFO,
     [](BYTE *m) {
         // These four are static, so they live outside the stack frame and are not reset between
         // inputs; the others are value-initialized each call.
         static NasServingSystem ss;
         static NasByteList caps;
         static NasPlmn plmn;
         static NasRoamingList roaming;
         NasSystemId sid{};
         NasBaseStation bs{};
         Nas3gpp2TimeZone tz2{};
         NasDetailedServiceStatus detail{};
         NasCdmaSystemInfo cdma{};
         NasCallBarring barring{};
         NasMncPcsDigit pcs{};
         // Nine BYTE and three WORD destinations are drawn from b and w, each slot used once in
         // the positional list below.
         BYTE b[9] = {};
         int8_t tz = 0;
         WORD w[3] = {};
         ULONG cid = 0, source = 0;
         QmiNasGetServingSystemResp r{{}, &ss, &b[0], &caps, &plmn, &sid, &bs, &roaming, &b[1], &tz2, &b[2], &tz,
                                      &b[3], &w[0], &cid, &b[4], &b[5], &b[6], &detail, &cdma, &b[7], &w[1],
                                      &barring, &w[2], &pcs, &source};
         return UpkQmiNasGetServingSystem(m, &r);
     }},
    {"NasGetHomeNetwork", eQMI_NAS_GET_HOME_INFO,
     [](BYTE *m) {
         // Static like the serving-system records: home and ext keep what the previous input
         // wrote.
         static NasPlmn home;
         static NasHomeNetwork3gpp2 ext;
         NasSystemId sid{};
         NasMncInfo mnc{};
         ULONG source = 0;
         QmiNasGetHomeNetworkResp r{{}, &home, &sid, &ext, &mnc, &source};
         return UpkQmiNasGetHomeNetwork(m, &r);
     }},
    {"NasPerformNetworkScan", eQMI_NAS_SCAN_NETS,
     [](BYTE *m) {
         // Each of the three scan lists has 3 entries and its count in n starts at 3; only nets is
         // static.
         static NasScanNetwork nets[3];
         NasScanRadio radios[3];
         NasScanPcsDigit pcs[3];
         WORD n[3] = {3, 3, 3};
         ULONG result = 0;
         QmiNasPerformNetworkScanResp r{{}, &n[0], nets, &n[1], radios, &n[2], pcs, &result};
         return UpkQmiNasPerformNetworkScan(m, &r);
     }},
    {"NasSetEventReport", eQMI_NAS_SET_EVENT, resultOnly<QmiNasSetEventReportResp, UpkQmiNasSetEventReport>},
};

} // namespace
