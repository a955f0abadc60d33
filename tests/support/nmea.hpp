// NMEA 0183 in the tests: whether a sentence's checksum holds.
#pragma once

#include <cstdio>
#include <string>

namespace nmeatest {

// "$...*hh" (without its line end): hh is the XOR of the bytes between "$" and "*", in uppercase.
inline bool checksumHolds(const std::string &line) {
    const std::size_t star = line.rfind('*');
    if (line.empty() || line[0] != '$' || star == std::string::npos || star + 3 > line.size()) return false;
    unsigned sum = 0;
    for (std::size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return line.compare(star + 1, 2, hex) == 0;
}

} // namespace nmeatest
