/*
 * VOICE service: message ids, call control and DTMF, supplementary-service queries and USSD.
 *
 * Pointer members: a null request pointer leaves its TLV out; a null destination makes the
 * unpacker skip its TLV and leaves the caller's memory alone. A request structure or argument that a
 * message cannot go without (marked "needed" below) makes the packer return
 * eQCWWAN_ERR_INVALID_ARG with nothing packed. A container pointer of a response (the call id of
 * answer and end call, the manage-calls result, the query results) may be null too: the TLVs that
 * would go into it are skipped. A value the response does not carry leaves its destination as the
 * caller set it.
 */
#ifndef MODEMAPI_QAVOICE_H
#define MODEMAPI_QAVOICE_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids, in declaration order; a request and its indication may share an id. */
typedef enum eQMIMessageVOICE {
    eQMI_VOICE_ENUM_BEGIN = -1,
    eQMI_VOICE_INDICATION_REGISTER = 0x03,
    eQMI_VOICE_DIAL_CALL = 0x20,
    eQMI_VOICE_END_CALL = 0x21,
    eQMI_VOICE_ANSWER_CALL = 0x22,
    eQMI_VOICE_GET_CALL_INFO = 0x24,
    eQMI_VOICE_OTASP_STATUS_IND = 0x25,
    eQMI_VOICE_INFO_REC_IND = 0x26,
    eQMI_VOICE_SEND_FLASH = 0x27,
    eQMI_VOICE_BURST_DTMF = 0x28,
    eQMI_VOICE_START_CONT_DTMF = 0x29,
    eQMI_VOICE_STOP_CONT_DTMF = 0x2A,
    eQMI_VOICE_DTMF_IND = 0x2B,
    eQMI_VOICE_SET_PREFERRED_PRIVACY = 0x2C,
    eQMI_VOICE_PRIVACY_IND = 0x2D,
    eQMI_VOICE_ALL_CALL_STATUS_IND = 0x2E,
    eQMI_VOICE_GET_ALL_CALL_INFO = 0x2F,
    eQMI_VOICE_MANAGE_CALLS = 0x31,
    eQMI_VOICE_SUPS_NOTIFICATION_IND = 0x32,
    eQMI_VOICE_SET_SUPS_SERVICE = 0x33,
    eQMI_VOICE_GET_CALL_WAITING = 0x34,
    eQMI_VOICE_GET_CALL_BARRING = 0x35,
    eQMI_VOICE_GET_CLIP = 0x36,
    eQMI_VOICE_GET_CLIR = 0x37,
    eQMI_VOICE_GET_CALL_FORWARDING = 0x38,
    eQMI_VOICE_SET_CALL_BARRING_PASSWORD = 0x39,
    eQMI_VOICE_ORIGINATE_USSD = 0x3A,
    eQMI_VOICE_ANSWER_USSD = 0x3B,
    eQMI_VOICE_CANCEL_USSD = 0x3C,
    eQMI_VOICE_USSD_RELEASE_IND = 0x3D,
    eQMI_VOICE_USSD_IND = 0x3E,
    eQMI_VOICE_SET_CONFIG = 0x40,
    eQMI_VOICE_GET_CONFIG = 0x41,
    eQMI_VOICE_SUPS_IND = 0x42,
    eQMI_VOICE_ORIG_USSD_NO_WAIT = 0x43,
    eQMI_VOICE_ORIG_USSD_NO_WAIT_IND = 0x43,
    eQMI_VOICE_BIND_SUBSCRIPTION = 0x44,
    eQMI_VOICE_ALS_SET_LINE_SWITCHING = 0x45,
    eQMI_VOICE_ALS_SELECT_LINE = 0x46,
    eQMI_VOICE_GET_COLP = 0x4B,
    eQMI_VOICE_GET_COLR = 0x4C,
    eQMI_VOICE_GET_CNAP = 0x4D,
    eQMI_VOICE_ENUM_END = 0x4E
} eQMIMessageVOICE;

/* ==== Call control and DTMF ====
 *
 * Every function of this group has a second name with the NUVSDKLITE_ prefix. Call ids are one
 * byte. */

/* Answer call (0x22): the call id goes out in TLV 0x01 and comes back in TLV 0x10. */
typedef enum eVOICE_ZEKA_ANSWER_CALL_REQ {
    eTLV_ANSWER_CALL_ID_REQ = 0x01
} eVOICE_ZEKA_ANSWER_CALL_REQ;

