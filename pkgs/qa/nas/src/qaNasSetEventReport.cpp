// NAS set event report (0x02): switches (1 byte), deltas {report, delta} and thresholds {report,
// count, values}; every member optional. The response is the result only.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace {

using Req = QmiNasSetEventReportReq;

// Thresholds written W bytes wide each; a count above the array is refused.
template <class W, NasThresholds *Req::*Member>
eQCWWANError buildThresholds(BYTE *pBuf, BYTE *pParam) {
    // The pointer-to-member chooses which thresholds struct of the request this TLV comes from. A
    // null struct leaves the TLV out entirely.
    const NasThresholds *t = qa::as<Req>(pParam)->*Member;
    if (!t) return eQCWWAN_ERR_NONE;
    if (t->count > QA_NAS_LIST_ROOM) return eQCWWAN_ERR_INVALID_ARG;
    qa::Writer out(pBuf);
    // The TLV is report, count, then count values W bytes wide. For example, three WORD ECIO
    // thresholds take 2 + 3×2 = 8 bytes.
    out.put<BYTE>(t->report).put<BYTE>(t->count);
    // Each threshold is narrowed to W. Signal strength and SINR go as BYTE, so a value of 300
    // would go out as 44; ECIO goes as WORD.
    for (BYTE i = 0; i < t->count; ++i) out.put<W>(static_cast<W>(t->thresholds[i]));
    // Returns the status the writer ends with after the header and every threshold have been put.
    return out.status();
}

template <NasDelta *Req::*Member>
eQCWWANError buildDelta(BYTE *pBuf, BYTE *pParam) {
    // A null delta struct leaves the TLV out. Otherwise the TLV is two bytes, report then delta.
    const NasDelta *d = qa::as<Req>(pParam)->*Member;
    return d ? qa::Writer(pBuf).put<BYTE>(d->report).put<BYTE>(d->delta).status() : eQCWWAN_ERR_NONE;
}

} // namespace

extern "C" {

eQCWWANError PkQmiNasSetEventReport(WORD *pMlength, BYTE *pParamField, QmiNasSetEventReportReq *pReq) {
    // TLVs with the same layout reuse one template, differing only in the member they read and,
    // for thresholds, the value width.
    static const qmTlvBuilderItem map[] = {
        {eTLV_NAS_EVENT_SIGNAL_STRENGTH, buildThresholds<BYTE, &Req::pSignalStrength>},
        {eTLV_NAS_EVENT_RF_BAND, qa::buildOptionalMember<BYTE, &Req::pRfBand>},
        {eTLV_NAS_EVENT_REG_REJECT, qa::buildOptionalMember<BYTE, &Req::pRegistrationReject>},
        {eTLV_NAS_EVENT_RSSI, buildDelta<&Req::pRssi>},
        {eTLV_NAS_EVENT_ECIO, buildDelta<&Req::pEcio>},
        {eTLV_NAS_EVENT_IO, buildDelta<&Req::pIo>},
        {eTLV_NAS_EVENT_SINR, buildDelta<&Req::pSinr>},
        {eTLV_NAS_EVENT_ERROR_RATE, qa::buildOptionalMember<BYTE, &Req::pErrorRate>},
        {eTLV_NAS_EVENT_ECIO_THRESHOLDS, buildThresholds<WORD, &Req::pEcioThresholds>},
        {eTLV_NAS_EVENT_SINR_THRESHOLDS, buildThresholds<BYTE, &Req::pSinrThresholds>},
        {eTLV_NAS_EVENT_LTE_SNR, buildDelta<&Req::pLteSnr>},
        {eTLV_NAS_EVENT_LTE_RSRP, buildDelta<&Req::pLteRsrp>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Each builder reads its member from pReq through qa::as<Req>.
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_NAS_SET_EVENT, pMlength);
}

eQCWWANError UpkQmiNasSetEventReport(BYTE *pMdmResp, QmiNasSetEventReportResp *pApiResp) {
    // Only the result code TLV is unpacked.
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NAS_SET_EVENT);
}

} // extern "C"
