// NAS signal info (0x4f): no request TLV; one response TLV per radio, its values signed (layouts in
// qanas.h).
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiNasGetSignalInfoResp;

// Reads RSSI (1 byte) then ECIO (2 bytes), 3 bytes in all. The map also uses this reader for the
// WCDMA TLV, because that TLV has the same layout.
eQCWWANError cdma(qa::Reader &in, NasCdmaSignal &v) { return in.get<BYTE>(&v.rssi).get<WORD>(&v.ecio).status(); }

// The HDR layout is CDMA's RSSI and ECIO followed by SINR (1 byte) and IO (4 bytes), 8 bytes in
// all.
eQCWWANError hdr(qa::Reader &in, NasHdrSignal &v) {
    return in.get<BYTE>(&v.rssi).get<WORD>(&v.ecio).get<BYTE>(&v.sinr).get<ULONG>(&v.io).status();
}

// RSSI and RSRQ are 1 byte each, and RSRP and SNR are 2 bytes each, 6 bytes in all.
eQCWWANError lte(qa::Reader &in, NasLteSignal &v) {
    return in.get<BYTE>(&v.rssi).get<BYTE>(&v.rsrq).get<WORD>(&v.rsrp).get<WORD>(&v.snr).status();
}

// The extended TD-SCDMA TLV has four 4-byte values (16 bytes). It is separate from the TD-SCDMA
// TLV that carries only a single RSCP byte.
eQCWWANError tdscdma(qa::Reader &in, NasTdscdmaSignal &v) {
    return in.get<ULONG>(&v.rssi).get<ULONG>(&v.rscp).get<ULONG>(&v.ecio).get<ULONG>(&v.sinr).status();
}

// Only RSRP and SNR (2 bytes each) are read here; 5G RSRQ arrives in its own TLV and goes to
// p5GRsrq.
eQCWWANError nr(qa::Reader &in, Nas5GSignal &v) { return in.get<WORD>(&v.rsrp).get<WORD>(&v.snr).status(); }

} // namespace

extern "C" {

// The request is only the message header for this message ID.
eQCWWANError PkQmiNasGetSignalInfo(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_SIG_INFO, pMlength);
}

eQCWWANError UpkQmiNasGetSignalInfo(BYTE *pMdmResp, QmiNasGetSignalInfoResp *pApiResp) {
    // Each entry pairs a TLV type with the routine that reads it into the member named by its
    // pointer-to-member. The final entry closes the table.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_SIG_INFO_CDMA, qa::unpackStructMember<&Resp::pCdma, cdma>},
        {eTLV_NAS_SIG_INFO_HDR, qa::unpackStructMember<&Resp::pHdr, hdr>},
        {eTLV_NAS_SIG_INFO_GSM, qa::unpackFixedMember<BYTE, &Resp::pGsmRssi>},
        {eTLV_NAS_SIG_INFO_WCDMA, qa::unpackStructMember<&Resp::pWcdma, cdma>},
        {eTLV_NAS_SIG_INFO_LTE, qa::unpackStructMember<&Resp::pLte, lte>},
        {eTLV_NAS_SIG_INFO_TDSCDMA, qa::unpackFixedMember<BYTE, &Resp::pTdscdmaRscp>},
        {eTLV_NAS_SIG_INFO_TDSCDMA_EXT, qa::unpackStructMember<&Resp::pTdscdma, tdscdma>},
        {eTLV_NAS_SIG_INFO_5G, qa::unpackStructMember<&Resp::p5G, nr>},
        {eTLV_NAS_SIG_INFO_5G_RSRQ, qa::unpackFixedMember<WORD, &Resp::p5GRsrq>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_SIG_INFO);
}

} // extern "C"
