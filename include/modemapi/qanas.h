/* NAS service (network access): message ids and the NAS codec modules. */
#ifndef MODEMAPI_QANAS_H
#define MODEMAPI_QANAS_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids, in declaration order; a request and its indication may share an id, and the vendor
 * HDR ids lie above eQMI_NAS_ENUM_END. */
typedef enum eQMIMessageNAS {
    eQMI_NAS_ENUM_BEGIN = -1,
    eQMI_NAS_RESET = 0x0000,
    eQMI_NAS_ABORT = 0x0001,
    eQMI_NAS_SET_EVENT = 0x0002,
    eQMI_NAS_EVENT_IND = 0x0002,
    eQMI_NAS_SET_REG_EVENT = 0x0003,
    eQMI_NAS_GET_RSSI = 0x0020,
    eQMI_NAS_SCAN_NETS = 0x0021,
    eQMI_NAS_REGISTER_NET = 0x0022,
    eQMI_NAS_ATTACH_DETACH = 0x0023,
    eQMI_NAS_GET_SS_INFO = 0x0024,
    eQMI_NAS_SS_INFO_IND = 0x0024,
    eQMI_NAS_GET_HOME_INFO = 0x0025,
    eQMI_NAS_GET_NET_PREF_LIST = 0x0026,
    eQMI_NAS_SET_NET_PREF_LIST = 0x0027,
    eQMI_NAS_GET_NET_BAN_LIST = 0x0028,
    eQMI_NAS_SET_NET_BAN_LIST = 0x0029,
    eQMI_NAS_SET_TECH_PREF = 0x002A,
    eQMI_NAS_GET_TECH_PREF = 0x002B,
    eQMI_NAS_GET_ACCOLC = 0x002C,
    eQMI_NAS_SET_ACCOLC = 0x002D,
    eQMI_NAS_GET_SYSPREF = 0x002E,
    eQMI_NAS_GET_NET_PARAMS = 0x002F,
    eQMI_NAS_SET_NET_PARAMS = 0x0030,
    eQMI_NAS_GET_RF_INFO = 0x0031,
    eQMI_NAS_GET_AAA_AUTH_STATUS = 0x0032,
    eQMI_NAS_SET_SYS_SELECT_PREF = 0x0033,
    eQMI_NAS_GET_SYS_SELECT_PREF = 0x0034,
    eQMI_NAS_SYS_SELECT_IND = 0x0034,
    eQMI_NAS_SET_DDTM_PREF = 0x0037,
    eQMI_NAS_GET_DDTM_PREF = 0x0038,
    eQMI_NAS_DDTM_IND = 0x0038,
    eQMI_NAS_GET_OPERATOR_NAME = 0x0039,
    eQMI_NAS_GET_PLMN_MODE = 0x003B,
    eQMI_NAS_PLMN_MODE_IND = 0x003C,
    eQMI_NAS_GET_3GPP2_SUBSCRIPTION = 0x003E,
    eQMI_NAS_GET_CELL_LOCATION_INFO = 0x0043,
    eQMI_NAS_GET_PLMN_NAME = 0x0044,
    eQMI_NAS_NETWORK_TIME_IND = 0x004C,
    eQMI_NAS_GET_SYS_INFO = 0x004D,
    eQMI_NAS_SYS_INFO_IND = 0x004E,
    eQMI_NAS_GET_SIG_INFO = 0x004F,
    eQMI_NAS_CONFIG_SIG_INFO = 0x0050,
    eQMI_NAS_SIG_INFO_IND = 0x0051,
    eQMI_NAS_GET_ERR_RATE = 0x0052,
    eQMI_NAS_GET_HDR_COLOR_CODE = 0x0057,
    eQMI_NAS_GET_TX_RX_INFO = 0x005A,
    eQMI_NAS_CONFIG_SIG_INFO2 = 0x006C,
    eQMI_NAS_GET_NETWORK_TIME = 0x007D,
    eQMI_NAS_LTE_CPHY_CA_IND = 0x0082,
    eQMI_NAS_GET_LTE_CPHY_CA_INFO = 0x00AC,
    eQMI_NAS_NUV_MODEM_STATUS = 0x5556,
    eQMI_NAS_NUV_GET_HRPD_STATS = 0x5561,
    eQMI_NAS_NUV_INDICATION_REGISTER = 0x5566,
    eQMI_NAS_NUV_OTA_MESSAGE_INDICATION = 0x5567,
    eQMI_NAS_NUV_GET_CHANNEL_LOCK = 0x5568,
    eQMI_NAS_NUV_SET_CHANNEL_LOCK = 0x5569,
    eQMI_NAS_NUV_RANK_INDICATOR_IND = 0x556A,
    eQMI_NAS_NUV_HDR_PERSONALITY = 0x7558,
    eQMI_NAS_NUV_HDR_PERSONALITY_IND = 0x7558,
    eQMI_NAS_NUV_HDR_PROT_SUBTYPE = 0x7559,
    eQMI_NAS_NUV_GET_CQI = 0x7561,
    eQMI_NAS_NUV_NETWORK_DEBUG = 0x7562,
    eQMI_NAS_NUV_PS_DETACH = 0x655D,
    eQMI_NAS_ENUM_END = 0x655E
} eQMIMessageNAS;

/* Every pointer member of a response structure is optional: null skips its value and leaves the
 * member alone; a value the response does not carry leaves its destination as the caller set it.
 * Scalars narrower on the wire than their destination are stored zero-extended. */

/* Network registration (0x22). TLV 0x01: the register action's low 8 bits. TLV 0x10 (manual
 * registration: MCC, MNC as 2 bytes each, the radio access technology's low 8 bits) is sent for
 * every regAction other than exactly 1 (automatic), 0x101 included. */
typedef enum eQMI_NAS_REGISTER_NET_REQ {
    eTLV_NAS_REGISTER_ACTION = 0x01,
    eTLV_NAS_MANUAL_REGISTER_INFO = 0x10
} eQMI_NAS_REGISTER_NET_REQ;

typedef struct QmiNasInitiateNetworkRegistrationReq {
    ULONG regAction;
    WORD mcc;
    WORD mnc;
    ULONG rat;
} QmiNasInitiateNetworkRegistrationReq;

typedef struct QmiNasInitiateNetworkRegistrationResp {
    qmTlvResult results;
} QmiNasInitiateNetworkRegistrationResp;

QM_CHECKRETURN eQCWWANError PkQmiNasInitiateNetworkRegistration(WORD *pMlength, BYTE *pParamField, ULONG regAction,
                                                                WORD mcc, WORD mnc, ULONG rat);
