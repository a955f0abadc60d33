/* FMS firmware download completion indication. */
#ifndef MODEMAPI_QACBKFMS_H
#define MODEMAPI_QACBKFMS_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Event (indication 0x0003): TLV 0x10, the completion status (4 bytes). */
typedef enum eQMI_CBK_FMS_EVENT_IND_TLV {
    eTLV_CBK_FMS_FWDLD_COMPLETION = 0x10
} eQMI_CBK_FMS_EVENT_IND_TLV;

typedef struct QmiCbkFmsEventReportInd {
    BYTE TlvPresent;
    ULONG fwdldstatus;
} QmiCbkFmsEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkFmsEventReportInd(BYTE *pMdmResp, QmiCbkFmsEventReportInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvFwDldCompletion(BYTE *pTlvData, BYTE *pResp);

QM_END_DECLS

#endif
