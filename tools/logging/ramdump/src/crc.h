// CRC-16 routines of the diagnostic port. Lengths are counted in bits.
// The library (modemapi) has C routines of the same names with 32-bit lengths; these keep C++
// linkage and live only in memtrawl_core, so the two never resolve to one another.
#pragma once

#include "common.h"

struct CrcTable16 {
    uint16 v[256];
    constexpr uint16 operator[](unsigned i) const { return v[i]; }
};

// CRC-16/X-25 (FCS-16 of RFC 1662): polynomial 0x1021 reflected (0x8408), LSB first.
extern const CrcTable16 crc_16_l_table;
// CRC-16/GENIBUS: polynomial 0x1021, MSB first.
extern const CrcTable16 crc16_table;

// CRC-16/X-25 over len bits: register starts at 0xFFFF, result is the register XOR 0xFFFF.
// Trailing bits (len mod 8) are taken LSB first from the next byte.
uint16 crc_16_l_calc(const uint8 *buf_ptr, uint16 len);
// CRC-16/GENIBUS over len bits: crc_16_calc_seed with seed 0xFFFF and end 1.
uint16 crc_16_calc(const uint8 *buf_ptr, uint16 len);
// CRC-16/GENIBUS register from seed. With end 0 the raw register after the whole bytes is
// returned (to be continued as the next seed); otherwise the trailing bits are shifted in MSB
// first and the register is returned XOR 0xFFFF.
uint16 crc_16_calc_seed(const uint8 *buf_ptr, uint16 len, uint16 seed, uint16 end);
