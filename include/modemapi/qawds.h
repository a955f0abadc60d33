/* WDS service (wireless data): message ids and the WDS codec modules. */
#ifndef MODEMAPI_QAWDS_H
#define MODEMAPI_QAWDS_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids, in declaration order (not ascending); a request and its indication may share an id. */
typedef enum eQMIMessageWDS {
    eQMI_WDS_ENUM_BEGIN = -1,
    eQMI_WDS_RESET = 0x0000,
    eQMI_WDS_SET_EVENT = 0x0001,
    eQMI_WDS_EVENT_IND = 0x0001,
    eQMI_WDS_ABORT = 0x0002,
    eQMI_WDS_START_NET = 0x0020,
    eQMI_WDS_STOP_NET = 0x0021,
    eQMI_WDS_GET_PKT_STATUS = 0x0022,
    eQMI_WDS_PKT_STATUS_IND = 0x0022,
    eQMI_WDS_GET_RATES = 0x0023,
    eQMI_WDS_GET_STATISTICS = 0x0024,
    eQMI_WDS_G0_DORMANT = 0x0025,
    eQMI_WDS_G0_ACTIVE = 0x0026,
    eQMI_WDS_CREATE_PROFILE = 0x0027,
    eQMI_WDS_MODIFY_PROFILE = 0x0028,
    eQMI_WDS_DELETE_PROFILE = 0x0029,
    eQMI_WDS_GET_PROFILE_LIST = 0x002A,
    eQMI_WDS_GET_PROFILE = 0x002B,
    eQMI_WDS_GET_DEFAULTS = 0x002C,
    eQMI_WDS_GET_SETTINGS = 0x002D,
    eQMI_WDS_GET_CURRENT_SETTINGS = 0x002D,
    eQMI_WDS_SET_MIP = 0x002E,
    eQMI_WDS_GET_MIP = 0x002F,
    eQMI_WDS_GET_DORMANCY = 0x0030,
    eQMI_WDS_GET_AUTOCONNECT = 0x0034,
    eQMI_WDS_GET_DURATION = 0x0035,
    eQMI_WDS_GET_MODEM_STATUS = 0x0036,
    eQMI_WDS_MODEM_IND = 0x0036,
    eQMI_WDS_GET_DATA_BEARER = 0x0037,
    eQMI_WDS_GET_DUN_CALL_INFO = 0x0038,
    eQMI_WDS_GET_DUN_CALL_INFO_IND = 0x0038,
    eQMI_WDS_GET_ACTIVE_MIP = 0x003C,
    eQMI_WDS_SET_ACTIVE_MIP = 0x003D,
    eQMI_WDS_GET_MIP_PROFILE = 0x003E,
    eQMI_WDS_SET_MIP_PROFILE = 0x003F,
    eQMI_WDS_GET_MIP_PARAMS = 0x0040,
    eQMI_WDS_SET_MIP_PARAMS = 0x0041,
    eQMI_WDS_GET_LAST_MIP_STATUS = 0x0042,
    eQMI_WDS_GET_AAA_AUTH_STATUS = 0x0043,
    eQMI_WDS_GET_CUR_DATA_BEARER = 0x0044,
    eQMI_WDS_GET_CALL_LIST = 0x0045,
    eQMI_WDS_GET_CALL_ENTRY = 0x0046,
    eQMI_WDS_CLEAR_CALL_LIST = 0x0047,
    eQMI_WDS_GET_CALL_LIST_MAX = 0x0048,
    eQMI_WDS_GET_DEFAULT_PROFILE_NUM = 0x0049,
    eQMI_WDS_SET_DEFAULT_PROFILE_NUM = 0x004A,
    eQMI_WDS_SET_IP_FAMILY = 0x004D,
    eQMI_WDS_SET_AUTOCONNECT = 0x0051,
    eQMI_WDS_GET_DNS = 0x0052,
    eQMI_WDS_SET_DNS = 0x0053,
    eQMI_WDS_GET_CURR_DATA_SYS_STAT = 0x006B,
    eQMI_WDS_GET_DATA_BEARER_TECHNOLOGY_EXT = 0x0091,
    eQMI_WDS_RESET_PKT_STATISTICS = 0x0086,
    eQMI_WDS_NUV_CREATE_PROFILE = 0x5558,
    eQMI_WDS_NUV_GET_3GPP_CFG_ITEM = 0x5559,
    eQMI_WDS_NUV_SET_3GPP_CFG_ITEM = 0x555A,
    eQMI_WDS_NUV_PDP_RUNTIME_SETTINGS = 0x555B,
    eQMI_WDS_NUV_RM_TRANSFER_STATISTICS = 0x5568,
    eQMI_WDS_NUV_GET_DATA_LOOPBACK = 0x5569,
    eQMI_WDS_NUV_SET_DATA_LOOPBACK = 0x556A,
    eQMI_WDS_NUV_GET_CURRENT_CHANNEL_RATE = 0x556B,
    eQMI_WDS_RM_TRANSFER_STATISTICS_IND = 0x5568,
    eQMI_WDS_NUV_GET_DHCPV4_CLIENT_CONFIG = 0x556F,
    eQMI_WDS_NUV_SET_DHCPV4_CLIENT_CONFIG = 0x5570,
    eQMI_WDS_NUV_SET_DHCPV4_CLIENT_LEASE_IND = 0x5571,
    eQMI_WDS_ENUM_END = 0x5572
} eQMIMessageWDS;

/* Every pointer member of a response structure is optional: null skips its value and leaves the
 * member alone; a value the response does not carry leaves its destination as the caller set it.
 * Scalars narrower on the wire than their destination are stored zero-extended. */

/* Stop network interface (0x21). TLV 0x01: the packet data handle (4 bytes), left out when the
 * handle is 0. TLV 0x10: sent only when disableAutoconnect is exactly 1, as the 4-byte value 1. */
typedef enum eQMI_WDS_STOP_NET_REQ {
    eTLV_WDS_PKT_DATA_HANDLE = 0x01,
    eTLV_WDS_DISABLE_AUTOCONNECT = 0x10
} eQMI_WDS_STOP_NET_REQ;

typedef struct QmiWdsStopNetworkInterfaceReq {
    ULONG pktDataHandle;
    BYTE disableAutoconnect;
} QmiWdsStopNetworkInterfaceReq;

