/*
 * IMS settings service: the registration manager, IMS SMS and IMS user configuration, and the
 * registration for the service's configuration indications. Every function is exported under the
 * NUVSDKLITE_ prefix too.
 *
 * A packer refuses a null request structure (eQCWWAN_ERR_INVALID_ARG, nothing packed). In a
 * response, a null destination bundle skips its TLVs, and a text is skipped unless both its buffer
 * and its size are given and the size is not 0.
 */
#ifndef MODEMAPI_QAIMS_H
#define MODEMAPI_QAIMS_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageIMS {
    eQMI_IMS_ENUM_BEGIN = -1,
    eQMI_IMS_SETTINGS_SET_SIP_CONFIG = 0x20,
    eQMI_IMS_SETTINGS_SET_REG_MGR_CFG = 0x21,
    eQMI_IMS_SETTINGS_SET_IMS_SMS_CFG = 0x22,
    eQMI_IMS_SETTINGS_SET_IMS_USER_CFG = 0x23,
    eQMI_IMS_SETTINGS_SET_IMS_VOIP_CFG = 0x24,
    eQMI_IMS_SETTINGS_GET_SIP_CONFIG = 0x25,
    eQMI_IMS_SETTINGS_GET_REG_MGR_CONFIG = 0x26,
    eQMI_IMS_SETTINGS_GET_IMS_SMS_CONFIG = 0x27,
    eQMI_IMS_SETTINGS_GET_IMS_USR_CONFIG = 0x28,
    eQMI_IMS_SETTINGS_GET_IMS_VOIP_CFG = 0x29,
    eQMI_IMS_CONFIG_INDICATION_REGISTER = 0x2A,
    eQMI_IMS_SIP_CONFIG_IND = 0x2B,
    eQMI_IMS_REG_MGR_CONFIG_IND = 0x2C,
    eQMI_IMS_SMS_CONFIG_IND = 0x2D,
    eQMI_IMS_USER_CONFIG_IND = 0x2E,
    eQMI_IMS_VOIP_CONFIG_IND = 0x2F,
    eQMI_IMS_ENUM_END = 0x30
} eQMIMessageIMS;

/* Request TLVs. */
typedef enum eQMI_IMS_ZEKA_CONFIG_IND_REGISTER_REQ {
    eTLV_IMS_SIP_CONFIG_EVENTS = 0x10,
    eTLV_IMS_REG_MGR_CONFIG_EVENTS = 0x11,
    eTLV_IMS_SMS_CONFIG_EVENTS = 0x12,
    eTLV_IMS_USER_CONFIG_EVENTS = 0x13,
    eTLV_IMS_VOIP_CONFIG_EVENTS = 0x14
} eQMI_IMS_ZEKA_CONFIG_IND_REGISTER_REQ;

typedef enum eQMI_IMS_ZEKA_SET_IMS_USER_CONFIG_REQ {
    eTLV_IMS_DOMAIN_NAME = 0x10
} eQMI_IMS_ZEKA_SET_IMS_USER_CONFIG_REQ;

/* Response TLVs. */
typedef enum eQMI_IMS_ZEKA_GET_REG_MGR_CONFIG_RESP {
    eTLV_SETTING_RESP = 0x10,
    eTLV_PCSCF_PORT = 0x11,
    eTLV_PRI_CSCF_PORT = 0x12, /* the primary CSCF port name, a text */
    eTLV_IMS_TEST_MODE = 0x13
} eQMI_IMS_ZEKA_GET_REG_MGR_CONFIG_RESP;

typedef enum eQMI_IMS_ZEKA_GET_IMS_SMS_CONFIG_RESP {
    eTLV_SETNG_RESP = 0x10,
    eTLV_SMS_FMT = 0x11,
    eTLV_SMS_OVER_IPNIF = 0x12,
    eTLV_PH_CTXT_URI = 0x13
} eQMI_IMS_ZEKA_GET_IMS_SMS_CONFIG_RESP;

typedef enum eQMI_IMS_ZEKA_GET_IMS_USER_CONFIG_RESP {
    eTLV_SETING_RESP = 0x10,
    eTLV_IMS_DOMAIN = 0x11
} eQMI_IMS_ZEKA_GET_IMS_USER_CONFIG_RESP;

