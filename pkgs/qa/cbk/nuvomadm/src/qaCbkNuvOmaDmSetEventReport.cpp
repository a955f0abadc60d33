// Vendor OMA-DM event-report registration (0x0008): the request carries no TLV; the response is the
// result only.
#include "modemapi/qacbkomadm.h"
#include "modemapi/qaomadmvendor.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiCbkNuvOmaDmSetEventReport(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NUV_OMADM_SET_EVENT_REPORT, pMlength);
}

eQCWWANError UpkQmiCbkNuvOmaDmSetEventReport(BYTE *pMdmResp, QmiCbkNuvOmaDmSetEventReportResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NUV_OMADM_SET_EVENT_REPORT);
}

} // extern "C"
