// PDS end tracking session (0x25): no request TLV; the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsEndTrackingSession(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_PDS_END_SESSION, pMlength);
}

eQCWWANError UpkQmiPdsEndTrackingSession(BYTE *pMdmResp, QmiPdsEndTrackingSessionResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_END_SESSION);
}

} // extern "C"
