// UIM refresh complete (0x2C): TLV 0x01 carries the session information, TLV 0x02 the
// refresh-complete flag (in a request 0x02 is an ordinary TLV). The response carries only the
// result. Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSessionInfoRefComp(BYTE *pBuf, BYTE *pParam) {
    auto *req = qa::as<UIMRefreshCompleteReq>(pParam);
    return NUVSDKLITE_PackTlvCommonSessionInfo(pBuf, req ? &req->sessionInfo : nullptr);
}

eQCWWANError BuildTlvRefreshComp(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMRefreshCompleteReq>(pParam);
    return req ? qa::putValue<BYTE>(pBuf, req->refreshComplete) : eQCWWAN_ERR_INVALID_ARG;
}

eQCWWANError PkQmiUimZekaRefreshComplete(WORD *pMlength, BYTE *pParamField,
                                         UIMRefreshCompleteReq *pUIMRefreshCompleteReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SESSION_INFO_REFRESH_COMP, BuildTlvSessionInfoRefComp},
        {eTLV_REFRESH_COMPLETE, BuildTlvRefreshComp},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(pUIMRefreshCompleteReq), map,
                              eQMI_UIM_REFRESH_COMPLETE, pMlength);
}

eQCWWANError UpkQmiUimZekaRefreshComplete(BYTE *pMdmResp, QmiUimZEKARefreshCompleteResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_UIM_REFRESH_COMPLETE);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSessionInfoRefComp)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvRefreshComp)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimZekaRefreshComplete)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimZekaRefreshComplete)

} // extern "C"
