// WMS event-report registration (0x0001): TLV 0x10, the setting byte of new-message reports;
// QMI_CBK_PARAM_NOCHANGE leaves it out. The response is the result only.
#include "modemapi/qacbkwms.h"
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvCbkNewMTMessage(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkWmsSetEventReportReq>(pParam)->eNewMTMessage);
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkWmsSetEventReport(WORD *pMlength, eQmiCbkSetStatus eNewMTMessage, BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CBK_WMS_NEW_MT_MESSAGE, BuildTlvCbkNewMTMessage},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkWmsSetEventReportReq req;
    slmemset(&req, 0, sizeof(req));
    req.eNewMTMessage = eNewMTMessage;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WMS_SET_EVENT, pMlength);
}

eQCWWANError UpkQmiCbkWmsSetEventReport(BYTE *pMdmResp, QmiCbkWmsSetEventReportResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WMS_SET_EVENT);
}

} // extern "C"
