// The HDR personality list routine of the runtime, shared by the NAS HDR personality and protocol
// subtype modules: each element is twelve 16-bit little-endian values in the order of the members
// of protocolSubtypeElement.
#include "modemapi/qanas.h"

namespace {
constexpr nuv_uint32 kElementBytes = 12 * sizeof(WORD);
} // namespace

extern "C" {

// The count comes from the modem and the caller's array has no room member: every element must lie
// within the value before any is stored, so a lying count neither reads past the TLV nor leaves
// the array half filled.
eQCWWANError UnpackTlvCommonPersnltyLst(BYTE *pTlvData, protocolSubtypeElement *pElements, BYTE count) {
    if (count == 0) return eQCWWAN_ERR_NONE;
    if (!pElements) return eQCWWAN_ERR_INVALID_ARG;
    if (qmQmiGetResponseTLVremaining(pTlvData) < count * kElementBytes) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    for (nuv_uint32 i = 0; i < count; ++i) {
        protocolSubtypeElement &element = pElements[i];
        WORD *const fields[] = {&element.PhysicalLayer, &element.ControlMac, &element.AccessMac,
                                &element.ForwardMac,    &element.ReverseMac, &element.KeyExchange,
                                &element.AuthProt,      &element.EncryptProt, &element.SecProt,
                                &element.IdleState,     &element.MultDisc,   &element.VirtStream};
        for (WORD *field : fields) {
            if (eQCWWANError rc = GetWord(pTlvData, field)) return rc;
        }
    }
    return eQCWWAN_ERR_NONE;
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCommonPersnltyLst)

} // extern "C"
