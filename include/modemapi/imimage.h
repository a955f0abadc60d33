/*
 * Firmware image identification: what kind of image file a path names and what it identifies
 * itself as, and the two values derived from a firmware identifier.
 *
 * imuser_image_info_get asks the runtime's image inspection (imgetfiletype and the getter for the
 * kind found); those three are the runtime's, declared here as the library calls them.
 */
#ifndef MODEMAPI_IMIMAGE_H
#define MODEMAPI_IMIMAGE_H

#include "qmerrno.h"
#include "qmtypes.h"

QM_BEGIN_DECLS

/* Results of image inspection. */
typedef enum imerrcodes_e {
    IMERRNONE = 0,
    IMERRINVLDPATH = 1,
    IMERRCORRUPTIMAGE = 2,
    IMERRUNSUPPORTEDIMGTYPE = 3,
    IMERRSYSTEM = 4
} imerrcodes_e;

/* Kinds of image file. */
typedef enum fw_image_type_e {
    FW_IMG_TYPE_MBN_GOBI = 0,
    FW_IMG_TYPE_MBN = 1,
    FW_IMG_TYPE_KEX = 2,
    FW_IMG_TYPE_NVU = 3,
    FW_IMG_TYPE_INVLD = 4
} fw_image_type_e;

/* Kinds of image inside an MBN file. */
typedef enum mbn_image_type_e {
    MBN_IMG_TYPE_AMSS = 0x05,
    MBN_IMG_TYPE_UQCN = 0x0D,
    MDM9x15_IMG_TYPE_KEX = 0x80,
    MBN_IMG_TYPE_UNSUPPORTED = 0xFF
} mbn_image_type_e;

/* Identification of a KEX (or NVU) package: fixed-size character fields. */
typedef struct kex_img_info_s {
    nuv_char modelid_str[11];
    nuv_char fwversion_str[16];
    nuv_char sku_str[11];
    nuv_char packageid_str[4];
    nuv_char carrier_str[16];
    nuv_char priversion_str[8];
} kex_img_info_s;

/* Identification of a Gobi MBN image. */
typedef struct gobi_mbn_img_info_s {
    mbn_image_type_e type;
    nuv_uint32 versionid;
    nuv_char imgidstr[16];
    nuv_char imgvrsnstr[100];
} gobi_mbn_img_info_s;

typedef union image_info_s {
    kex_img_info_s kexinfo;
    gobi_mbn_img_info_s gobiinfo;
} image_info_s;

typedef struct im_image_info_s {
    nuv_char *pimgpath;     /* the image file's path, given by the caller */
    fw_image_type_e imgtype; /* filled in */
    image_info_s imginfo;    /* filled in by the getter of imgtype */
} im_image_info_s;

/*
 * Inspects the file at pin->pimgpath. Not an existing file (or a null pin or path):
 * IMERRINVLDPATH, *pin untouched. Otherwise imgtype is set; a Gobi MBN, KEX or NVU file is read by
 * its getter, whose result is returned; any other kind gives IMERRUNSUPPORTEDIMGTYPE.
 */
QM_CHECKRETURN imerrcodes_e imuser_image_info_get(struct im_image_info_s *pin);

/*
 * Splits a firmware identifier. Bits 24-25 of firmwareID: 2 gives *pOutA 1, 1 gives *pOutA 0, and
 * 0 or 3 fail with eQCWWAN_ERR_INVALID_ARG (nothing stored). *pOutB, the first that holds: 0 when
 * bit 8 is set, 1 when selector is 3, 3 when bit 7 is set, else 2. A null pointer:
 * eQCWWAN_ERR_INVALID_ARG.
 */
QM_CHECKRETURN eQCWWANError qaParseFirmwareID(ULONG firmwareID, ULONG selector, ULONG *pOutA, ULONG *pOutB);

/* The runtime's image inspection. */
fw_image_type_e imgetfiletype(nuv_char *pimgpath);
imerrcodes_e im_gobi_img_info_get(struct im_image_info_s *pin);
imerrcodes_e im_kex_img_info_get(struct im_image_info_s *pin);

QM_END_DECLS

#endif
