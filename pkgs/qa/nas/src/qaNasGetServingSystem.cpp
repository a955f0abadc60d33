// NAS serving system (0x24): no request TLV; the response's TLVs are listed in qanas.h, their
// structured values read as the serving system indication reads them (qaNasFields.hpp).
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {
using Resp = QmiNasGetServingSystemResp;
} // namespace

extern "C" {

// Sends no TLV; the message id alone selects the query.
eQCWWANError PkQmiNasGetServingSystem(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_SS_INFO, pMlength);
}

// The caller's response struct goes to qmunpackresp as raw bytes, and each entry of the table
// below names the Resp member its value fills.
eQCWWANError UpkQmiNasGetServingSystem(BYTE *pMdmResp, QmiNasGetServingSystemResp *pApiResp) {
    using qa::unpackFixedMember, qa::unpackStructMember;
    // The structured readers come from qa::nas and are shared: plmn and systemId also fill the
    // home network response, so changing their layout changes both messages. For each fixed entry,
    // the type argument sets the width read: BYTE for one-byte flags, WORD for the LAC, LTE TAC
    // and UMTS PSC, and ULONG for the cell id and the name source. Data capabilities use the
    // shared byteList reader. A new TLV goes above the closing eTLV_TYPE_INVALID entry.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_SS_SERVING_SYSTEM, unpackStructMember<&Resp::pServingSystem, qa::nas::servingSystem>},
        {eTLV_NAS_SS_ROAMING_INDICATOR, unpackFixedMember<BYTE, &Resp::pRoamingIndicator>},
        {eTLV_NAS_SS_DATA_CAPABILITIES, unpackStructMember<&Resp::pDataCapabilities, qa::nas::byteList>},
        {eTLV_NAS_SS_CURRENT_PLMN, unpackStructMember<&Resp::pCurrentPlmn, qa::nas::plmn>},
        {eTLV_NAS_SS_CDMA_SYSTEM_ID, unpackStructMember<&Resp::pCdmaSystemId, qa::nas::systemId>},
        {eTLV_NAS_SS_CDMA_BASE_STATION, unpackStructMember<&Resp::pCdmaBaseStation, qa::nas::baseStation>},
        {eTLV_NAS_SS_ROAMING_LIST, unpackStructMember<&Resp::pRoamingList, qa::nas::roamingList>},
        {eTLV_NAS_SS_DEFAULT_ROAMING, unpackFixedMember<BYTE, &Resp::pDefaultRoaming>},
        {eTLV_NAS_SS_3GPP2_TIME_ZONE, unpackStructMember<&Resp::p3gpp2TimeZone, qa::nas::timeZone3gpp2>},
        {eTLV_NAS_SS_CDMA_P_REV, unpackFixedMember<BYTE, &Resp::pCdmaPRev>},
        {eTLV_NAS_SS_3GPP_TIME_ZONE, unpackFixedMember<BYTE, &Resp::p3gppTimeZone>},
        {eTLV_NAS_SS_3GPP_DST, unpackFixedMember<BYTE, &Resp::p3gppDaylightSaving>},
        {eTLV_NAS_SS_LAC, unpackFixedMember<WORD, &Resp::pLac>},
        {eTLV_NAS_SS_CELL_ID, unpackFixedMember<ULONG, &Resp::pCellId>},
        {eTLV_NAS_SS_CONCURRENT_SERVICE, unpackFixedMember<BYTE, &Resp::pConcurrentService>},
        {eTLV_NAS_SS_PRL_INDICATOR, unpackFixedMember<BYTE, &Resp::pPrlIndicator>},
        {eTLV_NAS_SS_DTM_SUPPORT, unpackFixedMember<BYTE, &Resp::pDtmSupport>},
        {eTLV_NAS_SS_DETAILED_STATUS, unpackStructMember<&Resp::pDetailedStatus, qa::nas::detailedStatus>},
        {eTLV_NAS_SS_CDMA_SYSTEM_INFO, unpackStructMember<&Resp::pCdmaSystemInfo, qa::nas::cdmaSystemInfo>},
        {eTLV_NAS_SS_HDR_PERSONALITY, unpackFixedMember<BYTE, &Resp::pHdrPersonality>},
        {eTLV_NAS_SS_LTE_TAC, unpackFixedMember<WORD, &Resp::pLteTac>},
        {eTLV_NAS_SS_CALL_BARRING, unpackStructMember<&Resp::pCallBarring, qa::nas::callBarring>},
        {eTLV_NAS_SS_UMTS_PSC, unpackFixedMember<WORD, &Resp::pUmtsPsc>},
        {eTLV_NAS_SS_MNC_PCS_DIGIT, unpackStructMember<&Resp::pMncPcsDigit, qa::nas::mncPcsDigit>},
        {eTLV_NAS_SS_NETWORK_NAME_SOURCE, unpackFixedMember<ULONG, &Resp::pNetworkNameSource>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // eQMI_NAS_GET_SS_INFO here is the same id PkQmiNasGetServingSystem packs, so changing one
    // means changing both.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_SS_INFO);
}

} // extern "C"
