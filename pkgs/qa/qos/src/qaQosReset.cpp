// QOS reset (0x00): no request TLV; the response carries the result only.
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiQosReset(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_QOS_RESET, pMlength);
}

eQCWWANError UpkQmiQosReset(BYTE *pMdmResp, QmiQosResetResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                          eQMI_QOS_RESET);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiQosReset)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiQosReset)

} // extern "C"
