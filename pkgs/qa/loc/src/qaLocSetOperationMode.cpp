// LOC Set Operation Mode (0x004A): TLV 0x01, the mode (u32). The outcome comes in the indication of the
// same id: its status (0x01).
#include "qaLocAnswer.hpp"

extern "C" {

eQCWWANError PkQmiLocSetOperationMode(WORD *pMlength, BYTE *pParamField, ULONG mode) {
    return qa::loc::packSetting<eQMI_LOC_SET_OPERATION_MODE>(pMlength, pParamField, mode);
}

eQCWWANError UpkQmiLocSetOperationMode(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    return qa::loc::unpackAnswer<eQMI_LOC_SET_OPERATION_MODE>(pMdmResp, pApiResp);
}

} // extern "C"
