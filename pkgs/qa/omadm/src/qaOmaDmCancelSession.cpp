// OMA-DM cancel session (0x21): no request TLV; the response is the result only.
#include "modemapi/qaomadm.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiOmaDmCancelSession(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_OMADM_CANCEL_SESSION, pMlength);
}

eQCWWANError UpkQmiOmaDmCancelSession(BYTE *pMdmResp, QmiOmaDmCancelSessionResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_OMADM_CANCEL_SESSION);
}

} // extern "C"
