// QOS get flow status (0x26): the one identifier goes out in TLV 0x01 (4 bytes, no count); the
// flow's status comes back in TLV 0x01 (one byte).
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError UnpackTlvFlowStatus(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiQosGetFlowStatusResp>(pResp)->pStatus);
}

} // namespace

extern "C" {

eQCWWANError PkQmiQosGetFlowStatus(WORD *pMlength, BYTE *pParamField, ULONG id) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_QOS_IDS, NUVSDKLITE_mBuildTlvId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&id), map, eQMI_QOS_GET_FLOW_STATUS, pMlength);
}

eQCWWANError UpkQmiQosGetFlowStatus(BYTE *pMdmResp, QmiQosGetFlowStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_FLOW_STATUS, UnpackTlvFlowStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_QOS_GET_FLOW_STATUS);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiQosGetFlowStatus)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiQosGetFlowStatus)

} // extern "C"
