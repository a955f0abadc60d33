/*
 * PDS service (position determination): message ids and the PDS codec modules.
 *
 * Selectors and states given as ULONG (enableState, sessionOperation, autoTrackingState,
 * comPortConfig, the XTRA enable value) are sent as their low 8 bits. Values that travel together
 * in one TLV are sent only when every pointer of the group is given, and unpacked only when every
 * destination of the group is given. Every response value has a fixed size: a TLV of any other
 * length fails with the message core's length error and stores nothing. Response bytes are stored
 * zero-extended into ULONG destinations.
 */
#ifndef MODEMAPI_QAPDS_H
#define MODEMAPI_QAPDS_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids, in declaration order; a request and its indication may share an id. */
typedef enum eQMIMessagePDS {
    eQMI_PDS_ENUM_BEGIN = -1,
    eQMI_PDS_RESET = 0x00,
    eQMI_PDS_SET_EVENT = 0x01,
    eQMI_PDS_EVENT_IND = 0x01,
    eQMI_PDS_GET_STATE = 0x20,
    eQMI_PDS_STATE_IND = 0x20,
    eQMI_PDS_SET_STATE = 0x21,
    eQMI_PDS_START_SESSION = 0x22,
    eQMI_PDS_GET_SESSION_INFO = 0x23,
    eQMI_PDS_FIX_POSITION = 0x24,
    eQMI_PDS_END_SESSION = 0x25,
    eQMI_PDS_GET_NMEA_CFG = 0x26,
    eQMI_PDS_SET_NMEA_CFG = 0x27,
    eQMI_PDS_INJECT_TIME = 0x28,
    eQMI_PDS_GET_DEFAULTS = 0x29,
    eQMI_PDS_SET_DEFAULTS = 0x2a,
    eQMI_PDS_GET_XTRA_PARAMS = 0x2b,
    eQMI_PDS_SET_XTRA_PARAMS = 0x2c,
    eQMI_PDS_FORCE_XTRA_DL = 0x2d,
    eQMI_PDS_GET_AGPS_CONFIG = 0x2e,
    eQMI_PDS_SET_AGPS_CONFIG = 0x2f,
    eQMI_PDS_GET_SVC_AUTOTRACK = 0x30,
    eQMI_PDS_SET_SVC_AUTOTRACK = 0x31,
    eQMI_PDS_GET_COM_AUTOTRACK = 0x32,
    eQMI_PDS_SET_COM_AUTOTRACK = 0x33,
    eQMI_PDS_RESET_DATA = 0x34,
    eQMI_PDS_SINGLE_FIX = 0x35,
    eQMI_PDS_GET_VERSION = 0x36,
    eQMI_PDS_INJECT_XTRA = 0x37,
    eQMI_PDS_INJECT_POSITION = 0x38,
    eQMI_PDS_INJECT_WIFI = 0x39,
    eQMI_PDS_GET_SBAS_CONFIG = 0x3a,
    eQMI_PDS_SET_SBAS_CONFIG = 0x3b,
    eQMI_PDS_SEND_NI_RESPONSE = 0x3c,
    eQMI_PDS_INJECT_ABS_TIME = 0x3d,
    eQMI_PDS_INJECT_EFS = 0x3e,
    eQMI_PDS_GET_DPO_CONFIG = 0x3f,
    eQMI_PDS_SET_DPO_CONFIG = 0x40,
    eQMI_PDS_GET_ODP_CONFIG = 0x41,
    eQMI_PDS_SET_ODP_CONFIG = 0x42,
    eQMI_PDS_CANCEL_SINGLE_FIX = 0x43,
    eQMI_PDS_GET_GPS_STATE = 0x44,
    eQMI_PDS_GET_METHODS = 0x50,
    eQMI_PDS_SET_METHODS = 0x51,
    eQMI_PDS_ENUM_END = 0x52
} eQMIMessagePDS;

/* Get service state (0x20): no request TLV; TLV 0x01 holds the enabled and the tracking status,
 * one byte each (exactly 2 bytes), unpacked only when both destinations are given. */
typedef enum eQMI_PDS_GET_STATE_RESP {
    eTLV_PDS_GET_SERVICE_STATE = 0x01
} eQMI_PDS_GET_STATE_RESP;

