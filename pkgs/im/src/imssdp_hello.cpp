// Hello: the 36-byte request (command, 32-byte protocol name, highest and lowest version, feature
// bits) and its 49-byte answer (the same three, then block size, flash base address, flash id
// length, window size, sector count and feature bits).
#include "imssdpWire.hpp"
#include "modemapi/byteorder.h"

extern "C" {

int imssdp_hello_pack(void *psrc, nuv_uint8 *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    const auto *req = static_cast<const ssdp_hello_req_s *>(psrc);
    nuv_uint8 *cursor = pdest;
    *cursor++ = req->command;
    slmemcpy(cursor, req->magic, SSDP_HELLO_MAGIC_SIZE);
    cursor += SSDP_HELLO_MAGIC_SIZE;
    *cursor++ = req->max_version;
    *cursor++ = req->min_version;
    *cursor++ = req->features;
    return static_cast<int>(cursor - pdest);
}

int imssdp_hello_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    auto *rsp = static_cast<ssdp_hello_rsp_s *>(pdest);
    nuv_uint8 *cursor = psrc;
    rsp->command = *cursor++;
    slmemcpy(rsp->magic, cursor, SSDP_HELLO_MAGIC_SIZE);
    cursor += SSDP_HELLO_MAGIC_SIZE;
    rsp->max_version = *cursor++;
    rsp->min_version = *cursor++;
    rsp->max_block_size = piget32(&cursor);
    rsp->flash_base_address = piget32(&cursor);
    rsp->flash_id_length = *cursor++;
    rsp->window_size = piget16(&cursor);
    rsp->sector_count = piget16(&cursor);
    rsp->features = *cursor++;
    return 0;
}

} // extern "C"
