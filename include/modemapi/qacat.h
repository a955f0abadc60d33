/* CAT, the card application toolkit service (QMI service 0xE0): envelope command and terminal
 * response. */
#ifndef MODEMAPI_QACAT_H
#define MODEMAPI_QACAT_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageCAT {
    eQMI_CAT_ENUM_BEGIN = -1,
    eQMI_CAT_SEND_TERMINAL = 0x0021,
    eQMI_CAT_SEND_ENVELOPE = 0x0022,
    eQMI_CAT_ENUM_END
} eQMIMessageCAT;

/* Send envelope command (0x0022). */
typedef enum eQMI_CAT_SEND_ENVELOPE_REQ {
    eTLV_CAT_ENVELOPE_CMD = 0x01 /* command id (2), data length (2), data */
} eQMI_CAT_SEND_ENVELOPE_REQ;

typedef struct QmiCatSendEnvelopeCmdReq {
    ULONG cmdID;
    ULONG dataLen;
    BYTE *pData; /* null leaves TLV 0x01 out */
} QmiCatSendEnvelopeCmdReq;

typedef struct QmiCatSendEnvelopeCmdResp {
    qmTlvResult results;
} QmiCatSendEnvelopeCmdResp;

QM_CHECKRETURN eQCWWANError PkQmiCatSendEnvelopeCmd(WORD *pMlength, BYTE *pParamField, ULONG cmdID, ULONG dataLen,
                                                    BYTE *pData);
QM_CHECKRETURN eQCWWANError UpkQmiCatSendEnvelopeCmd(BYTE *pMdmResp, QmiCatSendEnvelopeCmdResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvenvelopeCommand(BYTE *pBuf, BYTE *pParam);

/* Send terminal response (0x0021). */
typedef enum eQMI_CAT_SEND_TERMINAL_REQ {
    eTLV_CAT_TERMINAL_RESPONSE = 0x01 /* reference id (4), data length (2), data */
} eQMI_CAT_SEND_TERMINAL_REQ;

typedef struct QmiCatSendTerminalResponseReq {
    ULONG refID;
    ULONG dataLen;
    BYTE *pData; /* null leaves TLV 0x01 out */
} QmiCatSendTerminalResponseReq;

typedef struct QmiCatSendTerminalResponseResp {
    qmTlvResult results;
} QmiCatSendTerminalResponseResp;

QM_CHECKRETURN eQCWWANError PkQmiCatSendTerminalResponse(WORD *pMlength, BYTE *pParamField, ULONG refID,
                                                         ULONG dataLen, BYTE *pData);
QM_CHECKRETURN eQCWWANError UpkQmiCatSendTerminalResponse(BYTE *pMdmResp, QmiCatSendTerminalResponseResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvTerminalResponse(BYTE *pBuf, BYTE *pParam);

QM_END_DECLS

#endif
