/* The SDK process's radio guard (SDK-internal service eQMI_SDK_SVC_RADIO): a rollback armed
 * before a change of the system selection preference. It keeps the message that restores the
 * previous preference; when the time runs out and the modem has no service (NAS serving system:
 * not registered), the SDK process sends that message to the modem itself and logs why. It holds
 * whether or not the application that armed it still runs. Messages have the QMI layout and go to
 * the SDK process with NuvSdkSendnWait. */
#ifndef MODEMAPI_QARADIO_H
#define MODEMAPI_QARADIO_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageRADIO {
    eQMI_RADIO_ARM_ROLLBACK = 0x0001,
    eQMI_RADIO_DISARM_ROLLBACK = 0x0002,
    eQMI_RADIO_ROLLBACK_STATUS = 0x0003
} eQMIMessageRADIO;

/* The longest restore message the guard keeps (a whole NAS system selection preference request). */
#define QA_RADIO_RESTORE_ROOM 512u

/* Arm (0x01): 0x01 seconds until the check (4, 1 to 86400), 0x02 the restore message: a NAS set
 * system selection preference (0x0033) message, id, length and TLVs, at most QA_RADIO_RESTORE_ROOM
 * bytes. A guard already armed keeps the restore message it has (the preference before the first
 * change) and starts its time again. Response: the result only (MISSING_ARG, INVALID_ARG,
 * MALFORMED_MSG for a bad request). */
typedef enum eQMI_RADIO_ARM_ROLLBACK_REQ {
    eTLV_RADIO_ROLLBACK_SECONDS = 0x01,
    eTLV_RADIO_RESTORE_MESSAGE = 0x02
} eQMI_RADIO_ARM_ROLLBACK_REQ;

typedef struct QmiRadioArmRollbackReq {
    ULONG seconds;
    WORD restoreLength;
    const BYTE *pRestore;
} QmiRadioArmRollbackReq;

typedef struct QmiRadioResultResp {
    qmTlvResult results;
} QmiRadioResultResp;

QM_CHECKRETURN eQCWWANError PkQmiRadioArmRollback(WORD *pMlength, BYTE *pParamField, QmiRadioArmRollbackReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiRadioArmRollback(BYTE *pMdmResp, QmiRadioResultResp *pApiResp);

/* Disarm (0x02): no request TLV; the response is the result only (NO_EFFECT when nothing was
 * armed). */
QM_CHECKRETURN eQCWWANError PkQmiRadioDisarmRollback(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiRadioDisarmRollback(BYTE *pMdmResp, QmiRadioResultResp *pApiResp);

/* Status (0x03): no request TLV. Response: 0x10 armed (1: 0 no, 1 yes, 2 checking the modem now),
 * 0x11 seconds left (4), 0x12 the last check's outcome (1: 0 none yet, 1 service was there, the
 * change kept, 2 no service, the previous preference restored, 3 no service, the restore failed,
 * 4 the modem could not be asked), 0x13 that outcome in words (text). */
typedef enum eQMI_RADIO_ROLLBACK_STATUS_RESP {
    eTLV_RADIO_ARMED = 0x10,
    eTLV_RADIO_SECONDS_LEFT = 0x11,
    eTLV_RADIO_LAST_OUTCOME = 0x12,
    eTLV_RADIO_LAST_OUTCOME_TEXT = 0x13
} eQMI_RADIO_ROLLBACK_STATUS_RESP;

#define QA_RADIO_OUTCOME_ROOM 128u

typedef struct QmiRadioRollbackStatusResp {
    qmTlvResult results;
    BYTE *pArmed;
    ULONG *pSecondsLeft;
    BYTE *pLastOutcome;
    CHAR *pLastOutcomeText; /* QA_RADIO_OUTCOME_ROOM bytes */
} QmiRadioRollbackStatusResp;

QM_CHECKRETURN eQCWWANError PkQmiRadioRollbackStatus(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiRadioRollbackStatus(BYTE *pMdmResp, QmiRadioRollbackStatusResp *pApiResp);

QM_END_DECLS

#endif
