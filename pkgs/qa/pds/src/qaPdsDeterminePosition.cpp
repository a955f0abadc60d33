// PDS determine position (0x24): no request TLV; the response is the result only. Exported under
// the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsDeterminePosition(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_PDS_FIX_POSITION, pMlength);
}

eQCWWANError UpkQmiPdsDeterminePosition(BYTE *pMdmResp, QmiPdsDeterminePositionResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                           eQMI_PDS_FIX_POSITION);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiPdsDeterminePosition)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiPdsDeterminePosition)

} // extern "C"
