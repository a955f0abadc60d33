// Mechanics shared by the streaming download modules: the one-byte requests and the texts of the
// done and error responses.
#pragma once

#include "modemapi/imssdp.h"
#include "modemapi/qmcore.h"

namespace imssdp {

constexpr int kNullPointer = -1;

// A request that is its command byte alone.
template <class Req>
int packCommandOnly(void *psrc, nuv_uint8 *pdest) {
    if (!psrc || !pdest) return kNullPointer;
    pdest[0] = static_cast<const Req *>(psrc)->command;
    return 1;
}

// A NUL-terminated text of the modem into a 256-byte field. The modem's NUL is looked for over at
// most 255 characters, so a text without one never leads the read further; what is kept (up to
// 255 characters) is stored terminated.
inline void takeText(const nuv_uint8 *src, nuv_char (&dest)[SSDP_ERROR_DESCRIPTION_SIZE]) {
    nuv_uint32 n = 0;
    while (n < SSDP_ERROR_DESCRIPTION_SIZE - 1 && src[n] != 0) ++n;
    slmemcpy(dest, src, n);
    dest[n] = '\0';
}

} // namespace imssdp