/* The response TLVs of set IMS user configuration. */
typedef enum eQMI_IMS_ZEKA_SET_SIP_CONFIG_RESP {
    eTLV_SETTINGS_RESP = 0x10
} eQMI_IMS_ZEKA_SET_SIP_CONFIG_RESP;

/* Configuration indication register: each given byte is sent (1: register for those events). */
typedef struct imsCfgIndRegisterInfo {
    BYTE *pSIPConfigEvents;
    BYTE *pRegMgrConfigEvents;
    BYTE *pSMSConfigEvents;
    BYTE *pUserConfigEvents;
    BYTE *pVoIPConfigEvents;
} imsCfgIndRegisterInfo;

/* Set IMS user configuration: *pIMSDomainLen characters of pIMSDomain, sent without a length byte
 * or terminator (both given and the length not 0, else the TLV is left out). */
typedef struct SetIMSUserConfigReq {
    BYTE *pIMSDomainLen;
    BYTE *pIMSDomain;
} SetIMSUserConfigReq;

typedef struct QmiImsZEKASetIMSUserConfigReq {
    SetIMSUserConfigReq *pSetIMSUserConfigReq;
} QmiImsZEKASetIMSUserConfigReq;

/* Destinations. A name, URI or domain buffer has the size its ...Len member gives, terminator
 * included (sizeof the buffer; not updated with the received length): the text is written
 * NUL-terminated, at most size - 1 characters; a size of 0 skips it. */
typedef struct GetRegMgrConfigParams {
    BYTE *pSettingResp;
    WORD *pPCSCFPort;
    BYTE *pPriCSCFPortNameLen;
    BYTE *pPriCSCFPortName;
    BYTE *pIMSTestMode;
} GetRegMgrConfigParams;

typedef struct GetIMSSMSConfigParams {
    BYTE *pSettingResp;
    BYTE *pSMSFormat;
    BYTE *pSMSOverIPNwInd;
    BYTE *pPhoneCtxtURILen;
    BYTE *pPhoneCtxtURI;
} GetIMSSMSConfigParams;

typedef struct GetIMSUserConfigParams {
    BYTE *pSettingResp;
    BYTE *pIMSDomainLen;
    BYTE *pIMSDomain;
} GetIMSUserConfigParams;

typedef struct SetIMSUserConfigResp {
    BYTE *pSettingResp;
} SetIMSUserConfigResp;

typedef struct QmiImsZEKAGetRegMgrConfigResp {
    qmTlvResult results;
    GetRegMgrConfigParams *pGetRegMgrConfigParams;
} QmiImsZEKAGetRegMgrConfigResp;

typedef struct QmiImsZEKAGetIMSSMSConfigResp {
    qmTlvResult results;
    GetIMSSMSConfigParams *pGetIMSSMSConfigParams;
} QmiImsZEKAGetIMSSMSConfigResp;

typedef struct QmiImsZEKAGetIMSUserConfigResp {
    qmTlvResult results;
    GetIMSUserConfigParams *pGetIMSUserConfigParams;
} QmiImsZEKAGetIMSUserConfigResp;

typedef struct QmiImsZEKASetIMSUserConfigResp {
    qmTlvResult results;
    SetIMSUserConfigResp *pSetIMSUserConfigResp;
} QmiImsZEKASetIMSUserConfigResp;

typedef struct QmiImsZEKAImsCfgIndRegisterResp {
    qmTlvResult results;
} QmiImsZEKAImsCfgIndRegisterResp;

/* Get registration manager configuration (0x26): settings response 0x10, P-CSCF port (WORD) 0x11,
 * primary CSCF port name 0x12, IMS test mode 0x13. */
