// SAR: the RF state the modem keeps (4 bytes on the wire both ways).
#include "modem.hpp"

namespace qmuxsim {

namespace err = profile::error;

std::uint16_t Modem::sarSetRfState(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 4, &v)) return e;
    // The four bytes are read least significant first, so 02 01 00 00 gives 258.
    const std::uint32_t state = static_cast<std::uint32_t>(v[0]) | static_cast<std::uint32_t>(v[1]) << 8 |
                                static_cast<std::uint32_t>(v[2]) << 16 | static_cast<std::uint32_t>(v[3]) << 24;
    // A state above the profile's largest is refused before rfState_ is touched, so the previous
    // state stays in force.
    if (state > profile::kLargestRfState) return err::kInvalidArgument;
    rfState_ = state;
    reply.note = "RF state now " + std::to_string(state);
    return err::kNone;
}

std::uint16_t Modem::sarGetRfState(const Request &, Reply &reply) {
    Bytes v;
    // Written back in the same byte order as set reads it, so 258 goes out as 02 01 00 00.
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(rfState_ >> (8 * i)));
    reply.out.tlv(0x10, v);
    return err::kNone;
}

} // namespace qmuxsim
