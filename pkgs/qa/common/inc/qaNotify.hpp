// Shared mechanics of the dispatch functions: the indication record inside a notification buffer
// and the registered function of a callback index, in its own type.
#pragma once

#include "modemapi/qacbk.h"

namespace qa {

// The record after the buffer's leading part. The runtime aligns the buffer for any record.
template <class R>
inline R *notificationRecord(BYTE *pNotifBuf) {
    return static_cast<R *>(static_cast<void *>(pNotifBuf + QA_NOTIFY_LEADING_SIZE));
}

// The function registered at index, converted back to the type registered there; null when none.
template <class Fn>
inline Fn registeredCallback(ULONG index) {
    return reinterpret_cast<Fn>(qaQmiGetCallback(index));
}

// The dispatch of a record with one presence byte: clears it, decodes, calls the function
// registered at index through notify(function, record) when one is registered and the decoder
// marked the record present (also after a decoder error), and returns the decoder's result.
template <class R, class Fn, class Notify>
[[nodiscard]] eQCWWANError dispatchRecord(BYTE *pMdmResp, BYTE *pNotifBuf, eQCWWANError (*decode)(BYTE *, R *),
                                          ULONG index, Notify notify) {
    R *record = notificationRecord<R>(pNotifBuf);
    record->TlvPresent = 0;
    const eQCWWANError rc = decode(pMdmResp, record);
    const Fn function = registeredCallback<Fn>(index);
    if (function && record->TlvPresent) notify(function, *record);
    return rc;
}

} // namespace qa
