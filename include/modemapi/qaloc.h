/*
 * LOC service (QMI service 0x10): the modem's GNSS receiver. A client registers for the events it
 * wants (Register Events), starts a position session (Start) and receives Position Report and NMEA
 * indications until it stops it (Stop); NMEA sentence types, operation mode and engine lock are
 * settings of the engine. The LOC service does not need the cellular side: it works with the radio
 * in low-power mode.
 *
 * Results in indications: the modem accepts Set/Get NMEA Types, Set/Get Operation Mode and Set/Get
 * Engine Lock with a response that carries the result alone, and tells their outcome in an
 * indication of the same message id to the same client id: TLV 0x01 the status (QA_LOC_STATUS_...),
 * 0x10 the value a Get reads. An SDK process that knows this (modemd) answers such a request once
 * the indication came, with the response's result TLV followed by the indication's TLVs; the
 * unpackers below read that answer and the bare indication alike (no result TLV: success). The API
 * functions at the end return the indication's outcome, not the acknowledgement.
 */
#ifndef MODEMAPI_QALOC_H
#define MODEMAPI_QALOC_H

#include "qacbk.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageLOC {
    eQMI_LOC_ENUM_BEGIN = -1,
    eQMI_LOC_REGISTER_EVENTS = 0x0021,
    eQMI_LOC_START = 0x0022,
    eQMI_LOC_STOP = 0x0023,
    eQMI_LOC_POSITION_REPORT_IND = 0x0024,
    eQMI_LOC_NMEA_IND = 0x0026,
    eQMI_LOC_SET_ENGINE_LOCK = 0x003A,
    eQMI_LOC_GET_ENGINE_LOCK = 0x003B,
    eQMI_LOC_SET_NMEA_TYPES = 0x003E,
    eQMI_LOC_GET_NMEA_TYPES = 0x003F,
    eQMI_LOC_SET_OPERATION_MODE = 0x004A,
    eQMI_LOC_GET_OPERATION_MODE = 0x004B,
    eQMI_LOC_ENUM_END
} eQMIMessageLOC;

/* Register Events mask bits (a u64 on the wire): the events a client receives. */
#define QA_LOC_EVENT_POSITION_REPORT 0x01ull
#define QA_LOC_EVENT_GNSS_SV_INFO 0x02ull
#define QA_LOC_EVENT_NMEA 0x04ull
#define QA_LOC_EVENT_ENGINE_STATE 0x80ull

/* NMEA type bits of Set/Get NMEA Types. */
#define QA_LOC_NMEA_GGA 0x01u
#define QA_LOC_NMEA_RMC 0x02u
#define QA_LOC_NMEA_GSV 0x04u
#define QA_LOC_NMEA_GSA 0x08u
#define QA_LOC_NMEA_VTG 0x10u

/* Operation modes: 1 default, 2 MS-based, 3 MS-assisted, 4 standalone, 5 cell id, 6 WWAN. */
#define QA_LOC_MODE_DEFAULT 1u
#define QA_LOC_MODE_STANDALONE 4u

/* Indication statuses of the requests answered through an indication. */
#define QA_LOC_STATUS_SUCCESS 0u
#define QA_LOC_STATUS_GENERAL_FAILURE 1u
#define QA_LOC_STATUS_UNSUPPORTED 2u
#define QA_LOC_STATUS_INVALID_PARAMETER 3u
#define QA_LOC_STATUS_ENGINE_BUSY 4u
#define QA_LOC_STATUS_PHONE_OFFLINE 5u
#define QA_LOC_STATUS_TIMEOUT 6u

/* Fix recurrence of Start: periodic fixes or a single one. */
#define QA_LOC_FIX_PERIODIC 1u
#define QA_LOC_FIX_SINGLE 2u

/* Register Events (0x0021): TLV 0x01, the u64 event mask, which replaces the client's previous one. */
typedef enum eQMI_LOC_REGISTER_EVENTS_REQ {
    eTLV_LOC_EVENT_MASK = 0x01
} eQMI_LOC_REGISTER_EVENTS_REQ;

typedef struct QmiLocResultResp {
    qmTlvResult results;
} QmiLocResultResp;

