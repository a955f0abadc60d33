// Unframed write: an 11-byte header, its CRC-16/X-25 (low byte first), then the payload; the
// 9-byte answer. The request's own header_crc and payload_crc are not used.
#include <climits>

#include "imssdpWire.hpp"
#include "modemapi/byteorder.h"
#include "modemapi/imcrc.h"

namespace {
constexpr nuv_uint32 kHeaderBytes = 11;
constexpr nuv_uint32 kFixedBytes = kHeaderBytes + 2;
} // namespace

extern "C" {

int imssdp_unframed_write_pack(void *psrc, nuv_uint8 *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    const auto *req = static_cast<const ssdp_unframed_write_req_s *>(psrc);
    // The byte count is the result: it has to fit an int.
    if (req->length > static_cast<nuv_ulong>(INT_MAX) - kFixedBytes) return imssdp::kNullPointer;
    if (req->length > 0 && !req->payload) return imssdp::kNullPointer;
    nuv_uint8 *cursor = pdest;
    *cursor++ = req->command;
    piput16(req->sequence_number, &cursor);
    piput32(req->address, &cursor);
    piput32(req->length, &cursor);
    piput16(imCalculate16CRC(pdest, kHeaderBytes * 8), &cursor);
    if (req->length > 0) slmemcpy(cursor, req->payload, req->length);
    cursor += req->length;
    return static_cast<int>(cursor - pdest);
}

int imssdp_unframed_write_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    auto *rsp = static_cast<ssdp_unframed_write_rsp_s *>(pdest);
    nuv_uint8 *cursor = psrc;
    rsp->command = *cursor++;
    rsp->sequence_number = piget16(&cursor);
    rsp->address = piget32(&cursor);
    rsp->status = piget16(&cursor);
    return 0;
}

} // extern "C"
