// The two values derived from a firmware identifier: bits 24-25 give the first, bits 7 and 8 and
// the caller's selector the second.
#include "modemapi/imimage.h"

namespace {
constexpr ULONG kFieldMask = 0x03000000;
constexpr unsigned kFieldShift = 24;
constexpr ULONG kBit8 = 0x100;
constexpr ULONG kBit7 = 0x80;
constexpr ULONG kSelectorThree = 3;
} // namespace

extern "C" eQCWWANError qaParseFirmwareID(ULONG firmwareID, ULONG selector, ULONG *pOutA, ULONG *pOutB) {
    if (!pOutA || !pOutB) return eQCWWAN_ERR_INVALID_ARG;
    switch ((firmwareID & kFieldMask) >> kFieldShift) {
    case 2:
        *pOutA = 1;
        break;
    case 1:
        *pOutA = 0;
        break;
    default:
        return eQCWWAN_ERR_INVALID_ARG;
    }
    // The order of the tests decides: bit 8 over the selector, the selector over bit 7.
    if (firmwareID & kBit8)
        *pOutB = 0;
    else if (selector == kSelectorThree)
        *pOutB = 1;
    else if (firmwareID & kBit7)
        *pOutB = 3;
    else
        *pOutB = 2;
    return eQCWWAN_ERR_NONE;
}
