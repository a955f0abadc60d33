// PDS event-report registration (0x0001): TLV 0x10, the setting byte of the NMEA report;
// QMI_CBK_PARAM_NOCHANGE leaves it out. The second setting is accepted and no TLV carries it. The
// response is the result only.
#include "modemapi/qacbkpds.h"
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvCbkNmeaReport(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkPdsSetEventReportReq>(pParam)->eNmeaReport);
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkPdsSetEventReport(WORD *pMlength, eQmiCbkSetStatus eNmeaReport, eQmiCbkSetStatus eSecondSetting,
                                       BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CBK_PDS_NMEA_REPORT, BuildTlvCbkNmeaReport},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkPdsSetEventReportReq req;
    slmemset(&req, 0, sizeof(req));
    req.eNmeaReport = eNmeaReport;
    req.eSecondSetting = eSecondSetting;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_EVENT, pMlength);
}

eQCWWANError UpkQmiCbkPdsSetEventReport(BYTE *pMdmResp, QmiCbkPdsSetEventReportResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_SET_EVENT);
}

} // extern "C"
