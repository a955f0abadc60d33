// Big-endian cursor functions: most significant byte first, one byte at a time.
#include "modemapi/byteorder.h"

namespace {
// Writes the most significant byte first: 0x1234 as 16 bits gives 0x12 then 0x34. The cursor moves
// on by the size of T.
template <class T>
void putBe(T value, nuv_uint8 **cursor) {
    nuv_uint8 *p = *cursor;
    for (unsigned i = 0; i < sizeof(T); ++i) p[i] = static_cast<nuv_uint8>(value >> (8 * (sizeof(T) - 1 - i)));
    *cursor = p + sizeof(T);
}

// Shifts each byte in from the right: the bytes 00 00 01 02 read as 32 bits give 0x0102. The
// cursor moves on by the size of T.
template <class T>
T getBe(nuv_uint8 **cursor) {
    const nuv_uint8 *p = *cursor;
    T value = 0;
    for (unsigned i = 0; i < sizeof(T); ++i) value = static_cast<T>((value << 8) | p[i]);
    *cursor += sizeof(T);
    return value;
}
} // namespace

extern "C" {
void piput16Be(nuv_uint16 value, nuv_uint8 **cursor) { putBe(value, cursor); }
void piput32Be(nuv_uint32 value, nuv_uint8 **cursor) { putBe(value, cursor); }
void piput64Be(nuv_uint64 value, nuv_uint8 **cursor) { putBe(value, cursor); }
nuv_uint16 piget16Be(nuv_uint8 **cursor) { return getBe<nuv_uint16>(cursor); }
nuv_uint32 piget32Be(nuv_uint8 **cursor) { return getBe<nuv_uint32>(cursor); }
nuv_uint64 piget64Be(nuv_uint8 **cursor) { return getBe<nuv_uint64>(cursor); }
}
