/*
 * The device maker's own OMA-DM service: message ids and the codec modules that start and cancel
 * a session, answer a pending prompt and choose the automatic FOTA and session settings. Session
 * progress arrives as the event report indication.
 *
 * Every request TLV lies at type 0x10 or above. Arguments given as ULONG are sent as their low 8
 * bits; responses carry the result only.
 */
#ifndef MODEMAPI_QAOMADMVENDOR_H
#define MODEMAPI_QAOMADMVENDOR_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids of the vendor OMA-DM service. */
typedef enum eQMIMessageNuvOMADM {
    eQMI_NUV_OMADM_ENUM_BEGIN = -1,
    eQMI_NUV_OMADM_SESSION_START = 0x01,
    eQMI_NUV_OMADM_SESSION_CANCEL = 0x02,
    eQMI_NUV_OMADM_EVENT_IND = 0x04,
    eQMI_NUV_OMADM_SELECTION = 0x05,
    eQMI_NUV_OMADM_SET_SETTINGS = 0x07,
    eQMI_NUV_OMADM_SET_EVENT_REPORT = 0x08
} eQMIMessageNuvOMADM;

/* Start session (0x01): TLV 0x10, the session type, one byte. */
typedef enum eQMI_NUV_OMADM_SESSION_START_REQ {
    eTLV_NUV_OMADM_SESSION_TYPE = 0x10
} eQMI_NUV_OMADM_SESSION_START_REQ;

typedef struct QmiNuvOmaDmSessionStartReq {
    ULONG sessionType;
} QmiNuvOmaDmSessionStartReq;

typedef struct QmiNuvOmaDmSessionStartResp {
    qmTlvResult results;
} QmiNuvOmaDmSessionStartResp;

QM_CHECKRETURN eQCWWANError PkQmiNuvOmaDmSessionStart(WORD *pMlength, BYTE *pParamField, ULONG sessionType);
QM_CHECKRETURN eQCWWANError UpkQmiNuvOmaDmSessionStart(BYTE *pMdmResp, QmiNuvOmaDmSessionStartResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSessionType(BYTE *pBuf, BYTE *pParam);

/* Cancel session (0x02): TLV 0x10, the session, one byte. */
typedef enum eQMI_NUV_OMADM_SESSION_CANCEL_REQ {
    eTLV_NUV_OMADM_SESSION = 0x10
} eQMI_NUV_OMADM_SESSION_CANCEL_REQ;

typedef struct QmiNuvOmaDmSessionCancelReq {
    ULONG session;
} QmiNuvOmaDmSessionCancelReq;

typedef struct QmiNuvOmaDmSessionCancelResp {
    qmTlvResult results;
} QmiNuvOmaDmSessionCancelResp;

QM_CHECKRETURN eQCWWANError PkQmiNuvOmaDmSessionCancel(WORD *pMlength, BYTE *pParamField, ULONG session);
QM_CHECKRETURN eQCWWANError UpkQmiNuvOmaDmSessionCancel(BYTE *pMdmResp, QmiNuvOmaDmSessionCancelResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSession(BYTE *pBuf, BYTE *pParam);

/* Selection (0x05): TLV 0x10, the user's answer to a pending prompt, one byte. */
typedef enum eQMI_NUV_OMADM_SELECTION_REQ {
    eTLV_NUV_OMADM_SELECTION = 0x10
} eQMI_NUV_OMADM_SELECTION_REQ;

typedef struct QmiNuvOmaDmSelectionReq {
    ULONG selection;
} QmiNuvOmaDmSelectionReq;

typedef struct QmiNuvOmaDmSelectionResp {
    qmTlvResult results;
} QmiNuvOmaDmSelectionResp;

QM_CHECKRETURN eQCWWANError PkQmiNuvOmaDmSelection(WORD *pMlength, BYTE *pParamField, ULONG selection);
QM_CHECKRETURN eQCWWANError UpkQmiNuvOmaDmSelection(BYTE *pMdmResp, QmiNuvOmaDmSelectionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSelection(BYTE *pBuf, BYTE *pParam);

/* Set settings (0x07): TLV 0x11, automatic FOTA download, and TLV 0x12, automatic FOTA update, are
 * always sent and both carry fotaDownload; TLV 0x13, the automatic session setting, follows when
 * pAutosdm is given. The caller's structure is read as it is (not copied) while packing; a null
 * structure is eQCWWAN_ERR_INVALID_ARG with nothing packed. */
typedef enum eQMI_NUV_OMADM_SET_SETTINGS_REQ {
    eTLV_NUV_OMADM_FOTA_DOWNLOAD = 0x11,
    eTLV_NUV_OMADM_FOTA_UPDATE = 0x12,
    eTLV_NUV_OMADM_AUTOSDM = 0x13
} eQMI_NUV_OMADM_SET_SETTINGS_REQ;

/* The bytes between fotaDownload and pAutosdm are room for further byte settings: pAutosdm stays
 * where it is when one is added. */
typedef struct QmiNuvOmaDmSetSettingsReq {
    BYTE fotaDownload;
    BYTE *pAutosdm;
} QmiNuvOmaDmSetSettingsReq;

typedef struct QmiNuvOmaDmSetSettingsResp {
    qmTlvResult results;
} QmiNuvOmaDmSetSettingsResp;

QM_CHECKRETURN eQCWWANError PkQmiNuvOmaDmSetSettings(WORD *pMlength, BYTE *pParamField,
                                                     QmiNuvOmaDmSetSettingsReq *pSetSettingsReq);
QM_CHECKRETURN eQCWWANError UpkQmiNuvOmaDmSetSettings(BYTE *pMdmResp, QmiNuvOmaDmSetSettingsResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvFOTADownload(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvFOTAUpdate(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAutosdm(BYTE *pBuf, BYTE *pParam);

QM_END_DECLS

#endif
