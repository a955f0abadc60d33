// CRC-16 routines, table driven: one table lookup per whole byte.
#include "crc.h"

namespace {

// Entry i is the register left after feeding the eight bits of i, lowest first, through the
// reflected polynomial from a zero register; built at compile time.
constexpr CrcTable16 MakeReflectedTable(uint16 poly)
{
    CrcTable16 t{};
    for (unsigned i = 0; i < 256; i++) {
        uint16 reg = static_cast<uint16>(i);
        for (int b = 0; b < 8; b++)
            reg = static_cast<uint16>((reg & 1) ? (reg >> 1) ^ poly : reg >> 1);
        t.v[i] = reg;
    }
    return t;
}

// Same idea MSB first: i starts in the high byte and bit 15 decides each XOR.
constexpr CrcTable16 MakeForwardTable(uint16 poly)
{
    CrcTable16 t{};
    for (unsigned i = 0; i < 256; i++) {
        uint16 reg = static_cast<uint16>(i << 8);
        for (int b = 0; b < 8; b++)
            reg = static_cast<uint16>((reg & 0x8000) ? (reg << 1) ^ poly : reg << 1);
        t.v[i] = reg;
    }
    return t;
}

constexpr uint16 CRC_16_L_POLY = 0x8408;
constexpr uint16 CRC_16_POLY = 0x1021;
constexpr uint16 CRC_16_SEED = 0xFFFF;

}  // namespace

constexpr CrcTable16 crc_16_l_table = MakeReflectedTable(CRC_16_L_POLY);
constexpr CrcTable16 crc16_table = MakeForwardTable(CRC_16_POLY);

uint16 crc_16_l_calc(const uint8 *buf_ptr, uint16 len)
{
    uint16 reg = CRC_16_SEED;
    // len counts bits, so each table step consumes 8; for len 20, two bytes go through the table
    // and 4 bits remain.
    for (; len >= 8; len -= 8, buf_ptr++)
        reg = static_cast<uint16>(crc_16_l_table[(reg ^ *buf_ptr) & 0xFF] ^ (reg >> 8));
    if (len != 0) {
        // Only the low len bits of this byte are fed, one per step, without the table.
        uint8 data = *buf_ptr;
        for (; len != 0; len--, data >>= 1)
            reg = static_cast<uint16>(((reg ^ data) & 1) ? (reg >> 1) ^ CRC_16_L_POLY : reg >> 1);
    }
    return static_cast<uint16>(reg ^ 0xFFFF);
}

uint16 crc_16_calc_seed(const uint8 *buf_ptr, uint16 len, uint16 seed, uint16 end)
{
    uint16 reg = seed;
    for (; len >= 8; len -= 8, buf_ptr++)
        reg = static_cast<uint16>(crc16_table[((reg >> 8) ^ *buf_ptr) & 0xFF] ^ (reg << 8));
    // With end 0, any trailing bits are dropped rather than fed.
    if (end == 0)
        return reg;
    if (len != 0) {
        // The byte moves to the high half so its top bit lines up with bit 15 of the register.
        uint16 data = static_cast<uint16>(*buf_ptr << 8);
        for (; len != 0; len--, data = static_cast<uint16>(data << 1))
            reg = static_cast<uint16>(((reg ^ data) & 0x8000) ? (reg << 1) ^ CRC_16_POLY : reg << 1);
    }
    return static_cast<uint16>(reg ^ 0xFFFF);
}

uint16 crc_16_calc(const uint8 *buf_ptr, uint16 len) { return crc_16_calc_seed(buf_ptr, len, CRC_16_SEED, 1); }
