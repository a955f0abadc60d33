// UIM change PIN (0x28): TLV 0x01 the session, TLV 0x02 the PIN id, the old PIN and the new PIN (each a
// count byte and characters), TLV 0x11 the indication token when given. The response is verify
// PIN's: retries left, token and the card's status word.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvUimChangeSession(BYTE *pBuf, BYTE *pParam) {
    return PackTlvCommonSessionInfo(pBuf, &qa::as<UIMChangePinReq>(pParam)->session);
}

eQCWWANError BuildTlvUimChangePin(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMChangePinReq>(pParam);
    if (!req->pOldPin || !req->pNewPin) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf).put<BYTE>(req->pinId).countedText(req->pOldPin).countedText(req->pNewPin).status();
}

eQCWWANError BuildTlvUimChangeToken(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<UIMChangePinReq>(pParam)->pToken);
}

eQCWWANError PkQmiUimChangePin(WORD *pMlength, BYTE *pParamField, UIMChangePinReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_UIM_CHANGE_SESSION, BuildTlvUimChangeSession},
        {eTLV_UIM_CHANGE_PIN, BuildTlvUimChangePin},
        {eTLV_UIM_CHANGE_TOKEN, BuildTlvUimChangeToken},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_UIM_CHANGE_PIN, pMlength);
}

eQCWWANError UpkQmiUimChangePin(BYTE *pMdmResp, QmiUimPinOperationResp *pApiResp) {
    return UpkQmiUimPinOperation(pMdmResp, pApiResp, eQMI_UIM_CHANGE_PIN);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimChangePin)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimChangePin)

} // extern "C"
