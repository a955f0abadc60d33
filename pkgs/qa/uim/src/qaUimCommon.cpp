// UIM shared TLV routines: the session information value of a request, and the retries left, the
// encrypted PIN1, the card's status word and the PIN operations' response of a response. Called directly by the UIM modules (and by whatever else reads
// UIM data), not through maps. Exported under the NUVSDKLITE_ prefix too.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PackTlvCommonSessionInfo(BYTE *pBuf, UIMSessionInformation *pReq) {
    if (!pReq) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf)
        .put<BYTE>(pReq->sessionType)
        .counted<BYTE>(pReq->aid, pReq->aidLength, sizeof pReq->aid)
        .status();
}

eQCWWANError UnpackTlvCommonRetriesRem(BYTE *pTlvData, remainingRetries *pResp) {
    if (!pResp) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData).get<BYTE>(&pResp->verifyLeft).get<BYTE>(&pResp->unblockLeft).status();
}

eQCWWANError UnpackTlvCommonEncryptedPin1(BYTE *pTlvData, encryptedPIN1 *pResp) {
    if (!pResp) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData).counted<BYTE>(pResp->pin1Val, sizeof pResp->pin1Val, &pResp->pin1Len).status();
}

eQCWWANError UnpackTlvCommonCardResult(BYTE *pTlvData, UIMCardResult *pResp) {
    if (!pResp) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData).get<BYTE>(&pResp->sw1).get<BYTE>(&pResp->sw2).status();
}

eQCWWANError UnpackTlvPinRetriesLeft(BYTE *pTlvData, BYTE *pResp) {
    return UnpackTlvCommonRetriesRem(pTlvData, qa::as<QmiUimPinOperationResp>(pResp)->pRetriesLeft);
}

eQCWWANError UnpackTlvPinToken(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<ULONG>(pTlvData, qa::as<QmiUimPinOperationResp>(pResp)->pToken);
}

eQCWWANError UnpackTlvPinCardResult(BYTE *pTlvData, BYTE *pResp) {
    return UnpackTlvCommonCardResult(pTlvData, qa::as<QmiUimPinOperationResp>(pResp)->pCardResult);
}

eQCWWANError UpkQmiUimPinOperation(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp, WORD messageId) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_UIM_PIN_RETRIES_LEFT, UnpackTlvPinRetriesLeft},
        {eTLV_UIM_PIN_TOKEN, UnpackTlvPinToken},
        {eTLV_UIM_PIN_CARD_RESULT, UnpackTlvPinCardResult},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, messageId);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PackTlvCommonSessionInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonCardResult)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPinRetriesLeft)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPinToken)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvPinCardResult)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimPinOperation)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonRetriesRem)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonEncryptedPin1)

} // extern "C"
