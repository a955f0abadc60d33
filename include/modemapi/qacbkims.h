/* IMS settings indications: SMS, registration manager and user configuration. Exported under the
 * NUVSDKLITE_ prefix too. */
#ifndef MODEMAPI_QACBKIMS_H
#define MODEMAPI_QACBKIMS_H

#include "qacbk.h"

QM_BEGIN_DECLS

#define QA_IMS_TEXT_ROOM 255u

/* SMS configuration (indication 0x002D). */
typedef enum eQMI_CBK_IMS_SMS_CONFIG_IND_TLV {
    /* The two 1-byte TLVs fit the BYTE value of SMSFmtTlv and SMSoIPNwTlv; the text TLV fits the
       PhCtxtURI array of PhCtxtURITlv. */
    eTLV_SMS_FOMT = 0x10,           /* 1 byte */
    eTLV_SMS_OVER_IP_NW_IND = 0x11, /* 1 byte */
    eTLV_PHN_CTXT_URI = 0x12        /* text */
} eQMI_CBK_IMS_SMS_CONFIG_IND_TLV;

/* The TlvPresent byte before each value records whether the indication carried that TLV, as in the
   other indication records. */
typedef struct SMSFmtTlv {
    BYTE TlvPresent;
    BYTE smsFormat;
} SMSFmtTlv;

typedef struct SMSoIPNwTlv {
    BYTE TlvPresent;
    BYTE smsoIPNW;
} SMSoIPNwTlv;

typedef struct PhCtxtURITlv {
    BYTE TlvPresent;
    /* Holds at most QA_IMS_TEXT_ROOM bytes, 255, of the URI text. */
    BYTE PhCtxtURI[QA_IMS_TEXT_ROOM];
} PhCtxtURITlv;

/* Members follow the TLV order 0x10, 0x11 and 0x12, one presence-flagged member per TLV. */
typedef struct QmiCbkImsSMSConfigInd {
    SMSFmtTlv SFTlv;
    SMSoIPNwTlv SINTlv;
    PhCtxtURITlv PCURTlv;
} QmiCbkImsSMSConfigInd;

/* Decodes the indication body pMdmResp into *pInd. Each Unpack function below takes one TLV's data
   and its destination as a byte pointer. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkImsSMSCfgInd(BYTE *pMdmResp, QmiCbkImsSMSConfigInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvSMSFmt(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvSMSoIPNWIndFlag(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvPhCtxtURI(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkImsSMSCfgInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvSMSFmt)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvSMSoIPNWIndFlag)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvPhCtxtURI)

/* Registration manager configuration (indication 0x002C). */
typedef enum eQMI_CBK_IMS_REG_MGR_CONFIG_IND_TLV {
    /* The 2-byte port fits the WORD priCSCFPort, the text fits cscfPortName, and the 1-byte test
       mode fits imsTestMode. */
    eTLV_PRI_PCSCF_PORT = 0x10, /* 2 bytes */
    eTLV_CSCF_PORT_NAME = 0x11, /* text */
    eTLV_IMS_TST_MODE = 0x12    /* 1 byte */
} eQMI_CBK_IMS_REG_MGR_CONFIG_IND_TLV;

typedef struct PCSCFPortTlv {
    BYTE TlvPresent;
    WORD priCSCFPort;
} PCSCFPortTlv;

typedef struct CSCFPortNameTlv {
    BYTE TlvPresent;
    /* The same 255-byte room as the other IMS text fields. */
    BYTE cscfPortName[QA_IMS_TEXT_ROOM];
} CSCFPortNameTlv;

typedef struct IMSTestModeTlv {
    BYTE TlvPresent;
    BYTE imsTestMode;
} IMSTestModeTlv;

/* Members follow the TLV order 0x10, 0x11 and 0x12. */
typedef struct QmiCbkImsRegMgrConfigInd {
    PCSCFPortTlv PCTlv;
    CSCFPortNameTlv PNTlv;
    IMSTestModeTlv TMTlv;
} QmiCbkImsRegMgrConfigInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkImsRegMgrCfgInd(BYTE *pMdmResp, QmiCbkImsRegMgrConfigInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvPCSCFPort(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvCSCFPort(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvIMSTestMode(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkImsRegMgrCfgInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvPCSCFPort)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvCSCFPort)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvIMSTestMode)

/* User configuration (indication 0x002E). */
typedef enum eQMI_CBK_IMS_USER_CONFIG_IND_TLV {
    /* The only TLV of indication 0x002E. Its text fits imsDomainName. */
    eTLV_IMS_DMIN = 0x10 /* text */
} eQMI_CBK_IMS_USER_CONFIG_IND_TLV;

typedef struct IMSDomainTlv {
    BYTE TlvPresent;
    BYTE imsDomainName[QA_IMS_TEXT_ROOM];
} IMSDomainTlv;

typedef struct QmiCbkImsUserConfigInd {
    IMSDomainTlv IDTlv;
} QmiCbkImsUserConfigInd;

/* Decodes the body into the single IDTlv member, with the same argument shape as the other two IMS
   decoders. */
QM_CHECKRETURN eQCWWANError UpkQmiCbkImsUserCfgInd(BYTE *pMdmResp, QmiCbkImsUserConfigInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackCbkTlvIMSDomain(BYTE *pTlvData, BYTE *pResp);
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiCbkImsUserCfgInd)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UnpackCbkTlvIMSDomain)

QM_END_DECLS

#endif
