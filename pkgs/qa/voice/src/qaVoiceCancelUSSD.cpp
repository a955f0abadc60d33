// Voice cancel the ongoing USSD exchange (0x3C): no request TLV; the response carries the result
// only.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiVoiceCancelUSSD(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_VOICE_CANCEL_USSD, pMlength);
}

eQCWWANError UpkQmiVoiceCancelUSSD(BYTE *pMdmResp, QmiVoiceCancelUSSDResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_VOICE_CANCEL_USSD);
}

} // extern "C"
