// PDS set port automatic tracking setting (0x33): TLV 0x01 carries the setting as one byte (its
// low 8 bits); the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvComPortConfig(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiPdsSetComPortConfigReq>(pParam)->comPortConfig);
}

eQCWWANError PkQmiPdsSetComPortConfig(WORD *pMlength, BYTE *pParamField, ULONG comPortConfig) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_SET_COM_PORT_CONFIG, BuildTlvComPortConfig},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsSetComPortConfigReq req;
    slmemset(&req, 0, sizeof(req));
    req.comPortConfig = comPortConfig;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_COM_AUTOTRACK, pMlength);
}

eQCWWANError UpkQmiPdsSetComPortConfig(BYTE *pMdmResp, QmiPdsSetComPortConfigResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_SET_COM_AUTOTRACK);
}

} // extern "C"
