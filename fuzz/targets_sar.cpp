/*
 * Registers the SAR RF state get and set unpackers; the get points pRFSarState at a zeroed local,
 * and the set passes a fully zeroed response.
 */
#include "modemapi/qasar.h"
#include "unpack_targets.hpp"

namespace {
const fuzzreg::Register sar{
    {"SarZEKARFGetState", eQMI_SAR_ZEKA_GET_RF_STATE,
     [](BYTE *m) {
         ULONG state = 0;
         QmiSarZEKARFGetStateResp resp{};
         resp.pRFSarState = &state;
         return UpkQmiSarZEKARFGetState(m, &resp);
     }},
    {"SarZEKASetRFState", eQMI_SAR_ZEKA_SET_RF_STATE,
     [](BYTE *m) {
         QmiSarZEKASetRFStateResp resp{};
         return UpkQmiSarZEKASetRFState(m, &resp);
     }},
};
} // namespace
