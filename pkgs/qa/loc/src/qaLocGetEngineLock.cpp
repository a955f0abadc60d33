// LOC Get Engine Lock (0x003B): no request TLV. The indication of the same id carries the status (0x01) and
// the lock type (0x10, u32).
#include "qaLocAnswer.hpp"

extern "C" {

eQCWWANError PkQmiLocGetEngineLock(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_LOC_GET_ENGINE_LOCK, pMlength);
}

eQCWWANError UpkQmiLocGetEngineLock(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    return qa::loc::unpackAnswer<eQMI_LOC_GET_ENGINE_LOCK>(pMdmResp, pApiResp);
}

} // extern "C"