QM_CHECKRETURN eQCWWANError PkQmiLocRegisterEvents(WORD *pMlength, BYTE *pParamField, ULONGLONG eventMask);
QM_CHECKRETURN eQCWWANError UpkQmiLocRegisterEvents(BYTE *pMdmResp, QmiLocResultResp *pApiResp);

/* Start (0x0022): the session id (0x01, mandatory) and, each left out when null, the fix recurrence
 * (0x10), intermediate reports (0x12: 1 enable, 2 disable) and the least interval between position
 * reports in ms (0x13). */
typedef enum eQMI_LOC_START_REQ {
    eTLV_LOC_SESSION_ID = 0x01,
    eTLV_LOC_FIX_RECURRENCE = 0x10,
    eTLV_LOC_INTERMEDIATE_REPORTS = 0x12,
    eTLV_LOC_MIN_INTERVAL = 0x13
} eQMI_LOC_START_REQ;

typedef struct QmiLocStartReq {
    BYTE sessionId;
    ULONG *pFixRecurrence;
    ULONG *pIntermediateReports;
    ULONG *pMinIntervalMs;
} QmiLocStartReq;

QM_CHECKRETURN eQCWWANError PkQmiLocStart(WORD *pMlength, BYTE *pParamField, QmiLocStartReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiLocStart(BYTE *pMdmResp, QmiLocResultResp *pApiResp);

/* Stop (0x0023): TLV 0x01, the session id. */
QM_CHECKRETURN eQCWWANError PkQmiLocStop(WORD *pMlength, BYTE *pParamField, BYTE sessionId);
QM_CHECKRETURN eQCWWANError UpkQmiLocStop(BYTE *pMdmResp, QmiLocResultResp *pApiResp);

/* The requests answered through an indication: TLV 0x01 of the request is the value a Set sets (a
 * u32); the answer's TLV 0x01 is the indication's status, 0x10 the value a Get reads. */
typedef enum eQMI_LOC_INDICATION_RESULT_TLV {
    eTLV_LOC_SETTING = 0x01,
    eTLV_LOC_INDICATION_STATUS = 0x01,
    eTLV_LOC_INDICATION_VALUE = 0x10
} eQMI_LOC_INDICATION_RESULT_TLV;

/* The answer of such a request: each destination written only when its TLV came (null: skipped). */
typedef struct QmiLocIndicationResp {
    qmTlvResult results;
    ULONG *pStatus;
    ULONG *pValue;
} QmiLocIndicationResp;

/* Set NMEA Types (0x003E): QA_LOC_NMEA_... bits. */
QM_CHECKRETURN eQCWWANError PkQmiLocSetNmeaTypes(WORD *pMlength, BYTE *pParamField, ULONG nmeaTypes);
QM_CHECKRETURN eQCWWANError UpkQmiLocSetNmeaTypes(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp);
/* Get NMEA Types (0x003F): no request TLV; pValue receives the types. */
QM_CHECKRETURN eQCWWANError PkQmiLocGetNmeaTypes(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiLocGetNmeaTypes(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp);
/* Set Operation Mode (0x004A): QA_LOC_MODE_... */
QM_CHECKRETURN eQCWWANError PkQmiLocSetOperationMode(WORD *pMlength, BYTE *pParamField, ULONG mode);
QM_CHECKRETURN eQCWWANError UpkQmiLocSetOperationMode(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp);
/* Get Operation Mode (0x004B): no request TLV; pValue receives the mode. */
QM_CHECKRETURN eQCWWANError PkQmiLocGetOperationMode(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiLocGetOperationMode(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp);
/* Set Engine Lock (0x003A): 1 none, 2 mobile-initiated sessions locked, 3 mobile-terminated, 4 all. */
QM_CHECKRETURN eQCWWANError PkQmiLocSetEngineLock(WORD *pMlength, BYTE *pParamField, ULONG lockType);
QM_CHECKRETURN eQCWWANError UpkQmiLocSetEngineLock(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp);
/* Get Engine Lock (0x003B): no request TLV; pValue receives the lock type. */
QM_CHECKRETURN eQCWWANError PkQmiLocGetEngineLock(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiLocGetEngineLock(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp);

/* Position Report indication (0x0024). TLV 0x01 the session status (0 success, 1 in progress, 2
 * general failure, 3 timeout, 4 user ended, 5 bad parameter, 6 phone offline or engine locked; only
 * 0 and 1 carry a position) and 0x02 the session id are mandatory: TlvPresent is set once the status
 * was read. Every optional TLV from 0x10 to 0x2D sets bit (type - 0x10) of `present` once read
 * whole (QA_LOC_HAS); latitude and longitude in degrees, distances in m, speeds in m/s, angles in
 * degrees, UTC in ms since 1970. At most QA_LOC_MAX_SATELLITES satellite ids are kept: a longer list
 * is eQCWWAN_ERR_BUFFER_SZ, not stored. */
typedef enum eQMI_LOC_POSITION_REPORT_IND_TLV {
    eTLV_LOC_SESSION_STATUS = 0x01,
    eTLV_LOC_REPORT_SESSION_ID = 0x02,
    eTLV_LOC_LATITUDE = 0x10,
    eTLV_LOC_LONGITUDE = 0x11,
    eTLV_LOC_HORIZONTAL_UNCERTAINTY = 0x12,
    eTLV_LOC_ELLIPSE_SEMI_MINOR = 0x13,
    eTLV_LOC_ELLIPSE_SEMI_MAJOR = 0x14,
    eTLV_LOC_ELLIPSE_AZIMUTH = 0x15,
    eTLV_LOC_HORIZONTAL_CONFIDENCE = 0x16,
    eTLV_LOC_HORIZONTAL_RELIABILITY = 0x17,
    eTLV_LOC_HORIZONTAL_SPEED = 0x18,
    eTLV_LOC_SPEED_UNCERTAINTY = 0x19,
    eTLV_LOC_ALTITUDE_ELLIPSOID = 0x1A,
    eTLV_LOC_ALTITUDE_SEA_LEVEL = 0x1B,
    eTLV_LOC_VERTICAL_UNCERTAINTY = 0x1C,
    eTLV_LOC_VERTICAL_CONFIDENCE = 0x1D,
    eTLV_LOC_VERTICAL_RELIABILITY = 0x1E,
    eTLV_LOC_VERTICAL_SPEED = 0x1F,
    eTLV_LOC_HEADING = 0x20,
    eTLV_LOC_HEADING_UNCERTAINTY = 0x21,
    eTLV_LOC_MAGNETIC_DEVIATION = 0x22,
    eTLV_LOC_TECHNOLOGY = 0x23,
    eTLV_LOC_DOP = 0x24,
    eTLV_LOC_UTC_TIME = 0x25,
    eTLV_LOC_LEAP_SECONDS = 0x26,
    eTLV_LOC_GPS_TIME = 0x27,
    eTLV_LOC_TIME_UNCERTAINTY = 0x28,
    eTLV_LOC_TIME_SOURCE = 0x29,
    eTLV_LOC_SENSOR_USAGE = 0x2A,
    eTLV_LOC_FIX_COUNT = 0x2B,
    eTLV_LOC_SATELLITES_USED = 0x2C,
    eTLV_LOC_ALTITUDE_ASSUMED = 0x2D
} eQMI_LOC_POSITION_REPORT_IND_TLV;

#define QA_LOC_MAX_SATELLITES 64u
/* Whether the Position Report record pInd holds the optional TLV `type` (0x10 to 0x2D). */
#define QA_LOC_HAS(pInd, type) ((((pInd)->present) >> ((type) - 0x10u)) & 1u)

typedef struct QmiCbkLocPositionReportInd {
    BYTE TlvPresent;
    ULONG sessionStatus;
    BYTE sessionId;
    ULONG present;
    double latitude;
    double longitude;
    float horizontalUncertainty;
    float ellipseSemiMinor;
    float ellipseSemiMajor;
    float ellipseAzimuth;
    BYTE horizontalConfidence;
    ULONG horizontalReliability;
    float horizontalSpeed;
    float speedUncertainty;
    float altitudeEllipsoid;
    float altitudeSeaLevel;
    float verticalUncertainty;
    BYTE verticalConfidence;
    ULONG verticalReliability;
    float verticalSpeed;
    float heading;
    float headingUncertainty;
    float magneticDeviation;
    ULONG technology;
    float pdop;
    float hdop;
    float vdop;
    ULONGLONG utcMs;
    BYTE leapSeconds;
    WORD gpsWeek;
    ULONG gpsTimeOfWeekMs;
    float timeUncertainty;
    ULONG timeSource;
    ULONGLONG sensorUsage;
    ULONG fixCount;
    BYTE satellitesUsedCount;
    WORD satellitesUsed[QA_LOC_MAX_SATELLITES];
    BYTE altitudeAssumed;
} QmiCbkLocPositionReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkLocPositionReportInd(BYTE *pMdmResp, QmiCbkLocPositionReportInd *pInd);

/* NMEA indication (0x0026): TLV 0x01, one sentence as the modem sent it ("$...*hh" and its CR LF),
 * kept NUL-terminated with its length. A sentence longer than QA_LOC_NMEA_ROOM - 1 bytes (NMEA 0183
 * allows 82) is eQCWWAN_ERR_BUFFER_SZ and not stored. */
#define QA_LOC_NMEA_ROOM 201u
typedef enum eQMI_LOC_NMEA_IND_TLV {
    eTLV_LOC_NMEA_SENTENCE = 0x01
} eQMI_LOC_NMEA_IND_TLV;

typedef struct QmiCbkLocNmeaInd {
    BYTE TlvPresent;
    WORD length;
    CHAR sentence[QA_LOC_NMEA_ROOM];
} QmiCbkLocNmeaInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkLocNmeaInd(BYTE *pMdmResp, QmiCbkLocNmeaInd *pInd);

/* LOC dispatch: the Position Report to eQMI_CBK_IDX_LOC_POSITION_REPORT, the NMEA indication to
 * eQMI_CBK_IDX_LOC_NMEA, each once its record is marked present. Other LOC ids (the outcomes of
 * requests, engine state, ...) are not decoded and are no error. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkLocNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf);

/* API functions (results as in qaapi.h). Those of the requests answered through an indication
 * return eQCWWAN_ERR_NONE when the indication says success; eQCWWAN_ERR_GENERAL when it says
 * otherwise (its status in *pStatus, when pStatus is not null); eQCWWAN_ERR_INVALID_QMI_RSP when the
 * answer holds no indication status (an SDK process that passed on the acknowledgement alone). */
/* The events this client receives (QA_LOC_EVENT_... bits): replaces its previous mask. */
QM_CHECKRETURN eQCWWANError LocRegisterEvents(ULONGLONG eventMask);
/* A session of periodic fixes with intermediate reports, at most one report per minIntervalMs. */
QM_CHECKRETURN eQCWWANError LocStart(BYTE sessionId, ULONG minIntervalMs);
/* Stops the session sessionId. */
QM_CHECKRETURN eQCWWANError LocStop(BYTE sessionId);
/* Sets the NMEA sentence types (QA_LOC_NMEA_... bits). */
QM_CHECKRETURN eQCWWANError LocSetNmeaTypes(ULONG nmeaTypes, ULONG *pStatus);
/* Reads the NMEA sentence types into *pNmeaTypes (mandatory). */
QM_CHECKRETURN eQCWWANError LocGetNmeaTypes(ULONG *pNmeaTypes, ULONG *pStatus);
/* Sets the operation mode (QA_LOC_MODE_... and the others listed there). */
QM_CHECKRETURN eQCWWANError LocSetOperationMode(ULONG mode, ULONG *pStatus);
/* Reads the operation mode into *pMode (mandatory). */
QM_CHECKRETURN eQCWWANError LocGetOperationMode(ULONG *pMode, ULONG *pStatus);
/* Sets the engine lock: 1 none, 2 mobile-initiated sessions, 3 mobile-terminated, 4 all. */
QM_CHECKRETURN eQCWWANError LocSetEngineLock(ULONG lockType, ULONG *pStatus);
/* Reads the engine lock into *pLockType (mandatory). */
QM_CHECKRETURN eQCWWANError LocGetEngineLock(ULONG *pLockType, ULONG *pStatus);

QM_END_DECLS

#endif
