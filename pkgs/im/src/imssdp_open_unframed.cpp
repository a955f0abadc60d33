// Open unframed: the 13-byte request, followed by the image's 400-byte header when the image mode
// is the KEX mode (0x80); the 8-byte answer. Exported under the NUVSDKLITELIBSDP_ prefix too, and
// calls the cursor and memory operations under that prefix.
#include "imssdpWire.hpp"
#include "modemapi/byteorder.h"
#include "modemapi/imimage.h"

extern "C" {

int imssdp_open_unframed_pack(void *psrc, nuv_uint8 *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    const auto *req = static_cast<const ssdp_open_unframed_req_s *>(psrc);
    const bool withHeader = req->image_mode == MDM9x15_IMG_TYPE_KEX;
    if (withHeader && !req->pimage_header_payload) return imssdp::kNullPointer;
    nuv_uint8 *cursor = pdest;
    *cursor++ = req->command;
    *cursor++ = req->image_mode;
    NUVSDKLITELIBSDP_piput32(req->image_length, &cursor);
    *cursor++ = req->window_size;
    NUVSDKLITELIBSDP_piput32(req->max_payload_length, &cursor);
    NUVSDKLITELIBSDP_piput16(req->feature_flag, &cursor);
    if (withHeader) {
        NUVSDKLITELIBSDP_slmemcpy(cursor, req->pimage_header_payload, SSDP_IMAGE_HEADER_SIZE);
        cursor += SSDP_IMAGE_HEADER_SIZE;
    }
    return static_cast<int>(cursor - pdest);
}

int imssdp_open_unframed_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    auto *rsp = static_cast<ssdp_open_unframed_rsp_s *>(pdest);
    nuv_uint8 *cursor = psrc;
    rsp->command = *cursor++;
    rsp->status = NUVSDKLITELIBSDP_piget16(&cursor);
    rsp->window_size = *cursor++;
    rsp->max_payload_length = NUVSDKLITELIBSDP_piget32(&cursor);
    return 0;
}

QM_EXPORT_ALIAS(NUVSDKLITELIBSDP_, imssdp_open_unframed_pack)
QM_EXPORT_ALIAS(NUVSDKLITELIBSDP_, imssdp_open_unframed_unpack)

} // extern "C"
