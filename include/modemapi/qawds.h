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

QM_END_DECLS

#endif
