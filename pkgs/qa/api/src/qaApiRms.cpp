// RMS API functions: the SMS wake setting and mask.
#include "modemapi/qarms.h"
#include "qaRequest.hpp"

extern "C" {

// Both outputs are checked before anything is sent, because the response record below points the
// unpacker at them.
eQCWWANError GetSMSWake(ULONG *pSetting, ULONG *pMask) {
    if (!pSetting || !pMask) return eQCWWAN_ERR_INVALID_ARG;
    return qa::transact(
        eQMI_SVC_RMS, [](WORD *pLen, BYTE *pParam) { return PkQmiRmsGetEventSmsWake(pLen, pParam); },
        [&](BYTE *pResp) {
            // The record is built afresh on each call and holds only the caller's pointers, so
            // setting and mask land straight in the caller's variables.
            QmiRmsGetEventSmsWakeResp resp;
            resp.pSetting = pSetting;
            resp.pMask = pMask;
            return UpkQmiRmsGetEventSmsWake(pResp, &resp);
        });
}

// Setting and mask go out by value, and only the outcome comes back.
eQCWWANError SetSMSWake(ULONG setting, ULONG mask) {
    return qa::transact(
        eQMI_SVC_RMS, [&](WORD *pLen, BYTE *pParam) { return PkQmiRmsSetEventSmsWake(pLen, pParam, setting, mask); },
        qa::resultOnly(UpkQmiRmsSetEventSmsWake));
}

} // extern "C"
