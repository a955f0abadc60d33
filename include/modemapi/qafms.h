/*
 * Firmware management (FMS), a service the SDK process answers itself: image path, KEX package
 * and MBN image information (the runtime packs and unpacks them, qmsdksvc.h), and two firmware
 * messages of the DMS service that sit with it: set firmware preference and delete stored image.
 * The set-image-path and KEX package modules are exported under the NUVSDKLITE_ prefix too.
 */
#ifndef MODEMAPI_QAFMS_H
#define MODEMAPI_QAFMS_H

#include "qmsdksvc.h"

QM_BEGIN_DECLS

typedef const CHAR *LPCSTR;

typedef enum eQMIMessageFMS {
    eQMI_FMS_ENUM_BEGIN = -1,
    eQMI_FMS_SET_IMAGE_PATH = 0x00,
    eQMI_FMS_GET_KEX_SPKGS_INFO = 0x01,
    eQMI_FMS_GET_MBN_INFO = 0x02,
    eQMI_FMS_EVENT_IND = 0x03,
    eQMI_FMS_ENUM_END = 0x04
} eQMIMessageFMS;

/* The DMS ids of the two firmware messages. */
typedef enum eQMIMessageFMSDms {
    eQMI_FMS_DMS_SET_FIRMWARE_PREF = 0x0048,
    eQMI_FMS_DMS_DELETE_FIRMWARE = 0x004A
} eQMIMessageFMSDms;

typedef enum eQMI_FMS_DELETE_STORED_IMAGE_REQ {
    eTLV_FMS_IMAGE_INFO_LIST = 0x01
} eQMI_FMS_DELETE_STORED_IMAGE_REQ;

/* The image to delete: type, unique id, and a build id of buildIdLength characters (100 at most). */
typedef struct ImageInfoEntry {
    BYTE imageType;
    BYTE imageId[16];
    BYTE buildIdLength;
    CHAR buildId[100];
} ImageInfoEntry;

typedef struct QmiFmsDeleteStoredImageReq {
    ImageInfoEntry *pImageInfoEntry;
} QmiFmsDeleteStoredImageReq;

typedef struct QmiFmsDeleteStoredImageResp {
    qmTlvResult results;
} QmiFmsDeleteStoredImageResp;

/* Set image path (0x00). */
QM_CHECKRETURN eQCWWANError PkQmiFmsSetImagePath(WORD *pMlength, BYTE *pParamField, CHAR *path, ULONG isMDM9x15,
                                                 WORD imgMask);
QM_CHECKRETURN eQCWWANError UpkQmiFmsSetImagePath(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* KEX package information of an image (0x01): texts into kex_spkgs_rsp. */
QM_CHECKRETURN eQCWWANError PkQmiGetKexSpkgsInfo(WORD *pMlength, BYTE *pParamField, LPCSTR path, BYTE imgType);
QM_CHECKRETURN eQCWWANError UpkQmiGetKexSpkgsInfo(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* MBN image information (0x02): into mbn_rsp. */
QM_CHECKRETURN eQCWWANError PkQmiGetMbnInfo(WORD *pMlength, BYTE *pParamField, LPCSTR path, BYTE imgType);
QM_CHECKRETURN eQCWWANError UpkQmiGetMbnInfo(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* Set firmware preference (DMS 0x48): no request TLV; the result only. */
QM_CHECKRETURN eQCWWANError PkQmiFmsSetFirmwarePreference(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiFmsSetFirmwarePreference(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* Delete stored image (DMS 0x4A): TLV 0x01 type, 16 id bytes, build id length and build id. A null
 * entry or a build id longer than 100 is eQCWWAN_ERR_INVALID_ARG. */
QM_CHECKRETURN eQCWWANError PkQmiFmsDeleteStoredImage(WORD *pMlength, BYTE *pParamField,
                                                      ImageInfoEntry *pImageInfoEntry);
QM_CHECKRETURN eQCWWANError UpkQmiFmsDeleteStoredImage(BYTE *pMdmResp, QmiFmsDeleteStoredImageResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvImageInfoList(BYTE *pBuf, BYTE *pParam);

QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiFmsSetImagePath)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiFmsSetImagePath)
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiGetKexSpkgsInfo)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiGetKexSpkgsInfo)

QM_END_DECLS

#endif