typedef enum eVOICE_ZEKA_ANSWER_CALL_RESP {
    eTLV_ANSWER_CALL_ID_RESP = 0x10
} eVOICE_ZEKA_ANSWER_CALL_RESP;

typedef struct voiceAnswerCall {
    BYTE *pCallId; /* needed */
} voiceAnswerCall;

typedef struct QmiVoiceZEKAAnswerCallResp {
    qmTlvResult results;
    BYTE *pCallId;
} QmiVoiceZEKAAnswerCallResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaAnswerCall(WORD *pMlength, BYTE *pParamField,
                                                     voiceAnswerCall *pVoiceAnswerCall);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaAnswerCall(BYTE *pMdmResp, QmiVoiceZEKAAnswerCallResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvAnswerCallId(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvAnswerCallId(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaAnswerCall)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaAnswerCall)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvAnswerCallId)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvAnswerCallId)

/* End call (0x21): the call id (needed) goes out in TLV 0x01 and comes back in TLV 0x10. */
typedef enum eVOICE_ZEKA_END_CALL_REQ {
    eTLV_CALL_ID_REQ = 0x01
} eVOICE_ZEKA_END_CALL_REQ;

typedef enum eVOICE_ZEKA_END_CALL_RESP {
    eTLV_CALL_ID_RESP = 0x10
} eVOICE_ZEKA_END_CALL_RESP;

typedef struct QmiVoiceZEKAEndCallResp {
    qmTlvResult results;
    BYTE *pCallId;
} QmiVoiceZEKAEndCallResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaEndCall(WORD *pMlength, BYTE *pParamField, BYTE *pCallId);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaEndCall(BYTE *pMdmResp, QmiVoiceZEKAEndCallResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvCallId(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvCallId(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaEndCall)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaEndCall)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvCallId)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCallId)

/* Manage calls (0x31): the supplementary service action (TLV 0x01) on a call (TLV 0x10, left out
 * when pCallID is null); a refusal's failure cause (2 bytes) comes back in TLV 0x10. */
typedef enum eQMI_VOICE_MANAGE_CALLS_REQ {
    eTLV_SUPS_TYPE = 0x01,
    eTLV_CALL_ID_MANAGE = 0x10
} eQMI_VOICE_MANAGE_CALLS_REQ;

typedef enum eQMI_VOICE_MANAGE_CALLS_RESP {
    eTLV_FAILURE_CAUSE = 0x10
} eQMI_VOICE_MANAGE_CALLS_RESP;

typedef struct voiceManageCallsReq {
    BYTE SUPSType;
    BYTE *pCallID;
} voiceManageCallsReq;

typedef struct voiceManageCallsResp {
    WORD *pFailCause;
} voiceManageCallsResp;

