// CRC-16 routines of the firmware download helpers: table driven over whole bytes, bit by bit over
// the trailing bits of a length that is not a multiple of 8. Lengths count bits, 32 bits wide.
#include <cstdio>

#include "modemapi/er_sdk.h"
#include "modemapi/imcrc.h"

namespace {

struct CrcTable16 {
    nuv_uint16 v[256];
};

constexpr nuv_uint16 kX25Poly = 0x8408;   // 0x1021 reflected
constexpr nuv_uint16 kGenibusPoly = 0x1021;
constexpr nuv_uint16 kSeed = 0xFFFF;

// Entry i is the register after shifting in the byte value i.
constexpr CrcTable16 reflectedTable() {
    CrcTable16 t{};
    for (unsigned i = 0; i < 256; ++i) {
        nuv_uint16 reg = static_cast<nuv_uint16>(i);
        for (int b = 0; b < 8; ++b) reg = static_cast<nuv_uint16>((reg & 1) ? (reg >> 1) ^ kX25Poly : reg >> 1);
        t.v[i] = reg;
    }
    return t;
}

constexpr CrcTable16 forwardTable() {
    CrcTable16 t{};
    for (unsigned i = 0; i < 256; ++i) {
        nuv_uint16 reg = static_cast<nuv_uint16>(i << 8);
        for (int b = 0; b < 8; ++b)
            reg = static_cast<nuv_uint16>((reg & 0x8000) ? (reg << 1) ^ kGenibusPoly : reg << 1);
        t.v[i] = reg;
    }
    return t;
}

// Internal to the library: the tables are reached only through the routines.
constexpr CrcTable16 crc_16_l_table = reflectedTable();
constexpr CrcTable16 crc16_table = forwardTable();
static_assert(crc_16_l_table.v[1] == 0x1189 && crc_16_l_table.v[128] == 0x8408 && crc16_table.v[1] == 0x1021);

// A null buffer is a defect of the caller's build, not a run-time condition.
[[noreturn]] void nullBuffer(const char *routine, int line) {
    char text[100];
    std::snprintf(text, sizeof text, "%s:%d NULL pointer passed", routine, line);
    erAbort(text, 0);
}

} // namespace

extern "C" {

nuv_uint16 crc_16_l_calc(nuv_uint8 *buf_ptr, nuv_uint32 len) {
    if (!buf_ptr) nullBuffer("crc_16_l_calc", 121);
    nuv_uint16 reg = kSeed;
    for (; len >= 8; len -= 8, ++buf_ptr)
        reg = static_cast<nuv_uint16>(crc_16_l_table.v[(reg ^ *buf_ptr) & 0xFF] ^ (reg >> 8));
    for (nuv_uint8 data = len ? *buf_ptr : 0; len != 0; --len, data = static_cast<nuv_uint8>(data >> 1))
        reg = static_cast<nuv_uint16>(((reg ^ data) & 1) ? (reg >> 1) ^ kX25Poly : reg >> 1);
    return static_cast<nuv_uint16>(reg ^ 0xFFFF);
}

nuv_uint16 crc_16_calc(nuv_uint8 *buf_ptr, nuv_uint32 len) {
    if (!buf_ptr) nullBuffer("crc_16_calc", 191);
    nuv_uint16 reg = kSeed;
    for (; len >= 8; len -= 8, ++buf_ptr)
        reg = static_cast<nuv_uint16>(crc16_table.v[((reg >> 8) ^ *buf_ptr) & 0xFF] ^ (reg << 8));
    for (nuv_uint16 data = len ? static_cast<nuv_uint16>(*buf_ptr << 8) : 0; len != 0;
         --len, data = static_cast<nuv_uint16>(data << 1))
        reg = static_cast<nuv_uint16>(((reg ^ data) & 0x8000) ? (reg << 1) ^ kGenibusPoly : reg << 1);
    return static_cast<nuv_uint16>(reg ^ 0xFFFF);
}

nuv_uint16 imCalculate16CRC(nuv_uint8 *dataBuf, nuv_uint32 length) { return crc_16_l_calc(dataBuf, length); }

} // extern "C"
