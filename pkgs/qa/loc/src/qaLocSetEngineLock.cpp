// LOC Set Engine Lock (0x003A): TLV 0x01, the lock type (u32). The outcome comes in the indication of the
// same id: its status (0x01).
#include "qaLocAnswer.hpp"

extern "C" {

eQCWWANError PkQmiLocSetEngineLock(WORD *pMlength, BYTE *pParamField, ULONG lockType) {
    return qa::loc::packSetting<eQMI_LOC_SET_ENGINE_LOCK>(pMlength, pParamField, lockType);
}

eQCWWANError UpkQmiLocSetEngineLock(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    return qa::loc::unpackAnswer<eQMI_LOC_SET_ENGINE_LOCK>(pMdmResp, pApiResp);
}

} // extern "C"
