// Radio guard status (0x03): no request TLV; whether a rollback is armed, its seconds left and the
// last check's outcome, as a number and in words.
#include "modemapi/qaradio.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiRadioRollbackStatusResp;

eQCWWANError outcomeText(BYTE *pTlvData, BYTE *pResp) {
    return qa::getText(pTlvData, qa::as<Resp>(pResp)->pLastOutcomeText, QA_RADIO_OUTCOME_ROOM);
}

} // namespace

extern "C" {

eQCWWANError PkQmiRadioRollbackStatus(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_RADIO_ROLLBACK_STATUS, pMlength);
}

eQCWWANError UpkQmiRadioRollbackStatus(BYTE *pMdmResp, QmiRadioRollbackStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_RADIO_ARMED, qa::unpackFixedMember<BYTE, &Resp::pArmed>},
        {eTLV_RADIO_SECONDS_LEFT, qa::unpackFixedMember<ULONG, &Resp::pSecondsLeft>},
        {eTLV_RADIO_LAST_OUTCOME, qa::unpackFixedMember<BYTE, &Resp::pLastOutcome>},
        {eTLV_RADIO_LAST_OUTCOME_TEXT, outcomeText},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_RADIO_ROLLBACK_STATUS);
}

} // extern "C"
