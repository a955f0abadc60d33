// The HDR personality list that the HDR personality and protocol subtype responses share (TLV 0x11
// of both): a count byte, then that many protocol subtype elements, read by the runtime's shared
// list routine, which keeps them within the value.
#pragma once

#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace qanas {

// Skipped when the element array is not given; with it, the length byte is required. The count is
// stored only once its elements were read, so a failed list leaves *pListLength as it was.
[[nodiscard]] inline eQCWWANError unpackPersonalityList(BYTE *pTlvData, BYTE *pListLength,
                                                        protocolSubtypeElement *pElements) {
    if (!pElements) return eQCWWAN_ERR_NONE;
    if (!pListLength) return eQCWWAN_ERR_INVALID_ARG;
    BYTE count = 0;
    if (eQCWWANError rc = qa::get<BYTE>(pTlvData, &count)) return rc;
    if (eQCWWANError rc = NUVSDKLITE_UnpackTlvCommonPersnltyLst(pTlvData, pElements, count)) return rc;
    *pListLength = count;
    return eQCWWAN_ERR_NONE;
}

} // namespace qanas
