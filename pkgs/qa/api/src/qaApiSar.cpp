// SAR API functions: the RF SAR state.
#include "modemapi/qasar.h"
#include "qaRequest.hpp"

extern "C" {

// The check comes first, so nothing is sent when the state has nowhere to go.
eQCWWANError ZEKAGetRfSarState(ULONG *pRFSarState) {
    if (!pRFSarState) return eQCWWAN_ERR_INVALID_ARG;
    return qa::transact(
        eQMI_SVC_SAR, [](WORD *pLen, BYTE *pParam) { return PkQmiSarZEKARFGetState(pLen, pParam); },
        [&](BYTE *pResp) {
            // The record holds only the caller's pointer, so the unpacker writes the state
            // straight into *pRFSarState.
            QmiSarZEKARFGetStateResp resp;
            resp.pRFSarState = pRFSarState;
            return UpkQmiSarZEKARFGetState(pResp, &resp);
        });
}

// The state goes to the packer by value, and nothing but the outcome comes back.
eQCWWANError ZEKASetRfSarState(ULONG RFSarState) {
    return qa::transact(
        eQMI_SVC_SAR, [&](WORD *pLen, BYTE *pParam) { return PkQmiSarZEKASetRFState(pLen, pParam, RFSarState); },
        qa::resultOnly(UpkQmiSarZEKASetRFState));
}

} // extern "C"
