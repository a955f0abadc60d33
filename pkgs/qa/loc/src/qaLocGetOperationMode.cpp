// LOC Get Operation Mode (0x004B): no request TLV. The indication of the same id carries the status (0x01)
// and the mode (0x10, u32).
#include "qaLocAnswer.hpp"

extern "C" {

eQCWWANError PkQmiLocGetOperationMode(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_LOC_GET_OPERATION_MODE, pMlength);
}

eQCWWANError UpkQmiLocGetOperationMode(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    return qa::loc::unpackAnswer<eQMI_LOC_GET_OPERATION_MODE>(pMdmResp, pApiResp);
}

} // extern "C"
