/* DMS service (device management): message ids and the DMS codec modules. */
#ifndef MODEMAPI_QADMS_H
#define MODEMAPI_QADMS_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids, in declaration order; a request and its indication may share an id, and some
 * vendor ids lie above eQMI_DMS_ENUM_END. */
typedef enum eQMIMessageDMS {
    eQMI_DMS_ENUM_BEGIN = -1,
    eQMI_DMS_RESET = 0x0000,
    eQMI_DMS_SET_EVENT = 0x0001,
    eQMI_DMS_EVENT_IND = 0x0001,
    eQMI_DMS_GET_CAPS = 0x0020,
    eQMI_DMS_GET_MANUFACTURER = 0x0021,
    eQMI_DMS_GET_MODEL_ID = 0x0022,
    eQMI_DMS_GET_REV_ID = 0x0023,
    eQMI_DMS_GET_MSISDN = 0x0024,
    eQMI_DMS_GET_IDS = 0x0025,
    eQMI_DMS_GET_POWER_STATE = 0x0026,
    eQMI_DMS_UIM_SET_PIN_PROT = 0x0027,
    eQMI_DMS_UIM_PIN_VERIFY = 0x0028,
    eQMI_DMS_UIM_PIN_UNBLOCK = 0x0029,
    eQMI_DMS_UIM_PIN_CHANGE = 0x002A,
    eQMI_DMS_UIM_GET_PIN_STATUS = 0x002B,
    eQMI_DMS_GET_HARDWARE_REV = 0x002C,
    eQMI_DMS_GET_OPERATING_MODE = 0x002D,
    eQMI_DMS_SET_OPERATING_MODE = 0x002E,
    eQMI_DMS_GET_TIME = 0x002F,
    eQMI_DMS_GET_PRL_VERSION = 0x0030,
    eQMI_DMS_GET_ACTIVATED_STATE = 0x0031,
    eQMI_DMS_ACTIVATE_AUTOMATIC = 0x0032,
    eQMI_DMS_ACTIVATE_MANUAL = 0x0033,
    eQMI_DMS_GET_USER_LOCK_STATE = 0x0034,
    eQMI_DMS_SET_USER_LOCK_STATE = 0x0035,
    eQMI_DMS_SET_USER_LOCK_CODE = 0x0036,
    eQMI_DMS_READ_USER_DATA = 0x0037,
    eQMI_DMS_WRITE_USER_DATA = 0x0038,
    eQMI_DMS_READ_ERI_FILE = 0x0039,
    eQMI_DMS_FACTORY_DEFAULTS = 0x003A,
    eQMI_DMS_VALIDATE_SPC = 0x003B,
    eQMI_DMS_UIM_GET_ICCID = 0x003C,
    eQMI_DMS_GET_FIRWARE_ID = 0x003D,
    eQMI_DMS_SET_FIRMWARE_ID = 0x003E,
    eQMI_DMS_GET_HOST_LOCK_ID = 0x003F,
    eQMI_DMS_UIM_GET_CK_STATUS = 0x0040,
    eQMI_DMS_UIM_SET_CK_PROT = 0x0041,
    eQMI_DMS_UIM_UNBLOCK_CK = 0x0042,
    eQMI_DMS_GET_IMSI = 0x0043,
    eQMI_DMS_UIM_GET_STATE = 0x0044,
    eQMI_DMS_GET_BAND_CAPS = 0x0045,
    eQMI_DMS_GET_FACTORY_ID = 0x0046,
    eQMI_DMS_GET_FIRMWARE_PREF = 0x0047,
    eQMI_DMS_SET_FIRMWARE_PREF = 0x0048,
    eQMI_DMS_LIST_FIRMWARE = 0x0049,
    eQMI_DMS_DELETE_FIRMWARE = 0x004A,
    eQMI_DMS_SET_TIME = 0x004B,
    eQMI_DMS_GET_FIRMWARE_INFO = 0x004C,
    eQMI_DMS_GET_ALT_NET_CFG = 0x004D,
    eQMI_DMS_SET_ALT_NET_CFG = 0x004E,
    eQMI_DMS_GET_IMG_DLOAD_MODE = 0x004F,
    eQMI_DMS_SET_IMG_DLOAD_MODE = 0x0050,
    eQMI_DMS_GET_CURRENT_PRL_INFO = 0x0053,
    eQMI_DMS_GET_KEX_SPKGS_INFO = 0x5556,
    eQMI_DMS_NUV_SET_EVENT_REPORT = 0x5557,
    eQMI_DMS_NUV_EVENT_IND = 0x5557,
    eQMI_DMS_NUV_GET_USB_COMP = 0x555B,
    eQMI_DMS_NUV_SET_USB_COMP = 0x555C,
    eQMI_DMS_GET_FSN = 0x5567,
    eQMI_DMS_NUV_GET_HOST_DEV_INFO = 0x556A,
    eQMI_DMS_NUV_SET_HOST_DEV_INFO = 0x556B,
    eQMI_DMS_NUV_GET_OS_INFO = 0x556C,
    eQMI_DMS_NUV_SET_OS_INFO = 0x556D,
    eQMI_DMS_NUV_GET_CUST_FEATURES = 0x6557,
    eQMI_DMS_NUV_SET_CUST_FEATURES = 0x6558,
    eQMI_DMS_NUV_GET_FIRMWARE_CURR = 0x5563,
    eQMI_DMS_NUV_GET_FW_UPDATE_STAT = 0x5564,
    eQMI_DMS_NUV_GET_CRASH_INFO = 0x5565,
    eQMI_DMS_NUV_GET_CRASH_ACTION = 0x5568,
    eQMI_DMS_NUV_SET_CRASH_ACTION = 0x5569,
    eQMI_DMS_NUV_GET_SERIAL_NO_EXT = 0x5575,
    eQMI_DMS_NUV_GET_DYING_GASP_CFG = 0x557B,
    eQMI_DMS_NUV_SET_DYING_GASP_CFG = 0x557C,
    eQMI_DMS_NUV_GET_DYING_GASP_STAT = 0x557D,
    eQMI_DMS_NUV_CLR_DYING_GASP_STAT = 0x557E,
    eQMI_DMS_NUV_INDICATION_REGISTER = 0x557F,
    eQMI_DMS_NUV_GET_RESET_INFO = 0x5580,
    eQMI_DMS_NUV_GET_RESET_INFO_IND = 0x5580,
    eQMI_DMS_ENUM_END = 0x5581
} eQMIMessageDMS;