typedef struct QmiPdsGetServiceStateResp {
    qmTlvResult results;
    ULONG *pEnabledStatus;
    ULONG *pTrackingStatus;
} QmiPdsGetServiceStateResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsGetServiceState(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsGetServiceState(BYTE *pMdmResp, QmiPdsGetServiceStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvServiceState(BYTE *pTlvData, BYTE *pResp);

/* Set service state (0x21): TLV 0x01, one byte. */
typedef enum eQMI_PDS_SET_STATE_REQ {
    eTLV_PDS_SET_SERVICE_STATE = 0x01
} eQMI_PDS_SET_STATE_REQ;

typedef struct QmiPdsSetServiceStateReq {
    ULONG enableState;
} QmiPdsSetServiceStateReq;

typedef struct QmiPdsSetServiceStateResp {
    qmTlvResult results;
} QmiPdsSetServiceStateResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsSetServiceState(WORD *pMlength, BYTE *pParamField, ULONG enableState);
QM_CHECKRETURN eQCWWANError UpkQmiPdsSetServiceState(BYTE *pMdmResp, QmiPdsSetServiceStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvServiceState(BYTE *pBuf, BYTE *pParam);

/* Start tracking session (0x22): TLV 0x01 of 17 bytes: control, type, operation, server option,
 * fix timeout (one byte each), then fix interval, fix count and fix accuracy (4 bytes each).
 * The interval goes before the count, although the count comes first in the arguments. */
typedef enum eQMI_PDS_START_SESSION_REQ {
    eTLV_PDS_TRACKING_SESSION = 0x01
} eQMI_PDS_START_SESSION_REQ;

typedef struct QmiPdsStartTrackingSessionReq {
    BYTE sessionControl;
    BYTE sessionType;
    BYTE sessionOperation;
    BYTE sessionServerOption;
    BYTE fixTimeout;
    ULONG fixCount;
    ULONG fixInterval;
    ULONG fixAccuracy;
} QmiPdsStartTrackingSessionReq;

typedef struct QmiPdsStartTrackingSessionResp {
    qmTlvResult results;
} QmiPdsStartTrackingSessionResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsStartTrackingSession(WORD *pMlength, BYTE *pParamField, BYTE sessionControl,
                                                         BYTE sessionType, BYTE sessionOperation,
                                                         BYTE sessionServerOption, BYTE fixTimeout, ULONG fixCount,
                                                         ULONG fixInterval, ULONG fixAccuracy);
QM_CHECKRETURN eQCWWANError UpkQmiPdsStartTrackingSession(BYTE *pMdmResp, QmiPdsStartTrackingSessionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvTrackingSession(BYTE *pBuf, BYTE *pParam);

/* Determine position (0x24): no request TLV, result only. Exported under the NUVSDKLITE_ prefix
 * too. */
typedef struct QmiPdsDeterminePositionResp {
    qmTlvResult results;
} QmiPdsDeterminePositionResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsDeterminePosition(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsDeterminePosition(BYTE *pMdmResp, QmiPdsDeterminePositionResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiPdsDeterminePosition)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiPdsDeterminePosition)

/* End tracking session (0x25): no request TLV, result only. */
typedef struct QmiPdsEndTrackingSessionResp {
    qmTlvResult results;
} QmiPdsEndTrackingSessionResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsEndTrackingSession(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsEndTrackingSession(BYTE *pMdmResp, QmiPdsEndTrackingSessionResp *pApiResp);

/* Relative time injection (0x28): TLV 0x01 of 10 bytes, the time reference (8 bytes), then the
 * discontinuity count (2 bytes). */
typedef enum eQMI_PDS_INJECT_TIME_REQ {
    eTLV_PDS_TIME_INJECTION = 0x01
} eQMI_PDS_INJECT_TIME_REQ;

typedef struct QmiPdsInjectRelativeTimeRefReq {
    ULONGLONG timeReference;
    WORD discontinuityCount;
} QmiPdsInjectRelativeTimeRefReq;

typedef struct QmiPdsInjectRelativeTimeRefResp {
    qmTlvResult results;
} QmiPdsInjectRelativeTimeRefResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsInjectRelativeTimeRef(WORD *pMlength, BYTE *pParamField, ULONGLONG timeReference,
                                                          WORD discontinuityCount);
QM_CHECKRETURN eQCWWANError UpkQmiPdsInjectRelativeTimeRef(BYTE *pMdmResp, QmiPdsInjectRelativeTimeRefResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvTimeInjection(BYTE *pBuf, BYTE *pParam);

/* Get default tracking session (0x29): no request TLV; TLV 0x01 of exactly 10 bytes: operation
 * (1), fix timeout (1), fix interval (4), fix accuracy (4), unpacked only when all four
 * destinations are given. */
typedef enum eQMI_PDS_GET_DEFAULTS_RESP {
    eTLV_PDS_GET_DEFAULT_SESSION = 0x01
} eQMI_PDS_GET_DEFAULTS_RESP;

typedef struct QmiPdsGetDefaultTrackingSessionResp {
    qmTlvResult results;
    ULONG *pSessionOperation;
    BYTE *pFixTimeout;
    ULONG *pFixInterval;
    ULONG *pFixAccuracy;
} QmiPdsGetDefaultTrackingSessionResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsGetDefaultTrackingSession(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsGetDefaultTrackingSession(BYTE *pMdmResp,
                                                               QmiPdsGetDefaultTrackingSessionResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvDefaultSessionInfo(BYTE *pTlvData, BYTE *pResp);

/* Set default tracking session (0x2a): TLV 0x01 of 10 bytes: operation (1), fix timeout (1),
 * fix interval (4), fix accuracy (4). */
typedef enum eQMI_PDS_SET_DEFAULTS_REQ {
    eTLV_PDS_SET_DEFAULT_SESSION = 0x01
} eQMI_PDS_SET_DEFAULTS_REQ;

typedef struct QmiPdsSetDefaultTrackingSessionReq {
    ULONG sessionOperation;
    BYTE fixTimeout;
    ULONG fixInterval;
    ULONG fixAccuracy;
} QmiPdsSetDefaultTrackingSessionReq;

typedef struct QmiPdsSetDefaultTrackingSessionResp {
    qmTlvResult results;
} QmiPdsSetDefaultTrackingSessionResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsSetDefaultTrackingSession(WORD *pMlength, BYTE *pParamField,
                                                              ULONG sessionOperation, BYTE fixTimeout,
                                                              ULONG fixInterval, ULONG fixAccuracy);
QM_CHECKRETURN eQCWWANError UpkQmiPdsSetDefaultTrackingSession(BYTE *pMdmResp,
                                                               QmiPdsSetDefaultTrackingSessionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvDefaultSessionInfo(BYTE *pBuf, BYTE *pParam);

/* XTRA parameters (0x2c): TLV 0x10 (enable, 1 byte; interval, 2 bytes) only when both values are
 * given; TLV 0x12 (network configuration, 1 byte) when given. */
typedef enum eQMI_PDS_SET_XTRA_PARAMS_REQ {
    eTLV_PDS_XTRA_AUTO_DOWNLOAD = 0x10,
    eTLV_PDS_XTRA_NETWORK_CONFIG = 0x12
} eQMI_PDS_SET_XTRA_PARAMS_REQ;

typedef struct QmiPdsSetXtraParametersReq {
    ULONG *pAutoDownloadEnabled;
    WORD *pAutoDownloadInterval;
    ULONG *pNetworkConfig;
} QmiPdsSetXtraParametersReq;

typedef struct QmiPdsSetXtraParametersResp {
    qmTlvResult results;
} QmiPdsSetXtraParametersResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsSetXtraParameters(WORD *pMlength, BYTE *pParamField, ULONG *pAutoDownloadEnabled,
                                                      WORD *pAutoDownloadInterval, ULONG *pNetworkConfig);
QM_CHECKRETURN eQCWWANError UpkQmiPdsSetXtraParameters(BYTE *pMdmResp, QmiPdsSetXtraParametersResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvXtraDatabaseAutoDwnld(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvXtraDatabaseNetworkConfig(BYTE *pBuf, BYTE *pParam);

/* Forced XTRA download (0x2d): no request TLV, result only. */
typedef struct QmiPdsForceXtraDownloadResp {
    qmTlvResult results;
} QmiPdsForceXtraDownloadResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsForceXtraDownload(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsForceXtraDownload(BYTE *pMdmResp, QmiPdsForceXtraDownloadResp *pApiResp);

/* Assisted-GPS configuration (0x2f). TLV 0x10: server address and port, 4 bytes each,
 * little-endian as host numbers (the address is not in network order), only when both are given.
 * TLV 0x11: the length byte L (*pServerURLLength), then exactly L bytes of pServerURL (no
 * terminator is read or sent), only when both are given. TLV 0x12: the network mode, when given.
 * The pointed-to values are read while packing only. Exported under the NUVSDKLITE_ prefix too. */
typedef enum ePDS_SET_AGPS_CONFIG_REQ {
    eTLV_SET_AGPS_LOCATION_SERVER = 0x10,
    eTLV_SET_AGPS_LOCATION_SERVER_URL = 0x11,
    eTLV_SET_AGPS_NETWORK_MODE = 0x12
} ePDS_SET_AGPS_CONFIG_REQ;

typedef struct QmiPdsSetAGPSConfigReq {
    ULONG *pServerAddress;
    ULONG *pServerPort;
    BYTE *pServerURL;
    BYTE *pServerURLLength;
    BYTE *pNetworkMode;
} QmiPdsSetAGPSConfigReq;

typedef struct QmiPdsSetAGPSConfigResp {
    qmTlvResult results;
} QmiPdsSetAGPSConfigResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsSetAGPSConfig(WORD *pMlength, BYTE *pParamField, ULONG *pServerAddress,
                                                  ULONG *pServerPort, BYTE *pServerURL, BYTE *pServerURLLength,
                                                  BYTE *pNetworkMode);
QM_CHECKRETURN eQCWWANError UpkQmiPdsSetAGPSConfig(BYTE *pMdmResp, QmiPdsSetAGPSConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvLocationServer(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvLocationServerUrl(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetNetworkMode(BYTE *pBuf, BYTE *pParam);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiPdsSetAGPSConfig)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiPdsSetAGPSConfig)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvLocationServer)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvLocationServerUrl)
QM_DECLARE_PREFIXED(NUVSDKLITE_, BuildTlvSetNetworkMode)

/* Get automatic tracking state (0x30): no request TLV; TLV 0x01, exactly one byte. */
typedef enum eQMI_PDS_GET_SVC_AUTOTRACK_RESP {
    eTLV_PDS_GET_AUTO_TRACKING_STATE = 0x01
} eQMI_PDS_GET_SVC_AUTOTRACK_RESP;

typedef struct QmiPdsGetAutoTrackingStateResp {
    qmTlvResult results;
    ULONG *pAutoTrackingState;
} QmiPdsGetAutoTrackingStateResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsGetAutoTrackingState(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsGetAutoTrackingState(BYTE *pMdmResp, QmiPdsGetAutoTrackingStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvAutoTrackingState(BYTE *pTlvData, BYTE *pResp);

/* Set automatic tracking state (0x31): TLV 0x01, one byte. */
typedef enum eQMI_PDS_SET_SVC_AUTOTRACK_REQ {
    eTLV_PDS_SET_AUTO_TRACKING_STATE = 0x01
} eQMI_PDS_SET_SVC_AUTOTRACK_REQ;

typedef struct QmiPdsSetAutoTrackingStateReq {
    ULONG autoTrackingState;
} QmiPdsSetAutoTrackingStateReq;

typedef struct QmiPdsSetAutoTrackingStateResp {
    qmTlvResult results;
} QmiPdsSetAutoTrackingStateResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsSetAutoTrackingState(WORD *pMlength, BYTE *pParamField, ULONG autoTrackingState);
QM_CHECKRETURN eQCWWANError UpkQmiPdsSetAutoTrackingState(BYTE *pMdmResp, QmiPdsSetAutoTrackingStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvAutoTrackState(BYTE *pBuf, BYTE *pParam);

/* Get port automatic tracking (0x32): no request TLV; TLV 0x01, exactly one byte. */
typedef enum eQMI_PDS_GET_COM_AUTOTRACK_RESP {
    eTLV_PDS_GET_COM_PORT_CONFIG = 0x01
} eQMI_PDS_GET_COM_AUTOTRACK_RESP;

typedef struct QmiPdsGetComPortConfigResp {
    qmTlvResult results;
    ULONG *pComPortConfig;
} QmiPdsGetComPortConfigResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsGetComPortConfig(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiPdsGetComPortConfig(BYTE *pMdmResp, QmiPdsGetComPortConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvComPortConfig(BYTE *pTlvData, BYTE *pResp);

/* Set port automatic tracking (0x33): TLV 0x01, one byte. */
typedef enum eQMI_PDS_SET_COM_AUTOTRACK_REQ {
    eTLV_PDS_SET_COM_PORT_CONFIG = 0x01
} eQMI_PDS_SET_COM_AUTOTRACK_REQ;

typedef struct QmiPdsSetComPortConfigReq {
    ULONG comPortConfig;
} QmiPdsSetComPortConfigReq;

typedef struct QmiPdsSetComPortConfigResp {
    qmTlvResult results;
} QmiPdsSetComPortConfigResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsSetComPortConfig(WORD *pMlength, BYTE *pParamField, ULONG comPortConfig);
QM_CHECKRETURN eQCWWANError UpkQmiPdsSetComPortConfig(BYTE *pMdmResp, QmiPdsSetComPortConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvComPortConfig(BYTE *pBuf, BYTE *pParam);

/* Reset service data (0x34): TLV 0x10, the GPS data mask, and TLV 0x11, the cell database mask
 * (4 bytes each), each when given. */
typedef enum eQMI_PDS_RESET_DATA_REQ {
    eTLV_PDS_RESET_GPS_DATA_MASK = 0x10,
    eTLV_PDS_RESET_CELL_DB_MASK = 0x11
} eQMI_PDS_RESET_DATA_REQ;

typedef struct QmiPdsResetGPSServicedataReq {
    ULONG *pGPSDataMask;
    ULONG *pCellDbMask;
} QmiPdsResetGPSServicedataReq;

typedef struct QmiPdsResetGPSServicedataResp {
    qmTlvResult results;
} QmiPdsResetGPSServicedataResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsResetGPSServicedata(WORD *pMlength, BYTE *pParamField, ULONG *pGPSDataMask,
                                                        ULONG *pCellDbMask);
QM_CHECKRETURN eQCWWANError UpkQmiPdsResetGPSServicedata(BYTE *pMdmResp, QmiPdsResetGPSServicedataResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvGPSSrvDataMask(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvGPSSrvCellDbMask(BYTE *pBuf, BYTE *pParam);

/* Absolute time injection (0x3d): TLV 0x01 of 14 bytes: the time (8), its uncertainty (4), the
 * time base (1) and the force flag (1). */
typedef enum eQMI_PDS_INJECT_ABS_TIME_REQ {
    eTLV_PDS_ABSOLUTE_TIME_INJECTION = 0x01
} eQMI_PDS_INJECT_ABS_TIME_REQ;

typedef struct QmiPdsInjectAbsoluteTimeRefReq {
    ULONGLONG absoluteTime;
    ULONG timeUncertainty;
    BYTE timeBase;
    BYTE forceFlag;
} QmiPdsInjectAbsoluteTimeRefReq;

typedef struct QmiPdsInjectAbsoluteTimeRefResp {
    qmTlvResult results;
} QmiPdsInjectAbsoluteTimeRefResp;

QM_CHECKRETURN eQCWWANError PkQmiPdsInjectAbsoluteTimeRef(WORD *pMlength, BYTE *pParamField, ULONGLONG absoluteTime,
                                                          ULONG timeUncertainty, BYTE timeBase, BYTE forceFlag);
QM_CHECKRETURN eQCWWANError UpkQmiPdsInjectAbsoluteTimeRef(BYTE *pMdmResp, QmiPdsInjectAbsoluteTimeRefResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvAbsoluteTimeInjection(BYTE *pBuf, BYTE *pParam);

QM_END_DECLS

#endif
