// PDS assisted-GPS configuration (0x2f). TLV 0x10: server address and port, 4 bytes each as
// little-endian host numbers, only when both are given. TLV 0x11: the length byte L, then exactly
// L bytes of the URL (never more, and no terminator), only when both the URL and L are given.
// TLV 0x12: the network mode, when given. Exported under the NUVSDKLITE_ prefix too, and calls the
// message core under that prefix.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvLocationServer(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsSetAGPSConfigReq>(pParam);
    if (!req->pServerAddress || !req->pServerPort) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<ULONG>(*req->pServerAddress).put<ULONG>(*req->pServerPort).status();
}

eQCWWANError BuildTlvLocationServerUrl(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiPdsSetAGPSConfigReq>(pParam);
    if (!req->pServerURL || !req->pServerURLLength) return eQCWWAN_ERR_NONE;
    const BYTE length = *req->pServerURLLength;
    return qa::Writer(pBuf).put<BYTE>(length).bytes(req->pServerURL, length).status();
}

eQCWWANError BuildTlvSetNetworkMode(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiPdsSetAGPSConfigReq>(pParam)->pNetworkMode);
}

eQCWWANError PkQmiPdsSetAGPSConfig(WORD *pMlength, BYTE *pParamField, ULONG *pServerAddress, ULONG *pServerPort,
                                   BYTE *pServerURL, BYTE *pServerURLLength, BYTE *pNetworkMode) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SET_AGPS_LOCATION_SERVER, BuildTlvLocationServer},
        {eTLV_SET_AGPS_LOCATION_SERVER_URL, BuildTlvLocationServerUrl},
        {eTLV_SET_AGPS_NETWORK_MODE, BuildTlvSetNetworkMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsSetAGPSConfigReq req;
    slmemset(&req, 0, sizeof(req));
    req.pServerAddress = pServerAddress;
    req.pServerPort = pServerPort;
    req.pServerURL = pServerURL;
    req.pServerURLLength = pServerURLLength;
    req.pNetworkMode = pNetworkMode;
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_SET_AGPS_CONFIG, pMlength);
}

eQCWWANError UpkQmiPdsSetAGPSConfig(BYTE *pMdmResp, QmiPdsSetAGPSConfigResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                           eQMI_PDS_SET_AGPS_CONFIG);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvLocationServer)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvLocationServerUrl)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetNetworkMode)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiPdsSetAGPSConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiPdsSetAGPSConfig)

} // extern "C"
