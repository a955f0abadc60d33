// UIM verify PIN (0x26): TLV 0x01 the session, TLV 0x02 the PIN id and the PIN (count byte and
// characters), TLV 0x12 the indication token when given. The response (shared with unblock and
// change) carries the retries left (0x10), the token (0x12) and the card's status word (0x13).
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvUimVerifySession(BYTE *pBuf, BYTE *pParam) {
    return PackTlvCommonSessionInfo(pBuf, &qa::as<UIMVerifyPinReq>(pParam)->session);
}

eQCWWANError BuildTlvUimVerifyPin(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMVerifyPinReq>(pParam);
    if (!req->pPin) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf).put<BYTE>(req->pinId).countedText(req->pPin).status();
}

eQCWWANError BuildTlvUimVerifyToken(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<UIMVerifyPinReq>(pParam)->pToken);
}

eQCWWANError PkQmiUimVerifyPin(WORD *pMlength, BYTE *pParamField, UIMVerifyPinReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_UIM_VERIFY_SESSION, BuildTlvUimVerifySession},
        {eTLV_UIM_VERIFY_PIN, BuildTlvUimVerifyPin},
        {eTLV_UIM_VERIFY_TOKEN, BuildTlvUimVerifyToken},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_UIM_VERIFY_PIN, pMlength);
}

eQCWWANError UpkQmiUimVerifyPin(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp) {
    return UpkQmiUimPinOperation(pMdmResp, pApiResp, eQMI_UIM_VERIFY_PIN);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimVerifyPin)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimVerifyPin)

} // extern "C"
