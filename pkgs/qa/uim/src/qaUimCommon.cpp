// UIM shared TLV routines: the session information value of a request, and the retries left and
// the encrypted PIN1 of a response. Called directly by the UIM modules (and by whatever else reads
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

QM_EXPORT_ALIAS(NUVSDKLITE_, PackTlvCommonSessionInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonRetriesRem)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonEncryptedPin1)

} // extern "C"