typedef struct QmiWdsStopNetworkInterfaceResp {
    qmTlvResult results;
} QmiWdsStopNetworkInterfaceResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsStopNetworkInterface(WORD *pMlength, BYTE *pParamField, ULONG pktDataHandle,
                                                         BYTE disableAutoconnect);
QM_CHECKRETURN eQCWWANError UpkQmiWdsStopNetworkInterface(BYTE *pMdmResp, QmiWdsStopNetworkInterfaceResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvPktDataHandle(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvDisableAutoconnect(BYTE *pBuf, BYTE *pParam);

/* Packet service status (0x22): TLV 0x01, the connection status (1 byte). */
typedef enum eQMI_WDS_GET_PKT_STATUS_RESP {
    eTLV_WDS_CONNECTION_STATUS = 0x01
} eQMI_WDS_GET_PKT_STATUS_RESP;

typedef struct QmiWdsGetPktSrvcStatusResp {
    qmTlvResult results;
    ULONG *pConnectionStatus;
} QmiWdsGetPktSrvcStatusResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetPktSrvcStatus(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetPktSrvcStatus(BYTE *pMdmResp, QmiWdsGetPktSrvcStatusResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvConnectionStatus(BYTE *pTlvData, BYTE *pResp);

/* Delete profile (0x29): TLV 0x01, profile type then index (1 byte each); the response may carry an
 * extended error code (TLV 0xe0, 2 bytes). */
typedef enum eQMI_WDS_DELETE_PROFILE_REQ {
    eTLV_WDS_PROFILE_IDENTIFIER = 0x01
} eQMI_WDS_DELETE_PROFILE_REQ;

typedef enum eQMI_WDS_DELETE_PROFILE_RESP {
    eTLV_WDS_EXTENDED_ERROR_CODE = 0xE0
} eQMI_WDS_DELETE_PROFILE_RESP;

typedef struct QmiWdsZekaDeleteProfileReq {
    BYTE profileType;
    BYTE profileIndex;
} QmiWdsZekaDeleteProfileReq;

typedef struct QmiWdsZekaDeleteProfileResp {
    qmTlvResult results;
    WORD *pExtendedErrorCode;
} QmiWdsZekaDeleteProfileResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsZekaDeleteProfile(WORD *pMlength, BYTE *pParamField, BYTE profileType,
                                                      BYTE profileIndex);
QM_CHECKRETURN eQCWWANError UpkQmiWdsZekaDeleteProfile(BYTE *pMdmResp, QmiWdsZekaDeleteProfileResp *pApiResp);

/* Runtime settings (0x2d). Request TLV 0x10: the mask of the settings wanted (4 bytes), left out
 * when pRequestedSettings is null. Response TLV 0x1e: the IPv4 address as one little-endian 32-bit
 * number. Response TLV 0x25: the IPv6 address, eight big-endian 16-bit words stored as host numbers
 * into pIPAddressV6[0..7], then the prefix length (1 byte, read only when pIPv6PrefixLen is given).
 * A null pIPAddressV6 skips the whole TLV. The members themselves are never changed, so the same
 * structure can be unpacked into again. */
typedef enum eQMI_WDS_GET_SETTINGS_REQ {
    eTLV_WDS_REQUESTED_SETTINGS = 0x10
} eQMI_WDS_GET_SETTINGS_REQ;

typedef enum eQMI_WDS_GET_SETTINGS_RESP {
    eTLV_WDS_IPV4_ADDRESS = 0x1E,
    eTLV_WDS_IPV6_ADDRESS = 0x25
} eQMI_WDS_GET_SETTINGS_RESP;

typedef struct QmiWdsGetRuntimeSettingsReq {
    ULONG *pRequestedSettings;
} QmiWdsGetRuntimeSettingsReq;

typedef struct QmiWdsGetRuntimeSettingsResp {
    qmTlvResult results;
    ULONG *pIPAddressV4;
    WORD *pIPAddressV6; /* eight words */
    BYTE *pIPv6PrefixLen;
} QmiWdsGetRuntimeSettingsResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetRuntimeSettings(WORD *pMlength, BYTE *pParamField, ULONG *pRequestedSettings);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetRuntimeSettings(BYTE *pMdmResp, QmiWdsGetRuntimeSettingsResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvRequestedSettings(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvIPAddress(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIPAddressV6(BYTE *pTlvData, BYTE *pResp);

/* Set Mobile IP mode (0x2e): TLV 0x01, the mode's low 8 bits. */
typedef enum eQMI_WDS_SET_MIP_REQ {
    eTLV_WDS_MIP_MODE = 0x01
} eQMI_WDS_SET_MIP_REQ;

typedef struct QmiWdsSetMipModeReq {
    ULONG mipMode;
} QmiWdsSetMipModeReq;

typedef struct QmiWdsSetMipModeResp {
    qmTlvResult results;
} QmiWdsSetMipModeResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsSetMipMode(WORD *pMlength, BYTE *pParamField, ULONG mipMode);
QM_CHECKRETURN eQCWWANError UpkQmiWdsSetMipMode(BYTE *pMdmResp, QmiWdsSetMipModeResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvMipMode(BYTE *pBuf, BYTE *pParam);

/* Dormancy state (0x30): TLV 0x01, 1 byte. */
typedef enum eQMI_WDS_GET_DORMANCY_RESP {
    eTLV_WDS_DORMANCY_STATE = 0x01
} eQMI_WDS_GET_DORMANCY_RESP;

typedef struct QmiWdsGetDormancyStateResp {
    qmTlvResult results;
    ULONG *pDormancyState;
} QmiWdsGetDormancyStateResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetDormancyState(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetDormancyState(BYTE *pMdmResp, QmiWdsGetDormancyStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvDormancyState(BYTE *pTlvData, BYTE *pResp);

/* ---- Automatic connection (get 0x34, set 0x51) ----
 * Two unpackers read the get response: UpkQmiWdsGetAutoconnectSetting fills pSetting from TLV 0x01;
 * UpkQmiWdsZEKAGetAutoConnect fills its own members acSetting (TLV 0x01) and acRoamSetting
 * (TLV 0x10). The set request sends both TLVs, always. */
typedef enum eQMI_WDS_GET_AUTOCONNECT_RESP {
    eTLV_WDS_AUTOCONNECT_SETTING = 0x01,
    eTLV_WDS_AUTOCONNECT_ROAM_SETTING = 0x10
} eQMI_WDS_GET_AUTOCONNECT_RESP;

typedef enum eQMI_WDS_SET_AUTOCONNECT_REQ {
    eTLV_WDS_AC_SETTING = 0x01,
    eTLV_WDS_AC_ROAM_SETTING = 0x10
} eQMI_WDS_SET_AUTOCONNECT_REQ;

typedef struct QmiWdsGetAutoconnectSettingResp {
    qmTlvResult results;
    ULONG *pSetting;
} QmiWdsGetAutoconnectSettingResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetAutoconnectSetting(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetAutoconnectSetting(BYTE *pMdmResp, QmiWdsGetAutoconnectSettingResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSetting(BYTE *pTlvData, BYTE *pResp);

/* `reserved`: neither written nor read by the codec (the packer's request has it zero). */
typedef struct QmiWdsZEKAGetAutoConnectResp {
    qmTlvResult results;
    ULONG reserved;
    BYTE acSetting;
    BYTE acRoamSetting;
} QmiWdsZEKAGetAutoConnectResp;

typedef struct QmiWdsZEKASetAutoConnectReq {
    ULONG reserved;
    BYTE acSetting;
    BYTE acRoamSetting;
} QmiWdsZEKASetAutoConnectReq;

typedef struct QmiWdsZEKASetAutoConnectResp {
    qmTlvResult results;
} QmiWdsZEKASetAutoConnectResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsZEKAGetAutoConnect(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsZEKAGetAutoConnect(BYTE *pMdmResp, QmiWdsZEKAGetAutoConnectResp *pApiResp);
QM_CHECKRETURN eQCWWANError qmUnpackTlvAcSetting(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError qmUnpackTlvAcRoamSetting(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError PkQmiWdsZEKASetAutoConnect(WORD *pMlength, BYTE *pParamField, BYTE acSetting,
                                                       BYTE acRoamSetting);
QM_CHECKRETURN eQCWWANError UpkQmiWdsZEKASetAutoConnect(BYTE *pMdmResp, QmiWdsZEKASetAutoConnectResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvZEKAAcSetting(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvZEKAAcRoamSetting(BYTE *pBuf, BYTE *pParam);

/* Data bearer technology (0x37): TLV 0x01, 1 byte. */
typedef enum eQMI_WDS_GET_DATA_BEARER_RESP {
    eTLV_WDS_DATA_BEARER = 0x01
} eQMI_WDS_GET_DATA_BEARER_RESP;

typedef struct QmiWdsGetDataBearerTechnologyResp {
    qmTlvResult results;
    ULONG *pDataBearer;
} QmiWdsGetDataBearerTechnologyResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetDataBearerTechnology(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetDataBearerTechnology(BYTE *pMdmResp,
                                                             QmiWdsGetDataBearerTechnologyResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvDataBearer(BYTE *pTlvData, BYTE *pResp);

/* Last Mobile IP status (0x42): TLV 0x01, the Mobile IP error (1 byte). */
typedef enum eQMI_WDS_GET_LAST_MIP_STATUS_RESP {
    eTLV_WDS_MIP_ERROR = 0x01
} eQMI_WDS_GET_LAST_MIP_STATUS_RESP;

typedef struct QmiWdsGetLastMipStatusResp {
    qmTlvResult results;
    ULONG *pMipError;
} QmiWdsGetLastMipStatusResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetLastMipStatus(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetLastMipStatus(BYTE *pMdmResp, QmiWdsGetLastMipStatusResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMipError(BYTE *pTlvData, BYTE *pResp);

/* Current data bearer technology (0x44): the current bearer (TLV 0x01) and the last call's bearer
 * (TLV 0x10), each network type (1 byte), radio access technology mask and service option mask
 * (4 bytes each). A bearer's bit in bearerMask (0x01 current, 0x02 last call) is set once its three
 * fields were all read; bits are only ever set, so clear bearerMask before the call. A null
 * pCurDataBearerInfo skips both. */
typedef enum eQMI_WDS_GET_CUR_DATA_BEARER_RESP {
    eTLV_WDS_CURRENT_DATA_BEARER = 0x01,
    eTLV_WDS_LAST_CALL_DATA_BEARER = 0x10
} eQMI_WDS_GET_CUR_DATA_BEARER_RESP;

typedef struct DataBearerTechnology {
    BYTE currentNetwork;
    ULONG ratMask;
    ULONG soMask;
} DataBearerTechnology;

typedef struct CurDataBearerInfo {
    BYTE bearerMask;
    DataBearerTechnology *pCurrentBearer;
    DataBearerTechnology *pLastCallBearer;
} CurDataBearerInfo;

typedef struct QmiWdsGetCurDataBearerTechnologyResp {
    qmTlvResult results;
    CurDataBearerInfo *pCurDataBearerInfo;
} QmiWdsGetCurDataBearerTechnologyResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetCurDataBearerTechnology(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetCurDataBearerTechnology(BYTE *pMdmResp,
                                                                QmiWdsGetCurDataBearerTechnologyResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCurrentDataBearer(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvLastCallDataBearer(BYTE *pTlvData, BYTE *pResp);

/* IP family preference (0x4d): TLV 0x01, 1 byte. */
typedef enum eQMI_WDS_SET_IP_FAMILY_REQ {
    eTLV_WDS_IP_FAMILY_PREF = 0x01
} eQMI_WDS_SET_IP_FAMILY_REQ;

typedef struct QmiWdsZEKASetIPFamilyPreferenceReq {
    BYTE ipFamilyPreference;
} QmiWdsZEKASetIPFamilyPreferenceReq;

typedef struct QmiWdsZEKASetIPFamilyPreferenceResp {
    qmTlvResult results;
} QmiWdsZEKASetIPFamilyPreferenceResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsZEKASetIPFamilyPreference(WORD *pMlength, BYTE *pParamField,
                                                              BYTE ipFamilyPreference);
QM_CHECKRETURN eQCWWANError UpkQmiWdsZEKASetIPFamilyPreference(BYTE *pMdmResp,
                                                               QmiWdsZEKASetIPFamilyPreferenceResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvIPFamilyPref(BYTE *pBuf, BYTE *pParam);

/* ---- Data session, statistics, profiles, event reporting ----
 * IPv4 addresses are host numbers whose most significant byte is the first of the dotted form.
 * Texts of a request (APN, user name, password, profile name) go as the whole TLV value, without
 * length or terminator; texts of a response are stored NUL-terminated, cut to the room given. */

/* Start network (0x20): every request TLV is optional (null leaves it out). Response TLV 0x01 is
 * the packet data handle; a refused call (QMI error CALL_FAILED) may carry the call end reason
 * (0x10) and the verbose call end reason (0x11: its type, then the reason, signed). */
typedef enum eQMI_WDS_START_NET_REQ {
    eTLV_WDS_START_PRIMARY_DNS = 0x10,
    eTLV_WDS_START_SECONDARY_DNS = 0x11,
    eTLV_WDS_START_PRIMARY_NBNS = 0x12,
    eTLV_WDS_START_SECONDARY_NBNS = 0x13,
    eTLV_WDS_START_APN_NAME = 0x14,
    eTLV_WDS_START_IPV4_ADDRESS = 0x15,
    eTLV_WDS_START_AUTHENTICATION = 0x16,
    eTLV_WDS_START_USERNAME = 0x17,
    eTLV_WDS_START_PASSWORD = 0x18,
    eTLV_WDS_START_IP_FAMILY = 0x19,
    eTLV_WDS_START_TECHNOLOGY = 0x30,
    eTLV_WDS_START_PROFILE_3GPP = 0x31,
    eTLV_WDS_START_PROFILE_3GPP2 = 0x32,
    eTLV_WDS_START_AUTOCONNECT = 0x33,
    eTLV_WDS_START_EXT_TECHNOLOGY = 0x34,
    eTLV_WDS_START_CALL_TYPE = 0x35
} eQMI_WDS_START_NET_REQ;

typedef enum eQMI_WDS_START_NET_RESP {
    eTLV_WDS_START_PKT_DATA_HANDLE = 0x01,
    eTLV_WDS_START_CALL_END_REASON = 0x10,
    eTLV_WDS_START_VERBOSE_CALL_END_REASON = 0x11
} eQMI_WDS_START_NET_RESP;

/* Authentication preference bits (Start network, profiles). */
#define QA_WDS_AUTH_PAP 0x01u
#define QA_WDS_AUTH_CHAP 0x02u
/* IP family preference. */
#define QA_WDS_IP_FAMILY_IPV4 4u
#define QA_WDS_IP_FAMILY_IPV6 6u
#define QA_WDS_IP_FAMILY_UNSPECIFIED 8u

typedef struct QmiWdsStartNetworkReq {
    ULONG *pPrimaryDNSv4;
    ULONG *pSecondaryDNSv4;
    ULONG *pPrimaryNBNSv4;
    ULONG *pSecondaryNBNSv4;
    const CHAR *pAPNName;
    ULONG *pIPv4Address;
    BYTE *pAuthentication; /* QA_WDS_AUTH_ bits */
    const CHAR *pUsername;
    const CHAR *pPassword;
    BYTE *pIPFamily; /* QA_WDS_IP_FAMILY_ */
    BYTE *pTechnology; /* bit 0 3GPP, bit 1 3GPP2 */
    BYTE *pProfileId3GPP;
    BYTE *pProfileId3GPP2;
    BYTE *pAutoconnect;
    WORD *pExtTechnology;
    BYTE *pCallType; /* 0 laptop, 1 embedded */
} QmiWdsStartNetworkReq;

typedef struct QmiWdsStartNetworkResp {
    qmTlvResult results;
    ULONG *pPktDataHandle;
    WORD *pCallEndReason;
    WORD *pVerboseCallEndReasonType; /* with pVerboseCallEndReason: both or neither */
    int16_t *pVerboseCallEndReason;
} QmiWdsStartNetworkResp;

/* A null request is eQCWWAN_ERR_INVALID_ARG; a request of null members is the empty body. */
QM_CHECKRETURN eQCWWANError PkQmiWdsStartNetwork(WORD *pMlength, BYTE *pParamField, QmiWdsStartNetworkReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiWdsStartNetwork(BYTE *pMdmResp, QmiWdsStartNetworkResp *pApiResp);

/* Packet statistics (0x24). Request TLV 0x01: the mask of the counters wanted (QA_WDS_STAT_ bits).
 * Response: 32-bit packet counters (0x10-0x15, 0x1D, 0x1E; 0xFFFFFFFF: not available) and 64-bit
 * byte counters (0x19, 0x1A, and the last call's 0x1B, 0x1C). */
typedef enum eQMI_WDS_GET_STATISTICS_RESP {
    eTLV_WDS_STAT_TX_PACKETS_OK = 0x10,
    eTLV_WDS_STAT_RX_PACKETS_OK = 0x11,
    eTLV_WDS_STAT_TX_PACKETS_ERROR = 0x12,
    eTLV_WDS_STAT_RX_PACKETS_ERROR = 0x13,
    eTLV_WDS_STAT_TX_OVERFLOWS = 0x14,
    eTLV_WDS_STAT_RX_OVERFLOWS = 0x15,
    eTLV_WDS_STAT_TX_BYTES_OK = 0x19,
    eTLV_WDS_STAT_RX_BYTES_OK = 0x1A,
    eTLV_WDS_STAT_LAST_CALL_TX_BYTES_OK = 0x1B,
    eTLV_WDS_STAT_LAST_CALL_RX_BYTES_OK = 0x1C,
    eTLV_WDS_STAT_TX_PACKETS_DROPPED = 0x1D,
    eTLV_WDS_STAT_RX_PACKETS_DROPPED = 0x1E
} eQMI_WDS_GET_STATISTICS_RESP;

#define QA_WDS_STAT_TX_PACKETS_OK 0x001u
#define QA_WDS_STAT_RX_PACKETS_OK 0x002u
#define QA_WDS_STAT_TX_PACKETS_ERROR 0x004u
#define QA_WDS_STAT_RX_PACKETS_ERROR 0x008u
#define QA_WDS_STAT_TX_OVERFLOWS 0x010u
#define QA_WDS_STAT_RX_OVERFLOWS 0x020u
#define QA_WDS_STAT_TX_BYTES_OK 0x040u
#define QA_WDS_STAT_RX_BYTES_OK 0x080u
#define QA_WDS_STAT_TX_PACKETS_DROPPED 0x100u
#define QA_WDS_STAT_RX_PACKETS_DROPPED 0x200u
#define QA_WDS_STAT_ALL 0x3FFu

typedef struct QmiWdsGetPacketStatisticsResp {
    qmTlvResult results;
    ULONG *pTxPacketsOk;
    ULONG *pRxPacketsOk;
    ULONG *pTxPacketsError;
    ULONG *pRxPacketsError;
    ULONG *pTxOverflows;
    ULONG *pRxOverflows;
    ULONGLONG *pTxBytesOk;
    ULONGLONG *pRxBytesOk;
    ULONGLONG *pLastCallTxBytesOk;
    ULONGLONG *pLastCallRxBytesOk;
    ULONG *pTxPacketsDropped;
    ULONG *pRxPacketsDropped;
} QmiWdsGetPacketStatisticsResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetPacketStatistics(WORD *pMlength, BYTE *pParamField, ULONG statisticsMask);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetPacketStatistics(BYTE *pMdmResp, QmiWdsGetPacketStatisticsResp *pApiResp);

/* Profile list (0x2a). Request TLV 0x10: the profile type (0 3GPP, 1 3GPP2), left out when null.
 * Response TLV 0x01: a count (1 byte), then per profile its type, index (1 byte each) and name (a
 * length byte, then the characters). *pNumProfiles gives the room of pProfiles in entries and gets
 * the number stored; a count above the room is eQCWWAN_ERR_BUFFER_SZ, a count the TLV cannot hold
 * eQCWWAN_ERR_MALFORMED_QMI_RSP, both leaving *pNumProfiles as it was. TLV 0xe0: extended error. */
#define QA_WDS_PROFILE_TYPE_3GPP 0u
#define QA_WDS_PROFILE_TYPE_3GPP2 1u
#define QA_WDS_PROFILE_NAME_ROOM 256u

typedef enum eQMI_WDS_GET_PROFILE_LIST_REQ {
    eTLV_WDS_PROFILE_LIST_TYPE = 0x10
} eQMI_WDS_GET_PROFILE_LIST_REQ;

typedef enum eQMI_WDS_GET_PROFILE_LIST_RESP {
    eTLV_WDS_PROFILE_LIST = 0x01
} eQMI_WDS_GET_PROFILE_LIST_RESP;

typedef struct WdsProfileListEntry {
    BYTE profileType;
    BYTE profileIndex;
    CHAR profileName[QA_WDS_PROFILE_NAME_ROOM];
} WdsProfileListEntry;

typedef struct QmiWdsGetProfileListResp {
    qmTlvResult results;
    BYTE *pNumProfiles;
    WdsProfileListEntry *pProfiles;
    WORD *pExtendedErrorCode;
} QmiWdsGetProfileListResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetProfileList(WORD *pMlength, BYTE *pParamField, BYTE *pProfileType);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetProfileList(BYTE *pMdmResp, QmiWdsGetProfileListResp *pApiResp);

/* The settings of a stored profile, shared by create (0x27), modify (0x28) and the profile
 * settings response (0x2b): TLV 0x10 name, 0x11 PDP type (0 IPv4, 1 PPP, 2 IPv6, 3 IPv4v6),
 * 0x12/0x13 header and data compression, 0x14 APN, 0x15/0x16 primary and secondary IPv4 DNS, 0x1b
 * user name, 0x1c password, 0x1d authentication (QA_WDS_AUTH_ bits), 0x1e IPv4 address, 0x1f
 * P-CSCF address through PCO, 0x21 through DHCP, 0x22 IM CN flag, 0x2f APN disabled, 0x3e roaming
 * disallowed (1 byte each unless said), 0xdd the APN type mask (8 bytes). */
typedef enum eQMI_WDS_PROFILE_SETTINGS_TLV {
    eTLV_WDS_PROFILE_ID = 0x01,
    eTLV_WDS_PROFILE_NAME = 0x10,
    eTLV_WDS_PROFILE_PDP_TYPE = 0x11,
    eTLV_WDS_PROFILE_HEADER_COMPRESSION = 0x12,
    eTLV_WDS_PROFILE_DATA_COMPRESSION = 0x13,
    eTLV_WDS_PROFILE_APN_NAME = 0x14,
    eTLV_WDS_PROFILE_PRIMARY_DNS = 0x15,
    eTLV_WDS_PROFILE_SECONDARY_DNS = 0x16,
    eTLV_WDS_PROFILE_USERNAME = 0x1B,
    eTLV_WDS_PROFILE_PASSWORD = 0x1C,
    eTLV_WDS_PROFILE_AUTHENTICATION = 0x1D,
    eTLV_WDS_PROFILE_IPV4_ADDRESS = 0x1E,
    eTLV_WDS_PROFILE_PCSCF_PCO = 0x1F,
    eTLV_WDS_PROFILE_PCSCF_DHCP = 0x21,
    eTLV_WDS_PROFILE_IMCN = 0x22,
    eTLV_WDS_PROFILE_APN_DISABLED = 0x2F,
    eTLV_WDS_PROFILE_ROAMING_DISALLOWED = 0x3E,
    eTLV_WDS_PROFILE_APN_TYPE_MASK = 0xDD,
    eTLV_WDS_PROFILE_EXTENDED_ERROR = 0xE0
} eQMI_WDS_PROFILE_SETTINGS_TLV;

#define QA_WDS_PDP_IPV4 0u
#define QA_WDS_PDP_PPP 1u
#define QA_WDS_PDP_IPV6 2u
#define QA_WDS_PDP_IPV4V6 3u

/* What create and modify send: every member optional (null leaves its TLV out). */
typedef struct WdsProfileSettings {
    const CHAR *pProfileName;
    BYTE *pPDPType;
    BYTE *pHeaderCompression;
    BYTE *pDataCompression;
    const CHAR *pAPNName;
    ULONG *pPrimaryDNSv4;
    ULONG *pSecondaryDNSv4;
    const CHAR *pUsername;
    const CHAR *pPassword;
    BYTE *pAuthentication;
    ULONG *pIPv4Address;
    BYTE *pPcscfViaPco;
    BYTE *pPcscfViaDhcp;
    BYTE *pImCnFlag;
    BYTE *pAPNDisabled;
    BYTE *pRoamingDisallowed;
    ULONGLONG *pAPNTypeMask;
} WdsProfileSettings;

/* Create profile (0x27): TLV 0x01 the profile type alone, then the settings (null: none). The
 * response's TLV 0x01 is the new profile's type and index. */
typedef struct QmiWdsCreateProfileReq {
    BYTE profileType;
    WdsProfileSettings *pSettings;
} QmiWdsCreateProfileReq;

typedef struct QmiWdsCreateProfileResp {
    qmTlvResult results;
    BYTE *pProfileType; /* with pProfileIndex: both or neither */
    BYTE *pProfileIndex;
    WORD *pExtendedErrorCode;
} QmiWdsCreateProfileResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsCreateProfile(WORD *pMlength, BYTE *pParamField, BYTE profileType,
                                                  WdsProfileSettings *pSettings);
QM_CHECKRETURN eQCWWANError UpkQmiWdsCreateProfile(BYTE *pMdmResp, QmiWdsCreateProfileResp *pApiResp);

/* Modify profile (0x28): TLV 0x01 the profile's type and index, then the settings to change. */
typedef struct QmiWdsModifyProfileReq {
    BYTE profileType;
    BYTE profileIndex;
    WdsProfileSettings *pSettings;
} QmiWdsModifyProfileReq;

typedef struct QmiWdsModifyProfileResp {
    qmTlvResult results;
    WORD *pExtendedErrorCode;
} QmiWdsModifyProfileResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsModifyProfile(WORD *pMlength, BYTE *pParamField, BYTE profileType,
                                                  BYTE profileIndex, WdsProfileSettings *pSettings);
QM_CHECKRETURN eQCWWANError UpkQmiWdsModifyProfile(BYTE *pMdmResp, QmiWdsModifyProfileResp *pApiResp);

/* Profile settings (0x2b): TLV 0x01 the profile's type and index; the response carries the
 * settings the profile has. A text goes into its buffer of the room given (null or room 0:
 * skipped). */
typedef struct QmiWdsGetProfileSettingsResp {
    qmTlvResult results;
    CHAR *pProfileName;
    WORD profileNameRoom;
    BYTE *pPDPType;
    BYTE *pHeaderCompression;
    BYTE *pDataCompression;
    CHAR *pAPNName;
    WORD apnNameRoom;
    ULONG *pPrimaryDNSv4;
    ULONG *pSecondaryDNSv4;
    CHAR *pUsername;
    WORD usernameRoom;
    CHAR *pPassword;
    WORD passwordRoom;
    BYTE *pAuthentication;
    ULONG *pIPv4Address;
    BYTE *pPcscfViaPco;
    BYTE *pPcscfViaDhcp;
    BYTE *pImCnFlag;
    BYTE *pAPNDisabled;
    BYTE *pRoamingDisallowed;
    ULONGLONG *pAPNTypeMask;
    WORD *pExtendedErrorCode;
} QmiWdsGetProfileSettingsResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetProfileSettings(WORD *pMlength, BYTE *pParamField, BYTE profileType,
                                                       BYTE profileIndex);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetProfileSettings(BYTE *pMdmResp, QmiWdsGetProfileSettingsResp *pApiResp);

/* Set event report (0x01): which events the modem reports in its event report indication. Each
 * member is optional (null leaves its TLV out); a switch is 1 to report, 0 not to. Transfer
 * statistics (0x11) go only with both the interval in seconds and the counter mask (QA_WDS_STAT_). */
typedef enum eQMI_WDS_SET_EVENT_REQ {
    eTLV_WDS_EVENT_CHANNEL_RATE = 0x10,
    eTLV_WDS_EVENT_TRANSFER_STATISTICS = 0x11,
    eTLV_WDS_EVENT_DATA_BEARER = 0x12,
    eTLV_WDS_EVENT_DORMANCY = 0x13,
    eTLV_WDS_EVENT_MIP_STATUS = 0x14,
    eTLV_WDS_EVENT_CURRENT_DATA_BEARER = 0x15,
    eTLV_WDS_EVENT_DATA_CALL_STATUS = 0x17,
    eTLV_WDS_EVENT_PREFERRED_DATA_SYSTEM = 0x18,
    eTLV_WDS_EVENT_EVDO_PAGE_MONITOR = 0x19,
    eTLV_WDS_EVENT_DATA_SYSTEMS = 0x1A,
    eTLV_WDS_EVENT_UPLINK_FLOW_CONTROL = 0x1B,
    eTLV_WDS_EVENT_LIMITED_DATA_SYSTEM = 0x1C,
    eTLV_WDS_EVENT_PDN_FILTER_REMOVALS = 0x1D,
    eTLV_WDS_EVENT_EXT_DATA_BEARER = 0x1E
} eQMI_WDS_SET_EVENT_REQ;

typedef struct QmiWdsSetEventReportReq {
    BYTE *pChannelRate;
    BYTE *pTransferStatisticsInterval;
    ULONG *pTransferStatisticsMask;
    BYTE *pDataBearer;
    BYTE *pDormancy;
    BYTE *pMipStatus;
    BYTE *pCurrentDataBearer;
    BYTE *pDataCallStatus;
    BYTE *pPreferredDataSystem;
    BYTE *pEvdoPageMonitor;
    BYTE *pDataSystems;
    BYTE *pUplinkFlowControl;
    BYTE *pLimitedDataSystem;
    BYTE *pPdnFilterRemovals;
    BYTE *pExtDataBearer;
} QmiWdsSetEventReportReq;

typedef struct QmiWdsSetEventReportResp {
    qmTlvResult results;
} QmiWdsSetEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsSetEventReport(WORD *pMlength, BYTE *pParamField, QmiWdsSetEventReportReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiWdsSetEventReport(BYTE *pMdmResp, QmiWdsSetEventReportResp *pApiResp);

/* Current settings (0x2d), every TLV of the message (the runtime settings above read two): the
 * settings of the session bound to the asking client id (a modem without a session answers QMI
 * error 15, out of call). Request TLV 0x10: the settings wanted (QA_WDS_SETTING_ bits), always sent.
 * Response: IPv4 values (ip4) are host integers (10.64.12.34 is 0x0A400C22); IPv6 addresses are 16
 * bytes in network order. A text goes into its buffer of the room given (null or room 0: skipped).
 * A list's count member gives the room of its array in entries and gets the number stored; a
 * count above the room is eQCWWAN_ERR_BUFFER_SZ, a count the TLV cannot hold
 * eQCWWAN_ERR_MALFORMED_QMI_RSP, both leaving the count as it was. */
#define QA_WDS_SETTING_PROFILE_ID 0x00001u
#define QA_WDS_SETTING_PROFILE_NAME 0x00002u
#define QA_WDS_SETTING_PDP_TYPE 0x00004u
#define QA_WDS_SETTING_APN 0x00008u
#define QA_WDS_SETTING_DNS 0x00010u
#define QA_WDS_SETTING_GRANTED_QOS 0x00020u
#define QA_WDS_SETTING_USERNAME 0x00040u
#define QA_WDS_SETTING_AUTHENTICATION 0x00080u
#define QA_WDS_SETTING_IP_ADDRESS 0x00100u
#define QA_WDS_SETTING_GATEWAY 0x00200u
#define QA_WDS_SETTING_PCSCF_VIA_PCO 0x00400u
#define QA_WDS_SETTING_PCSCF_ADDRESSES 0x00800u
#define QA_WDS_SETTING_PCSCF_NAMES 0x01000u
#define QA_WDS_SETTING_MTU 0x02000u
#define QA_WDS_SETTING_DOMAIN_NAMES 0x04000u
#define QA_WDS_SETTING_IP_FAMILY 0x08000u
#define QA_WDS_SETTING_IMCN 0x10000u
#define QA_WDS_SETTING_EXT_TECHNOLOGY 0x20000u
#define QA_WDS_SETTING_OPERATOR_PCO 0x40000u
/* What a connection manager reads: profile id, APN, DNS, address, gateway, MTU, family, technology. */
#define QA_WDS_SETTINGS_CONNECTION 0x2A319u
#define QA_WDS_NAME_ROOM 256u
#define QA_WDS_PCO_APP_INFO_ROOM 255u

typedef enum eQMI_WDS_GET_CURRENT_SETTINGS_REQ {
    eTLV_WDS_CURRENT_REQUESTED = 0x10
} eQMI_WDS_GET_CURRENT_SETTINGS_REQ;

typedef enum eQMI_WDS_GET_CURRENT_SETTINGS_RESP {
    eTLV_WDS_CURRENT_PROFILE_NAME = 0x10,
    eTLV_WDS_CURRENT_PDP_TYPE = 0x11,
    eTLV_WDS_CURRENT_APN = 0x14,
    eTLV_WDS_CURRENT_PRIMARY_DNS_V4 = 0x15,
    eTLV_WDS_CURRENT_SECONDARY_DNS_V4 = 0x16,
    eTLV_WDS_CURRENT_UMTS_QOS = 0x17,
    eTLV_WDS_CURRENT_GPRS_QOS = 0x19,
    eTLV_WDS_CURRENT_USERNAME = 0x1B,
    eTLV_WDS_CURRENT_AUTHENTICATION = 0x1D,
    eTLV_WDS_CURRENT_IPV4_ADDRESS = 0x1E,
    eTLV_WDS_CURRENT_PROFILE_ID = 0x1F,
    eTLV_WDS_CURRENT_IPV4_GATEWAY = 0x20,
    eTLV_WDS_CURRENT_IPV4_SUBNET_MASK = 0x21,
    eTLV_WDS_CURRENT_PCSCF_VIA_PCO = 0x22,
    eTLV_WDS_CURRENT_PCSCF_ADDRESSES = 0x23,
    eTLV_WDS_CURRENT_PCSCF_NAMES = 0x24,
    eTLV_WDS_CURRENT_IPV6_ADDRESS = 0x25,
    eTLV_WDS_CURRENT_IPV6_GATEWAY = 0x26,
    eTLV_WDS_CURRENT_PRIMARY_DNS_V6 = 0x27,
    eTLV_WDS_CURRENT_SECONDARY_DNS_V6 = 0x28,
    eTLV_WDS_CURRENT_MTU = 0x29,
    eTLV_WDS_CURRENT_DOMAIN_NAMES = 0x2A,
    eTLV_WDS_CURRENT_IP_FAMILY = 0x2B,
    eTLV_WDS_CURRENT_IMCN = 0x2C,
    eTLV_WDS_CURRENT_EXT_TECHNOLOGY = 0x2D,
    eTLV_WDS_CURRENT_OPERATOR_PCO = 0x2F
} eQMI_WDS_GET_CURRENT_SETTINGS_RESP;

/* An IPv6 address (network order) with its prefix length. */
typedef struct WdsIpv6Prefix {
    BYTE address[16];
    BYTE prefixLength;
} WdsIpv6Prefix;

/* The granted UMTS QoS (33 bytes on the wire). */
typedef struct WdsUmtsQos {
    BYTE trafficClass; /* 0 subscribed, 1 conversational, 2 streaming, 3 interactive, 4 background */
    ULONG maxUplinkBitrate;
    ULONG maxDownlinkBitrate;
    ULONG guaranteedUplinkBitrate;
    ULONG guaranteedDownlinkBitrate;
    BYTE deliveryOrder;
    ULONG maxSduSize;
    BYTE sduErrorRatio;
    BYTE residualBitErrorRatio;
    BYTE deliveryOfErroneousSdu;
    ULONG transferDelay;
    ULONG trafficHandlingPriority;
} WdsUmtsQos;

/* The granted GPRS QoS classes. */
typedef struct WdsGprsQos {
    ULONG precedenceClass;
    ULONG delayClass;
    ULONG reliabilityClass;
    ULONG peakThroughputClass;
    ULONG meanThroughputClass;
} WdsGprsQos;

/* One name of a list (P-CSCF or domain names), NUL-terminated; a longer name is cut to the room. */
typedef struct WdsName {
    CHAR text[QA_WDS_NAME_ROOM];
} WdsName;

/* The operator-reserved protocol configuration options. */
typedef struct WdsOperatorPco {
    WORD mcc;
    WORD mnc;
    BYTE mncHasThreeDigits;
    BYTE appInfoLength;
    BYTE appInfo[QA_WDS_PCO_APP_INFO_ROOM];
    WORD containerId;
} WdsOperatorPco;

typedef struct QmiWdsGetCurrentSettingsResp {
    qmTlvResult results;
    CHAR *pProfileName;
    WORD profileNameRoom;
    BYTE *pPDPType; /* QA_WDS_PDP_ */
    CHAR *pAPNName;
    WORD apnNameRoom;
    ULONG *pPrimaryDNSv4;
    ULONG *pSecondaryDNSv4;
    WdsUmtsQos *pUmtsGrantedQos;
    WdsGprsQos *pGprsGrantedQos;
    CHAR *pUsername;
    WORD usernameRoom;
    BYTE *pAuthentication; /* QA_WDS_AUTH_ bits */
    ULONG *pIPv4Address;
    BYTE *pProfileType; /* with pProfileIndex: both or neither */
    BYTE *pProfileIndex;
    ULONG *pIPv4Gateway;
    ULONG *pIPv4SubnetMask;
    BYTE *pPcscfViaPco;
    BYTE *pPcscfAddressCount; /* with pPcscfAddresses */
    ULONG *pPcscfAddresses;
    BYTE *pPcscfNameCount; /* with pPcscfNames */
    WdsName *pPcscfNames;
    WdsIpv6Prefix *pIPv6Address;
    WdsIpv6Prefix *pIPv6Gateway;
    BYTE *pPrimaryDNSv6; /* 16 bytes */
    BYTE *pSecondaryDNSv6; /* 16 bytes */
    ULONG *pMtu;
    BYTE *pDomainNameCount; /* with pDomainNames */
    WdsName *pDomainNames;
    BYTE *pIPFamily; /* 4 or 6 */
    BYTE *pImCnFlag;
    WORD *pExtTechnology;
    WdsOperatorPco *pOperatorPco;
} QmiWdsGetCurrentSettingsResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetCurrentSettings(WORD *pMlength, BYTE *pParamField, ULONG requestedSettings);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetCurrentSettings(BYTE *pMdmResp, QmiWdsGetCurrentSettingsResp *pApiResp);

/* Default profile number (0x49): request TLV 0x01 the profile type (QA_WDS_PROFILE_TYPE_) and family
 * (QA_WDS_PROFILE_FAMILY_), 1 byte each; the response's TLV 0x01 is the default profile's index,
 * TLV 0xe0 the extended error. */
#define QA_WDS_PROFILE_FAMILY_EMBEDDED 0u
#define QA_WDS_PROFILE_FAMILY_TETHERED 1u

typedef enum eQMI_WDS_GET_DEFAULT_PROFILE_NUM_REQ {
    eTLV_WDS_DEFAULT_PROFILE_KIND = 0x01
} eQMI_WDS_GET_DEFAULT_PROFILE_NUM_REQ;

typedef enum eQMI_WDS_GET_DEFAULT_PROFILE_NUM_RESP {
    eTLV_WDS_DEFAULT_PROFILE_INDEX = 0x01
} eQMI_WDS_GET_DEFAULT_PROFILE_NUM_RESP;

typedef struct QmiWdsGetDefaultProfileNumberReq {
    BYTE profileType;
    BYTE profileFamily;
} QmiWdsGetDefaultProfileNumberReq;

typedef struct QmiWdsGetDefaultProfileNumberResp {
    qmTlvResult results;
    BYTE *pProfileIndex;
    WORD *pExtendedErrorCode;
} QmiWdsGetDefaultProfileNumberResp;

QM_CHECKRETURN eQCWWANError PkQmiWdsGetDefaultProfileNumber(WORD *pMlength, BYTE *pParamField, BYTE profileType,
                                                            BYTE profileFamily);
QM_CHECKRETURN eQCWWANError UpkQmiWdsGetDefaultProfileNumber(BYTE *pMdmResp,
                                                             QmiWdsGetDefaultProfileNumberResp *pApiResp);

/* Call end reasons, as Start Network's failure and the packet service status indication give them:
 * the generic reason (TLV 0x10) and the verbose one (TLV 0x11: a type, QA_WDS_VERBOSE_, and a
 * reason). Each reason the library knows has libqmi's name (the one qmicli prints) and what a host
 * does about it; read the verbose reason first, it is the precise one. */
#define QA_WDS_VERBOSE_MIP 1u
#define QA_WDS_VERBOSE_INTERNAL 2u
#define QA_WDS_VERBOSE_CM 3u
#define QA_WDS_VERBOSE_3GPP 6u
#define QA_WDS_VERBOSE_PPP 7u
#define QA_WDS_VERBOSE_EHRPD 8u
#define QA_WDS_VERBOSE_IPV6 9u

typedef enum eQaWdsCallEndAction {
    eQA_WDS_CALL_END_UNKNOWN = 0,           /* not in the table: back off */
    eQA_WDS_CALL_END_RETRY_AT_ONCE,         /* the radio or the network dropped the bearer */
    eQA_WDS_CALL_END_RETRY_WHEN_REGISTERED, /* no service: wait for registration, then retry */
    eQA_WDS_CALL_END_BACK_OFF,              /* congestion, throttling, network failure */
    eQA_WDS_CALL_END_BAD_APN,               /* permanent: the APN needs changing */
    eQA_WDS_CALL_END_AUTHENTICATION,        /* permanent: user name, password or authentication type */
    eQA_WDS_CALL_END_SUBSCRIPTION,          /* permanent: barred, not supported or not subscribed */
    eQA_WDS_CALL_END_FAMILY,                /* permanent for this IP family: bring up the other */
    eQA_WDS_CALL_END_LOCAL_POLICY,          /* permanent until a setting of the modem changes */
    eQA_WDS_CALL_END_CLIENT_END             /* not an error: the host ended the session */
} eQaWdsCallEndAction;

/* A reason as the table knows it: libqmi's name ("unknown-apn") and the action. */
typedef struct QaWdsCallEndReason {
    const CHAR *pName;
    eQaWdsCallEndAction action;
} QaWdsCallEndReason;

/* The generic reason (TLV 0x10); null when the table does not know it. */
const QaWdsCallEndReason *QaWdsGenericCallEndReason(WORD reason);
/* The verbose reason (TLV 0x11); null when the table does not know it. */
const QaWdsCallEndReason *QaWdsVerboseCallEndReason(WORD type, int16_t reason);
/* The name of a verbose reason type ("3gpp"); null for a type without one. */
const CHAR *QaWdsVerboseCallEndTypeName(WORD type);
/* The action's name: "retry-at-once", "bad-apn", ... */
const CHAR *QaWdsCallEndActionName(eQaWdsCallEndAction action);
/* 1 when the action is permanent (a retry without a change of configuration or policy fails
 * again), 0 when transient. */
int QaWdsCallEndIsPermanent(eQaWdsCallEndAction action);

QM_END_DECLS

#endif
