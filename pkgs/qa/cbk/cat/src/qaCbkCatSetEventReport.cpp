// CAT event-report registration (0x0001): TLV 0x10, the event mask (4 bytes), always sent. The
// response may carry the registration status in TLV 0x10, which must be exactly 4 bytes even when
// the caller does not want it.
#include "modemapi/qacbkcat.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvCbkCatEventMask(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<ULONG>(pBuf, qa::as<QmiCbkCatSetEventReportReq>(pParam)->eventMask);
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkCatSetEventReport(WORD *pMlength, ULONG eventMask, BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CBK_CAT_EVENT_MASK, BuildTlvCbkCatEventMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkCatSetEventReportReq req;
    slmemset(&req, 0, sizeof(req));
    req.eventMask = eventMask;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_CBK_CAT_SET_EVENT, pMlength);
}

eQCWWANError UnpackCbkTlvCatRegStatus(BYTE *pTlvData, BYTE *pResp) {
    ULONG *pRegStatus = qa::as<QmiCbkCatSetEventReportResp>(pResp)->pRegStatus;
    if (eQCWWANError rc = qmQmiVerifyResponseTLVlength(pTlvData, sizeof(ULONG))) return rc;
    return qa::getLeading<ULONG>(pTlvData, pRegStatus);
}

eQCWWANError UpkQmiCbkCatSetEventReport(BYTE *pMdmResp, QmiCbkCatSetEventReportResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_CBK_CAT_REG_STATUS, UnpackCbkTlvCatRegStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_CBK_CAT_SET_EVENT);
}

} // extern "C"
