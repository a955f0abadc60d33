// WMS set routes (0x32): TLV 0x01 carries the route count (16 bits) and 4 bytes per route; TLV 0x10
// the transfer-status-report flag when given. A null request packs an empty body. The response
// carries only the result. Exported under the NUVSDKLITE_ prefix too, and calls the message core
// under that prefix.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
constexpr WORD kMaxRoutes = sizeof(smsSetRoutesReq::routeList) / sizeof(smsSetRoutesReq::routeList[0]);
} // namespace

extern "C" {

eQCWWANError BuildTlvRouteList(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<smsSetRoutesReq>(pParam);
    if (!req) return eQCWWAN_ERR_NONE;
    // More routes than the list holds would send whatever memory follows it.
    if (req->numOfRoutes > kMaxRoutes) return eQCWWAN_ERR_INVALID_ARG;
    qa::Writer writer(pBuf);
    writer.put<WORD>(req->numOfRoutes);
    for (WORD i = 0; i < req->numOfRoutes; ++i) {
        const smsRouteEntry &route = req->routeList[i];
        writer.put<BYTE>(route.messageType)
            .put<BYTE>(route.messageClass)
            .put<BYTE>(route.routeStorage)
            .put<BYTE>(route.receiptAction);
    }
    return writer.status();
}

eQCWWANError BuildTlvTransferSR(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<smsSetRoutesReq>(pParam);
    return req ? qa::putOptional<BYTE>(pBuf, req->pTransferStatusReport) : eQCWWAN_ERR_NONE;
}

eQCWWANError PkQmiSmsZEKASetRoutes(WORD *pMlength, BYTE *pParamField, smsSetRoutesReq *pSetRoutesReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_ROUTE_LIST, BuildTlvRouteList},
        {eTLV_TRANSFER_SR, BuildTlvTransferSR},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(pSetRoutesReq), map, eQMI_WMS_SET_ROUTES,
                              pMlength);
}

eQCWWANError UpkQmiSmsZEKASetRoutes(BYTE *pMdmResp, QmiSmsZEKASetRoutesResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_WMS_SET_ROUTES);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvRouteList)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvTransferSR)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiSmsZEKASetRoutes)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiSmsZEKASetRoutes)

} // extern "C"
