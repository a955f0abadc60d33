/* VOICE indications (supplementary service notification, DTMF, USSD, OTASP status, voice privacy)
 * and the indication registration. The modules other than USSD export their functions under the
 * NUVSDKLITE_ prefix too. */
#ifndef MODEMAPI_QACBKVOICE_H
#define MODEMAPI_QACBKVOICE_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Supplementary service notification (indication 0x0032). pCUGIndex and pECTNum are set to storage
 * of the decoder's own when the indication carries the value (the next such indication overwrites
 * it) and otherwise keep what the caller set. */
typedef enum eQMI_CBK_VOICE_SUPS_NOTIFICATION_IND_TLV {
    eTLV_SUPS_NOTIFICATION_INFO = 0x01, /* call id, notification type */
    eTLV_SUPS_CUG_INDEX = 0x10,         /* 2 bytes */
    eTLV_SUPS_ECT_NUMBER = 0x11         /* call state, presentation, count, characters */
} eQMI_CBK_VOICE_SUPS_NOTIFICATION_IND_TLV;

#define QA_ECT_NUMBER_MAX 80u

typedef struct ECTNum {
    BYTE ECTCallState;
    BYTE presentationInd;
    BYTE number[QA_ECT_NUMBER_MAX + 1]; /* NUL-terminated */
} ECTNum;

typedef struct voiceSUPSNotification {
    BYTE callID;
    BYTE notifType;
    WORD *pCUGIndex;
    ECTNum *pECTNum;
} voiceSUPSNotification;

/* An ECT number of more than 80 characters keeps the first 80 and the NUL, skips the rest and
 * returns eQCWWAN_ERR_BUFFER_SZ. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkVoiceSUPSNotificationInd(BYTE *pMdmResp, voiceSUPSNotification *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvSUPSNotificationInfo(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvSUPSCUGIndex(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvSUPSECTNumber(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkVoiceSUPSNotificationInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvSUPSNotificationInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvSUPSCUGIndex)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvSUPSECTNumber)

/* DTMF (indication 0x002B). pOnLength and pOffLength point at the decoder's own bytes when given. */
typedef enum eQMI_CBK_VOICE_DTMF_IND_TLV {
    eTLV_DTMF_INFORMATION = 0x01,        /* call id, event, digit count, digits */
    eTLV_DTMF_PULSE_WIDTH = 0x10,        /* 1 byte */
    eTLV_DTMF_INTERDIGIT_INTERVAL = 0x11 /* 1 byte */
} eQMI_CBK_VOICE_DTMF_IND_TLV;

typedef struct DTMFInfo {
    BYTE callID;
    BYTE DTMFEvent;
    BYTE digitCnt;
    BYTE digitBuff[255];
} DTMFInfo;

typedef struct voiceDTMFEventInfo {
    DTMFInfo DTMFInformation;
    BYTE *pOnLength;
    BYTE *pOffLength;
} voiceDTMFEventInfo;

QM_CHECKRETURN eQCWWANError UpkQmiCbkVoiceDTMFEventInd(BYTE *pMdmResp, voiceDTMFEventInfo *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvDTMFInfo(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvPulseWidth(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvIDInterval(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkVoiceDTMFEventInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvDTMFInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvPulseWidth)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvIDInterval)

/* USSD (indication 0x003E): TLV 0x01 notification type (1 byte); TLV 0x10 data coding scheme,
 * length, data. The data's presence byte is set even when the data is cut short (its error is
 * returned). Plain names only. */
typedef enum eQMI_CBK_VOICE_USSD_IND_TLV {
    eTLV_CBK_USSD_NOTIFICATION_TYPE = 0x01,
    eTLV_CBK_USSD_DATA_NETWORK = 0x10
} eQMI_CBK_VOICE_USSD_IND_TLV;

typedef struct USSDNetworkInfo {
    BYTE dcs;
    BYTE length;
    BYTE data[255];
} USSDNetworkInfo;

typedef struct voiceUSSDInd {
    BYTE TlvPresent;
    ULONG notificationType;
    USSDNetworkInfo USSDInfo;
} voiceUSSDInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkVoiceUssdInd(BYTE *pMdmResp, voiceUSSDInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvUSSDNotificationType(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvUssdDataNetwork(BYTE *pTlvData, BYTE *pResp);

/* OTASP status (indication 0x0025): call id, status. */
typedef enum eQMI_CBK_VOICE_OTASP_STATUS_IND_TLV {
    eTLV_OTASP_STATUS_INFO = 0x01
} eQMI_CBK_VOICE_OTASP_STATUS_IND_TLV;

typedef struct voiceOTASPStatusInfo {
    BYTE callID;
    BYTE OTASPStatus;
} voiceOTASPStatusInfo;

QM_CHECKRETURN eQCWWANError UpkQmiCbkVoiceSetOTASPStatusInd(BYTE *pMdmResp, voiceOTASPStatusInfo *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvOTASPStatusinfo(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkVoiceSetOTASPStatusInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvOTASPStatusinfo)

/* Voice privacy (indication 0x002D): call id, privacy. */
typedef enum eQMI_CBK_VOICE_PRIVACY_IND_TLV {
    eTLV_VOICE_PRIVACY_INFO = 0x01
} eQMI_CBK_VOICE_PRIVACY_IND_TLV;

typedef struct voicePrivacyInfo {
    BYTE callID;
    BYTE voicePrivacy;
} voicePrivacyInfo;

QM_CHECKRETURN eQCWWANError UpkQmiCbkVoicePrivacyInd(BYTE *pMdmResp, voicePrivacyInfo *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvVoicePrivacyInfo(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkVoicePrivacyInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvVoicePrivacyInfo)

/* Indication registration (request 0x0003): a setting byte per kind of event. */
typedef enum eQMI_CBK_VOICE_INDICATION_REGISTER_REQ {
    eTLV_CBK_DTMF_EVENTS = 0x10,
    eTLV_CBK_VOICE_PRIVACY_EVENTS = 0x11,
    eTLV_CBK_SUPS_NOTIFICATION_EVENTS = 0x12
} eQMI_CBK_VOICE_INDICATION_REGISTER_REQ;

typedef struct QmiCbkVoiceIndicationRegisterReq {
    eQmiCbkSetStatus eDTMFEvents;
    eQmiCbkSetStatus eVoicePrivacyEvents;
    eQmiCbkSetStatus eSUPSNotificationEvents;
} QmiCbkVoiceIndicationRegisterReq;

typedef struct QmiCbkVoiceIndicationRegisterResp {
    qmTlvResult results;
} QmiCbkVoiceIndicationRegisterResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkVoiceIndicationRegister(WORD *pMlength, eQmiCbkSetStatus eDTMFEvents,
                                                            eQmiCbkSetStatus eVoicePrivacyEvents,
                                                            eQmiCbkSetStatus eSUPSNotificationEvents,
                                                            BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkVoiceIndicationRegister(BYTE *pMdmResp,
                                                             QmiCbkVoiceIndicationRegisterResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiCbkVoiceIndicationRegister)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkVoiceIndicationRegister)

QM_END_DECLS

#endif