/* ---- Device identity and state ----
 *
 * Text destinations: a size member gives the room of the buffer beside it, in characters, the
 * terminating NUL included; a null buffer or a room of 0 makes the unpacker skip that value.
 * Every other pointer member is optional too: null skips the value and leaves the member alone.
 * A value the response does not carry leaves its destination as the caller set it. */

/* Manufacturer (0x21) */
typedef enum eQMI_DMS_GET_MANUFACTURER_RESP {
    eTLV_DMS_MANUFACTURER = 0x01
} eQMI_DMS_GET_MANUFACTURER_RESP;

typedef struct QmiDmsGetDeviceMfrResp {
    qmTlvResult results;
    BYTE stringSize;
    CHAR *pString;
} QmiDmsGetDeviceMfrResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetDeviceMfr(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetDeviceMfr(BYTE *pMdmResp, QmiDmsGetDeviceMfrResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvGetDeviceMfr(BYTE *pTlvData, BYTE *pResp);

/* Model (0x22). The size follows the buffer here. */
typedef enum eQMI_DMS_GET_MODEL_ID_RESP {
    eTLV_DMS_MODEL_ID = 0x01
} eQMI_DMS_GET_MODEL_ID_RESP;

typedef struct QmiDmsGetDeviceModelIDResp {
    qmTlvResult results;
    CHAR *pString;
    BYTE stringSize;
} QmiDmsGetDeviceModelIDResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetDeviceModelID(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetDeviceModelID(BYTE *pMdmResp, QmiDmsGetDeviceModelIDResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvGetDeviceModelID(BYTE *pTlvData, BYTE *pResp);

/* Revisions (0x23): firmware (AMSS), boot code and PRI revisions. */
typedef enum eQMI_DMS_GET_REV_ID_RESP {
    eTLV_DMS_AMSS_REVISION = 0x01,
    eTLV_DMS_BOOT_CODE_REVISION = 0x10,
    eTLV_DMS_PRI_REVISION = 0x11
} eQMI_DMS_GET_REV_ID_RESP;

typedef struct QmiDmsGetDeviceRevIDResp {
    qmTlvResult results;
    BYTE amssSize;
    CHAR *pAMSSString;
    BYTE bootSize;
    CHAR *pBootString;
    BYTE priSize;
    CHAR *pPRIString;
} QmiDmsGetDeviceRevIDResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetDeviceRevID(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetDeviceRevID(BYTE *pMdmResp, QmiDmsGetDeviceRevIDResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvGetDeviceRevisionID(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvGetDeviceBootCoderevision(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvGetDevicePRIRevision(BYTE *pTlvData, BYTE *pResp);

/* Phone numbers (0x24): voice number (MSISDN) and mobile identification number. */
typedef enum eQMI_DMS_GET_MSISDN_RESP {
    eTLV_DMS_VOICE_NUMBER = 0x01,
    eTLV_DMS_MIN = 0x10
} eQMI_DMS_GET_MSISDN_RESP;

typedef struct QmiDmsGetMSISDNResp {
    qmTlvResult results;
    BYTE voiceNumberSize;
    CHAR *pVoiceNumber;
    BYTE minSize;
    CHAR *pMIN;
} QmiDmsGetMSISDNResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetMSISDN(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetMSISDN(BYTE *pMdmResp, QmiDmsGetMSISDNResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvVoiceNumber(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMIN(BYTE *pTlvData, BYTE *pResp);

/* Serial numbers (0x25): ESN, IMEI, MEID. */
typedef enum eQMI_DMS_GET_IDS_RESP {
    eTLV_DMS_ESN = 0x10,
    eTLV_DMS_IMEI = 0x11,
    eTLV_DMS_MEID = 0x12
} eQMI_DMS_GET_IDS_RESP;

typedef struct QmiDmsGetDeviceSerialNumbersResp {
    qmTlvResult results;
    BYTE esnSize;
    CHAR *pESNString;
    BYTE imeiSize;
    CHAR *pIMEIString;
    BYTE meidSize;
    CHAR *pMEIDString;
} QmiDmsGetDeviceSerialNumbersResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetDeviceSerialNumbers(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetDeviceSerialNumbers(BYTE *pMdmResp,
                                                            QmiDmsGetDeviceSerialNumbersResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvESN(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIMEI(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMEID(BYTE *pTlvData, BYTE *pResp);

/* Hardware revision (0x2c) */
typedef enum eQMI_DMS_GET_HARDWARE_REV_RESP {
    eTLV_DMS_HARDWARE_REVISION = 0x01
} eQMI_DMS_GET_HARDWARE_REV_RESP;

typedef struct QmiDmsGetDeviceHardwareRevResp {
    qmTlvResult results;
    BYTE stringSize;
    CHAR *pString;
} QmiDmsGetDeviceHardwareRevResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetDeviceHardwareRev(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetDeviceHardwareRev(BYTE *pMdmResp, QmiDmsGetDeviceHardwareRevResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvDeviceHardwareRevision(BYTE *pTlvData, BYTE *pResp);

/* Get operating mode (0x2d). Mode and hardware-controlled flag are 1 byte, the offline reason
 * 2 bytes on the wire; each is widened into its ULONG. */
typedef enum eQMI_DMS_GET_OPERATING_MODE_RESP {
    eTLV_DMS_OPERATING_MODE = 0x01,
    eTLV_DMS_OFFLINE_REASON = 0x10,
    eTLV_DMS_HARDWARE_CONTROLLED_MODE = 0x11
} eQMI_DMS_GET_OPERATING_MODE_RESP;

typedef struct QmiDmsGetOperatingModeResp {
    qmTlvResult results;
    ULONG *pOperatingMode;
    ULONG *pOfflineReason;
    ULONG *pHardwareControlledMode;
} QmiDmsGetOperatingModeResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetOperatingMode(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetOperatingMode(BYTE *pMdmResp, QmiDmsGetOperatingModeResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvOperatingMode(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvOfflineReason(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvHardwareControlledMode(BYTE *pTlvData, BYTE *pResp);

/* Set operating mode (0x2e): the mode goes as one byte, its low 8 bits. */
typedef enum eQMI_DMS_SET_OPERATING_MODE_REQ {
    eTLV_DMS_SET_OPERATING_MODE = 0x01
} eQMI_DMS_SET_OPERATING_MODE_REQ;

typedef struct QmiDmsSetOperatingModeReq {
    ULONG operatingMode;
} QmiDmsSetOperatingModeReq;

typedef struct QmiDmsSetOperatingModeResp {
    qmTlvResult results;
} QmiDmsSetOperatingModeResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsSetOperatingMode(WORD *pMlength, BYTE *pParamField, ULONG operatingMode);
QM_CHECKRETURN eQCWWANError UpkQmiDmsSetOperatingMode(BYTE *pMdmResp, QmiDmsSetOperatingModeResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvOperatingMode(BYTE *pBuf, BYTE *pParam);

/* Device time (0x2f): one 64-bit little-endian value. */
typedef enum eQMI_DMS_GET_TIME_RESP {
    eTLV_DMS_DEVICE_TIME = 0x01
} eQMI_DMS_GET_TIME_RESP;

typedef struct QmiDmsGetTimeResp {
    qmTlvResult results;
    ULONGLONG *pTimeStamp;
} QmiDmsGetTimeResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetTime(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetTime(BYTE *pMdmResp, QmiDmsGetTimeResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvDeviceTime(BYTE *pTlvData, BYTE *pResp);

/* PRL version (0x30) */
typedef enum eQMI_DMS_GET_PRL_VERSION_RESP {
    eTLV_DMS_PRL_VERSION = 0x01
} eQMI_DMS_GET_PRL_VERSION_RESP;

typedef struct QmiDmsGetPRLVersionResp {
    qmTlvResult results;
    WORD *pPRLVersion;
} QmiDmsGetPRLVersionResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetPRLVersion(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetPRLVersion(BYTE *pMdmResp, QmiDmsGetPRLVersionResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPRLVersion(BYTE *pTlvData, BYTE *pResp);

/* Activation state (0x31): 2 bytes on the wire, widened into the ULONG. */
typedef enum eQMI_DMS_GET_ACTIVATED_STATE_RESP {
    eTLV_DMS_ACTIVATION_STATE = 0x01
} eQMI_DMS_GET_ACTIVATED_STATE_RESP;

typedef struct QmiDmsGetActivationStateResp {
    qmTlvResult results;
    ULONG *pActivationState;
} QmiDmsGetActivationStateResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetActivationState(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetActivationState(BYTE *pMdmResp, QmiDmsGetActivationStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvActivationState(BYTE *pTlvData, BYTE *pResp);

/* Automatic activation (0x32): the code as a length byte and its characters. A null code leaves
 * the TLV out; a code of more than 255 characters is eQCWWAN_ERR_INVALID_ARG, nothing sent. */
typedef enum eQMI_DMS_ACTIVATE_AUTOMATIC_REQ {
    eTLV_DMS_ACTIVATION_CODE = 0x01
} eQMI_DMS_ACTIVATE_AUTOMATIC_REQ;

typedef struct QmiDmsActivateAutomaticReq {
    CHAR *pActivationCode;
} QmiDmsActivateAutomaticReq;

typedef struct QmiDmsActivateAutomaticResp {
    qmTlvResult results;
} QmiDmsActivateAutomaticResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsActivateAutomatic(WORD *pMlength, BYTE *pParamField, CHAR *pActivationCode);
QM_CHECKRETURN eQCWWANError UpkQmiDmsActivateAutomatic(BYTE *pMdmResp, QmiDmsActivateAutomaticResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvActivationCode(BYTE *pBuf, BYTE *pParam);

/* ERI file (0x39): a 16-bit length, then the file. */
typedef enum eQMI_DMS_READ_ERI_FILE_RESP {
    eTLV_DMS_ERI_FILE = 0x01
} eQMI_DMS_READ_ERI_FILE_RESP;

typedef struct ERIFileparams {
    WORD *pFileSize; /* in: room in pFile in bytes; out: bytes stored */
    BYTE *pFile;
} ERIFileparams;

/* pERIFileparams and both its members are required when the response carries the file:
 * null is eQCWWAN_ERR_INVALID_ARG. A file larger than the room is eQCWWAN_ERR_BUFFER_SZ and
 * leaves *pFileSize and the buffer alone; *pFileSize changes only once the whole file is stored. */
typedef struct QmiDmsZEKAGetERIFileResp {
    qmTlvResult results;
    ERIFileparams *pERIFileparams;
} QmiDmsZEKAGetERIFileResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsZEKAGetERIFile(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsZEKAGetERIFile(BYTE *pMdmResp, QmiDmsZEKAGetERIFileResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvERIFile(BYTE *pTlvData, BYTE *pResp);

/* Factory defaults (0x3a) and validate SPC (0x3b): the service programming code, exactly its
 * first six characters, without length or terminator. A null code leaves the TLV out; a code of
 * fewer than six characters is eQCWWAN_ERR_INVALID_ARG, nothing sent. No more than six characters
 * are read, so an unterminated CHAR[6] is a valid code. */
typedef enum eQMI_DMS_FACTORY_DEFAULTS_REQ {
    eTLV_DMS_FACTORY_DEFAULTS_SPC = 0x01
} eQMI_DMS_FACTORY_DEFAULTS_REQ;

typedef struct QmiDmsRestoreFactoryDefaultsReq {
    CHAR *pSPC;
} QmiDmsRestoreFactoryDefaultsReq;

typedef struct QmiDmsRestoreFactoryDefaultsResp {
    qmTlvResult results;
} QmiDmsRestoreFactoryDefaultsResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsRestoreFactoryDefaults(WORD *pMlength, BYTE *pParamField, CHAR *pSPC);
QM_CHECKRETURN eQCWWANError UpkQmiDmsRestoreFactoryDefaults(BYTE *pMdmResp,
                                                            QmiDmsRestoreFactoryDefaultsResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSPCode(BYTE *pBuf, BYTE *pParam);

typedef enum eQMI_DMS_VALIDATE_SPC_REQ {
    eTLV_DMS_VALIDATE_SPC = 0x01
} eQMI_DMS_VALIDATE_SPC_REQ;

typedef struct QmiDmsValSerProgramCodeReq {
    CHAR *pSPC;
} QmiDmsValSerProgramCodeReq;

typedef struct QmiDmsValSerProgramCodeResp {
    qmTlvResult results;
} QmiDmsValSerProgramCodeResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsValSerProgramCode(WORD *pMlength, BYTE *pParamField, CHAR *pSPC);
QM_CHECKRETURN eQCWWANError UpkQmiDmsValSerProgramCode(BYTE *pMdmResp, QmiDmsValSerProgramCodeResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSPCVal(BYTE *pBuf, BYTE *pParam);

/* ICCID (0x3c) */
typedef enum eQMI_DMS_UIM_GET_ICCID_RESP {
    eTLV_DMS_ICCID = 0x01
} eQMI_DMS_UIM_GET_ICCID_RESP;

typedef struct QmiDmsUIMGetICCIDResp {
    qmTlvResult results;
    BYTE stringSize;
    CHAR *pString;
} QmiDmsUIMGetICCIDResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMGetICCID(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMGetICCID(BYTE *pMdmResp, QmiDmsUIMGetICCIDResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvUIMICCID(BYTE *pTlvData, BYTE *pResp);

/* IMSI (0x43) */
typedef enum eQMI_DMS_GET_IMSI_RESP {
    eTLV_DMS_IMSI = 0x01
} eQMI_DMS_GET_IMSI_RESP;

typedef struct QmiDmsUIMGetIMSIResp {
    qmTlvResult results;
    BYTE stringSize;
    CHAR *pString;
} QmiDmsUIMGetIMSIResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMGetIMSI(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMGetIMSI(BYTE *pMdmResp, QmiDmsUIMGetIMSIResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIMSI(BYTE *pTlvData, BYTE *pResp);

/* Current PRL information (0x53): PRL version (2 bytes) and PRL preference (1 byte). */
typedef enum eQMI_DMS_GET_CURRENT_PRL_INFO_RESP {
    eTLV_DMS_CURRENT_PRL_VERSION = 0x10,
    eTLV_DMS_CURRENT_PRL_PREFERENCE = 0x11
} eQMI_DMS_GET_CURRENT_PRL_INFO_RESP;

typedef struct CurrentPRLInfo {
    WORD *pPRLVersion;
    BYTE *pPRLPreference;
} CurrentPRLInfo;

/* A null pCurrentPRLInfo skips both values. */
typedef struct QmiDmsZEKAGetCurrentPRLInfoResp {
    qmTlvResult results;
    CurrentPRLInfo *pCurrentPRLInfo;
} QmiDmsZEKAGetCurrentPRLInfoResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsZEKAGetCurrentPRLInfo(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsZEKAGetCurrentPRLInfo(BYTE *pMdmResp, QmiDmsZEKAGetCurrentPRLInfoResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPRLVersionInfo(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPRLPreference(BYTE *pTlvData, BYTE *pResp);

/* Current firmware (0x5563): an image count, then per image its type, 16-byte unique id, build id
 * length and build id. Exported under the NUVSDKLITE_ prefix too. */
typedef enum eQMI_DMS_NUV_GET_FW_CURR_RESP {
    eTLV_CURR_IMG_LIST = 0x01
} eQMI_DMS_NUV_GET_FW_CURR_RESP;

/* One firmware image; all bytes, no padding (273 bytes: the array stride). buildID is not
 * NUL-terminated: buildIDLen gives its length. */
typedef struct CurrImageInfo {
    BYTE imageType;
    BYTE uniqueID[16];
    BYTE buildIDLen;
    BYTE buildID[255];
} CurrImageInfo;

/* numEntries: in, the elements pCurrImgInfo holds (a null pCurrImgInfo holds none); out, the
 * images reported, set only once every image was read. More images than room is
 * eQCWWAN_ERR_BUFFER_SZ with numEntries unchanged. The four version texts are not filled by
 * the unpacker: they keep what the caller put there. */
typedef struct CurrentImgList {
    BYTE numEntries;
    CurrImageInfo *pCurrImgInfo;
    CHAR priver[16];
    CHAR pkgver[16];
    CHAR fwvers[16];
    CHAR carrier[16];
} CurrentImgList;

/* A null pCurrentImgList skips the list. */
typedef struct QmiDmsGetFirmwareCurrResp {
    qmTlvResult results;
    CurrentImgList *pCurrentImgList;
} QmiDmsGetFirmwareCurrResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsZEKANuvGetCurrFw(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsZEKANuvGetCurrFw(BYTE *pMdmResp, QmiDmsGetFirmwareCurrResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvCurrImgList(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiDmsZEKANuvGetCurrFw)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiDmsZEKANuvGetCurrFw)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvCurrImgList)

/* Factory sequence number (0x5567): text into FSNumber (room 255). Exported under the NUVSDKLITE_
 * prefix too. */
typedef enum eDMS_ZEKA_NUV_GET_FSN_RESP {
    eTLV_DMS_DEV_FSN = 0x01
} eDMS_ZEKA_NUV_GET_FSN_RESP;

typedef struct FactorySequenceNumber {
    BYTE FSNumber[255];
} FactorySequenceNumber;

typedef struct QmiDmsZEKANuvGetFSNResp {
    qmTlvResult results;
    FactorySequenceNumber *pFSNumber;
} QmiDmsZEKANuvGetFSNResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsZEKANuvGetFSN(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsZEKANuvGetFSN(BYTE *pMdmResp, QmiDmsZEKANuvGetFSNResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvFSN(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiDmsZEKANuvGetFSN)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiDmsZEKANuvGetFSN)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackTlvFSN)

/* Band capabilities (0x45): no request TLV. Response: 0x01 band capability (8, the band preference
 * bits of NAS), 0x10 LTE bands 1-64 (8, bit n band n+1), 0x12 LTE bands and 0x13 5G NR bands as
 * band numbers {count (2), bands (2 each)}. A list longer than its array (QA_DMS_BAND_ROOM) is
 * eQCWWAN_ERR_BUFFER_SZ with the list left as it was. */
typedef enum eQMI_DMS_GET_BAND_CAPS_RESP {
    eTLV_DMS_BAND_CAPABILITY = 0x01,
    eTLV_DMS_LTE_BAND_CAPABILITY = 0x10,
    eTLV_DMS_EXT_LTE_BANDS = 0x12,
    eTLV_DMS_NR5G_BANDS = 0x13
} eQMI_DMS_GET_BAND_CAPS_RESP;

#define QA_DMS_BAND_ROOM 64u

typedef struct DmsBandList {
    WORD count;
    WORD bands[QA_DMS_BAND_ROOM];
} DmsBandList;

typedef struct QmiDmsGetBandCapabilitiesResp {
    qmTlvResult results;
    ULONGLONG *pBandCapability;
    ULONGLONG *pLteBandCapability;
    DmsBandList *pExtLteBands;
    DmsBandList *pNr5gBands;
} QmiDmsGetBandCapabilitiesResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsGetBandCapabilities(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsGetBandCapabilities(BYTE *pMdmResp, QmiDmsGetBandCapabilitiesResp *pApiResp);

/* Layouts that the wire format and callers rely on, on every target. */
#ifdef __cplusplus
#define QADMS_LAYOUT_CHECK(cond, text) static_assert(cond, text)
#else
#define QADMS_LAYOUT_CHECK(cond, text) _Static_assert(cond, text)
#endif
QADMS_LAYOUT_CHECK(sizeof(CurrImageInfo) == 273, "CurrImageInfo is 273 bytes, all BYTE, no padding");
QADMS_LAYOUT_CHECK(sizeof(FactorySequenceNumber) == 255, "FactorySequenceNumber is 255 bytes");
#undef QADMS_LAYOUT_CHECK

QM_END_DECLS

#endif
