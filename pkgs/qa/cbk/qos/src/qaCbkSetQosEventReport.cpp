// QOS event-report registration (0x0001): the global flow setting byte (TLV 0x10) and the network
// profile-change setting byte followed by the technology preference word, 0x8001 when the setting
// is QMI_CBK_PARAM_SET and 0 otherwise (TLV 0x11); QMI_CBK_PARAM_NOCHANGE leaves a TLV out. The
// response is the result only. Exported under the NUVSDKLITE_ prefix too, and calls the message
// core under that prefix.
#include "modemapi/qacbkqos.h"
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

namespace {

constexpr WORD kExtTechPrefWhenSet = 0x8001;

eQCWWANError BuildTlvCbkGlobalFlowReport(BYTE *pBuf, BYTE *pParam) {
    return qa::putSetting(pBuf, qa::as<QmiCbkSetQosEventReportReq>(pParam)->eGlobalFlow);
}

eQCWWANError BuildTlvCbkQosProfileChange(BYTE *pBuf, BYTE *pParam) {
    const eQmiCbkSetStatus setting = qa::as<QmiCbkSetQosEventReportReq>(pParam)->eQosProfChange;
    if (setting == QMI_CBK_PARAM_NOCHANGE) return eQCWWAN_ERR_NONE;
    const WORD extTechPref = setting == QMI_CBK_PARAM_SET ? kExtTechPrefWhenSet : 0;
    return qa::Writer(pBuf).put<BYTE>(setting).put<WORD>(extTechPref).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkSetQosEventReport(WORD *pMlength, eQmiCbkSetStatus eGlobalFlow, eQmiCbkSetStatus eQosProfChange,
                                       BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_GLOBAL_FLOW_REPORT, BuildTlvCbkGlobalFlowReport},
        {eTLV_NETWORK_SUPPORTED_QOS_PROFILE_CHANGE, BuildTlvCbkQosProfileChange},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkSetQosEventReportReq req;
    NUVSDKLITE_slmemset(&req, 0, sizeof(req));
    req.eGlobalFlow = eGlobalFlow;
    req.eQosProfChange = eQosProfChange;
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_QOS_SET_EVENT, pMlength);
}

eQCWWANError UpkQmiCbkSetQosEventReport(BYTE *pMdmResp, QmiCbkSetQosEventReportResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp, eQMI_QOS_SET_EVENT);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiCbkSetQosEventReport)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkSetQosEventReport)

} // extern "C"
