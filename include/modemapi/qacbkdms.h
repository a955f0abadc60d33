/* DMS indications (event report, vendor temperature and voltage report) and the vendor event-report
 * registration. */
#ifndef MODEMAPI_QACBKDMS_H
#define MODEMAPI_QACBKDMS_H

#include "qacbk.h"

QM_BEGIN_DECLS

/* Event report (indication 0x0001). TLVs 0x10-0x12, 0x15 and 0x16 are accepted and not read. */
typedef enum eQMI_CBK_DMS_EVENT_REPORT_TLV {
    eTLV_CBK_DMS_POWER_STATE = 0x10,
    eTLV_CBK_DMS_BATTERY_LEVEL = 0x11,
    eTLV_CBK_DMS_PIN_STATE = 0x12,
    eTLV_CBK_DMS_ACTIVATION_STATUS = 0x13, /* 1 byte */
    eTLV_CBK_DMS_OPERATING_MODE = 0x14,    /* 1 byte */
    eTLV_CBK_DMS_UIM_STATE = 0x15,
    eTLV_CBK_DMS_WIRELESS_DISABLE_STATE = 0x16
} eQMI_CBK_DMS_EVENT_REPORT_TLV;

typedef struct QmiCbkDmsEventReportInd {
    struct {
        BYTE TlvPresent;
        ULONG operatingMode;
    } OperatingModeTlv;
    struct {
        BYTE TlvPresent;
        ULONG activationStatus;
    } ActivationStatusTlv;
} QmiCbkDmsEventReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkDmsEventReportInd(BYTE *pMdmResp, QmiCbkDmsEventReportInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvPowerState(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvBatteryLevel(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvPinState(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvActivationStatus(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvOperatingMode(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvUIMState(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvWirelessDisableState(BYTE *pTlvData, BYTE *pResp);

/* Vendor event report (indication 0x5557): temperature and voltage, each a state byte then a
 * 16-bit value. Exported under the NUVSDKLITE_ prefix too. */
typedef enum eQMI_CBK_DMS_NUV_EVENT_IND_TLV {
    eTLV_IND_TEMPERATURE = 0x10,
    eTLV_IND_VOLTAGE = 0x11
} eQMI_CBK_DMS_NUV_EVENT_IND_TLV;

typedef struct TemperatureTlv {
    BYTE TlvPresent;
    BYTE TempState;
    WORD Temperature;
} TemperatureTlv;

typedef struct VoltageTlv {
    BYTE TlvPresent;
    BYTE VoltState;
    WORD Voltage;
} VoltageTlv;

typedef struct QmiCbkDmsNuvEventStatusReportInd {
    TemperatureTlv TempTlv;
    VoltageTlv VoltTlv;
} QmiCbkDmsNuvEventStatusReportInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkDmsNuvEventReportInd(BYTE *pMdmResp, QmiCbkDmsNuvEventStatusReportInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvTemperature(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvVoltage(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkDmsNuvEventReportInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvTemperature)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvVoltage)

/* Vendor event-report registration (request 0x5557): a setting byte per event. Exported under the
 * NUVSDKLITE_ prefix too. */
typedef enum eQMI_CBK_DMS_NUV_SET_EVENT_REPORT_REQ {
    eTLV_TEMPERATURE = 0x10,
    eTLV_VOLTAGE = 0x11
} eQMI_CBK_DMS_NUV_SET_EVENT_REPORT_REQ;

typedef struct QmiCbkDmsNuvSetEventReportReq {
    eQmiCbkSetStatus eTemperature;
    eQmiCbkSetStatus eVoltage;
} QmiCbkDmsNuvSetEventReportReq;

typedef struct QmiCbkDmsNuvSetEventReportResp {
    qmTlvResult results;
} QmiCbkDmsNuvSetEventReportResp;

QM_CHECKRETURN eQCWWANError PkQmiCbkDmsNuvSetEventReport(WORD *pMlength, eQmiCbkSetStatus eTemperature,
                                                         eQmiCbkSetStatus eVoltage, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiCbkDmsNuvSetEventReport(BYTE *pMdmResp, QmiCbkDmsNuvSetEventReportResp *pApiResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiCbkDmsNuvSetEventReport)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkDmsNuvSetEventReport)

QM_END_DECLS

#endif
