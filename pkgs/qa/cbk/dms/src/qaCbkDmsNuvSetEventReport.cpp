// DMS vendor event-report registration (0x5557): a setting byte for temperature (TLV 0x10) and one
// for voltage (TLV 0x11); QMI_CBK_PARAM_NOCHANGE leaves the TLV out. The response is the result
// only. Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkdms.h"
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvCbkTemperature(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkDmsNuvSetEventReportReq>(pParam)->eTemperature);
}

eQCWWANError BuildTlvCbkVoltage(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkDmsNuvSetEventReportReq>(pParam)->eVoltage);
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkDmsNuvSetEventReport(WORD *pMlength, eQmiCbkSetStatus eTemperature, eQmiCbkSetStatus eVoltage,
                                          BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_TEMPERATURE, BuildTlvCbkTemperature},
        {eTLV_VOLTAGE, BuildTlvCbkVoltage},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkDmsNuvSetEventReportReq req;
    NUVSDKLITE_slmemset(&req, 0, sizeof(req));
    req.eTemperature = eTemperature;
    req.eVoltage = eVoltage;
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DMS_NUV_SET_EVENT_REPORT,
                              pMlength);
}

eQCWWANError UpkQmiCbkDmsNuvSetEventReport(BYTE *pMdmResp, QmiCbkDmsNuvSetEventReportResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp, eQMI_DMS_NUV_SET_EVENT_REPORT);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiCbkDmsNuvSetEventReport)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkDmsNuvSetEventReport)

} // extern "C"
