// CAT API functions: envelope command and terminal response.
#include "modemapi/qacat.h"
#include "qaRequest.hpp"

extern "C" {

// The lambda captures the arguments by reference and passes them on with the length and parameter
// pointers it is handed. No output of the caller is filled, so the unpacker goes through
// qa::resultOnly.
eQCWWANError CATSendEnvelopeCommand(ULONG cmdID, ULONG dataLen, BYTE *pData) {
    return qa::transact(
        eQMI_SVC_CAT,
        [&](WORD *pLen, BYTE *pParam) { return PkQmiCatSendEnvelopeCmd(pLen, pParam, cmdID, dataLen, pData); },
        qa::resultOnly(UpkQmiCatSendEnvelopeCmd));
}

// This has the same shape as the envelope command, with refID in place of cmdID; dataLen and pData
// reach the packer as given.
eQCWWANError CATSendTerminalResponse(ULONG refID, ULONG dataLen, BYTE *pData) {
    return qa::transact(
        eQMI_SVC_CAT,
        [&](WORD *pLen, BYTE *pParam) { return PkQmiCatSendTerminalResponse(pLen, pParam, refID, dataLen, pData); },
        qa::resultOnly(UpkQmiCatSendTerminalResponse));
}

} // extern "C"
