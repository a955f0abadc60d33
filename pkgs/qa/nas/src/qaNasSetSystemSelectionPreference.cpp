// NAS set system selection preference (0x33): modes, bands, network selection and how long the
// change lasts, every TLV optional (layouts in qanas.h); the response is the result only.
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {

using Req = QmiNasSetSystemSelectionPreferenceReq;

// Network selection is 5 bytes: mode (1), MCC (2), MNC (2). A null struct leaves the TLV out.
eQCWWANError networkSelection(BYTE *pBuf, BYTE *pParam) {
    const NasNetworkSelection *s = qa::as<Req>(pParam)->pNetworkSelection;
    if (!s) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<BYTE>(s->mode).put<WORD>(s->mcc).put<WORD>(s->mnc).status();
}

eQCWWANError acquisitionOrder(BYTE *pBuf, BYTE *pParam) {
    // The pointer is passed on without a null check, so whether a missing acquisition order is
    // left out depends entirely on putAcquisitionOrder.
    return qa::nas::putAcquisitionOrder(pBuf, qa::as<Req>(pParam)->pAcquisitionOrder);
}

// One builder serves the three band-mask TLVs. The auto parameter lets Member point at masks of
// different types, such as the 256-bit LTE mask and the 512-bit NR5G masks read by the get side.
template <auto Member>
eQCWWANError bandMask(BYTE *pBuf, BYTE *pParam) {
    return qa::nas::putBandMask(pBuf, qa::as<Req>(pParam)->*Member);
}

} // namespace

extern "C" {

eQCWWANError PkQmiNasSetSystemSelectionPreference(WORD *pMlength, BYTE *pParamField,
                                                  QmiNasSetSystemSelectionPreferenceReq *pReq) {
    // Each entry built by buildOptionalMember writes its member at the width named, for example 8
    // bytes for each ULONGLONG band preference. Members needing a layout of their own go through
    // the builders above.
    static const qmTlvBuilderItem map[] = {
        {eTLV_NAS_SSP_EMERGENCY_MODE, qa::buildOptionalMember<BYTE, &Req::pEmergencyMode>},
        {eTLV_NAS_SSP_MODE_PREFERENCE, qa::buildOptionalMember<WORD, &Req::pModePreference>},
        {eTLV_NAS_SSP_BAND_PREFERENCE, qa::buildOptionalMember<ULONGLONG, &Req::pBandPreference>},
        {eTLV_NAS_SSP_PRL_PREFERENCE, qa::buildOptionalMember<WORD, &Req::pPrlPreference>},
        {eTLV_NAS_SSP_ROAMING_PREFERENCE, qa::buildOptionalMember<WORD, &Req::pRoamingPreference>},
        {eTLV_NAS_SSP_LTE_BAND_PREFERENCE, qa::buildOptionalMember<ULONGLONG, &Req::pLteBandPreference>},
        {eTLV_NAS_SSP_NETWORK_SELECTION, networkSelection},
        {eTLV_NAS_SSP_CHANGE_DURATION, qa::buildOptionalMember<BYTE, &Req::pChangeDuration>},
        {eTLV_NAS_SSP_SERVICE_DOMAIN, qa::buildOptionalMember<ULONG, &Req::pServiceDomain>},
        {eTLV_NAS_SSP_GW_ACQUISITION_ORDER, qa::buildOptionalMember<ULONG, &Req::pGwAcquisitionOrder>},
        {eTLV_NAS_SSP_MNC_PCS_DIGIT, qa::buildOptionalMember<BYTE, &Req::pMncIncludesPcsDigit>},
        {eTLV_NAS_SSP_TDSCDMA_BAND_PREFERENCE, qa::buildOptionalMember<ULONGLONG, &Req::pTdscdmaBandPreference>},
        {eTLV_NAS_SSP_ACQUISITION_ORDER, acquisitionOrder},
        {eTLV_NAS_SSP_REGISTRATION_RESTRICTION, qa::buildOptionalMember<ULONG, &Req::pRegistrationRestriction>},
        {eTLV_NAS_SSP_USAGE, qa::buildOptionalMember<ULONG, &Req::pUsage>},
        {eTLV_NAS_SSP_VOICE_DOMAIN, qa::buildOptionalMember<ULONG, &Req::pVoiceDomain>},
        {eTLV_NAS_SSP_EXT_LTE_BAND_PREFERENCE, bandMask<&Req::pExtLteBandPreference>},
        {eTLV_NAS_SSP_NR5G_SA_BAND_PREFERENCE, bandMask<&Req::pNr5gSaBandPreference>},
        {eTLV_NAS_SSP_NR5G_NSA_BAND_PREFERENCE, bandMask<&Req::pNr5gNsaBandPreference>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Builders find their members by casting pReq back to Req.
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_NAS_SET_SYS_SELECT_PREF, pMlength);
}

eQCWWANError UpkQmiNasSetSystemSelectionPreference(BYTE *pMdmResp, QmiNasSetSystemSelectionPreferenceResp *pApiResp) {
    // The response carries only the result code.
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NAS_SET_SYS_SELECT_PREF);
}

} // extern "C"
