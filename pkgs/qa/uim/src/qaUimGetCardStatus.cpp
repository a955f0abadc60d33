// UIM get card status (0x2F): no request TLV. TLV 0x10 of the response is the card status: four
// 16-bit session indexes, then the cards, each with its applications (see qauim.h). Cards and
// applications past the caller's room are read and dropped, and the result says so.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

namespace {

// One application; an AID longer than the room is read and dropped, with aidLength 0.
void readApp(qa::Reader &r, UIMCardApp *a, bool *pDropped) {
    r.get<BYTE>(&a->appType).get<BYTE>(&a->appState).get<BYTE>(&a->persoState).get<BYTE>(&a->persoFeature);
    r.get<BYTE>(&a->persoRetries).get<BYTE>(&a->persoUnblockRetries);
    BYTE aidLength = 0;
    r.get<BYTE>(&aidLength);
    if (aidLength <= sizeof a->aid) {
        r.bytes(a->aid, aidLength);
        a->aidLength = aidLength;
    } else {
        r.skip(aidLength);
        a->aidLength = 0;
        *pDropped = true;
    }
    r.get<BYTE>(&a->upinReplacesPin1);
    r.get<BYTE>(&a->pin1State).get<BYTE>(&a->pin1Retries).get<BYTE>(&a->puk1Retries);
    r.get<BYTE>(&a->pin2State).get<BYTE>(&a->pin2Retries).get<BYTE>(&a->puk2Retries);
}

void readCard(qa::Reader &r, UIMCard *c, bool *pDropped) {
    r.get<BYTE>(&c->cardState).get<BYTE>(&c->upinState).get<BYTE>(&c->upinRetries);
    r.get<BYTE>(&c->upukRetries).get<BYTE>(&c->errorCode).get<BYTE>(&c->appCount);
    for (BYTE i = 0; i < c->appCount && r.status() == eQCWWAN_ERR_NONE; ++i) {
        UIMCardApp dropped{};
        const bool fits = i < UIM_MAX_CARD_APPS;
        if (!fits) *pDropped = true;
        readApp(r, fits ? &c->apps[i] : &dropped, pDropped);
    }
}

} // namespace

extern "C" {

eQCWWANError PkQmiUimGetCardStatus(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_UIM_GET_CARD_STATUS, pMlength);
}

eQCWWANError UnpackTlvCardStatus(BYTE *pTlvData, BYTE *pResp) {
    UIMCardStatusInfo *s = qa::as<QmiUimGetCardStatusResp>(pResp)->pCardStatus;
    if (!s) return eQCWWAN_ERR_NONE;
    qa::Reader r(pTlvData);
    r.get<WORD>(&s->indexGwPrimary).get<WORD>(&s->index1xPrimary);
    r.get<WORD>(&s->indexGwSecondary).get<WORD>(&s->index1xSecondary).get<BYTE>(&s->cardCount);
    bool dropped = false;
    for (BYTE i = 0; i < s->cardCount && r.status() == eQCWWAN_ERR_NONE; ++i) {
        UIMCard spare{};
        const bool fits = s->pCards && i < s->cardRoom;
        if (!fits) dropped = true;
        readCard(r, fits ? &s->pCards[i] : &spare, &dropped);
    }
    if (r.status() != eQCWWAN_ERR_NONE) return r.status();
    return dropped ? eQCWWAN_ERR_BUFFER_SZ : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiUimGetCardStatus(BYTE *pMdmResp, QmiUimGetCardStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_UIM_CARD_STATUS, UnpackTlvCardStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_UIM_GET_CARD_STATUS);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimGetCardStatus)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimGetCardStatus)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCardStatus)

} // extern "C"
