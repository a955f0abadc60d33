// NAS get system selection preference (0x34): no request TLV; the response's TLVs are numbered as
// the set request's up to 0x19 and differently after (layouts in qanas.h).
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {

using Resp = QmiNasGetSystemSelectionPreferenceResp;

// MCC (2), MNC (2) and PCS-digit flag (1), 5 bytes, returning the reader's final status.
eQCWWANError manualNetwork(qa::Reader &in, NasManualNetwork &v) {
    return in.get<WORD>(&v.mcc).get<WORD>(&v.mnc).get<BYTE>(&v.includesPcsDigit).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiNasGetSystemSelectionPreference(WORD *pMlength, BYTE *pParamField) {
    // The request is the message header alone.
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_SYS_SELECT_PREF, pMlength);
}

eQCWWANError UpkQmiNasGetSystemSelectionPreference(BYTE *pMdmResp, QmiNasGetSystemSelectionPreferenceResp *pApiResp) {
    // Each fixed entry reads exactly the width given, for example 8 bytes for each ULONGLONG band
    // preference. Acquisition order and the 256- and 512-bit band masks use shared qa::nas
    // readers, with the mask type chosen per TLV.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_SSP_EMERGENCY_MODE, qa::unpackFixedMember<BYTE, &Resp::pEmergencyMode>},
        {eTLV_NAS_SSP_MODE_PREFERENCE, qa::unpackFixedMember<WORD, &Resp::pModePreference>},
        {eTLV_NAS_SSP_BAND_PREFERENCE, qa::unpackFixedMember<ULONGLONG, &Resp::pBandPreference>},
        {eTLV_NAS_SSP_PRL_PREFERENCE, qa::unpackFixedMember<WORD, &Resp::pPrlPreference>},
        {eTLV_NAS_SSP_ROAMING_PREFERENCE, qa::unpackFixedMember<WORD, &Resp::pRoamingPreference>},
        {eTLV_NAS_SSP_LTE_BAND_PREFERENCE, qa::unpackFixedMember<ULONGLONG, &Resp::pLteBandPreference>},
        {eTLV_NAS_SSP_GET_NETWORK_SELECTION_MODE, qa::unpackFixedMember<BYTE, &Resp::pNetworkSelectionMode>},
        {eTLV_NAS_SSP_SERVICE_DOMAIN, qa::unpackFixedMember<ULONG, &Resp::pServiceDomain>},
        {eTLV_NAS_SSP_GW_ACQUISITION_ORDER, qa::unpackFixedMember<ULONG, &Resp::pGwAcquisitionOrder>},
        {eTLV_NAS_SSP_GET_TDSCDMA_BAND_PREFERENCE, qa::unpackFixedMember<ULONGLONG, &Resp::pTdscdmaBandPreference>},
        {eTLV_NAS_SSP_GET_MANUAL_NETWORK, qa::unpackStructMember<&Resp::pManualNetwork, manualNetwork>},
        {eTLV_NAS_SSP_GET_ACQUISITION_ORDER, qa::unpackStructMember<&Resp::pAcquisitionOrder, qa::nas::acquisitionOrder>},
        {eTLV_NAS_SSP_GET_REGISTRATION_RESTRICTION, qa::unpackFixedMember<ULONG, &Resp::pRegistrationRestriction>},
        {eTLV_NAS_SSP_GET_USAGE, qa::unpackFixedMember<ULONG, &Resp::pUsage>},
        {eTLV_NAS_SSP_GET_VOICE_DOMAIN, qa::unpackFixedMember<ULONG, &Resp::pVoiceDomain>},
        {eTLV_NAS_SSP_GET_DISABLED_MODES, qa::unpackFixedMember<WORD, &Resp::pDisabledModes>},
        {eTLV_NAS_SSP_GET_EXT_LTE_BAND_PREFERENCE,
         qa::unpackStructMember<&Resp::pExtLteBandPreference, qa::nas::bandMask<NasBandMask256>>},
        {eTLV_NAS_SSP_GET_NR5G_SA_BAND_PREFERENCE,
         qa::unpackStructMember<&Resp::pNr5gSaBandPreference, qa::nas::bandMask<NasBandMask512>>},
        {eTLV_NAS_SSP_GET_NR5G_NSA_BAND_PREFERENCE,
         qa::unpackStructMember<&Resp::pNr5gNsaBandPreference, qa::nas::bandMask<NasBandMask512>>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The response struct is handed over as raw bytes, and each routine in the map casts it back
    // to Resp to find its destination member.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_SYS_SELECT_PREF);
}

} // extern "C"
