// The shape every API function with a QMI request shares: borrow the request buffer, pack, send
// and wait, unpack on success, give the buffer back exactly once. The wait for a request buffer
// counts against the function's time-out: none free within it is eQCWWAN_ERR_API_MUTEX_TIMEOUT.
#pragma once

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qmcore.h"

namespace qa {

// How long an API function waits for the modem's response.
constexpr ULONG kApiTimeoutMs = 2000;

// pack(WORD *pMlength, BYTE *pParamField) runs the message's packer; unpack(BYTE *pMdmResp) fills
// the caller's destinations and runs only when the send and wait succeeded.
template <class Pack, class Unpack>
[[nodiscard]] eQCWWANError transact(WORD service, Pack pack, Unpack unpack) {
    nuv_uint32 msLeft = kApiTimeoutMs;
    BYTE *pReqBuf = qmgetreqbkpwithin(&msLeft);
    if (!pReqBuf || msLeft == 0) {
        if (pReqBuf) qmrelreqbkp();
        return eQCWWAN_ERR_API_MUTEX_TIMEOUT;
    }
    BYTE *pParamField = amgetparamp(AMTYPEQMIREQ, pReqBuf);
    WORD length = 0;
    eQCWWANError rc = pack(&length, pParamField);
    if (rc == eQCWWAN_ERR_NONE) {
        BYTE *pInParam = nullptr;
        rc = NuvQmiSendnWait(pReqBuf, service, length, msLeft, &pInParam, &length);
        if (rc == eQCWWAN_ERR_NONE) rc = unpack(pInParam);
    }
    qmrelreqbkp();
    return rc;
}

// The unpack step of a message whose response is the result alone.
template <class Resp>
[[nodiscard]] auto resultOnly(eQCWWANError (*unpacker)(BYTE *, Resp *)) {
    return [unpacker](BYTE *pMdmResp) {
        Resp resp;
        return unpacker(pMdmResp, &resp);
    };
}

} // namespace qa
