// Radio guard disarm (0x02): no request TLV; the response carries the result only.
#include "modemapi/qaradio.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiRadioDisarmRollback(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_RADIO_DISARM_ROLLBACK, pMlength);
}

eQCWWANError UpkQmiRadioDisarmRollback(BYTE *pMdmResp, QmiRadioResultResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_RADIO_DISARM_ROLLBACK);
}

} // extern "C"
