// NAS event report indication (0x0002): the signal values the host registered for (layouts in
// qacbknas.h). A value decoded marks its own presence byte and the record's TlvPresent.
#include "modemapi/qacbknas.h"
#include "qaTlv.hpp"

namespace {

using Ind = QmiCbkNasEventReportInd;

// {value of wire type V (signed or not), radio interface}.
template <class V>
eQCWWANError radioValue(qa::Reader &in, NasRadioValue &v) {
    V value = 0;
    in.get<std::make_unsigned_t<V>>(&value).template get<BYTE>(&v.radioInterface);
    if (in.status() == eQCWWAN_ERR_NONE) v.value = value;
    return in.status();
}

// The RF bands go into the record only once every band was read.
eQCWWANError unpackRfBands(BYTE *pTlvData, BYTE *pRecord) {
    Ind *ind = qa::as<Ind>(pRecord);
    NasRfBand bands[QA_NAS_LIST_ROOM] = {};
    BYTE count = 0;
    qa::Reader in(pTlvData);
    const eQCWWANError rc = qa::readList<BYTE>(in, bands, QA_NAS_LIST_ROOM, &count, 5, [](qa::Reader &r, NasRfBand &b) {
        r.get<BYTE>(&b.radioInterface).get<WORD>(&b.activeBand).get<WORD>(&b.activeChannel);
    });
    if (rc == eQCWWAN_ERR_NONE) {
        slmemcpy(ind->rfBands, bands, sizeof bands);
        ind->numRfBands = count;
    }
    return qa::markPresent(ind->TlvPresent, qa::markPresent(ind->rfBandsPresent, rc));
}

eQCWWANError unpackRegistrationReject(BYTE *pTlvData, BYTE *pRecord) {
    Ind *ind = qa::as<Ind>(pRecord);
    BYTE domain = 0;
    WORD cause = 0;
    const eQCWWANError rc = qa::Reader(pTlvData).get<BYTE>(&domain).get<WORD>(&cause).status();
    if (rc == eQCWWAN_ERR_NONE) {
        ind->serviceDomain = domain;
        ind->rejectCause = cause;
    }
    return qa::markPresent(ind->TlvPresent, qa::markPresent(ind->registrationRejectPresent, rc));
}

// Any value decoded makes the record worth a call.
template <auto Present, auto Value, auto Read>
eQCWWANError unpack(BYTE *pTlvData, BYTE *pRecord) {
    const eQCWWANError rc = qa::unpackPresentMember<Present, Value, Read>(pTlvData, pRecord);
    return qa::markPresent(qa::as<Ind>(pRecord)->TlvPresent, rc);
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkNasEventReportInd(BYTE *pMdmResp, QmiCbkNasEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_NAS_SIGNAL_STRENGTH, unpack<&Ind::signalStrengthPresent, &Ind::signalStrength, radioValue<int8_t>>},
        {eTLV_CBK_NAS_RF_BANDS, unpackRfBands},
        {eTLV_CBK_NAS_REG_REJECT, unpackRegistrationReject},
        {eTLV_CBK_NAS_RSSI, unpack<&Ind::rssiPresent, &Ind::rssi, radioValue<BYTE>>},
        {eTLV_CBK_NAS_ECIO, unpack<&Ind::ecioPresent, &Ind::ecio, radioValue<BYTE>>},
        {eTLV_CBK_NAS_IO, unpack<&Ind::ioPresent, &Ind::io, qa::readScalar<ULONG, int32_t>>},
        {eTLV_CBK_NAS_SINR, unpack<&Ind::sinrPresent, &Ind::sinr, qa::readScalar<BYTE, BYTE>>},
        {eTLV_CBK_NAS_ERROR_RATE, unpack<&Ind::errorRatePresent, &Ind::errorRate, radioValue<WORD>>},
        {eTLV_CBK_NAS_RSRQ, unpack<&Ind::rsrqPresent, &Ind::rsrq, radioValue<int8_t>>},
        {eTLV_CBK_NAS_LTE_SNR, unpack<&Ind::lteSnrPresent, &Ind::lteSnr, qa::readScalar<WORD, int16_t>>},
        {eTLV_CBK_NAS_LTE_RSRP, unpack<&Ind::lteRsrpPresent, &Ind::lteRsrp, qa::readScalar<WORD, int16_t>>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    if (pInd) slmemset(pInd, 0, sizeof *pInd);
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_NAS_EVENT_IND);
}

} // extern "C"
