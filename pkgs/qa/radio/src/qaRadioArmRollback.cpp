// Radio guard arm (0x01): the seconds until the check and the message that restores the previous
// preference, as it is; the response carries the result only.
#include "modemapi/qaradio.h"
#include "qaTlv.hpp"

namespace {

using Req = QmiRadioArmRollbackReq;

eQCWWANError buildSeconds(BYTE *pBuf, BYTE *pParam) { return qa::putValue<ULONG>(pBuf, qa::as<Req>(pParam)->seconds); }

eQCWWANError buildRestore(BYTE *pBuf, BYTE *pParam) {
    const Req *r = qa::as<Req>(pParam);
    if (!r->pRestore || r->restoreLength == 0 || r->restoreLength > QA_RADIO_RESTORE_ROOM) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf).bytes(r->pRestore, r->restoreLength).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiRadioArmRollback(WORD *pMlength, BYTE *pParamField, QmiRadioArmRollbackReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_RADIO_ROLLBACK_SECONDS, buildSeconds},
        {eTLV_RADIO_RESTORE_MESSAGE, buildRestore},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_RADIO_ARM_ROLLBACK, pMlength);
}

eQCWWANError UpkQmiRadioArmRollback(BYTE *pMdmResp, QmiRadioResultResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_RADIO_ARM_ROLLBACK);
}

} // extern "C"
