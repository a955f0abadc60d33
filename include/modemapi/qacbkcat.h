/* CAT event report indication and the event-report registration. */
#ifndef MODEMAPI_QACBKCAT_H
#define MODEMAPI_QACBKCAT_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Event report registration and indication share the id (no CAT enumeration names it). */
typedef enum eQMI_CBK_CAT_MESSAGE {
    eQMI_CBK_CAT_SET_EVENT = 0x0001,
    eQMI_CBK_CAT_EVENT_IND = 0x0001
} eQMI_CBK_CAT_MESSAGE;

/* Event report (indication 0x0001), decoded by the runtime. Each TLV from 0x10 to 0x1A is one
 * proactive command whose type is the TLV type: reference id (4 bytes), data length (2 bytes),
 * data. An entry keeps at most QA_CAT_DATA_ROOM bytes (a longer command is cut there and the
 * decode returns eQCWWAN_ERR_BUFFER_SZ); the record holds QA_CAT_MAX_ENTRIES. */
#define QA_CAT_MAX_ENTRIES 11u
#define QA_CAT_DATA_ROOM 262u
#define QA_CAT_FIRST_COMMAND_TLV 0x10u

typedef struct CatEventEntry {
    BYTE TlvPresent;
    BYTE cmdType;
    WORD dataLength; /* bytes held in data, at most QA_CAT_DATA_ROOM */
    BYTE data[QA_CAT_DATA_ROOM];
} CatEventEntry;

typedef struct QmiCbkCatEventReportInd {
    BYTE numEntries;
    BYTE reserved;
    CatEventEntry entries[QA_CAT_MAX_ENTRIES];
} QmiCbkCatEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkCatEventReportInd(BYTE *pMdmResp, QmiCbkCatEventReportInd *pInd);

/* Event-report registration (request 0x0001): TLV 0x10, the event mask (4 bytes), always sent.
 * The response may carry the registration status in TLV 0x10 (exactly 4 bytes). */
typedef enum eQMI_CBK_CAT_SET_EVENT_TLV {
    eTLV_CBK_CAT_EVENT_MASK = 0x10,
    eTLV_CBK_CAT_REG_STATUS = 0x10
} eQMI_CBK_CAT_SET_EVENT_TLV;

typedef struct QmiCbkCatSetEventReportReq {
    ULONG eventMask;
} QmiCbkCatSetEventReportReq;

typedef struct QmiCbkCatSetEventReportResp {
    qmTlvResult results;
    ULONG *pRegStatus; /* may be null; the length is checked all the same */
} QmiCbkCatSetEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkCatSetEventReport(WORD *pMlength, ULONG eventMask, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkCatSetEventReport(BYTE *pMdmResp, QmiCbkCatSetEventReportResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvCatRegStatus(BYTE *pTlvData, BYTE *pResp);

QM_END_DECLS

#endif
