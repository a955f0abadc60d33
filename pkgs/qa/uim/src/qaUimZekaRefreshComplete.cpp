// UIM refresh complete (0x2C): TLV 0x01 carries the session information, TLV 0x02 the
// refresh-complete flag (in a request 0x02 is an ordinary TLV); a null request is refused. The
// response carries only the result. Exported under the NUVSDKLITE_ prefix too, and calls the
// message core under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSessionInfoRefComp(BYTE *pBuf, BYTE *pParam) {
    return NUVSDKLITE_PackTlvCommonSessionInfo(pBuf, &qa::as<UIMRefreshCompleteReq>(pParam)->sessionInfo);
}

eQCWWANError BuildTlvRefreshComp(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<UIMRefreshCompleteReq>(pParam)->refreshComplete);
}

eQCWWANError PkQmiUimZekaRefreshComplete(WORD *pMlength, BYTE *pParamField,
                                         UIMRefreshCompleteReq *pUIMRefreshCompleteReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SESSION_INFO_REFRESH_COMP, BuildTlvSessionInfoRefComp},
        {eTLV_REFRESH_COMPLETE, BuildTlvRefreshComp},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pUIMRefreshCompleteReq, map,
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
