// WMS event report indication (0x0001): a new message stored (storage and index) or passed on
// unstored (with its bytes), the message mode and the SMS centre. Each value read whole marks its
// own presence byte and the record's TlvPresent.
#include "modemapi/qacbkwms.h"
#include "qaTlv.hpp"

namespace {

using Ind = QmiCbkWmsEventReportInd;

eQCWWANError readStored(qa::Reader &in, Ind &v) {
    return in.get<BYTE>(&v.storageType).get<ULONG>(&v.messageIndex).status();
}

eQCWWANError readMode(qa::Reader &in, BYTE &mode) { return in.get<BYTE>(&mode).status(); }

template <auto Present, auto Read>
eQCWWANError unpackWhole(BYTE *pTlvData, BYTE *pRecord) {
    Ind *ind = qa::as<Ind>(pRecord);
    Ind copy = *ind;
    qa::Reader in(pTlvData);
    const eQCWWANError rc = Read(in, copy);
    if (rc == eQCWWAN_ERR_NONE) *ind = copy;
    return qa::markPresent(ind->TlvPresent, qa::markPresent(ind->*Present, rc));
}

eQCWWANError readTransfer(qa::Reader &in, Ind &v) {
    return in.get<BYTE>(&v.ackIndicator)
        .get<ULONG>(&v.transactionId)
        .get<BYTE>(&v.format)
        .counted<WORD>(v.raw, sizeof v.raw, &v.rawLength)
        .status();
}

eQCWWANError readSmsc(qa::Reader &in, Ind &v) { return in.text(v.smsc, sizeof v.smsc).status(); }

eQCWWANError unpackMode(BYTE *pTlvData, BYTE *pRecord) {
    const eQCWWANError rc = qa::unpackPresentMember<&Ind::modePresent, &Ind::messageMode, readMode>(pTlvData, pRecord);
    return qa::markPresent(qa::as<Ind>(pRecord)->TlvPresent, rc);
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkWmsEventReportInd(BYTE *pMdmResp, QmiCbkWmsEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_WMS_MT_MESSAGE, unpackWhole<&Ind::storedPresent, readStored>},
        {eTLV_CBK_WMS_TRANSFER_ROUTE_MESSAGE, unpackWhole<&Ind::transferPresent, readTransfer>},
        {eTLV_CBK_WMS_MESSAGE_MODE, unpackMode},
        {eTLV_CBK_WMS_SMSC_ADDRESS, unpackWhole<&Ind::smscPresent, readSmsc>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    if (pInd) slmemset(pInd, 0, sizeof *pInd);
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_WMS_EVENT_IND);
}

} // extern "C"
