// NAS unpackers, every destination given; the personality lists get exactly the documented room
// of NAS_MAX_HDR_PERSONALITIES elements, so that a write past it is caught.
#include "modemapi/qanas.h"
#include "unpack_targets.hpp"

namespace {

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

const fuzzreg::Register nas{
    {"NasInitiateNetworkRegistration", eQMI_NAS_REGISTER_NET,
     resultOnly<QmiNasInitiateNetworkRegistrationResp, UpkQmiNasInitiateNetworkRegistration>},
    {"NasInitiateAttach", eQMI_NAS_ATTACH_DETACH, resultOnly<QmiNasInitiateAttachResp, UpkQmiNasInitiateAttach>},
    {"NasSetTechPref", eQMI_NAS_SET_TECH_PREF, resultOnly<QmiNasSetTechPrefResp, UpkQmiNasSetTechPref>},
    {"NasGetTechPref", eQMI_NAS_GET_TECH_PREF,
     [](BYTE *m) {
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
         ULONGLONG app = 0;
         protocolSubtypeElement list[NAS_MAX_HDR_PERSONALITIES];
         HDRProtSubtypResp box{&current, &length, list, &app};
         QmiNasZekaNuvGetHDRProtSubtypeResp r{};
         r.pHDRProtSubtypResp = &box;
         return UpkQmiNasZekaNuvGetHDRProtSubtype(m, &r);
     }},
};

} // namespace
