// The USS information value that originate, answer and originate-without-waiting USSD send.
#pragma once

#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

namespace qavoice {

// Coding scheme, length n, then the first n bytes of ussData. The data is needed; an n beyond the
// array is refused (eQCWWAN_ERR_INVALID_ARG) rather than sending the caller's memory past it.
[[nodiscard]] inline eQCWWANError putUSSInfo(BYTE *pBuf, const USSInfo *info) {
    if (!info) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Writer(pBuf)
        .put<BYTE>(info->ussDCS)
        .counted<BYTE>(info->ussData, info->ussLen, sizeof info->ussData)
        .status();
}

// Originate and answer USSD hand their one argument to the builder in this record.
struct USSInfoRecord {
    USSInfo *pUSSInfo;
};

// The builder's side: the USS information the record names.
[[nodiscard]] inline eQCWWANError putRecordedUSSInfo(BYTE *pBuf, BYTE *pParam) {
    return putUSSInfo(pBuf, qa::as<USSInfoRecord>(pParam)->pUSSInfo);
}

// The packer's side: records the caller's USS information and builds the message from the map.
[[nodiscard]] inline eQCWWANError packRecordedUSSInfo(BYTE *pParamField, USSInfo *pUSSInfo,
                                                      const qmTlvBuilderItem *pMap, WORD messageId, WORD *pMlength) {
    USSInfoRecord req;
    slmemset(&req, 0, sizeof(req));
    req.pUSSInfo = pUSSInfo;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), pMap, messageId, pMlength);
}

} // namespace qavoice
