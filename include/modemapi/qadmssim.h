/*
 * DMS card security messages: PIN protection, verification and unblocking, control key
 * (personalisation) facilities, and the card state.
 *
 * Codes (PIN, PUK, control keys) are NUL-terminated strings, sent as one length byte and the
 * characters. A code longer than 255 characters cannot be counted by that byte and is refused with
 * eQCWWAN_ERR_INVALID_ARG (nothing is sent); a null code leaves its TLV out. Selectors (pinId,
 * protectionSetting, facility, facilityState) are sent as their low 8 bits.
 *
 * Every response value is one byte, stored zero-extended into its ULONG destination. Destinations
 * that arrive together in one TLV are filled together: the TLV is skipped unless all of them are
 * given. A value cut short fails with eQCWWAN_ERR_MALFORMED_QMI_RSP; the values read before the
 * cut stay stored. A failure on the card (wrong PIN, ...) arrives as eQCWWAN_ERR_QMI_OFFSET + the
 * QMI error, with the retries left unpacked all the same.
 */
#ifndef MODEMAPI_QADMSSIM_H
#define MODEMAPI_QADMSSIM_H

#include "qadms.h"

QM_BEGIN_DECLS

/* Set PIN protection (0x27) */
typedef enum eQMI_DMS_UIM_SET_PIN_PROT_REQ {
    eTLV_DMS_UIM_PIN_PROTECTION_INFO = 0x01
} eQMI_DMS_UIM_SET_PIN_PROT_REQ;

typedef enum eQMI_DMS_UIM_SET_PIN_PROT_RESP {
    eTLV_DMS_UIM_SET_PIN_PROT_RETRIES = 0x10
} eQMI_DMS_UIM_SET_PIN_PROT_RESP;

typedef struct QmiDmsUIMSetPINProtectionReq {
    ULONG pinId;
    ULONG protectionSetting; /* enable or disable */
    CHAR *pPINValue;         /* current PIN */
} QmiDmsUIMSetPINProtectionReq;

