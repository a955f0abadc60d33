/* NAS indications: network time, event report (signal), serving system. */
#ifndef MODEMAPI_QACBKNAS_H
#define MODEMAPI_QACBKNAS_H

#include "qacbk.h"
#include "qanas.h"

QM_BEGIN_DECLS

typedef enum eQMI_CBK_NAS_NETWORK_TIME_IND_TLV {
    eTLV_CBK_NAS_UNIVERSAL_TIME = 0x01, /* year (2), month, day, hour, minute, second, day of week */
    eTLV_CBK_NAS_TIME_ZONE = 0x10,      /* 1 byte */
    eTLV_CBK_NAS_DAYLIGHT_SAVING = 0x11 /* 1 byte */
} eQMI_CBK_NAS_NETWORK_TIME_IND_TLV;

/* pTimeZone and pDayltSavAdj are set to bytes of the decoder's own (shared by every decode: the
 * next network time indication overwrites them) when the indication carries the value; otherwise
 * they keep what the caller set. */
typedef struct QmiCbkNasNetworkTimeInd {
    WORD year;
    BYTE month;
    BYTE day;
    BYTE hour;
    BYTE minute;
    BYTE second;
    BYTE dayOfWeek;
    BYTE *pTimeZone;
    BYTE *pDayltSavAdj;
} QmiCbkNasNetworkTimeInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkNasNetworkTimeInd(BYTE *pMdmResp, QmiCbkNasNetworkTimeInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackTlvIndUniversalTime(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIndTimeZone(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIndDaylightSavingAdjustment(BYTE *pTlvData, BYTE *pResp);

/* Event report (indication 0x0002), as registered with PkQmiNasSetEventReport. TLV 0x10 signal
 * strength {dBm, radio interface}; 0x11 RF bands, a count (1 byte) then {radio interface (1),
 * active band (2), channel (2)}; 0x12 registration reject {service domain (1), cause (2)}; 0x13
 * RSSI {positive, meaning -value dBm; radio}; 0x14 ECIO {-0.5 dB units; radio}; 0x15 IO (4 bytes);
 * 0x16 EVDO SINR level; 0x17 error rate {rate (2), radio}; 0x18 RSRQ {dB, radio}; 0x19 LTE SNR (0.1
 * dB, 2 bytes); 0x1a LTE RSRP (dBm, 2 bytes). Each value comes with a presence byte; TlvPresent
 * says that at least one was decoded, and the function registered at eQMI_CBK_IDX_NAS_EVENT_REPORT
 * is called only then. More RF bands than QA_NAS_LIST_ROOM: eQCWWAN_ERR_BUFFER_SZ, none stored. */
typedef enum eQMI_CBK_NAS_EVENT_REPORT_IND_TLV {
    eTLV_CBK_NAS_SIGNAL_STRENGTH = 0x10,
    eTLV_CBK_NAS_RF_BANDS = 0x11,
    eTLV_CBK_NAS_REG_REJECT = 0x12,
    eTLV_CBK_NAS_RSSI = 0x13,
    eTLV_CBK_NAS_ECIO = 0x14,
    eTLV_CBK_NAS_IO = 0x15,
    eTLV_CBK_NAS_SINR = 0x16,
    eTLV_CBK_NAS_ERROR_RATE = 0x17,
    eTLV_CBK_NAS_RSRQ = 0x18,
    eTLV_CBK_NAS_LTE_SNR = 0x19,
    eTLV_CBK_NAS_LTE_RSRP = 0x1A
} eQMI_CBK_NAS_EVENT_REPORT_IND_TLV;

typedef struct NasRfBand {
    int8_t radioInterface;
    WORD activeBand;
    WORD activeChannel;
} NasRfBand;

typedef struct QmiCbkNasEventReportInd {
    BYTE TlvPresent;
    BYTE signalStrengthPresent;
    NasRadioValue signalStrength;
    BYTE rfBandsPresent;
    BYTE numRfBands;
    NasRfBand rfBands[QA_NAS_LIST_ROOM];
    BYTE registrationRejectPresent;
    BYTE serviceDomain;
    WORD rejectCause;
    BYTE rssiPresent;
    NasRadioValue rssi;
    BYTE ecioPresent;
    NasRadioValue ecio;
    BYTE ioPresent;
    int32_t io;
    BYTE sinrPresent;
    BYTE sinr;
    BYTE errorRatePresent;
    NasRadioValue errorRate;
    BYTE rsrqPresent;
    NasRadioValue rsrq;
    BYTE lteSnrPresent;
    int16_t lteSnr;
    BYTE lteRsrpPresent;
    int16_t lteRsrp;
} QmiCbkNasEventReportInd;

/* Clears the record, then decodes into it. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkNasEventReportInd(BYTE *pMdmResp, QmiCbkNasEventReportInd *pInd);

/* Serving system (indication 0x0024): the values of the serving system response that tell the
 * registration, with the indication's own TLV numbers: 0x01 serving system, 0x10 roaming
 * indicator, 0x11 data service capabilities, 0x12 current PLMN, 0x19 PLMN name flag, 0x1c the
 * 3GPP universal time and local time zone, 0x1d LAC, 0x1e cell id, 0x22 detailed service status,
 * 0x25 LTE TAC, 0x27 PLMN not changed, 0x2b network name source. Others are not decoded. Each value
 * comes with a presence byte; TlvPresent says that TLV 0x01 was decoded, and the function
 * registered at eQMI_CBK_IDX_NAS_SERVING_SYSTEM is called only then. */
typedef enum eQMI_CBK_NAS_SS_IND_TLV {
    eTLV_CBK_NAS_SS_SERVING_SYSTEM = 0x01,
    eTLV_CBK_NAS_SS_ROAMING_INDICATOR = 0x10,
    eTLV_CBK_NAS_SS_DATA_CAPABILITIES = 0x11,
    eTLV_CBK_NAS_SS_CURRENT_PLMN = 0x12,
    eTLV_CBK_NAS_SS_PLMN_NAME_FLAG = 0x19,
    eTLV_CBK_NAS_SS_UNIVERSAL_TIME = 0x1C,
    eTLV_CBK_NAS_SS_LAC = 0x1D,
    eTLV_CBK_NAS_SS_CELL_ID = 0x1E,
    eTLV_CBK_NAS_SS_DETAILED_STATUS = 0x22,
    eTLV_CBK_NAS_SS_LTE_TAC = 0x25,
    eTLV_CBK_NAS_SS_PLMN_NOT_CHANGED = 0x27,
    eTLV_CBK_NAS_SS_NETWORK_NAME_SOURCE = 0x2B
} eQMI_CBK_NAS_SS_IND_TLV;

typedef struct NasUniversalTime {
    WORD year;
    BYTE month;
    BYTE day;
    BYTE hour;
    BYTE minute;
    BYTE second;
    int8_t timeZone; /* 15-minute units */
} NasUniversalTime;

typedef struct QmiCbkNasServingSystemInd {
    BYTE TlvPresent;
    NasServingSystem servingSystem;
    BYTE roamingIndicatorPresent;
    BYTE roamingIndicator;
    BYTE dataCapabilitiesPresent;
    NasByteList dataCapabilities;
    BYTE currentPlmnPresent;
    NasPlmn currentPlmn;
    BYTE plmnNameFlagPresent;
    BYTE plmnNameFlag;
    BYTE universalTimePresent;
    NasUniversalTime universalTime;
    BYTE lacPresent;
    WORD lac;
    BYTE cellIdPresent;
    ULONG cellId;
    BYTE detailedStatusPresent;
    NasDetailedServiceStatus detailedStatus;
    BYTE lteTacPresent;
    WORD lteTac;
    BYTE plmnNotChangedPresent;
    BYTE plmnNotChanged;
    BYTE networkNameSourcePresent;
    ULONG networkNameSource;
} QmiCbkNasServingSystemInd;

/* Clears the record, then decodes into it. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkNasServingSystemInd(BYTE *pMdmResp, QmiCbkNasServingSystemInd *pInd);

QM_END_DECLS

#endif
