/*
 * Streaming download messages of firmware download: a packer per request (structure to bytes) and
 * an unpacker per response worth reading (bytes to structure). They only translate; the caller
 * picks every command code, sends, waits and keeps the order. Wire integers are little-endian.
 *
 * Packers take the request structure (psrc) and the output area (pdest) and return the bytes
 * written, or -1 with nothing written when a pointer they need is null. The output area must hold
 * the whole message: 1, 3, 13, 36 (hello), 413 (open unframed with image header) or 13 + length
 * (unframed write) bytes.
 *
 * Unpackers take the received message (psrc) and the response structure (pdest) and return 0, or
 * -1 when either is null. They get no length: psrc must hold at least the bytes each one names
 * below (a 1025-byte packet buffer always does). Texts are read up to their NUL but never past 255
 * characters, then stored NUL-terminated, cut to 255 characters.
 */
#ifndef MODEMAPI_IMSSDP_H
#define MODEMAPI_IMSSDP_H

#include "qmtypes.h"

QM_BEGIN_DECLS

/* Text room of the done and error responses, terminating NUL included. */
#define SSDP_ERROR_DESCRIPTION_SIZE 256
/* Image header sent with an open unframed request of image mode MDM9x15_IMG_TYPE_KEX (0x80). */
#define SSDP_IMAGE_HEADER_SIZE 400
/* Entries an image preference response can carry. */
#define SSDP_IMAGE_PREFERENCE_ENTRIES 12
#define SSDP_IMAGE_IDENTIFIER_SIZE 16

/* Protocol name field of the hello request and its answer. */
#define SSDP_HELLO_MAGIC_SIZE 32

/* Minimum readable bytes at psrc of each unpacker. */
#define SSDP_DLOAD_TO_SDP_RSP_MIN 1
#define SSDP_HELLO_RSP_MIN 49
#define SSDP_OPEN_UNFRAMED_RSP_MIN 8
#define SSDP_UNFRAMED_WRITE_RSP_MIN 9
#define SSDP_IMAGE_PREFERENCE_RSP_MIN(count) (2 + 17 * ((count) < 12 ? (count) : 12)) /* count: byte 1 */
#define SSDP_DONE_RSP_MIN (4 + 255)  /* fewer when the text's NUL comes earlier */
#define SSDP_ERROR_RSP_MIN (5 + 255) /* fewer when the text's NUL comes earlier */

typedef struct ssdp_dload_req_s {
    nuv_uint8 command;
} ssdp_dload_req_s;

typedef struct ssdp_dload_to_sdp_req_s {
    nuv_uint8 command;
    nuv_uint16 flags;
} ssdp_dload_to_sdp_req_s;

typedef struct ssdp_dload_to_sdp_rsp_s {
    nuv_uint8 command;
    nuv_uint8 response[256]; /* not read from the message: left as it was */
} ssdp_dload_to_sdp_rsp_s;

typedef struct ssdp_hello_req_s {
    nuv_uint8 command;
    nuv_uint8 magic[SSDP_HELLO_MAGIC_SIZE]; /* sent as it is: the caller pads the name with NULs */
    nuv_uint8 max_version;
    nuv_uint8 min_version;
    nuv_uint8 features;
} ssdp_hello_req_s;

typedef struct ssdp_hello_rsp_s {
    nuv_uint8 command;
    nuv_uint8 magic[SSDP_HELLO_MAGIC_SIZE]; /* copied as it is, not a text */
    nuv_uint8 max_version;
    nuv_uint8 min_version;
    nuv_ulong max_block_size;
    nuv_ulong flash_base_address;
    nuv_uint8 flash_id_length;
    nuv_uint16 window_size;
    nuv_uint16 sector_count;
    nuv_uint8 features;
} ssdp_hello_rsp_s;

typedef struct ssdp_open_unframed_req_s {
    nuv_uint8 command;
    nuv_uint8 image_mode;
    nuv_ulong image_length;
    nuv_uint8 window_size;
    nuv_ulong max_payload_length;
    nuv_uint16 feature_flag;
    nuv_char *pimage_header_payload; /* 400 bytes, read only when image_mode is 0x80 */
} ssdp_open_unframed_req_s;

typedef struct ssdp_open_unframed_rsp_s {
    nuv_uint8 command;
    nuv_uint16 status;
    nuv_uint8 window_size;
    nuv_ulong max_payload_length;
} ssdp_open_unframed_rsp_s;

typedef struct ssdp_unframed_write_req_s {
    nuv_uint8 command;
    nuv_uint16 sequence_number;
    nuv_ulong address;
    nuv_ulong length;
    nuv_uint16 header_crc;  /* not read: the header check is always computed */
    nuv_char *payload;      /* length bytes; may be null when length is 0 */
    nuv_uint16 payload_crc; /* not read: no check follows the payload */
} ssdp_unframed_write_req_s;