QM_CHECKRETURN eQCWWANError UpkQmiNasInitiateNetworkRegistration(BYTE *pMdmResp,
                                                                 QmiNasInitiateNetworkRegistrationResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvRegisterAction(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvManualRegisterInformation(BYTE *pBuf, BYTE *pParam);

/* Packet-service attach (0x23): the action's low 8 bits in TLV 0x10. */
typedef enum eQMI_NAS_ATTACH_DETACH_REQ {
    eTLV_NAS_PS_ATTACH_ACTION = 0x10
} eQMI_NAS_ATTACH_DETACH_REQ;

typedef struct QmiNasInitiateAttachReq {
    BYTE psAttachAction;
} QmiNasInitiateAttachReq;

typedef struct QmiNasInitiateAttachResp {
    qmTlvResult results;
} QmiNasInitiateAttachResp;

QM_CHECKRETURN eQCWWANError PkQmiNasInitiateAttach(WORD *pMlength, BYTE *pParamField, ULONG psAttachAction);
QM_CHECKRETURN eQCWWANError UpkQmiNasInitiateAttach(BYTE *pMdmResp, QmiNasInitiateAttachResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvPSAttachAction(BYTE *pBuf, BYTE *pParam);

/* Set technology preference (0x2a): TLV 0x01, the preference's low 16 bits then the duration's
 * low 8 bits (3 bytes). */
typedef enum eQMI_NAS_SET_TECH_PREF_REQ {
    eTLV_NAS_TECH_PREF_DURATION = 0x01
} eQMI_NAS_SET_TECH_PREF_REQ;

typedef struct QmiNasSetTechPrefReq {
    WORD techPref;
    BYTE duration;
} QmiNasSetTechPrefReq;

typedef struct QmiNasSetTechPrefResp {
    qmTlvResult results;
} QmiNasSetTechPrefResp;

QM_CHECKRETURN eQCWWANError PkQmiNasSetTechPref(WORD *pMlength, BYTE *pParamField, ULONG techPref, ULONG duration);
QM_CHECKRETURN eQCWWANError UpkQmiNasSetTechPref(BYTE *pMdmResp, QmiNasSetTechPrefResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvTechPrefDur(BYTE *pBuf, BYTE *pParam);

/* Get technology preference (0x2b). TLV 0x01: active preference (2 bytes) and duration (1 byte),
 * filled only when both destinations are given. TLV 0x10: persistent preference (2 bytes). */
typedef enum eQMI_NAS_GET_TECH_PREF_RESP {
    eTLV_NAS_ACTIVE_TECH_PREF = 0x01,
    eTLV_NAS_PERSISTENT_TECH_PREF = 0x10
} eQMI_NAS_GET_TECH_PREF_RESP;

typedef struct QmiNasGetTechPrefResp {
    qmTlvResult results;
    ULONG *pActiveTechPref;
    ULONG *pDuration;
    ULONG *pPersistentTechPref;
} QmiNasGetTechPrefResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetTechPref(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetTechPref(BYTE *pMdmResp, QmiNasGetTechPrefResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvActiveTechPref(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPersistentTechPref(BYTE *pTlvData, BYTE *pResp);

/* Get access overload class (0x2c): TLV 0x01, exactly 1 byte (any other length fails and stores
 * nothing). */
typedef enum eQMI_NAS_GET_ACCOLC_RESP {
    eTLV_NAS_GET_ACCOLC = 0x01
} eQMI_NAS_GET_ACCOLC_RESP;

typedef struct QmiNasGetACCOLCResp {
    qmTlvResult results;
    BYTE *pAccolc;
} QmiNasGetACCOLCResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetACCOLC(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetACCOLC(BYTE *pMdmResp, QmiNasGetACCOLCResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvGetACCOLC(BYTE *pTlvData, BYTE *pResp);

/* Set access overload class (0x2d): TLV 0x01, the first six characters of the service programming
 * code as they are (no length, no terminator), then the class (7 bytes). A null code leaves the
 * TLV out; a code shorter than six characters is eQCWWAN_ERR_INVALID_ARG. Nothing past the sixth
 * character is read, so an unterminated CHAR[6] is a valid code. */
typedef enum eQMI_NAS_SET_ACCOLC_REQ {
    eTLV_NAS_SET_ACCOLC = 0x01
} eQMI_NAS_SET_ACCOLC_REQ;

typedef struct QmiNasSetACCOLCReq {
    CHAR *pSPC;
    BYTE accolc;
} QmiNasSetACCOLCReq;

typedef struct QmiNasSetACCOLCResp {
    qmTlvResult results;
} QmiNasSetACCOLCResp;

QM_CHECKRETURN eQCWWANError PkQmiNasSetACCOLC(WORD *pMlength, BYTE *pParamField, CHAR *pSPC, BYTE accolc);
QM_CHECKRETURN eQCWWANError UpkQmiNasSetACCOLC(BYTE *pMdmResp, QmiNasSetACCOLCResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvACCOLC(BYTE *pBuf, BYTE *pParam);

/* AN-AAA authentication status (0x32): TLV 0x01, 1 byte. */
typedef enum eQMI_NAS_GET_AAA_AUTH_STATUS_RESP {
    eTLV_NAS_AN_AAA_STATUS = 0x01
} eQMI_NAS_GET_AAA_AUTH_STATUS_RESP;

typedef struct QmiNasGetAnAAAStatusResp {
    qmTlvResult results;
    ULONG *pAnAAAStatus;
} QmiNasGetAnAAAStatusResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetAnAAAStatus(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetAnAAAStatus(BYTE *pMdmResp, QmiNasGetAnAAAStatusResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvANAAAStatus(BYTE *pTlvData, BYTE *pResp);

/* HDR colour code (0x57): TLV 0x10, 1 byte. A null pHDRColorCodeResp skips it. */
typedef enum eQMI_NAS_GET_HDR_COLOR_CODE_RESP {
    eTLV_NAS_HDR_COLOR_CODE = 0x10
} eQMI_NAS_GET_HDR_COLOR_CODE_RESP;

typedef struct HDRColorCodeResp {
    BYTE *pColorCode;
} HDRColorCodeResp;

typedef struct QmiNasZekaGetHDRColorCodeResp {
    qmTlvResult results;
    HDRColorCodeResp *pHDRColorCodeResp;
} QmiNasZekaGetHDRColorCodeResp;

QM_CHECKRETURN eQCWWANError PkQmiNasZekaGetHDRColorCode(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasZekaGetHDRColorCode(BYTE *pMdmResp, QmiNasZekaGetHDRColorCodeResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvColorCode(BYTE *pTlvData, BYTE *pResp);

/* Packet-service detach (0x655d): TLV 0x10, the byte at pDetachAction. A null pPSDetachReq or a
 * null pDetachAction leaves the TLV out. Exported under the NUVSDKLITE_ prefix too. */
typedef enum eNAS_ZEKA_NUV_PS_DETACH_REQ {
    eTLV_PS_DETACH_ACTION = 0x10
} eNAS_ZEKA_NUV_PS_DETACH_REQ;

typedef struct PSDetachReq {
    BYTE *pDetachAction;
} PSDetachReq;

typedef struct QmiNasZekaNuvPSDetachReq {
    PSDetachReq *pPSDetachReq;
} QmiNasZekaNuvPSDetachReq;

typedef struct QmiNasZekaNuvPSDetachResp {
    qmTlvResult results;
} QmiNasZekaNuvPSDetachResp;

QM_CHECKRETURN eQCWWANError PkQmiNasZekaNuvPSDetach(WORD *pMlength, BYTE *pParamField, PSDetachReq *pPSDetachReq);
QM_CHECKRETURN eQCWWANError UpkQmiNasZekaNuvPSDetach(BYTE *pMdmResp, QmiNasZekaNuvPSDetachResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildNasTlvPSDetach(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiNasZekaNuvPSDetach)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiNasZekaNuvPSDetach)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildNasTlvPSDetach)

/* ---- HDR personalities ----
 *
 * The personality list (TLV 0x11 of the two messages below): a count K (1 byte), then K elements of
 * twelve 16-bit little-endian values each, in the order of the members of protocolSubtypeElement.
 *
 * The element array must hold NAS_MAX_HDR_PERSONALITIES elements: K comes from the modem and the
 * structures carry no room for it. A null array skips the list; with the array given,
 * pPersonalityListLength is required (null: eQCWWAN_ERR_INVALID_ARG). A list whose K elements do
 * not fit the value is eQCWWAN_ERR_MALFORMED_QMI_RSP with nothing stored; K is stored only once
 * the elements were read. */
#define NAS_MAX_HDR_PERSONALITIES 255

typedef struct protocolSubtypeElement {
    WORD PhysicalLayer;
    WORD ControlMac;
    WORD AccessMac;
    WORD ForwardMac;
    WORD ReverseMac;
    WORD KeyExchange;
    WORD AuthProt;
    WORD EncryptProt;
    WORD SecProt;
    WORD IdleState;
    WORD MultDisc;
    WORD VirtStream;
} protocolSubtypeElement;

/*
 * Reads `count` list elements from the current position of the TLV being unpacked into
 * pElements[0..count-1]. The elements must all lie within the value (else
 * eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing stored); a null pElements with a count above 0 is
 * eQCWWAN_ERR_INVALID_ARG. A routine of the runtime, shared by the two HDR modules; linkable under
 * its NUVSDKLITE_ name too.
 */
QM_CHECKRETURN eQCWWANError UnpackTlvCommonPersnltyLst(BYTE *pTlvData, protocolSubtypeElement *pElements, BYTE count);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCommonPersnltyLst)

/* HDR personality (0x7558): current personality index (TLV 0x10, 2 bytes) and the list (TLV 0x11).
 * A null pHDRPersonalityResp skips both. Exported under the NUVSDKLITE_ prefix too. */
typedef enum eNAS_ZEKA_NUV_GET_HDR_PERSONALITY_RESP {
    eTLV_CURRENT_PERS_INDEX = 0x10,
    eTLV_PERS_PROT_SUBTYPE_LIST = 0x11
} eNAS_ZEKA_NUV_GET_HDR_PERSONALITY_RESP;

typedef struct HDRPersonalityResp {
    WORD *pCurrentPersonality;
    BYTE *pPersonalityListLength;
    protocolSubtypeElement *pProtocolSubtypeElement; /* NAS_MAX_HDR_PERSONALITIES elements */
} HDRPersonalityResp;

typedef struct QmiNasZekaNuvGetHDRPersonalityResp {
    qmTlvResult results;
    HDRPersonalityResp *pHDRPersonalityResp;
} QmiNasZekaNuvGetHDRPersonalityResp;

QM_CHECKRETURN eQCWWANError PkQmiNasZekaNuvGetHDRPersonality(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasZekaNuvGetHDRPersonality(BYTE *pMdmResp,
                                                              QmiNasZekaNuvGetHDRPersonalityResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCurrentPersonality(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPersonalityProtoSubtypeList(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiNasZekaNuvGetHDRPersonality)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiNasZekaNuvGetHDRPersonality)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCurrentPersonality)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvPersonalityProtoSubtypeList)

/* HDR protocol subtypes (0x7559): current personality index (TLV 0x10, 2 bytes), the list
 * (TLV 0x11) and the application subtypes (TLV 0x12, one 64-bit value). A null pHDRProtSubtypResp
 * skips all three. Exported under the NUVSDKLITE_ prefix too. */
typedef enum eNAS_ZEKA_NUV_GET_HDR_PROT_SUBTYPE_RESP {
    eTLV_PROTO_CURRENT_PERS_INDEX = 0x10,
    eTLV_PROTO_PERS_PROT_SUBTYPE_LIST = 0x11,
    eTLV_PROTO_APP_SUBTYPES = 0x12
} eNAS_ZEKA_NUV_GET_HDR_PROT_SUBTYPE_RESP;

typedef struct HDRProtSubtypResp {
    WORD *pCurrentPrsnlty;
    BYTE *pPersonalityListLength;
    protocolSubtypeElement *pProtoSubTypElmnt; /* NAS_MAX_HDR_PERSONALITIES elements */
    ULONGLONG *pAppSubType;
} HDRProtSubtypResp;

typedef struct QmiNasZekaNuvGetHDRProtSubtypeResp {
    qmTlvResult results;
    HDRProtSubtypResp *pHDRProtSubtypResp;
} QmiNasZekaNuvGetHDRProtSubtypeResp;

QM_CHECKRETURN eQCWWANError PkQmiNasZekaNuvGetHDRProtSubtype(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasZekaNuvGetHDRProtSubtype(BYTE *pMdmResp,
                                                              QmiNasZekaNuvGetHDRProtSubtypeResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCurrentPrsnlty(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPrsnltyProtoSbtypLst(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvAppSubtype(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiNasZekaNuvGetHDRProtSubtype)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiNasZekaNuvGetHDRProtSubtype)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCurrentPrsnlty)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvPrsnltyProtoSbtypLst)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvAppSubtype)

/* ---- Signal, serving system, home network, network scan, event reporting ----
 * Radio interfaces (signed byte): -1 unknown, 0 none, 1 CDMA 1x, 2 CDMA 1xEV-DO, 3 AMPS, 4 GSM,
 * 5 UMTS, 8 LTE, 9 TD-SCDMA, 12 5G NR. MCC and MNC are binary numbers. Texts from the modem are
 * stored NUL-terminated in arrays of QA_NAS_TEXT_ROOM, which hold the longest a length byte counts.
 * Lists from the modem go into the caller's arrays: a count gives the array's room in entries on
 * the way in and the number stored on the way out; a count above the room is eQCWWAN_ERR_BUFFER_SZ
 * and one the TLV cannot hold eQCWWAN_ERR_MALFORMED_QMI_RSP, both leaving the count as it was. */
#define QA_NAS_TEXT_ROOM 256u
#define QA_NAS_LIST_ROOM 16u

#define QA_NAS_RADIO_UNKNOWN (-1)
#define QA_NAS_RADIO_NONE 0
#define QA_NAS_RADIO_CDMA_1X 1
#define QA_NAS_RADIO_CDMA_EVDO 2
#define QA_NAS_RADIO_AMPS 3
#define QA_NAS_RADIO_GSM 4
#define QA_NAS_RADIO_UMTS 5
#define QA_NAS_RADIO_LTE 8
#define QA_NAS_RADIO_TD_SCDMA 9
#define QA_NAS_RADIO_5G_NR 12

/* A value measured on one radio interface. */
typedef struct NasRadioValue {
    int32_t value;
    int8_t radioInterface;
} NasRadioValue;

/* Signal strength (0x20). Request TLV 0x10: the mask of the values wanted (2 bytes: bit 0 RSSI,
 * 1 ECIO, 2 IO, 3 SINR, 4 error rate, 5 RSRQ, 6 LTE SNR, 7 LTE RSRP), left out when null.
 * Response: 0x01 the current strength in dBm and its radio interface; lists of 2-byte counts:
 * 0x10 strengths (dBm), 0x11 RSSI (positive, meaning -value dBm), 0x12 ECIO (-0.5 dB units), 0x15
 * error rates; 0x13 IO (dBm, 4 bytes), 0x14 EVDO SINR level (0 to 8), 0x16 RSRQ (dB) and its
 * radio interface, 0x17 LTE SNR (0.1 dB, 2 bytes), 0x18 LTE RSRP (dBm, 2 bytes). */
typedef enum eQMI_NAS_GET_RSSI_RESP {
    eTLV_NAS_SIGNAL_STRENGTH = 0x01,
    eTLV_NAS_SIGNAL_STRENGTH_LIST = 0x10,
    eTLV_NAS_SIGNAL_RSSI_LIST = 0x11,
    eTLV_NAS_SIGNAL_ECIO_LIST = 0x12,
    eTLV_NAS_SIGNAL_IO = 0x13,
    eTLV_NAS_SIGNAL_SINR = 0x14,
    eTLV_NAS_SIGNAL_ERROR_RATE_LIST = 0x15,
    eTLV_NAS_SIGNAL_RSRQ = 0x16,
    eTLV_NAS_SIGNAL_LTE_SNR = 0x17,
    eTLV_NAS_SIGNAL_LTE_RSRP = 0x18
} eQMI_NAS_GET_RSSI_RESP;

typedef struct QmiNasGetSignalStrengthResp {
    qmTlvResult results;
    NasRadioValue *pSignalStrength;
    WORD *pNumStrengths;
    NasRadioValue *pStrengths;
    WORD *pNumRssi;
    NasRadioValue *pRssi;
    WORD *pNumEcio;
    NasRadioValue *pEcio;
    int32_t *pIo;
    BYTE *pSinr;
    WORD *pNumErrorRates;
    NasRadioValue *pErrorRates;
    NasRadioValue *pRsrq;
    int16_t *pLteSnr;
    int16_t *pLteRsrp;
} QmiNasGetSignalStrengthResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetSignalStrength(WORD *pMlength, BYTE *pParamField, WORD *pRequestMask);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetSignalStrength(BYTE *pMdmResp, QmiNasGetSignalStrengthResp *pApiResp);

/* Signal info (0x4f): no request TLV. Response, per radio: 0x10 CDMA and 0x13 WCDMA {RSSI dBm (1),
 * ECIO in -0.5 dB (2)}; 0x11 HDR {RSSI (1), ECIO (2), SINR level (1), IO dBm (4)}; 0x12 GSM RSSI
 * (1); 0x14 LTE {RSSI dBm (1), RSRQ dB (1), RSRP dBm (2), SNR 0.1 dB (2)}; 0x15 TD-SCDMA RSCP dBm
 * (1); 0x16 TD-SCDMA {RSSI, RSCP, ECIO, SINR} (4 each); 0x17 5G NR {RSRP dBm, SNR 0.1 dB} (2 each);
 * 0x18 5G NR RSRQ dB (2). For 5G NR, -32768 means not available. Every value signed. */
typedef enum eQMI_NAS_GET_SIG_INFO_RESP {
    eTLV_NAS_SIG_INFO_CDMA = 0x10,
    eTLV_NAS_SIG_INFO_HDR = 0x11,
    eTLV_NAS_SIG_INFO_GSM = 0x12,
    eTLV_NAS_SIG_INFO_WCDMA = 0x13,
    eTLV_NAS_SIG_INFO_LTE = 0x14,
    eTLV_NAS_SIG_INFO_TDSCDMA = 0x15,
    eTLV_NAS_SIG_INFO_TDSCDMA_EXT = 0x16,
    eTLV_NAS_SIG_INFO_5G = 0x17,
    eTLV_NAS_SIG_INFO_5G_RSRQ = 0x18
} eQMI_NAS_GET_SIG_INFO_RESP;

#define QA_NAS_5G_NOT_AVAILABLE (-32768)

typedef struct NasCdmaSignal {
    int8_t rssi;
    int16_t ecio;
} NasCdmaSignal;

typedef struct NasHdrSignal {
    int8_t rssi;
    int16_t ecio;
    BYTE sinr;
    int32_t io;
} NasHdrSignal;

typedef struct NasLteSignal {
    int8_t rssi;
    int8_t rsrq;
    int16_t rsrp;
    int16_t snr;
} NasLteSignal;

typedef struct NasTdscdmaSignal {
    int32_t rssi;
    int32_t rscp;
    int32_t ecio;
    int32_t sinr;
} NasTdscdmaSignal;

typedef struct Nas5GSignal {
    int16_t rsrp;
    int16_t snr;
} Nas5GSignal;

typedef struct QmiNasGetSignalInfoResp {
    qmTlvResult results;
    NasCdmaSignal *pCdma;
    NasHdrSignal *pHdr;
    int8_t *pGsmRssi;
    NasCdmaSignal *pWcdma;
    NasLteSignal *pLte;
    int8_t *pTdscdmaRscp;
    NasTdscdmaSignal *pTdscdma;
    Nas5GSignal *p5G;
    int16_t *p5GRsrq;
} QmiNasGetSignalInfoResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetSignalInfo(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetSignalInfo(BYTE *pMdmResp, QmiNasGetSignalInfoResp *pApiResp);

/* Values of the serving system (response 0x24 and indication 0x24). */
typedef struct NasServingSystem {
    BYTE registrationState; /* 0 not registered, 1 registered, 2 searching, 3 denied, 4 unknown */
    BYTE csAttachState;     /* 0 unknown, 1 attached, 2 detached */
    BYTE psAttachState;
    BYTE selectedNetwork;   /* 0 unknown, 1 3GPP2, 2 3GPP */
    BYTE numRadioInterfaces;
    int8_t radioInterfaces[QA_NAS_LIST_ROOM];
} NasServingSystem;

typedef struct NasPlmn {
    WORD mcc;
    WORD mnc;
    CHAR description[QA_NAS_TEXT_ROOM];
} NasPlmn;

typedef struct NasByteList {
    BYTE count;
    BYTE values[QA_NAS_LIST_ROOM];
} NasByteList;

typedef struct NasSystemId {
    WORD sid;
    WORD nid;
} NasSystemId;

typedef struct NasBaseStation {
    WORD id;
    int32_t latitude;  /* 0.25 arc-seconds */
    int32_t longitude;
} NasBaseStation;

typedef struct NasRoamingEntry {
    int8_t radioInterface;
    BYTE roamingIndicator;
} NasRoamingEntry;

typedef struct NasRoamingList {
    BYTE count;
    NasRoamingEntry entries[QA_NAS_LIST_ROOM];
} NasRoamingList;

typedef struct Nas3gpp2TimeZone {
    BYTE leapSeconds;
    int8_t localOffset; /* 30-minute units */
    BYTE daylightSaving;
} Nas3gpp2TimeZone;

typedef struct NasDetailedServiceStatus {
    BYTE status;     /* 0 none, 1 limited, 2 available, 3 limited regional, 4 power save */
    BYTE capability; /* 0 none, 1 CS, 2 PS, 3 CS+PS, 4 unknown */
    BYTE hdrStatus;
    BYTE hdrHybrid;
    BYTE forbidden;
} NasDetailedServiceStatus;

typedef struct NasCdmaSystemInfo {
    WORD mcc;
    BYTE imsi1112;
} NasCdmaSystemInfo;

typedef struct NasCallBarring {
    int32_t cs; /* -1 unknown, 0 normal only, 1 emergency only, 2 no calls, 3 all calls */
    int32_t ps;
} NasCallBarring;

typedef struct NasMncPcsDigit {
    WORD mcc;
    WORD mnc;
    BYTE hasPcsDigit;
} NasMncPcsDigit;

/* Serving system (0x24): no request TLV. The response's TLVs (the indication numbers some of them
 * differently, see qacbknas.h): 0x01 serving system, 0x10 roaming indicator (0 on, 1 off), 0x11
 * data service capabilities, 0x12 current PLMN, 0x13 CDMA system id, 0x14 CDMA base station, 0x15
 * roaming indicators per radio, 0x16 default roaming indicator, 0x17 3GPP2 time zone, 0x18 CDMA
 * P_REV, 0x1a 3GPP time zone (15-minute units), 0x1b 3GPP daylight-saving adjustment (hours), 0x1c
 * LAC, 0x1d cell id, 0x1e 3GPP2 concurrent service, 0x1f PRL indicator, 0x20 DTM support, 0x21
 * detailed service status, 0x22 CDMA system info, 0x23 HDR personality, 0x24 LTE TAC, 0x25 call
 * barring, 0x26 UMTS primary scrambling code, 0x27 MNC PCS digit, 0x29 network name source. */
typedef enum eQMI_NAS_GET_SS_INFO_RESP {
    eTLV_NAS_SS_SERVING_SYSTEM = 0x01,
    eTLV_NAS_SS_ROAMING_INDICATOR = 0x10,
    eTLV_NAS_SS_DATA_CAPABILITIES = 0x11,
    eTLV_NAS_SS_CURRENT_PLMN = 0x12,
    eTLV_NAS_SS_CDMA_SYSTEM_ID = 0x13,
    eTLV_NAS_SS_CDMA_BASE_STATION = 0x14,
    eTLV_NAS_SS_ROAMING_LIST = 0x15,
    eTLV_NAS_SS_DEFAULT_ROAMING = 0x16,
    eTLV_NAS_SS_3GPP2_TIME_ZONE = 0x17,
    eTLV_NAS_SS_CDMA_P_REV = 0x18,
    eTLV_NAS_SS_3GPP_TIME_ZONE = 0x1A,
    eTLV_NAS_SS_3GPP_DST = 0x1B,
    eTLV_NAS_SS_LAC = 0x1C,
    eTLV_NAS_SS_CELL_ID = 0x1D,
    eTLV_NAS_SS_CONCURRENT_SERVICE = 0x1E,
    eTLV_NAS_SS_PRL_INDICATOR = 0x1F,
    eTLV_NAS_SS_DTM_SUPPORT = 0x20,
    eTLV_NAS_SS_DETAILED_STATUS = 0x21,
    eTLV_NAS_SS_CDMA_SYSTEM_INFO = 0x22,
    eTLV_NAS_SS_HDR_PERSONALITY = 0x23,
    eTLV_NAS_SS_LTE_TAC = 0x24,
    eTLV_NAS_SS_CALL_BARRING = 0x25,
    eTLV_NAS_SS_UMTS_PSC = 0x26,
    eTLV_NAS_SS_MNC_PCS_DIGIT = 0x27,
    eTLV_NAS_SS_NETWORK_NAME_SOURCE = 0x29
} eQMI_NAS_GET_SS_INFO_RESP;

typedef struct QmiNasGetServingSystemResp {
    qmTlvResult results;
    NasServingSystem *pServingSystem;
    BYTE *pRoamingIndicator;
    NasByteList *pDataCapabilities;
    NasPlmn *pCurrentPlmn;
    NasSystemId *pCdmaSystemId;
    NasBaseStation *pCdmaBaseStation;
    NasRoamingList *pRoamingList;
    BYTE *pDefaultRoaming;
    Nas3gpp2TimeZone *p3gpp2TimeZone;
    BYTE *pCdmaPRev;
    int8_t *p3gppTimeZone;
    BYTE *p3gppDaylightSaving;
    WORD *pLac;
    ULONG *pCellId;
    BYTE *pConcurrentService;
    BYTE *pPrlIndicator;
    BYTE *pDtmSupport;
    NasDetailedServiceStatus *pDetailedStatus;
    NasCdmaSystemInfo *pCdmaSystemInfo;
    BYTE *pHdrPersonality;
    WORD *pLteTac;
    NasCallBarring *pCallBarring;
    WORD *pUmtsPsc;
    NasMncPcsDigit *pMncPcsDigit;
    ULONG *pNetworkNameSource;
} QmiNasGetServingSystemResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetServingSystem(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetServingSystem(BYTE *pMdmResp, QmiNasGetServingSystemResp *pApiResp);

/* Home network (0x25): no request TLV. Response: 0x01 the home PLMN, 0x10 the home system id
 * (3GPP2), 0x11 the 3GPP2 home network {MCC, MNC (2 each), display (0 no, 1 yes, 0xff unknown),
 * encoding (0 unspecified, 1 ASCII-7, 4 UCS-2, 9 GSM 7-bit), a count, then that many bytes of
 * description in that encoding}, 0x12 {is 3GPP, MNC includes the PCS digit}, 0x13 network name
 * source. */
typedef enum eQMI_NAS_GET_HOME_INFO_RESP {
    eTLV_NAS_HOME_NETWORK = 0x01,
    eTLV_NAS_HOME_SYSTEM_ID = 0x10,
    eTLV_NAS_HOME_NETWORK_3GPP2 = 0x11,
    eTLV_NAS_HOME_MNC_INFO = 0x12,
    eTLV_NAS_HOME_NETWORK_NAME_SOURCE = 0x13
} eQMI_NAS_GET_HOME_INFO_RESP;

typedef struct NasHomeNetwork3gpp2 {
    WORD mcc;
    WORD mnc;
    BYTE display;
    BYTE encoding;
    BYTE descriptionLength;
    BYTE description[QA_NAS_TEXT_ROOM - 1];
} NasHomeNetwork3gpp2;

typedef struct NasMncInfo {
    BYTE is3gpp;
    BYTE includesPcsDigit;
} NasMncInfo;

typedef struct QmiNasGetHomeNetworkResp {
    qmTlvResult results;
    NasPlmn *pHomeNetwork;
    NasSystemId *pHomeSystemId;
    NasHomeNetwork3gpp2 *pHomeNetwork3gpp2;
    NasMncInfo *pMncInfo;
    ULONG *pNetworkNameSource;
} QmiNasGetHomeNetworkResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetHomeNetwork(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetHomeNetwork(BYTE *pMdmResp, QmiNasGetHomeNetworkResp *pApiResp);

/* Network scan (0x21). Request TLV 0x10: the network types to scan (bit 0 GSM, 1 UMTS, 2 LTE,
 * 3 TD-SCDMA), left out when null. A scan may take a minute: give the request a time-out to
 * match. Response lists, 2-byte counts: 0x10 networks {MCC, MNC (2 each), status bits (1: bit 0
 * current serving, 1 available, 2 home, 3 roaming, 4 forbidden, 5 not forbidden, 6 preferred,
 * 7 not preferred), counted description}, 0x11 their radio interfaces {MCC, MNC, radio}, 0x12
 * whether their MNC includes the PCS digit {MCC, MNC, flag}; 0x13 the scan result (4 bytes: 0
 * success, 1 aborted, 2 radio link failure). */
typedef enum eQMI_NAS_SCAN_NETS_RESP {
    eTLV_NAS_SCAN_NETWORKS = 0x10,
    eTLV_NAS_SCAN_RADIO_INTERFACES = 0x11,
    eTLV_NAS_SCAN_PCS_DIGITS = 0x12,
    eTLV_NAS_SCAN_RESULT = 0x13
} eQMI_NAS_SCAN_NETS_RESP;

#define QA_NAS_SCAN_GSM 0x01u
#define QA_NAS_SCAN_UMTS 0x02u
#define QA_NAS_SCAN_LTE 0x04u
#define QA_NAS_SCAN_TD_SCDMA 0x08u

typedef struct NasScanNetwork {
    WORD mcc;
    WORD mnc;
    BYTE status;
    CHAR description[QA_NAS_TEXT_ROOM];
} NasScanNetwork;

typedef struct NasScanRadio {
    WORD mcc;
    WORD mnc;
    int8_t radioInterface;
} NasScanRadio;

typedef struct NasScanPcsDigit {
    WORD mcc;
    WORD mnc;
    BYTE includesPcsDigit;
} NasScanPcsDigit;

typedef struct QmiNasPerformNetworkScanResp {
    qmTlvResult results;
    WORD *pNumNetworks;
    NasScanNetwork *pNetworks;
    WORD *pNumRadios;
    NasScanRadio *pRadios;
    WORD *pNumPcsDigits;
    NasScanPcsDigit *pPcsDigits;
    ULONG *pScanResult;
} QmiNasPerformNetworkScanResp;

QM_CHECKRETURN eQCWWANError PkQmiNasPerformNetworkScan(WORD *pMlength, BYTE *pParamField, BYTE *pNetworkTypes);
QM_CHECKRETURN eQCWWANError UpkQmiNasPerformNetworkScan(BYTE *pMdmResp, QmiNasPerformNetworkScanResp *pApiResp);

/* Set event report (0x02): what the event report indication carries. Every member optional (null
 * leaves its TLV out). 0x10 signal strength with thresholds in dBm {report, count (1), signed
 * bytes}; 0x11 RF band information, 0x12 registration reject reason, 0x17 error rate (switches);
 * 0x13 RSSI, 0x14 ECIO, 0x15 IO, 0x16 SINR, 0x1b LTE SNR, 0x1c LTE RSRP deltas {report, delta};
 * 0x19 ECIO thresholds {report, count, 2 bytes each}; 0x1a SINR thresholds {report, count, 1 byte
 * each}. A threshold count above the array (QA_NAS_LIST_ROOM) is eQCWWAN_ERR_INVALID_ARG. */
typedef enum eQMI_NAS_SET_EVENT_REQ {
    eTLV_NAS_EVENT_SIGNAL_STRENGTH = 0x10,
    eTLV_NAS_EVENT_RF_BAND = 0x11,
    eTLV_NAS_EVENT_REG_REJECT = 0x12,
    eTLV_NAS_EVENT_RSSI = 0x13,
    eTLV_NAS_EVENT_ECIO = 0x14,
    eTLV_NAS_EVENT_IO = 0x15,
    eTLV_NAS_EVENT_SINR = 0x16,
    eTLV_NAS_EVENT_ERROR_RATE = 0x17,
    eTLV_NAS_EVENT_ECIO_THRESHOLDS = 0x19,
    eTLV_NAS_EVENT_SINR_THRESHOLDS = 0x1A,
    eTLV_NAS_EVENT_LTE_SNR = 0x1B,
    eTLV_NAS_EVENT_LTE_RSRP = 0x1C
} eQMI_NAS_SET_EVENT_REQ;

typedef struct NasThresholds {
    BYTE report;
    BYTE count;
    int16_t thresholds[QA_NAS_LIST_ROOM]; /* written 1 byte wide for strength and SINR */
} NasThresholds;

typedef struct NasDelta {
    BYTE report;
    BYTE delta;
} NasDelta;

typedef struct QmiNasSetEventReportReq {
    NasThresholds *pSignalStrength;
    BYTE *pRfBand;
    BYTE *pRegistrationReject;
    NasDelta *pRssi;
    NasDelta *pEcio;
    NasDelta *pIo;
    NasDelta *pSinr;
    BYTE *pErrorRate;
    NasThresholds *pEcioThresholds;
    NasThresholds *pSinrThresholds;
    NasDelta *pLteSnr;
    NasDelta *pLteRsrp;
} QmiNasSetEventReportReq;

typedef struct QmiNasSetEventReportResp {
    qmTlvResult results;
} QmiNasSetEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiNasSetEventReport(WORD *pMlength, BYTE *pParamField, QmiNasSetEventReportReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiNasSetEventReport(BYTE *pMdmResp, QmiNasSetEventReportResp *pApiResp);

/* ---- Radio control: modes, bands, RF bands and cells ---- */

/* Mode preference bits (system selection preference 0x11, disabled modes 0x22). */
#define QA_NAS_MODE_CDMA_1X 0x0001u
#define QA_NAS_MODE_CDMA_1XEVDO 0x0002u
#define QA_NAS_MODE_GSM 0x0004u
#define QA_NAS_MODE_UMTS 0x0008u
#define QA_NAS_MODE_LTE 0x0010u
#define QA_NAS_MODE_TDSCDMA 0x0020u
#define QA_NAS_MODE_NR5G 0x0040u

/* Band masks wider than 64 bits, lowest word first: word w bit b is band 64 w + b + 1. */
typedef struct NasBandMask256 {
    ULONGLONG words[4];
} NasBandMask256;

typedef struct NasBandMask512 {
    ULONGLONG words[8];
} NasBandMask512;

/* Network selection of the set request: mode 0 automatic, 1 manual (MCC and MNC used for manual). */
typedef struct NasNetworkSelection {
    BYTE mode;
    WORD mcc;
    WORD mnc;
} NasNetworkSelection;

/* The manual network of the get response. */
typedef struct NasManualNetwork {
    WORD mcc;
    WORD mnc;
    BYTE includesPcsDigit;
} NasManualNetwork;

/* Radio interfaces in the order the modem acquires them (a count above the array is
 * eQCWWAN_ERR_INVALID_ARG when packing, eQCWWAN_ERR_BUFFER_SZ when unpacking). */
typedef struct NasAcquisitionOrder {
    BYTE count;
    int8_t radios[QA_NAS_LIST_ROOM];
} NasAcquisitionOrder;

/* Set system selection preference (0x33): every TLV optional (null leaves it out); the response is
 * the result only. 0x10 emergency mode (1), 0x11 mode preference (2, QA_NAS_MODE_ bits), 0x12 band
 * preference (8), 0x13 CDMA PRL preference (2), 0x14 roaming preference (2), 0x15 LTE bands 1-64
 * (8, bit n band n+1), 0x16 network selection {mode (1), MCC, MNC (2 each)}, 0x17 change duration
 * (1: 0 until power cycle, 1 permanent), 0x18 service domain (4), 0x19 GSM/WCDMA acquisition order
 * (4), 0x1A the MNC has 3 digits (1), 0x1D TD-SCDMA bands (8), 0x1E acquisition order {count (1),
 * radio interfaces (1 each)}, 0x1F registration restriction (4), 0x21 usage (4), 0x23 voice domain
 * (4), 0x24 LTE bands 1-256 (4 x 8), 0x2F 5G NR SA bands, 0x30 5G NR NSA bands (8 x 8 each). */
typedef enum eQMI_NAS_SET_SYS_SELECT_PREF_REQ {
    eTLV_NAS_SSP_EMERGENCY_MODE = 0x10,
    eTLV_NAS_SSP_MODE_PREFERENCE = 0x11,
    eTLV_NAS_SSP_BAND_PREFERENCE = 0x12,
    eTLV_NAS_SSP_PRL_PREFERENCE = 0x13,
    eTLV_NAS_SSP_ROAMING_PREFERENCE = 0x14,
    eTLV_NAS_SSP_LTE_BAND_PREFERENCE = 0x15,
    eTLV_NAS_SSP_NETWORK_SELECTION = 0x16,
    eTLV_NAS_SSP_CHANGE_DURATION = 0x17,
    eTLV_NAS_SSP_SERVICE_DOMAIN = 0x18,
    eTLV_NAS_SSP_GW_ACQUISITION_ORDER = 0x19,
    eTLV_NAS_SSP_MNC_PCS_DIGIT = 0x1A,
    eTLV_NAS_SSP_TDSCDMA_BAND_PREFERENCE = 0x1D,
    eTLV_NAS_SSP_ACQUISITION_ORDER = 0x1E,
    eTLV_NAS_SSP_REGISTRATION_RESTRICTION = 0x1F,
    eTLV_NAS_SSP_USAGE = 0x21,
    eTLV_NAS_SSP_VOICE_DOMAIN = 0x23,
    eTLV_NAS_SSP_EXT_LTE_BAND_PREFERENCE = 0x24,
    eTLV_NAS_SSP_NR5G_SA_BAND_PREFERENCE = 0x2F,
    eTLV_NAS_SSP_NR5G_NSA_BAND_PREFERENCE = 0x30
} eQMI_NAS_SET_SYS_SELECT_PREF_REQ;

typedef struct QmiNasSetSystemSelectionPreferenceReq {
    BYTE *pEmergencyMode;
    WORD *pModePreference;
    ULONGLONG *pBandPreference;
    WORD *pPrlPreference;
    WORD *pRoamingPreference;
    ULONGLONG *pLteBandPreference;
    NasNetworkSelection *pNetworkSelection;
    BYTE *pChangeDuration;
    ULONG *pServiceDomain;
    ULONG *pGwAcquisitionOrder;
    BYTE *pMncIncludesPcsDigit;
    ULONGLONG *pTdscdmaBandPreference;
    NasAcquisitionOrder *pAcquisitionOrder;
    ULONG *pRegistrationRestriction;
    ULONG *pUsage;
    ULONG *pVoiceDomain;
    NasBandMask256 *pExtLteBandPreference;
    NasBandMask512 *pNr5gSaBandPreference;
    NasBandMask512 *pNr5gNsaBandPreference;
} QmiNasSetSystemSelectionPreferenceReq;

typedef struct QmiNasSetSystemSelectionPreferenceResp {
    qmTlvResult results;
} QmiNasSetSystemSelectionPreferenceResp;

QM_CHECKRETURN eQCWWANError PkQmiNasSetSystemSelectionPreference(WORD *pMlength, BYTE *pParamField,
                                                                 QmiNasSetSystemSelectionPreferenceReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiNasSetSystemSelectionPreference(BYTE *pMdmResp,
                                                                  QmiNasSetSystemSelectionPreferenceResp *pApiResp);

/* Get system selection preference (0x34): no request TLV. The response numbers its TLVs as the set
 * request up to 0x19, then differently: 0x16 network selection mode only (1), 0x1A TD-SCDMA bands
 * (8), 0x1B manual network {MCC, MNC (2 each), 3-digit MNC (1)}, 0x1C acquisition order, 0x1D
 * registration restriction, 0x1F usage, 0x20 voice domain, 0x22 disabled modes (2), 0x23 LTE bands
 * 1-256, 0x2C 5G NR SA bands, 0x2D 5G NR NSA bands. No change duration is sent back. */
typedef enum eQMI_NAS_GET_SYS_SELECT_PREF_RESP {
    eTLV_NAS_SSP_GET_NETWORK_SELECTION_MODE = 0x16,
    eTLV_NAS_SSP_GET_TDSCDMA_BAND_PREFERENCE = 0x1A,
    eTLV_NAS_SSP_GET_MANUAL_NETWORK = 0x1B,
    eTLV_NAS_SSP_GET_ACQUISITION_ORDER = 0x1C,
    eTLV_NAS_SSP_GET_REGISTRATION_RESTRICTION = 0x1D,
    eTLV_NAS_SSP_GET_USAGE = 0x1F,
    eTLV_NAS_SSP_GET_VOICE_DOMAIN = 0x20,
    eTLV_NAS_SSP_GET_DISABLED_MODES = 0x22,
    eTLV_NAS_SSP_GET_EXT_LTE_BAND_PREFERENCE = 0x23,
    eTLV_NAS_SSP_GET_NR5G_SA_BAND_PREFERENCE = 0x2C,
    eTLV_NAS_SSP_GET_NR5G_NSA_BAND_PREFERENCE = 0x2D
} eQMI_NAS_GET_SYS_SELECT_PREF_RESP;

typedef struct QmiNasGetSystemSelectionPreferenceResp {
    qmTlvResult results;
    BYTE *pEmergencyMode;
    WORD *pModePreference;
    ULONGLONG *pBandPreference;
    WORD *pPrlPreference;
    WORD *pRoamingPreference;
    ULONGLONG *pLteBandPreference;
    BYTE *pNetworkSelectionMode;
    ULONG *pServiceDomain;
    ULONG *pGwAcquisitionOrder;
    ULONGLONG *pTdscdmaBandPreference;
    NasManualNetwork *pManualNetwork;
    NasAcquisitionOrder *pAcquisitionOrder;
    ULONG *pRegistrationRestriction;
    ULONG *pUsage;
    ULONG *pVoiceDomain;
    WORD *pDisabledModes;
    NasBandMask256 *pExtLteBandPreference;
    NasBandMask512 *pNr5gSaBandPreference;
    NasBandMask512 *pNr5gNsaBandPreference;
} QmiNasGetSystemSelectionPreferenceResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetSystemSelectionPreference(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetSystemSelectionPreference(BYTE *pMdmResp,
                                                                  QmiNasGetSystemSelectionPreferenceResp *pApiResp);

/* Get RF band information (0x31): no request TLV. Response lists, each a count (1) then entries:
 * 0x01 {radio interface (1), active band (2), channel (2)}, 0x11 the same with a 4-byte channel (NR
 * ARFCNs above 65535), 0x12 {radio interface (1), bandwidth (4: 0 1.4 MHz, 1 3, 2 5, 3 10, 4 15,
 * 5 20, 6 invalid, 0xFF unknown)}. The active band is the modem's band class number (E-UTRA band
 * 3 is 122, NR n78 269: not in band order). Each count member gives, in, the entries its array
 * holds and receives, out, the entries read (set once all were read); more entries than room is
 * eQCWWAN_ERR_BUFFER_SZ with nothing stored. */
typedef enum eQMI_NAS_GET_RF_INFO_RESP {
    eTLV_NAS_RF_BANDS = 0x01,
    eTLV_NAS_RF_EXT_BANDS = 0x11,
    eTLV_NAS_RF_BANDWIDTHS = 0x12
} eQMI_NAS_GET_RF_INFO_RESP;

typedef struct NasRfBandEntry {
    int8_t radioInterface;
    WORD activeBand;
    ULONG channel;
} NasRfBandEntry;

typedef struct NasRfBandwidthEntry {
    int8_t radioInterface;
    ULONG bandwidth;
} NasRfBandwidthEntry;

typedef struct QmiNasGetRfBandInfoResp {
    qmTlvResult results;
    BYTE *pNumBands;
    NasRfBandEntry *pBands;
    BYTE *pNumExtBands;
    NasRfBandEntry *pExtBands;
    BYTE *pNumBandwidths;
    NasRfBandwidthEntry *pBandwidths;
} QmiNasGetRfBandInfoResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetRfBandInfo(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetRfBandInfo(BYTE *pMdmResp, QmiNasGetRfBandInfoResp *pApiResp);

/* Get cell location info (0x43): no request TLV. Every response TLV optional. PLMNs are the 3 BCD
 * bytes of 3GPP (262-01 is 62 f2 10); RSRQ, RSRP, RSSI are in 0.1 dB. Read here: 0x10 GERAN
 * serving cell and neighbours, 0x11 UMTS serving cell, its UMTS and GSM neighbours, 0x13 LTE
 * serving cell and intra-frequency neighbours, 0x14 LTE inter-frequency neighbours, 0x17 UMTS cell
 * id (4), 0x1E LTE timing advance (4, us; 0xFFFFFFFF unavailable), 0x2E NR ARFCN (4), 0x2F NR
 * serving cell. Lists hold at most QA_NAS_CELL_ROOM cells and QA_NAS_FREQ_ROOM frequencies: a count
 * above that is eQCWWAN_ERR_BUFFER_SZ, one the value cannot hold eQCWWAN_ERR_MALFORMED_QMI_RSP,
 * both with the destination left as it was. */
typedef enum eQMI_NAS_GET_CELL_LOCATION_INFO_RESP {
    eTLV_NAS_CELL_GERAN = 0x10,
    eTLV_NAS_CELL_UMTS = 0x11,
    eTLV_NAS_CELL_LTE_INTRA = 0x13,
    eTLV_NAS_CELL_LTE_INTER = 0x14,
    eTLV_NAS_CELL_UMTS_CELL_ID = 0x17,
    eTLV_NAS_CELL_LTE_TIMING_ADVANCE = 0x1E,
    eTLV_NAS_CELL_NR_ARFCN = 0x2E,
    eTLV_NAS_CELL_NR_SERVING = 0x2F
} eQMI_NAS_GET_CELL_LOCATION_INFO_RESP;

#define QA_NAS_CELL_ROOM 16u
#define QA_NAS_FREQ_ROOM 8u

typedef struct NasGeranCell {
    ULONG cellId;
    BYTE plmn[3];
    WORD lac;
    WORD arfcn;
    BYTE bsic;
    WORD rxLevel;
} NasGeranCell;

/* 0x10: the serving cell (its timing advance apart) and the neighbours. */
typedef struct NasGeranInfo {
    NasGeranCell serving;
    ULONG timingAdvance;
    BYTE numCells;
    NasGeranCell cells[QA_NAS_CELL_ROOM];
} NasGeranInfo;

typedef struct NasUmtsCell {
    WORD uarfcn;
    WORD psc;
    int16_t rscp;
    int16_t ecio;
} NasUmtsCell;

typedef struct NasUmtsGsmCell {
    WORD arfcn;
    BYTE ncc;
    BYTE bcc;
    int16_t rssi;
} NasUmtsGsmCell;

/* 0x11: cell id, PLMN, LAC, then the serving cell's UARFCN, PSC, RSCP and ECIO, and the lists. */
typedef struct NasUmtsInfo {
    WORD cellId;
    BYTE plmn[3];
    WORD lac;
    NasUmtsCell serving;
    BYTE numCells;
    NasUmtsCell cells[QA_NAS_CELL_ROOM];
    BYTE numGsmCells;
    NasUmtsGsmCell gsmCells[QA_NAS_CELL_ROOM];
} NasUmtsInfo;

typedef struct NasLteCell {
    WORD pci;
    int16_t rsrq;
    int16_t rsrp;
    int16_t rssi;
    int16_t srxlev;
} NasLteCell;

/* 0x13: the serving cell (servingCellId is its physical cell id) and the cells on its frequency,
 * the serving cell normally among them. */
typedef struct NasLteIntraFrequency {
    BYTE ueIdle;
    BYTE plmn[3];
    WORD tac;
    ULONG globalCellId;
    WORD earfcn;
    WORD servingCellId;
    BYTE reselectionPriority;
    BYTE nonIntraSearchThreshold;
    BYTE servingLowThreshold;
    BYTE intraSearchThreshold;
    BYTE numCells;
    NasLteCell cells[QA_NAS_CELL_ROOM];
} NasLteIntraFrequency;

typedef struct NasLteFrequency {
    WORD earfcn;
    BYTE lowThreshold;
    BYTE highThreshold;
    BYTE priority;
    BYTE numCells;
    NasLteCell cells[QA_NAS_CELL_ROOM];
} NasLteFrequency;

/* 0x14: the other LTE frequencies and their cells. */
typedef struct NasLteInterFrequency {
    BYTE ueIdle;
    BYTE numFrequencies;
    NasLteFrequency frequencies[QA_NAS_FREQ_ROOM];
} NasLteInterFrequency;

/* 0x2F: the NR serving cell (TAC 3 bytes, big-endian, as sent). */
typedef struct NasNrCell {
    BYTE plmn[3];
    BYTE tac[3];
    ULONGLONG globalCellId;
    WORD pci;
    int16_t rsrq;
    int16_t rsrp;
    int16_t snr;
} NasNrCell;

typedef struct QmiNasGetCellLocationInfoResp {
    qmTlvResult results;
    NasGeranInfo *pGeran;
    NasUmtsInfo *pUmts;
    NasLteIntraFrequency *pLteIntra;
    NasLteInterFrequency *pLteInter;
    ULONG *pUmtsCellId;
    ULONG *pLteTimingAdvance;
    ULONG *pNrArfcn;
    NasNrCell *pNrServing;
} QmiNasGetCellLocationInfoResp;

QM_CHECKRETURN eQCWWANError PkQmiNasGetCellLocationInfo(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiNasGetCellLocationInfo(BYTE *pMdmResp, QmiNasGetCellLocationInfoResp *pApiResp);

QM_END_DECLS

#endif
