// Decoders of the message layer for four indications whose records the library's dispatch reads:
// CAT event report, PDS event report, UIM card status change and vendor OMA-DM event report. Their
// wire formats and records are in the library's headers (qacbkcat.h, qacbkpds.h, qacbkuim.h,
// qacbkomadm.h). Like every decoder they are bounded by the TLV received and by the record's room.
#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkuim.h"
#include "modemapi/qaomadmvendor.h"
#include "modemapi/qapds.h"
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

namespace {

// One proactive command: reference id (dropped), data length, data. At most QA_CAT_DATA_ROOM bytes
// are kept; a longer command keeps its first bytes, is still an entry, and is eQCWWAN_ERR_BUFFER_SZ.
template <BYTE Type>
eQCWWANError unpackCatCommand(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkCatEventReportInd *ind = qa::as<QmiCbkCatEventReportInd>(pResp);
    if (ind->numEntries >= QA_CAT_MAX_ENTRIES) return eQCWWAN_ERR_BUFFER_SZ;
    CatEventEntry &entry = ind->entries[ind->numEntries];
    qa::Reader in(pTlvData);
    WORD length = 0;
    in.skip(4).get<WORD>(&length);
    if (eQCWWANError rc = in.status()) return rc;
    const WORD kept = length > QA_CAT_DATA_ROOM ? static_cast<WORD>(QA_CAT_DATA_ROOM) : length;
    in.bytes(entry.data, kept).skip(length - kept);
    if (eQCWWANError rc = in.status()) return rc;
    entry.cmdType = Type;
    entry.dataLength = kept;
    entry.TlvPresent = 1;
    ++ind->numEntries;
    return kept < length ? eQCWWAN_ERR_BUFFER_SZ : eQCWWAN_ERR_NONE;
}

eQCWWANError unpackNmeaSentence(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkPdsEventReportInd *ind = qa::as<QmiCbkPdsEventReportInd>(pResp);
    CHAR *text = ind->EventData.NMEASentence;
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).text(text, sizeof ind->EventData.NMEASentence).status());
}

// One application of a card, read and dropped: type, state, personalization state, feature and
// two retries (6 bytes), the AID (a count and that many bytes), UPIN-replaces-PIN1, PIN1 state and
// two retries, PIN2 state and two retries (7 bytes).
void skipApplication(qa::Reader &in) {
    BYTE aidLength = 0;
    in.skip(6).get<BYTE>(&aidLength).skip(aidLength).skip(7);
}

// The session indices, then each card whole: five status bytes kept, then its applications
// skipped. numCards counts whole cards only; cards past the record's room are not read.
eQCWWANError unpackCardStatus(BYTE *pTlvData, BYTE *pResp) {
    UIMStatusChangeInfo *ind = qa::as<UIMStatusChangeInfo>(pResp);
    qa::Reader in(pTlvData);
    BYTE cards = 0;
    in.get<WORD>(&ind->indexGwPri).get<WORD>(&ind->index1xPri).get<WORD>(&ind->indexGwSec).get<WORD>(&ind->index1xSec);
    in.get<BYTE>(&cards);
    if (eQCWWANError rc = in.status()) return rc;
    const bool tooMany = cards > QA_UIM_MAX_CARDS;
    const BYTE kept = tooMany ? static_cast<BYTE>(QA_UIM_MAX_CARDS) : cards;
    ind->numCards = 0;
    for (BYTE i = 0; i < kept; ++i) {
        UIMCardStatus &card = ind->cards[i];
        BYTE applications = 0;
        in.get<BYTE>(&card.cardState).get<BYTE>(&card.upinState).get<BYTE>(&card.upinRetries);
        in.get<BYTE>(&card.upukRetries).get<BYTE>(&card.errorCode).get<BYTE>(&applications);
        for (BYTE a = 0; a < applications && in.status() == eQCWWAN_ERR_NONE; ++a) skipApplication(in);
        if (eQCWWANError rc = in.status()) return rc;
        ind->numCards = static_cast<BYTE>(i + 1);
    }
    return tooMany ? eQCWWAN_ERR_BUFFER_SZ : eQCWWAN_ERR_NONE;
}

eQCWWANError unpackNuvOmaDmState(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkNuvOmaDmEventReportInd *ind = qa::as<QmiCbkNuvOmaDmEventReportInd>(pResp);
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).get<BYTE>(&ind->state).status());
}

eQCWWANError unpackNuvOmaDmSessionInfo(BYTE *pTlvData, BYTE *pResp) {
    NuvOmaDmEventData &data = qa::as<QmiCbkNuvOmaDmEventReportInd>(pResp)->EventData;
    return qa::Reader(pTlvData).get<BYTE>(&data.sessionType).text(data.alertText, sizeof data.alertText).status();
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkCatEventReportInd(BYTE *pMdmResp, QmiCbkCatEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {0x10, unpackCatCommand<0x10>}, {0x11, unpackCatCommand<0x11>}, {0x12, unpackCatCommand<0x12>},
        {0x13, unpackCatCommand<0x13>}, {0x14, unpackCatCommand<0x14>}, {0x15, unpackCatCommand<0x15>},
        {0x16, unpackCatCommand<0x16>}, {0x17, unpackCatCommand<0x17>}, {0x18, unpackCatCommand<0x18>},
        {0x19, unpackCatCommand<0x19>}, {0x1A, unpackCatCommand<0x1A>}, {eTLV_TYPE_INVALID, nullptr},
    };
    static_assert(sizeof map / sizeof map[0] == QA_CAT_MAX_ENTRIES + 1, "one row per entry of the record");
    if (!pMdmResp || !pInd) return eQCWWAN_ERR_INVALID_ARG;
    pInd->numEntries = 0;
    pInd->reserved = 0;
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_CBK_CAT_EVENT_IND);
}

eQCWWANError UpkQmiCbkPdsEventReportInd(BYTE *pMdmResp, QmiCbkPdsEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_PDS_NMEA_SENTENCE, unpackNmeaSentence},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_PDS_EVENT_IND);
}

eQCWWANError UpkQmiCbkUIMSetStatusChangeInd(BYTE *pMdmResp, UIMStatusChangeInfo *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_CARD_STATUS, unpackCardStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_UIM_STATUS_CHANGE_IND);
}

eQCWWANError UpkQmiCbkNuvOmaDmEventReportInd(BYTE *pMdmResp, QmiCbkNuvOmaDmEventReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_NUVOMADM_STATE, unpackNuvOmaDmState},
        {eTLV_CBK_NUVOMADM_SESSION_INFO, unpackNuvOmaDmSessionInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_NUV_OMADM_EVENT_IND);
}

} // extern "C"
