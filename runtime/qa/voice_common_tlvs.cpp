// The voice service's shared value readers, which the runtime provides to the codec modules under
// their plain and NUVSDKLITE_ names. Every read is bounded by the TLV being unpacked (the core's
// Get operations stop at its end); a null destination skips the value.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// Coding scheme, length n, then n characters. The length comes from the modem: one larger than the
// value holds is refused before any character is read, and nothing is stored.
eQCWWANError UnpackTlvCommonAlphaIdentifier(BYTE *pTlvData, alphaIDInfo *pAlphaIDInfo) {
    if (!pAlphaIDInfo) return eQCWWAN_ERR_NONE;
    BYTE dcs = 0, len = 0;
    qa::Reader in(pTlvData);
    if (eQCWWANError rc = in.get<BYTE>(&dcs).get<BYTE>(&len).status()) return rc;
    if (in.remaining() < len) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    // len <= 255, the size of alphaText.
    if (eQCWWANError rc = in.bytes(pAlphaIDInfo->alphaText, len).status()) return rc;
    pAlphaIDInfo->alphaDcs = dcs;
    pAlphaIDInfo->alphaLen = len;
    return eQCWWAN_ERR_NONE;
}

// Service type, then reason: both are stored, or neither.
eQCWWANError UnpackTlvCommonccSupsType(BYTE *pTlvData, ccSUPSType *pCCSUPSType) {
    if (!pCCSUPSType) return eQCWWAN_ERR_NONE;
    BYTE svcType = 0, reason = 0;
    if (eQCWWANError rc = qa::Reader(pTlvData).get<BYTE>(&svcType).get<BYTE>(&reason).status()) return rc;
    pCCSUPSType->svcType = svcType;
    pCCSUPSType->reason = reason;
    return eQCWWAN_ERR_NONE;
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonAlphaIdentifier)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonccSupsType)

} // extern "C"
