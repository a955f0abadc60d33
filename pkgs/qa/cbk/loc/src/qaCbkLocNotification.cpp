// LOC dispatch: the Position Report (0x0024) and NMEA (0x0026) indications to the functions
// registered at their indices once decoded; other LOC ids (request outcomes, engine state) are left
// alone and are no error.
#include "modemapi/qaloc.h"
#include "qaNotify.hpp"

extern "C" {

eQCWWANError UpkQmiCbkLocNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    if (messageId == eQMI_LOC_POSITION_REPORT_IND) {
        return qa::dispatchRecord<QmiCbkLocPositionReportInd, qaCbkLocPositionReportFn>(
            pMdmResp, pNotifBuf, UpkQmiCbkLocPositionReportInd, eQMI_CBK_IDX_LOC_POSITION_REPORT,
            [](qaCbkLocPositionReportFn notify, QmiCbkLocPositionReportInd &ind) { notify(&ind); });
    }
    if (messageId == eQMI_LOC_NMEA_IND) {
        return qa::dispatchRecord<QmiCbkLocNmeaInd, qaCbkLocNmeaFn>(
            pMdmResp, pNotifBuf, UpkQmiCbkLocNmeaInd, eQMI_CBK_IDX_LOC_NMEA,
            [](qaCbkLocNmeaFn notify, QmiCbkLocNmeaInd &ind) { notify(&ind); });
    }
    return eQCWWAN_ERR_NONE;
}

} // extern "C"
