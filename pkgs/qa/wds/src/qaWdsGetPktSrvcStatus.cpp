// WDS packet service status (0x22): no request TLV; TLV 0x01 carries the connection status
// (1 byte).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiWdsGetPktSrvcStatus(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_PKT_STATUS, pMlength);
}

eQCWWANError UnpackTlvConnectionStatus(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiWdsGetPktSrvcStatusResp>(pResp)->pConnectionStatus);
}

eQCWWANError UpkQmiWdsGetPktSrvcStatus(BYTE *pMdmResp, QmiWdsGetPktSrvcStatusResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_CONNECTION_STATUS, UnpackTlvConnectionStatus},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_PKT_STATUS);
}

} // extern "C"
