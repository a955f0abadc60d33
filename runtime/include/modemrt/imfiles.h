/*
 * The image files the runtime's image inspection recognises. Every one starts with an 8-byte
 * magic; the fields that follow are copied as they are (fixed-size, not NUL-terminated), integers
 * little-endian.
 *
 *  "GOBIMBN\0"  Gobi MBN image:  image type (1 byte, an mbn_image_type_e), version id (4),
 *                                 image id (16), version text (100)          -> FW_IMG_TYPE_MBN_GOBI
 *  "MBNIMG\0\0" other MBN image (no fields read)                               -> FW_IMG_TYPE_MBN
 *  "KEXPKG\0\0" KEX package:     model id (11), firmware version (16), SKU (11),
 *                                 package id (4), carrier (16), PRI version (8) -> FW_IMG_TYPE_KEX
 *  "NVUPKG\0\0" NVU package, laid out as a KEX package                         -> FW_IMG_TYPE_NVU
 *  anything else, or a file that cannot be read                                -> FW_IMG_TYPE_INVLD
 *
 * The getters answer IMERRSYSTEM when the file cannot be opened or read or is not a regular file (a
 * FIFO, a device, a directory: never waited on), IMERRCORRUPTIMAGE when it
 * is shorter than its fields or carries another magic, and IMERRUNSUPPORTEDIMGTYPE for a Gobi MBN
 * of an image type other than AMSS or UQCN (its type is then stored as MBN_IMG_TYPE_UNSUPPORTED).
 */
#ifndef MODEMRT_IMFILES_H
#define MODEMRT_IMFILES_H

#define IMFILE_MAGIC_SIZE 8
#define IMFILE_MAGIC_GOBI_MBN "GOBIMBN\0"
#define IMFILE_MAGIC_MBN "MBNIMG\0\0"
#define IMFILE_MAGIC_KEX "KEXPKG\0\0"
#define IMFILE_MAGIC_NVU "NVUPKG\0\0"

/* Sizes of the whole header, magic included. */
#define IMFILE_GOBI_MBN_SIZE (IMFILE_MAGIC_SIZE + 1 + 4 + 16 + 100)
#define IMFILE_KEX_SIZE (IMFILE_MAGIC_SIZE + 11 + 16 + 11 + 4 + 16 + 8)

#endif
