// NAS signal strength (0x20): TLV 0x10 the mask of the values wanted (2 bytes). The response's
// current strength (0x01) and RSRQ (0x16) are {value, radio interface} (1 byte each); its lists
// have a 2-byte count, then {value, radio interface} entries whose value is 1 byte (0x10 signed
// dBm, 0x11 RSSI, 0x12 ECIO) or 2 bytes (0x15 error rate).
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiNasGetSignalStrengthResp;

// One {value of wire type V, radio interface} pair; V signed or not says how the value widens.
template <class V>
void readValue(qa::Reader &in, NasRadioValue &v) {
    V value = 0;
    in.get<std::make_unsigned_t<V>>(&value).template get<BYTE>(&v.radioInterface);
    if (in.status() == eQCWWAN_ERR_NONE) v.value = value;
}

template <class V>
eQCWWANError readPair(qa::Reader &in, NasRadioValue &v) {
    readValue<V>(in, v);
    return in.status();
}

template <class V, WORD *Resp::*Count, NasRadioValue *Resp::*List>
eQCWWANError unpackList(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    const WORD room = resp->*Count ? *(resp->*Count) : 0;
    qa::Reader in(pTlvData);
    return qa::readList<WORD>(in, resp->*List, room, resp->*Count, sizeof(V) + 1, readValue<V>);
}

eQCWWANError buildMask(BYTE *pBuf, BYTE *pParam) { return qa::putOptional<WORD>(pBuf, qa::as<WORD>(pParam)); }

} // namespace

extern "C" {

eQCWWANError PkQmiNasGetSignalStrength(WORD *pMlength, BYTE *pParamField, WORD *pRequestMask) {
    static const qmTlvBuilderItem map[] = {
        {0x10, buildMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(pRequestMask), map, eQMI_NAS_GET_RSSI, pMlength);
}

eQCWWANError UpkQmiNasGetSignalStrength(BYTE *pMdmResp, QmiNasGetSignalStrengthResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_SIGNAL_STRENGTH, qa::unpackStructMember<&Resp::pSignalStrength, readPair<int8_t>>},
        {eTLV_NAS_SIGNAL_STRENGTH_LIST, unpackList<int8_t, &Resp::pNumStrengths, &Resp::pStrengths>},
        {eTLV_NAS_SIGNAL_RSSI_LIST, unpackList<BYTE, &Resp::pNumRssi, &Resp::pRssi>},
        {eTLV_NAS_SIGNAL_ECIO_LIST, unpackList<BYTE, &Resp::pNumEcio, &Resp::pEcio>},
        {eTLV_NAS_SIGNAL_IO, qa::unpackFixedMember<ULONG, &Resp::pIo>},
        {eTLV_NAS_SIGNAL_SINR, qa::unpackFixedMember<BYTE, &Resp::pSinr>},
        {eTLV_NAS_SIGNAL_ERROR_RATE_LIST, unpackList<WORD, &Resp::pNumErrorRates, &Resp::pErrorRates>},
        {eTLV_NAS_SIGNAL_RSRQ, qa::unpackStructMember<&Resp::pRsrq, readPair<int8_t>>},
        {eTLV_NAS_SIGNAL_LTE_SNR, qa::unpackFixedMember<WORD, &Resp::pLteSnr>},
        {eTLV_NAS_SIGNAL_LTE_RSRP, qa::unpackFixedMember<WORD, &Resp::pLteRsrp>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_RSSI);
}

} // extern "C"
