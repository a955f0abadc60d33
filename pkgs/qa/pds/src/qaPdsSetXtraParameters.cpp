// PDS XTRA parameters (0x2c): TLV 0x10 carries the automatic download setting (enable, its low 8
// bits; interval, 2 bytes) and is sent only when both are given; TLV 0x12 carries the network
// configuration (its low 8 bits) when given. With every pointer null the request has no TLV.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvXtraDatabaseAutoDwnld(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsSetXtraParametersReq>(pParam);
    if (!req->pAutoDownloadEnabled || !req->pAutoDownloadInterval) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<BYTE>(*req->pAutoDownloadEnabled).put<WORD>(*req->pAutoDownloadInterval).status();
}

eQCWWANError BuildTlvXtraDatabaseNetworkConfig(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiPdsSetXtraParametersReq>(pParam)->pNetworkConfig);
}

eQCWWANError PkQmiPdsSetXtraParameters(WORD *pMlength, BYTE *pParamField, ULONG *pAutoDownloadEnabled,
                                       WORD *pAutoDownloadInterval, ULONG *pNetworkConfig) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_XTRA_AUTO_DOWNLOAD, BuildTlvXtraDatabaseAutoDwnld},
        {eTLV_PDS_XTRA_NETWORK_CONFIG, BuildTlvXtraDatabaseNetworkConfig},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsSetXtraParametersReq req;
    slmemset(&req, 0, sizeof(req));
    req.pAutoDownloadEnabled = pAutoDownloadEnabled;
    req.pAutoDownloadInterval = pAutoDownloadInterval;
    req.pNetworkConfig = pNetworkConfig;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_XTRA_PARAMS, pMlength);
}

eQCWWANError UpkQmiPdsSetXtraParameters(BYTE *pMdmResp, QmiPdsSetXtraParametersResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_SET_XTRA_PARAMS);
}

} // extern "C"
