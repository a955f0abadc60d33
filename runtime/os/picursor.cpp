// Little-endian cursor functions of the runtime.
#include "modemapi/byteorder.h"

extern "C" {

// Stores value low byte first at *cursor and moves the cursor two bytes on, so 0x1234 becomes
// 0x34, 0x12. The caller must leave room, since nothing is checked.
void piput16(WORD value, BYTE **cursor) {
    BYTE *p = *cursor;
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
    *cursor = p + 2;
}

void piput32(ULONG value, BYTE **cursor) {
    BYTE *p = *cursor;
    for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(value >> (8 * i));
    *cursor = p + 4;
}

WORD piget16(BYTE **cursor) {
    BYTE *p = *cursor;
    *cursor = p + 2;
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// The cursor moves four bytes on before the read, which uses the saved p: bytes 0x78 0x56 0x34
// 0x12 give 0x12345678.
ULONG piget32(BYTE **cursor) {
    BYTE *p = *cursor;
    *cursor = p + 4;
    return static_cast<ULONG>(p[0]) | (static_cast<ULONG>(p[1]) << 8) | (static_cast<ULONG>(p[2]) << 16) |
           (static_cast<ULONG>(p[3]) << 24);
}

QM_EXPORT_ALIAS(NUVSDKLITELIBSDP_, piput16)
QM_EXPORT_ALIAS(NUVSDKLITELIBSDP_, piput32)
QM_EXPORT_ALIAS(NUVSDKLITELIBSDP_, piget16)
QM_EXPORT_ALIAS(NUVSDKLITELIBSDP_, piget32)

} // extern "C"
