/*
 * The image files the runtime's image inspection recognises.
 *
 * A firmware package (FW_IMG_TYPE_KEX) is recognised by its 400-byte header alone, as other
 * download tools do: big-endian integers, 0 reserved[256], 256 u32 header check, 260 u32 revision,
 * 264 u32 validation, 268 type[4], 272 product[4], 276 u32 image size, 280 u32 image check,
 * 284 version[84], 368 date[8], 376 u32 compatibility, 380 reserved[20], then the image. A file is
 * one when its image size is not 0 and equals the file's size less the header, and its type,
 * product, version and date are printable ASCII padded with NULs (the checks are not verified). Its
 * identification comes from those fields: the model is the product, the firmware version the first
 * word of the version after its '_' (all of the first word when it has none), the package id the
 * type; the header holds no SKU, carrier or PRI version (left empty).
 *
 * Two MBN kinds start with an 8-byte magic; the fields that follow are copied as they are
 * (fixed-size, not NUL-terminated), integers little-endian:
 *  "GOBIMBN\0"  Gobi MBN image:  image type (1 byte, an mbn_image_type_e), version id (4),
 *                                 image id (16), version text (100)          -> FW_IMG_TYPE_MBN_GOBI
 *  "MBNIMG\0\0" other MBN image (no fields read)                               -> FW_IMG_TYPE_MBN
 *  anything else, or a file that cannot be read                                -> FW_IMG_TYPE_INVLD
 *
 * The getters answer IMERRSYSTEM when the file cannot be opened or read or is not a regular file (a
 * FIFO, a device, a directory: never waited on), IMERRCORRUPTIMAGE when it is shorter than its
 * fields or fails the checks of its kind, and IMERRUNSUPPORTEDIMGTYPE for a Gobi MBN of an image
 * type other than AMSS or UQCN (its type is then stored as MBN_IMG_TYPE_UNSUPPORTED).
 */
#ifndef MODEMRT_IMFILES_H
#define MODEMRT_IMFILES_H

#define IMFILE_MAGIC_SIZE 8
#define IMFILE_MAGIC_GOBI_MBN "GOBIMBN\0"
#define IMFILE_MAGIC_MBN "MBNIMG\0\0"

/* Sizes of the whole headers (an MBN's with its magic). */
#define IMFILE_GOBI_MBN_SIZE (IMFILE_MAGIC_SIZE + 1 + 4 + 16 + 100)
#define IMFILE_PACKAGE_HEADER_SIZE 400

#endif
