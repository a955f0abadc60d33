// Change to streaming download: command and flags out; of the answer only its command byte is read.
#include "imssdpWire.hpp"
#include "modemapi/byteorder.h"

extern "C" {

int imssdp_dload_to_sdp_pack(void *psrc, nuv_uint8 *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    const auto *req = static_cast<const ssdp_dload_to_sdp_req_s *>(psrc);
    nuv_uint8 *cursor = pdest;
    *cursor++ = req->command;
    piput16(req->flags, &cursor);
    return static_cast<int>(cursor - pdest);
}

int imssdp_dload_to_sdp_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    static_cast<ssdp_dload_to_sdp_rsp_s *>(pdest)->command = psrc[0];
    return 0;
}

} // extern "C"
