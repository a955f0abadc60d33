/* WDS indications: the packet service status. */
#ifndef MODEMAPI_QACBKWDS_H
#define MODEMAPI_QACBKWDS_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Packet service status (indication 0x0022). TLV 0x01: the connection status (1 disconnected,
 * 2 connected, 3 suspended, 4 authenticating) and whether the host must reconfigure (1 byte
 * each). TLV 0x10: the call end reason (2 bytes); 0x11: the verbose call end reason, its type
 * then the reason (signed), 2 bytes each; 0x12: the IP family (4, 6 or 8); 0x34: the technology
 * (2 bytes: 0x8001 CDMA, 0x8004 UMTS, 0x8880 EPC, ...). Each optional value comes with a presence
 * byte; TlvPresent says that TLV 0x01 was decoded, and the function registered at
 * eQMI_CBK_IDX_WDS_PKT_SRVC_STATUS is called only then. */
typedef enum eQMI_CBK_WDS_PKT_STATUS_IND_TLV {
    eTLV_CBK_WDS_CONNECTION_STATUS = 0x01,
    eTLV_CBK_WDS_CALL_END_REASON = 0x10,
    eTLV_CBK_WDS_VERBOSE_CALL_END_REASON = 0x11,
    eTLV_CBK_WDS_IP_FAMILY = 0x12,
    eTLV_CBK_WDS_TECHNOLOGY = 0x34
} eQMI_CBK_WDS_PKT_STATUS_IND_TLV;

typedef struct QmiCbkWdsPktSrvcStatusInd {
    BYTE TlvPresent;
    BYTE connectionStatus;
    BYTE reconfigurationRequired;
    BYTE callEndReasonPresent;
    WORD callEndReason;
    BYTE verboseCallEndReasonPresent;
    WORD verboseCallEndReasonType;
    int16_t verboseCallEndReason;
    BYTE ipFamilyPresent;
    BYTE ipFamily;
    BYTE technologyPresent;
    WORD technology;
} QmiCbkWdsPktSrvcStatusInd;

/* Clears the record, then decodes into it. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkWdsPktSrvcStatusInd(BYTE *pMdmResp, QmiCbkWdsPktSrvcStatusInd *pInd);

QM_END_DECLS

#endif
