// Error answer: command, error code and text.
#include "imssdpWire.hpp"
#include "modemapi/byteorder.h"

// Returns kNullPointer if either pointer is null. Otherwise it reads the command byte, then the
// 32-bit code through the cursor, then the text that follows it.
extern "C" int imssdp_error_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    auto *rsp = static_cast<ssdp_error_rsp_s *>(pdest);
    nuv_uint8 *cursor = psrc;
    rsp->command = *cursor++;
    rsp->error_code = piget32(&cursor);
    imssdp::takeText(cursor, rsp->error_description);
    return 0;
}
