// The voice service's shared value readers, which the runtime provides to the codec modules under
// their plain and NUVSDKLITE_ names. Every read is bounded by the TLV being unpacked (the core's
// Get operations stop at its end); a null destination skips the value.
#include "modemapi/qavoice.h"

extern "C" {

// Coding scheme, length n, then n characters. The length comes from the modem: one larger than the
// value holds is refused before any character is read, and nothing is stored.
eQCWWANError UnpackTlvCommonAlphaIdentifier(BYTE *pTlvData, alphaIDInfo *pAlphaIDInfo) {
    if (!pAlphaIDInfo) return eQCWWAN_ERR_NONE;
    BYTE dcs = 0, len = 0;
    eQCWWANError rc = GetByte(pTlvData, &dcs);
    if (rc == eQCWWAN_ERR_NONE) rc = GetByte(pTlvData, &len);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (qmQmiGetResponseTLVremaining(pTlvData) < len) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    // len <= 255, the size of alphaText.
    for (nuv_uint32 i = 0; i < len && rc == eQCWWAN_ERR_NONE; ++i) rc = GetByte(pTlvData, &pAlphaIDInfo->alphaText[i]);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    pAlphaIDInfo->alphaDcs = dcs;
    pAlphaIDInfo->alphaLen = len;
    return eQCWWAN_ERR_NONE;
}

// Service type, then reason: both are stored, or neither.
eQCWWANError UnpackTlvCommonccSupsType(BYTE *pTlvData, ccSUPSType *pCCSUPSType) {
    if (!pCCSUPSType) return eQCWWAN_ERR_NONE;
    BYTE svcType = 0, reason = 0;
    eQCWWANError rc = GetByte(pTlvData, &svcType);
    if (rc == eQCWWAN_ERR_NONE) rc = GetByte(pTlvData, &reason);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    pCCSUPSType->svcType = svcType;
    pCCSUPSType->reason = reason;
    return eQCWWAN_ERR_NONE;
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonAlphaIdentifier)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonccSupsType)

} // extern "C"
