// UIM unblock PIN (0x27): TLV 0x01 the session, TLV 0x02 the PIN id, the PUK and the new PIN (each a
// count byte and characters), TLV 0x11 the indication token when given. The response is verify
// PIN's: retries left, token and the card's status word.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvUimUnblockSession(BYTE *pBuf, BYTE *pParam) {
    return PackTlvCommonSessionInfo(pBuf, &qa::as<UIMUnblockPinReq>(pParam)->session);
}

eQCWWANError BuildTlvUimUnblockPin(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMUnblockPinReq>(pParam);
    if (!req->pPuk || !req->pNewPin) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf).put<BYTE>(req->pinId).countedText(req->pPuk).countedText(req->pNewPin).status();
}

eQCWWANError BuildTlvUimUnblockToken(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<UIMUnblockPinReq>(pParam)->pToken);
}

eQCWWANError PkQmiUimUnblockPin(WORD *pMlength, BYTE *pParamField, UIMUnblockPinReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_UIM_UNBLOCK_SESSION, BuildTlvUimUnblockSession},
        {eTLV_UIM_UNBLOCK_PIN, BuildTlvUimUnblockPin},
        {eTLV_UIM_UNBLOCK_TOKEN, BuildTlvUimUnblockToken},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_UIM_UNBLOCK_PIN, pMlength);
}

eQCWWANError UpkQmiUimUnblockPin(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp) {
    return UpkQmiUimPinOperation(pMdmResp, pApiResp, eQMI_UIM_UNBLOCK_PIN);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimUnblockPin)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimUnblockPin)

} // extern "C"