QM_CHECKRETURN eQCWWANError PkQmiImsZEKAGetRegMgrConfig(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiImsZEKAGetRegMgrConfig(BYTE *pMdmResp, QmiImsZEKAGetRegMgrConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSettResp(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvProCSCF(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPriCSCF(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIMSTestMode(BYTE *pTlvData, BYTE *pResp);

/* Get IMS SMS configuration (0x27): settings response 0x10, SMS format 0x11, SMS over IP network
 * indication 0x12, phone context URI 0x13. */
QM_CHECKRETURN eQCWWANError PkQmiImsZEKAGetIMSSMSConfig(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiImsZEKAGetIMSSMSConfig(BYTE *pMdmResp, QmiImsZEKAGetIMSSMSConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSettngResp(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSMSFmt(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSMSoIPNIF(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvPhoneCtxtURI(BYTE *pTlvData, BYTE *pResp);

/* Get IMS user configuration (0x28): settings response 0x10, IMS domain 0x11. */
QM_CHECKRETURN eQCWWANError PkQmiImsZEKAGetIMSUserConfig(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiImsZEKAGetIMSUserConfig(BYTE *pMdmResp, QmiImsZEKAGetIMSUserConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvSetingResp(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIMSDomain(BYTE *pTlvData, BYTE *pResp);

/* Set IMS user configuration (0x23): the domain name in 0x10; settings response 0x10. */
QM_CHECKRETURN eQCWWANError PkQmiImsZEKASetIMSUserConfig(WORD *pMlength, BYTE *pParamField,
                                                         SetIMSUserConfigReq *pSetIMSUserConfigReq);
QM_CHECKRETURN eQCWWANError UpkQmiImsZEKASetIMSUserConfig(BYTE *pMdmResp, QmiImsZEKASetIMSUserConfigResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvDomainName(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvUserCfgSetResp(BYTE *pTlvData, BYTE *pResp);

/* Configuration indication register (0x2A): one byte per given event kind, 0x10 to 0x14. */
QM_CHECKRETURN eQCWWANError PkQmiImsZEKAImsCfgIndRegister(WORD *pMlength, BYTE *pParamField,
                                                          imsCfgIndRegisterInfo *pImsCfgIndRegisterInfo);
QM_CHECKRETURN eQCWWANError UpkQmiImsZEKAImsCfgIndRegister(BYTE *pMdmResp,
                                                           QmiImsZEKAImsCfgIndRegisterResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvIMSSIPCfgEvents(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvIMSRegMgrCfgEvents(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvIMSSMSCfgEvents(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvIMSUserCfgEvents(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvIMSVoIPCfgEvents(BYTE *pBuf, BYTE *pParam);

#define QM_IMS_PREFIXED(prefix)                                                                        \
    QM_DECLARE_PREFIXED(prefix, PkQmiImsZEKAGetRegMgrConfig)                                           \
    QM_DECLARE_PREFIXED(prefix, UpkQmiImsZEKAGetRegMgrConfig)                                          \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvSettResp)                                                     \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvProCSCF)                                                      \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvPriCSCF)                                                      \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvIMSTestMode)                                                  \
    QM_DECLARE_PREFIXED(prefix, PkQmiImsZEKAGetIMSSMSConfig)                                           \
    QM_DECLARE_PREFIXED(prefix, UpkQmiImsZEKAGetIMSSMSConfig)                                          \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvSettngResp)                                                   \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvSMSFmt)                                                       \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvSMSoIPNIF)                                                    \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvPhoneCtxtURI)                                                 \
    QM_DECLARE_PREFIXED(prefix, PkQmiImsZEKAGetIMSUserConfig)                                          \
    QM_DECLARE_PREFIXED(prefix, UpkQmiImsZEKAGetIMSUserConfig)                                         \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvSetingResp)                                                   \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvIMSDomain)                                                    \
    QM_DECLARE_PREFIXED(prefix, PkQmiImsZEKASetIMSUserConfig)                                          \
    QM_DECLARE_PREFIXED(prefix, UpkQmiImsZEKASetIMSUserConfig)                                         \
    QM_DECLARE_PREFIXED(prefix, BuildTlvDomainName)                                                    \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvUserCfgSetResp)                                               \
    QM_DECLARE_PREFIXED(prefix, PkQmiImsZEKAImsCfgIndRegister)                                         \
    QM_DECLARE_PREFIXED(prefix, UpkQmiImsZEKAImsCfgIndRegister)                                        \
    QM_DECLARE_PREFIXED(prefix, BuildTlvIMSSIPCfgEvents)                                               \
    QM_DECLARE_PREFIXED(prefix, BuildTlvIMSRegMgrCfgEvents)                                            \
    QM_DECLARE_PREFIXED(prefix, BuildTlvIMSSMSCfgEvents)                                               \
    QM_DECLARE_PREFIXED(prefix, BuildTlvIMSUserCfgEvents)                                              \
    QM_DECLARE_PREFIXED(prefix, BuildTlvIMSVoIPCfgEvents)
QM_IMS_PREFIXED(NUVSDKLITE_)

QM_END_DECLS

#endif