typedef struct ssdp_unframed_write_rsp_s {
    nuv_uint8 command;
    nuv_uint16 sequence_number;
    nuv_ulong address;
    nuv_uint16 status;
} ssdp_unframed_write_rsp_s;

typedef struct ssdp_get_image_preference_req_s {
    nuv_uint8 command;
} ssdp_get_image_preference_req_t;

typedef struct ssdp_img_pref_s {
    nuv_uint8 image_type;
    nuv_uint8 image_identifier[SSDP_IMAGE_IDENTIFIER_SIZE]; /* copied as it is, not a text */
} ssdp_img_pref_t;

typedef struct ssdp_get_image_preference_rsp_s {
    nuv_uint8 command;
    nuv_uint8 total_entries_in_list; /* at most 12: entries announced beyond the twelfth are ignored */
    ssdp_img_pref_t ssdp_img_pref[SSDP_IMAGE_PREFERENCE_ENTRIES];
} ssdp_get_image_preference_rsp_t;

typedef struct ssdp_done_req_s {
    nuv_uint8 command;
} ssdp_done_req_s;

typedef struct ssdp_done_rsp_s {
    nuv_uint8 command;
    nuv_uint16 session_status;
    nuv_uint8 failed_image_type;
    nuv_char error_description[SSDP_ERROR_DESCRIPTION_SIZE];
} ssdp_done_rsp_s;

typedef struct ssdp_donefinal_req_s {
    nuv_uint8 command;
} ssdp_donefinal_req_s;

typedef struct ssdp_error_rsp_s {
    nuv_uint8 command;
    nuv_ulong error_code;
    nuv_char error_description[SSDP_ERROR_DESCRIPTION_SIZE];
} ssdp_error_rsp_s;

/* Download request, 1 byte: command. */
int imssdp_dload_pack(void *psrc, nuv_uint8 *pdest);

/* Change to streaming download: request 3 bytes (command, flags); of the response only byte 0
 * (command) is read. */
int imssdp_dload_to_sdp_pack(void *psrc, nuv_uint8 *pdest);
int imssdp_dload_to_sdp_unpack(nuv_uint8 *psrc, void *pdest);

/* Hello: request 36 bytes (command, magic, max_version, min_version, features). Response 49 bytes:
 * command, magic, max_version, min_version, max_block_size, flash_base_address, flash_id_length,
 * window_size, sector_count, features. */
int imssdp_hello_pack(void *psrc, nuv_uint8 *pdest);
int imssdp_hello_unpack(nuv_uint8 *psrc, void *pdest);

/* Open unframed: request 13 bytes (command, image_mode, image_length, window_size,
 * max_payload_length, feature_flag), then the 400-byte image header when image_mode is exactly 0x80
 * (a null header pointer then: -1). Response 8 bytes: command, status, window_size,
 * max_payload_length. Also exported under the NUVSDKLITELIBSDP_ prefix. */
int imssdp_open_unframed_pack(void *psrc, nuv_uint8 *pdest);
int imssdp_open_unframed_unpack(nuv_uint8 *psrc, void *pdest);
QM_DECLARE_PREFIXED(NUVSDKLITELIBSDP_, imssdp_open_unframed_pack)
QM_DECLARE_PREFIXED(NUVSDKLITELIBSDP_, imssdp_open_unframed_unpack)

/* Unframed write: request 13 + length bytes: command, sequence_number, address, length, the
 * CRC-16/X-25 of those 11 bytes (imCalculate16CRC), then the payload. A null payload with length
 * above 0, or a length whose message would not fit an int: -1. Response 9 bytes: command,
 * sequence_number, address, status. */
int imssdp_unframed_write_pack(void *psrc, nuv_uint8 *pdest);
int imssdp_unframed_write_unpack(nuv_uint8 *psrc, void *pdest);

/* Image preference: request 1 byte (command); response command, entry count, then 17-byte entries
 * (image_type, 16-byte identifier). Also exported under the NUVSDKLITEFW_ prefix. */
int imssdp_get_image_preference_pack(void *psrc, nuv_uint8 *pdest);
int imssdp_get_image_preference_unpack(nuv_uint8 *psrc, void *pdest);
QM_DECLARE_PREFIXED(NUVSDKLITEFW_, imssdp_get_image_preference_pack)
QM_DECLARE_PREFIXED(NUVSDKLITEFW_, imssdp_get_image_preference_unpack)

/* Done: request 1 byte (command); response command, session_status, failed_image_type, text. */
int imssdp_done_pack(void *psrc, nuv_uint8 *pdest);
int imssdp_done_unpack(nuv_uint8 *psrc, void *pdest);

/* Final done request, 1 byte: command. */
int imssdp_donefinal_pack(void *psrc, nuv_uint8 *pdest);

/* Error response: command, error_code, text. */
int imssdp_error_unpack(nuv_uint8 *psrc, void *pdest);

QM_END_DECLS

#endif
