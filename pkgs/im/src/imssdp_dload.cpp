// Download request: the command byte.
#include "imssdpWire.hpp"

extern "C" int imssdp_dload_pack(void *psrc, nuv_uint8 *pdest) {
    return imssdp::packCommandOnly<ssdp_dload_req_s>(psrc, pdest);
}
