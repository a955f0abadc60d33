// Done and final done: the command byte out; the done answer's status, failed image type and text
// back.
#include "imssdpWire.hpp"
#include "modemapi/byteorder.h"

extern "C" {

int imssdp_done_pack(void *psrc, nuv_uint8 *pdest) { return imssdp::packCommandOnly<ssdp_done_req_s>(psrc, pdest); }

int imssdp_donefinal_pack(void *psrc, nuv_uint8 *pdest) {
    return imssdp::packCommandOnly<ssdp_donefinal_req_s>(psrc, pdest);
}

int imssdp_done_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    auto *rsp = static_cast<ssdp_done_rsp_s *>(pdest);
    nuv_uint8 *cursor = psrc;
    rsp->command = *cursor++;
    rsp->session_status = piget16(&cursor);
    rsp->failed_image_type = *cursor++;
    imssdp::takeText(cursor, rsp->error_description);
    return 0;
}

} // extern "C"
