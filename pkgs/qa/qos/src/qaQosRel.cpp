// QOS release (0x21): the flows' identifiers go out in TLV 0x01 (count, then 4 bytes each); the response
// carries the result only.
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiQosRel(WORD *pMlength, BYTE *pParamField, nuvQosIds *pQosIds) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_QOS_IDS, NUVSDKLITE_mBuildTlvQosIds},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pQosIds, map, eQMI_QOS_REL, pMlength);
}

eQCWWANError UpkQmiQosRel(BYTE *pMdmResp, QmiQosRelResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                          eQMI_QOS_REL);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiQosRel)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiQosRel)

} // extern "C"
