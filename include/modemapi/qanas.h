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

QM_END_DECLS

#endif
