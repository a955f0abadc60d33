// PDS get port automatic tracking setting (0x32): no request TLV; TLV 0x01 carries the setting as
// exactly one byte, widened into its ULONG destination.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsGetComPortConfig(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_PDS_GET_COM_AUTOTRACK, pMlength);
}

eQCWWANError UnpackTlvComPortConfig(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiPdsGetComPortConfigResp>(pResp)->pComPortConfig);
}

eQCWWANError UpkQmiPdsGetComPortConfig(BYTE *pMdmResp, QmiPdsGetComPortConfigResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_PDS_GET_COM_PORT_CONFIG, UnpackTlvComPortConfig},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_PDS_GET_COM_AUTOTRACK);
}

} // extern "C"
