// UIM reset (0x00): an empty request body; the response carries only the result. Exported under the
// NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiUimZekaReset(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_UIM_RESET, pMlength);
}

eQCWWANError UpkQmiUimZekaReset(BYTE *pMdmResp, QmiUimZEKAResetResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_UIM_RESET);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimZekaReset)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimZekaReset)

} // extern "C"
