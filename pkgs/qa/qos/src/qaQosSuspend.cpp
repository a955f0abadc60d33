// QOS suspend (0x22): the flows' identifiers go out in TLV 0x01 (count, then 4 bytes each); the response
// carries the result only.
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiQosSuspend(WORD *pMlength, BYTE *pParamField, nuvQosIds *pQosIds) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_QOS_SUSPEND_QOS, NUVSDKLITE_mBuildTlvQosIds},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pQosIds, map, eQMI_QOS_SUSPEND, pMlength);
}

eQCWWANError UpkQmiQosSuspend(BYTE *pMdmResp, QmiQosSuspendResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                          eQMI_QOS_SUSPEND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiQosSuspend)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiQosSuspend)

} // extern "C"
