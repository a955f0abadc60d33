// QOS get network status (0x27): no request TLV; the network's QoS support status comes back in
// TLV 0x01 (one byte).
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiQosGetNWStatus(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_QOS_GET_NW_STATUS, pMlength);
}

eQCWWANError UnpackTlvNWStatus(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiQosGetNWStatusResp>(pResp)->pStatus);
}

eQCWWANError UpkQmiQosGetNWStatus(BYTE *pMdmResp, QmiQosGetNWStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_NW_STATUS, UnpackTlvNWStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_QOS_GET_NW_STATUS);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiQosGetNWStatus)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvNWStatus)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiQosGetNWStatus)

} // extern "C"
