// Deterministic memory contents of dloadsim's generated regions. The byte at an address is
// a hash of the seed and the address, with the framing bytes 0x7E and 0x7D made common so
// that every capture exercises escaping.
#pragma once

#include <cstdint>

inline std::uint8_t DloadPatternByte(std::uint32_t seed, std::uint32_t address)
{
    std::uint32_t x = address * 0x9E3779B1u ^ (seed + 0x7F4A7C15u) * 0x85EBCA6Bu;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    switch (x & 0x1F) {
    case 0:
        return 0x7E;
    case 1:
        return 0x7D;
    default:
        return static_cast<std::uint8_t>(x >> 24);
    }
}
