// QOS resume (0x23): the flows' identifiers go out in TLV 0x01 (count, then 4 bytes each); the response
// carries the result only.
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiQosResume(WORD *pMlength, BYTE *pParamField, nuvQosIds *pQosIds) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_QOS_RESUME_QOS, NUVSDKLITE_mBuildTlvQosIds},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pQosIds, map, eQMI_QOS_RESUME, pMlength);
}

eQCWWANError UpkQmiQosResume(BYTE *pMdmResp, QmiQosResumeResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                          eQMI_QOS_RESUME);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiQosResume)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiQosResume)

} // extern "C"