typedef struct QmiVoiceManageCallsResp {
    qmTlvResult results;
    voiceManageCallsResp *pVoiceManageCallsResp;
} QmiVoiceManageCallsResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceManageCalls(WORD *pMlength, BYTE *pParamField,
                                                  voiceManageCallsReq *pVoiceManageCallsReq);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceManageCalls(BYTE *pMdmResp, QmiVoiceManageCallsResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvsupplementaryInfo(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvCallidInfo(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvFailureCuase(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceManageCalls)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceManageCalls)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvsupplementaryInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvCallidInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvFailureCuase)

/* Send flash (0x27): call id (TLV 0x01), payload characters without length or terminator (TLV
 * 0x10; an empty payload sends none) and flash type (TLV 0x11). A payload is at most 255
 * characters: one without a NUL among its first 256 bytes is eQCWWAN_ERR_INVALID_ARG. */
typedef enum eVOICE_ZEKA_SEND_FLASH_REQ {
    eTLV_SEND_FLASH_CALL_ID = 0x01,
    eTLV_SEND_FLASH_PAYLOAD = 0x10,
    eTLV_SEND_FLASH_TYPE = 0x11
} eVOICE_ZEKA_SEND_FLASH_REQ;

typedef enum eVOICE_ZEKA_SEND_FLASH_RESP {
    eTLV_SEND_FLASH_CALL_ID_RSP = 0x10
} eVOICE_ZEKA_SEND_FLASH_RESP;

typedef struct voiceFlashInfo {
    BYTE *pCallID;     /* needed */
    BYTE *pFlashPayLd; /* NUL-terminated */
    BYTE *pFlashType;
} voiceFlashInfo;

typedef struct QmiVoiceZEKASendFlashResp {
    qmTlvResult results;
    BYTE *pCallId;
} QmiVoiceZEKASendFlashResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaSendFlash(WORD *pMlength, BYTE *pParamField, voiceFlashInfo *pFlashInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaSendFlash(BYTE *pMdmResp, QmiVoiceZEKASendFlashResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSFCallId(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSFPayload(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSFType(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvSFCallIdRsp(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaSendFlash)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaSendFlash)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSFCallId)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSFPayload)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSFType)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvSFCallIdRsp)

/* Burst DTMF (0x28): call id, digit count and the digits, first digit first (TLV 0x01); pulse width
 * and inter-digit interval (TLV 0x10). */
typedef enum eVOICE_ZEKA_BURST_DTMF_REQ {
    eTLV_BURST_DTMF_INFO_REQ = 0x01,
    eTLV_DTMF_LENGTH_REQ = 0x10
} eVOICE_ZEKA_BURST_DTMF_REQ;

typedef enum eVOICE_ZEKA_BURST_DTMF_RESP {
    eTLV_DTMF_CALL_ID_RESP = 0x10
} eVOICE_ZEKA_BURST_DTMF_RESP;

typedef struct burstDTMFInfo {
    BYTE *pCallID; /* needed */
    BYTE digitCnt;
    BYTE pDigitBuff[255]; /* an array despite its name: entries 0 to digitCnt - 1 are sent */
} burstDTMFInfo;

typedef struct DTMFLengths {
    BYTE DTMFPulseWidth;
    BYTE DTMFInterdigitInterval;
} DTMFLengths;

typedef struct voiceBurstDTMFInfo {
    burstDTMFInfo BurstDTMFInfo;
    DTMFLengths *pBurstDTMFLengths;
} voiceBurstDTMFInfo;

typedef struct QmiVoiceZEKABurstDTMFResp {
    qmTlvResult results;
    BYTE *pCallId;
} QmiVoiceZEKABurstDTMFResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaBurstDTMF(WORD *pMlength, BYTE *pParamField,
                                                    voiceBurstDTMFInfo *pBurstDTMFInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZEKABurstDTMF(BYTE *pMdmResp, QmiVoiceZEKABurstDTMFResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvBurstDTMFInfo(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvDTMFLength(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvDTMFCallId(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaBurstDTMF)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZEKABurstDTMF)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvBurstDTMFInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvDTMFLength)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvDTMFCallId)

/* Start continuous DTMF (0x29): call id and digit (TLV 0x01). */
typedef enum eVOICE_ZEKA_START_CONT_DTMF_REQ {
    eTLV_START_CONT_DTMF_REQ = 0x01
} eVOICE_ZEKA_START_CONT_DTMF_REQ;

typedef enum eVOICE_ZEKA_START_CONT_DTMF_RESP {
    eTLV_START_CONT_DTMF_CALL_ID_RESP = 0x10
} eVOICE_ZEKA_START_CONT_DTMF_RESP;

typedef struct voiceContDTMFinfo {
    BYTE *pCallID; /* needed */
    BYTE DTMFdigit;
} voiceContDTMFinfo;

typedef struct QmiVoiceZEKAStartContDTMFResp {
    qmTlvResult results;
    BYTE *pCallId;
} QmiVoiceZEKAStartContDTMFResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaStartContDTMF(WORD *pMlength, BYTE *pParamField,
                                                        voiceContDTMFinfo *pContDTMFInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZEKAStartContDTMF(BYTE *pMdmResp, QmiVoiceZEKAStartContDTMFResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvStartContDTMFInfo(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvStartContDTMFCallId(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaStartContDTMF)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZEKAStartContDTMF)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvStartContDTMFInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvStartContDTMFCallId)

/* Stop continuous DTMF (0x2A): call id (TLV 0x01); the call id comes back into the response
 * structure itself. */
typedef enum eVOICE_ZEKA_STOP_CONT_DTMF_REQ {
    eTLV_STOP_CONT_DTMF_REQ = 0x01
} eVOICE_ZEKA_STOP_CONT_DTMF_REQ;

typedef enum eVOICE_ZEKA_STOP_CONT_DTMF_RESP {
    eTLV_STOP_CONT_DTMF_CALL_ID_RESP = 0x10
} eVOICE_ZEKA_STOP_CONT_DTMF_RESP;

typedef struct voiceStopContDTMFinfo {
    BYTE callID;
} voiceStopContDTMFinfo;

typedef struct QmiVoiceZEKAStopContDTMFResp {
    qmTlvResult results;
    BYTE callId;
} QmiVoiceZEKAStopContDTMFResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaStopContDTMF(WORD *pMlength, BYTE *pParamField,
                                                       voiceStopContDTMFinfo *pVoiceStopContDTMFinfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZEKAStopContDTMF(BYTE *pMdmResp, QmiVoiceZEKAStopContDTMFResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvStopContDTMFInfo(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvStopContDTMFCallId(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaStopContDTMF)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZEKAStopContDTMF)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvStopContDTMFInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvStopContDTMFCallId)

/* Set preferred privacy (0x2C): the preference (TLV 0x01); the response carries the result only. */
typedef enum eVOICE_ZEKA_SET_PREF_PRIVACY_REQ {
    eTLV_SET_VOICE_PRIVACY_PREF = 0x01
} eVOICE_ZEKA_SET_PREF_PRIVACY_REQ;

typedef struct voiceSetPrefPrivacy {
    BYTE privacyPref;
} voiceSetPrefPrivacy;

typedef struct QmiVoiceZEKASetPrefPrivacyResp {
    qmTlvResult results;
} QmiVoiceZEKASetPrefPrivacyResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaSetPrefPrivacy(WORD *pMlength, BYTE *pParamField,
                                                         voiceSetPrefPrivacy *pSetPrefPrivacy);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaSetPrefPrivacy(BYTE *pMdmResp, QmiVoiceZEKASetPrefPrivacyResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetVoicePrivacyPref(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaSetPrefPrivacy)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaSetPrefPrivacy)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSetVoicePrivacyPref)

/* Alternate line service, set line switching (0x45): the switch option (TLV 0x01). */
typedef enum eVOICE_ZEKA_ALS_SET_LINE_SWITCHING_REQ {
    eTLV_ALS_SET_LINE_SWITCH_OPTION = 0x01
} eVOICE_ZEKA_ALS_SET_LINE_SWITCHING_REQ;

typedef struct voiceALSSetLineSwitchInfo {
    BYTE switchOption;
} voiceALSSetLineSwitchInfo;

typedef struct QmiVoiceZEKAALSSetLineSwitchingResp {
    qmTlvResult results;
} QmiVoiceZEKAALSSetLineSwitchingResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaALSSetLineSwitching(WORD *pMlength, BYTE *pParamField,
                                                              voiceALSSetLineSwitchInfo *pVoiceALSSetLineSwitchInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaALSSetLineSwitching(BYTE *pMdmResp,
                                                               QmiVoiceZEKAALSSetLineSwitchingResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvALSSetLineSwitchOption(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaALSSetLineSwitching)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaALSSetLineSwitching)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvALSSetLineSwitchOption)

/* Alternate line service, select line (0x46): the line (TLV 0x01). */
typedef enum eVOICE_ZEKA_ALS_SELECT_LINE_REQ {
    eTLV_ALS_SET_LINE_VALUE = 0x01
} eVOICE_ZEKA_ALS_SELECT_LINE_REQ;

typedef struct voiceALSSelectLineInfo {
    BYTE lineValue;
} voiceALSSelectLineInfo;

typedef struct QmiVoiceZEKAALSSelectLineResp {
    qmTlvResult results;
} QmiVoiceZEKAALSSelectLineResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaALSSelectLine(WORD *pMlength, BYTE *pParamField,
                                                        voiceALSSelectLineInfo *pVoiceALSSelectLineInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaALSSelectLine(BYTE *pMdmResp, QmiVoiceZEKAALSSelectLineResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvALSSetLineValue(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaALSSelectLine)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaALSSelectLine)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvALSSetLineValue)

/* Bind subscription (0x44): the subscription type (TLV 0x01). */
typedef enum eVOICE_ZEKA_BIND_SUBSCRIPTION_REQ {
    eTLV_BIND_SUBSCRIPTION_TYPE = 0x01
} eVOICE_ZEKA_BIND_SUBSCRIPTION_REQ;

typedef struct voiceBindSubscriptionInfo {
    BYTE subsType;
} voiceBindSubscriptionInfo;

typedef struct QmiVoiceZEKABindSubscriptionResp {
    qmTlvResult results;
} QmiVoiceZEKABindSubscriptionResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaBindSubscription(WORD *pMlength, BYTE *pParamField,
                                                           voiceBindSubscriptionInfo *pVoiceBindSubscriptionInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaBindSubscription(BYTE *pMdmResp,
                                                            QmiVoiceZEKABindSubscriptionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvBindSubscriptionType(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaBindSubscription)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaBindSubscription)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvBindSubscriptionType)

/* Indication register (0x03): one registration byte each for DTMF (TLV 0x10), voice privacy (TLV
 * 0x11) and supplementary service notification (TLV 0x12) events; null leaves it unchanged. */
typedef enum eVOICE_ZEKA_INDICATION_REGISTER_REQ {
    eTLV_VOICE_DTMF_EVENTS = 0x10,
    eTLV_VOICE_PRIVACY_EVENTS = 0x11,
    eTLV_VOICE_SUPPS_NOTIFICATION_EVENTS = 0x12
} eVOICE_ZEKA_INDICATION_REGISTER_REQ;

typedef struct voiceIndicationRegisterInfo {
    BYTE *pRegDTMFEvents;
    BYTE *pRegVoicePrivacyEvents;
    BYTE *pSuppsNotifEvents;
} voiceIndicationRegisterInfo;

typedef struct QmiVoiceZEKAIndicationRegisterResp {
    qmTlvResult results;
} QmiVoiceZEKAIndicationRegisterResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZEKAIndicationRegister(WORD *pMlength, BYTE *pParamField,
                                                             voiceIndicationRegisterInfo *pVoiceIndicationRegisterInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZEKAIndicationRegister(BYTE *pMdmResp,
                                                              QmiVoiceZEKAIndicationRegisterResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvVoiceDTMFEvents(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvVoicePrivacyEvents(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvVoiceSuppsNotiEvents(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZEKAIndicationRegister)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZEKAIndicationRegister)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvVoiceDTMFEvents)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvVoicePrivacyEvents)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvVoiceSuppsNotiEvents)

/* ==== Supplementary-service queries and USSD ==== */

/* An alpha identifier: coding scheme, then alphaLen characters (no terminator). */
typedef struct alphaIDInfo {
    BYTE alphaDcs;
    BYTE alphaLen;
    BYTE alphaText[255];
} alphaIDInfo;

/* The supplementary service a request became after call control, and why. */
typedef struct ccSUPSType {
    BYTE svcType;
    BYTE reason;
} ccSUPSType;

/*
 * Shared value readers of the voice service (the runtime provides them, under both names):
 *  - alpha identifier: coding scheme (1 byte), length n (1 byte), n characters. An n larger than
 *    what the value holds after those two bytes is eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing stored.
 *  - call-control service type: service type (1 byte), then reason (1 byte); both or nothing.
 * A null destination skips the value. Longer values are accepted (the leading bytes are read).
 */
QM_CHECKRETURN eQCWWANError UnpackTlvCommonAlphaIdentifier(BYTE *pTlvData, alphaIDInfo *pAlphaIDInfo);
QM_CHECKRETURN eQCWWANError UnpackTlvCommonccSupsType(BYTE *pTlvData, ccSUPSType *pCCSUPSType);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCommonAlphaIdentifier)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCommonccSupsType)

/* Active and provisioned status of a supplementary service. */
typedef struct COLRResp {
    BYTE ActiveStatus;
    BYTE ProvisionStatus;
} COLRResp;

typedef struct COLPResp {
    BYTE ActiveStatus;
    BYTE ProvisionStatus;
} COLPResp;

typedef struct CNAPResp {
    BYTE ActiveStatus;
    BYTE ProvisionStatus;
} CNAPResp;

/* The three queries answer alike: status pair (TLV 0x10), failure cause, 2 bytes (0x11), alpha
 * identifier (0x12), call control result type (0x13), call id (0x14) and the service type after call
 * control (0x15). Every member is optional. */
typedef struct voiceGetCOLRResp {
    COLRResp *pCOLRResp;
    WORD *pFailCause;
    alphaIDInfo *pAlphaIDInfo;
    BYTE *pCCResType;
    BYTE *pCallID;
    ccSUPSType *pCCSUPSType;
} voiceGetCOLRResp;

typedef struct voiceGetCOLPResp {
    COLPResp *pCOLPResp;
    WORD *pFailCause;
    alphaIDInfo *pAlphaIDInfo;
    BYTE *pCCResType;
    BYTE *pCallID;
    ccSUPSType *pCCSUPSType;
} voiceGetCOLPResp;

typedef struct voiceGetCNAPResp {
    CNAPResp *pCNAPResp;
    WORD *pFailCause;
    alphaIDInfo *pAlphaIDInfo;
    BYTE *pCCResType;
    BYTE *pCallID;
    ccSUPSType *pCCSUPSType;
} voiceGetCNAPResp;

/* Get connected-line identification restriction (0x4C); no request TLV. Both names. */
typedef enum eVOICE_ZEKA_GET_COLR_RESP {
    eTLV_COLR_RESPONSE = 0x10,
    eTLV_COLR_FAILURE_CAUSE = 0x11,
    eTLV_COLR_ALPHA_IDENTIFIER = 0x12,
    eTLV_COLR_CONTROL_RESULT_TYPE = 0x13,
    eTLV_COLR_CALL_ID = 0x14,
    eTLV_COLR_CC_SUPP_SER_TYPE = 0x15
} eVOICE_ZEKA_GET_COLR_RESP;

typedef struct QmiVoiceZEKAGetCOLRResp {
    qmTlvResult results;
    voiceGetCOLRResp *pVoiceGetCOLRResp;
} QmiVoiceZEKAGetCOLRResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaGetCOLR(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaGetCOLR(BYTE *pMdmResp, QmiVoiceZEKAGetCOLRResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLRResponse(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLRFailureCause(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLRAlphaIdentifier(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLRControlResultType(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLRCallId(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLRCCSuppSerType(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaGetCOLR)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaGetCOLR)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLRResponse)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLRFailureCause)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLRAlphaIdentifier)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLRControlResultType)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLRCallId)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLRCCSuppSerType)

/* Get connected-line identification presentation (0x4B); no request TLV. Both names. */
typedef enum eVOICE_ZEKA_GET_COLP_RESP {
    eTLV_COLP_RESPONSE = 0x10,
    eTLV_COLP_FAILURE_CAUSE = 0x11,
    eTLV_COLP_ALPHA_IDENTIFIER = 0x12,
    eTLV_CALL_CONTROL_RESULT_TYPE = 0x13,
    eTLV_COLP_CALL_ID = 0x14,
    eTLV_CALL_CONTROL_SUPP_SER_TYPE = 0x15
} eVOICE_ZEKA_GET_COLP_RESP;

typedef struct QmiVoiceZEKAGetCOLPResp {
    qmTlvResult results;
    voiceGetCOLPResp *pVoiceGetCOLPResp;
} QmiVoiceZEKAGetCOLPResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaGetCOLP(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaGetCOLP(BYTE *pMdmResp, QmiVoiceZEKAGetCOLPResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLPResponse(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLPFailureCause(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLPAlphaIdentifier(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvControlResultType(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCOLPCallId(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCallControlSuppSerType(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaGetCOLP)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaGetCOLP)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLPResponse)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLPFailureCause)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLPAlphaIdentifier)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvControlResultType)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCOLPCallId)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCallControlSuppSerType)

/* Get calling-name presentation (0x4D); no request TLV. Both names. */
typedef enum eVOICE_ZEKA_GET_CNAP_RESP {
    eTLV_CNAP_RESPONSE = 0x10,
    eTLV_CNAP_FAILURE_CAUSE = 0x11,
    eTLV_CNAP_ALPHA_IDENTIFIER = 0x12,
    eTLV_CNAP_CONTROL_RESULT_TYPE = 0x13,
    eTLV_CNAP_CALL_ID = 0x14,
    eTLV_CNAP_CC_SUPP_SER_TYPE = 0x15
} eVOICE_ZEKA_GET_CNAP_RESP;

typedef struct QmiVoiceZEKAGetCNAPResp {
    qmTlvResult results;
    voiceGetCNAPResp *pVoiceGetCNAPResp;
} QmiVoiceZEKAGetCNAPResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaGetCNAP(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaGetCNAP(BYTE *pMdmResp, QmiVoiceZEKAGetCNAPResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCNAPResponse(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCNAPFailureCause(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCNAPAlphaIdentifier(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCNAPControlResultType(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCNAPCallId(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCNAPCCSuppSerType(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaGetCNAP)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaGetCNAP)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCNAPResponse)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCNAPFailureCause)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCNAPAlphaIdentifier)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCNAPControlResultType)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCNAPCallId)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCNAPCCSuppSerType)

/* USS data: coding scheme, then ussLen bytes of ussData. A ussLen above the 182 entries of ussData
 * is eQCWWAN_ERR_INVALID_ARG. Every USSD response is unpacked for its result only. */
typedef struct USSInfo {
    BYTE ussDCS;
    BYTE ussLen;
    BYTE ussData[182];
} USSInfo;

/* Originate USSD and wait for the network's answer (0x3A): the USS data (TLV 0x01, needed). Plain
 * names only, as for answer and cancel. */
typedef enum eQMI_VOICE_ORIGINATE_USSD_REQ {
    eTLV_ORIGINATE_USSD_USS_INFO = 0x01
} eQMI_VOICE_ORIGINATE_USSD_REQ;

typedef struct QmiVoiceOriginateUSSDResp {
    qmTlvResult results;
} QmiVoiceOriginateUSSDResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceOriginateUSSD(WORD *pMlength, BYTE *pParamField, USSInfo *pUSSInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceOriginateUSSD(BYTE *pMdmResp, QmiVoiceOriginateUSSDResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvUSSInfo(BYTE *pBuf, BYTE *pParam);

/* Answer a network-initiated USSD request (0x3B): the USS data (TLV 0x01, needed). */
typedef enum eQMI_VOICE_ANSWER_USSD_REQ {
    eTLV_ANSWER_USSD_USS_INFO = 0x01
} eQMI_VOICE_ANSWER_USSD_REQ;

typedef struct QmiVoiceAnswerUSSDResp {
    qmTlvResult results;
} QmiVoiceAnswerUSSDResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceAnswerUSSD(WORD *pMlength, BYTE *pParamField, USSInfo *pUSSInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceAnswerUSSD(BYTE *pMdmResp, QmiVoiceAnswerUSSDResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvAnswerUSSDInfo(BYTE *pBuf, BYTE *pParam);

/* Cancel the ongoing USSD exchange (0x3C); no request TLV. */
typedef struct QmiVoiceCancelUSSDResp {
    qmTlvResult results;
} QmiVoiceCancelUSSDResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceCancelUSSD(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceCancelUSSD(BYTE *pMdmResp, QmiVoiceCancelUSSDResp *pApiResp);

/* Originate USSD without waiting (0x43): the USS data (TLV 0x01, needed); the network's answer
 * arrives as an indication. Both names. */
typedef enum eVOICE_ZEKA_ORIG_USSD_NO_WAIT_REQ {
    eTLV_ORIG_USSD_NW_USS_INFO = 0x01
} eVOICE_ZEKA_ORIG_USSD_NO_WAIT_REQ;

typedef struct voiceOrigUSSDNoWaitInfo {
    USSInfo USSInformation;
} voiceOrigUSSDNoWaitInfo;

typedef struct QmiVoiceZEKAOrigUSSDNoWaitResp {
    qmTlvResult results;
} QmiVoiceZEKAOrigUSSDNoWaitResp;

QM_CHECKRETURN eQCWWANError PkQmiVoiceZekaOrigUSSDNoWait(WORD *pMlength, BYTE *pParamField,
                                                         voiceOrigUSSDNoWaitInfo *pVoiceOrigUSSDNoWaitInfo);
QM_CHECKRETURN eQCWWANError UpkQmiVoiceZekaOrigUSSDNoWait(BYTE *pMdmResp, QmiVoiceZEKAOrigUSSDNoWaitResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvOrigUSSDNWUSSInfo(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiVoiceZekaOrigUSSDNoWait)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiVoiceZekaOrigUSSDNoWait)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvOrigUSSDNWUSSInfo)

QM_END_DECLS

#endif