typedef struct QmiDmsUIMSetPINProtectionResp {
    qmTlvResult results;
    ULONG *pVerifyRetriesLeft;
    ULONG *pUnblockRetriesLeft;
} QmiDmsUIMSetPINProtectionResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMSetPINProtection(WORD *pMlength, BYTE *pParamField, ULONG pinId,
                                                        ULONG protectionSetting, CHAR *pPINValue);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMSetPINProtection(BYTE *pMdmResp, QmiDmsUIMSetPINProtectionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvPINProtectionInformation(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvRetriesLeft(BYTE *pTlvData, BYTE *pResp);

/* Verify PIN (0x28) */
typedef enum eQMI_DMS_UIM_PIN_VERIFY_REQ {
    eTLV_DMS_UIM_PIN_INFO = 0x01
} eQMI_DMS_UIM_PIN_VERIFY_REQ;

typedef enum eQMI_DMS_UIM_PIN_VERIFY_RESP {
    eTLV_DMS_UIM_PIN_VERIFY_RETRIES = 0x10
} eQMI_DMS_UIM_PIN_VERIFY_RESP;

typedef struct QmiDmsUIMVerifyPINReq {
    ULONG pinId;
    CHAR *pPINValue;
} QmiDmsUIMVerifyPINReq;

typedef struct QmiDmsUIMVerifyPINResp {
    qmTlvResult results;
    ULONG *pVerifyRetriesLeft;
    ULONG *pUnblockRetriesLeft;
} QmiDmsUIMVerifyPINResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMVerifyPIN(WORD *pMlength, BYTE *pParamField, ULONG pinId, CHAR *pPINValue);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMVerifyPIN(BYTE *pMdmResp, QmiDmsUIMVerifyPINResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvPinInformation(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvLeftRetries(BYTE *pTlvData, BYTE *pResp);

/* Unblock PIN (0x29): the TLV is sent only when both the PUK and the new PIN are given. */
typedef enum eQMI_DMS_UIM_PIN_UNBLOCK_REQ {
    eTLV_DMS_UIM_PIN_UNBLOCK_INFO = 0x01
} eQMI_DMS_UIM_PIN_UNBLOCK_REQ;

typedef enum eQMI_DMS_UIM_PIN_UNBLOCK_RESP {
    eTLV_DMS_UIM_PIN_UNBLOCK_RETRIES = 0x10
} eQMI_DMS_UIM_PIN_UNBLOCK_RESP;

typedef struct QmiDmsUIMUnblockPINReq {
    ULONG pinId;
    CHAR *pPUKValue;
    CHAR *pNewPINValue;
} QmiDmsUIMUnblockPINReq;

typedef struct QmiDmsUIMUnblockPINResp {
    qmTlvResult results;
    ULONG *pVerifyRetriesLeft;
    ULONG *pUnblockRetriesLeft;
} QmiDmsUIMUnblockPINResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMUnblockPIN(WORD *pMlength, BYTE *pParamField, ULONG pinId, CHAR *pPUKValue,
                                                  CHAR *pNewPINValue);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMUnblockPIN(BYTE *pMdmResp, QmiDmsUIMUnblockPINResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvPinUnblockInformation(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvRetriesRemaining(BYTE *pTlvData, BYTE *pResp);

/* Control key status (0x40): the status arrives in TLV 0x11. */
typedef enum eQMI_DMS_UIM_GET_CK_STATUS_REQ {
    eTLV_DMS_UIM_CK_FACILITY = 0x01
} eQMI_DMS_UIM_GET_CK_STATUS_REQ;

typedef enum eQMI_DMS_UIM_GET_CK_STATUS_RESP {
    eTLV_DMS_UIM_CK_STATUS = 0x11
} eQMI_DMS_UIM_GET_CK_STATUS_RESP;

typedef struct QmiDmsUIMGetCkStatusReq {
    ULONG facility;
} QmiDmsUIMGetCkStatusReq;

typedef struct QmiDmsUIMGetCkStatusResp {
    qmTlvResult results;
    ULONG *pFacilityStatus;
    ULONG *pVerifyRetriesLeft;
    ULONG *pUnblockRetriesLeft;
} QmiDmsUIMGetCkStatusResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMGetCkStatus(WORD *pMlength, BYTE *pParamField, ULONG facility);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMGetCkStatus(BYTE *pMdmResp, QmiDmsUIMGetCkStatusResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvFacility(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvCKStatus(BYTE *pTlvData, BYTE *pResp);

/* Set control key protection (0x41) */
typedef enum eQMI_DMS_UIM_SET_CK_PROT_REQ {
    eTLV_DMS_UIM_SET_CK_FACILITY = 0x01
} eQMI_DMS_UIM_SET_CK_PROT_REQ;

typedef enum eQMI_DMS_UIM_SET_CK_PROT_RESP {
    eTLV_DMS_UIM_SET_CK_VERIFY_RETRIES = 0x10
} eQMI_DMS_UIM_SET_CK_PROT_RESP;

typedef struct QmiDmsUIMSetCkProtectionReq {
    ULONG facility;
    ULONG facilityState;
    CHAR *pFacilityValue; /* the facility's control key */
} QmiDmsUIMSetCkProtectionReq;

typedef struct QmiDmsUIMSetCkProtectionResp {
    qmTlvResult results;
    ULONG *pVerifyRetriesLeft;
} QmiDmsUIMSetCkProtectionResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMSetCkProtection(WORD *pMlength, BYTE *pParamField, ULONG facility,
                                                       ULONG facilityState, CHAR *pFacilityValue);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMSetCkProtection(BYTE *pMdmResp, QmiDmsUIMSetCkProtectionResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetFacility(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvVerifyRetriesLeft(BYTE *pTlvData, BYTE *pResp);

/* Unblock control key (0x42) */
typedef enum eQMI_DMS_UIM_UNBLOCK_CK_REQ {
    eTLV_DMS_UIM_UNBLOCK_CK_FACILITY = 0x01
} eQMI_DMS_UIM_UNBLOCK_CK_REQ;

typedef enum eQMI_DMS_UIM_UNBLOCK_CK_RESP {
    eTLV_DMS_UIM_UNBLOCK_CK_RETRIES = 0x10
} eQMI_DMS_UIM_UNBLOCK_CK_RESP;

typedef struct QmiDmsUIMUnblockCkReq {
    ULONG facility;
    CHAR *pFacilityValue; /* the unblock key */
} QmiDmsUIMUnblockCkReq;

typedef struct QmiDmsUIMUnblockCkResp {
    qmTlvResult results;
    ULONG *pUnblockRetriesLeft;
} QmiDmsUIMUnblockCkResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMUnblockCk(WORD *pMlength, BYTE *pParamField, ULONG facility,
                                                 CHAR *pFacilityValue);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMUnblockCk(BYTE *pMdmResp, QmiDmsUIMUnblockCkResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvFacilityInformation(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvUnblockRetriesLeft(BYTE *pTlvData, BYTE *pResp);

/* Card state (0x44): no request TLV; the state is exactly one byte. */
typedef enum eQMI_DMS_UIM_GET_STATE_RESP {
    eTLV_DMS_UIM_STATE = 0x01
} eQMI_DMS_UIM_GET_STATE_RESP;

typedef struct QmiDmsUIMGetStateResp {
    qmTlvResult results;
    ULONG *pUIMState;
} QmiDmsUIMGetStateResp;

QM_CHECKRETURN eQCWWANError PkQmiDmsUIMGetState(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDmsUIMGetState(BYTE *pMdmResp, QmiDmsUIMGetStateResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvUIMState(BYTE *pTlvData, BYTE *pResp);

QM_END_DECLS

#endif
