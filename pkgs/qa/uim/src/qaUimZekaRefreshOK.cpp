// UIM refresh OK (0x2B): TLV 0x01 carries the session information, TLV 0x02 the OK-to-refresh flag
// (in a request 0x02 is an ordinary TLV); a null request is refused. The response carries only the
// result. Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvSessionInfoRefOK(BYTE *pBuf, BYTE *pParam) {
    return NUVSDKLITE_PackTlvCommonSessionInfo(pBuf, &qa::as<UIMRefreshOKReq>(pParam)->sessionInfo);
}

eQCWWANError BuildTlvOKForRefresh(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<UIMRefreshOKReq>(pParam)->OKtoRefresh);
}

eQCWWANError PkQmiUimZekaRefreshOK(WORD *pMlength, BYTE *pParamField, UIMRefreshOKReq *pUIMRefreshOKReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SESSION_INFO_REFRESH_OK, BuildTlvSessionInfoRefOK},
        {eTLV_OK_FOR_REFRESH, BuildTlvOKForRefresh},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pUIMRefreshOKReq, map, eQMI_UIM_REFRESH_OK,
                                                    pMlength);
}

eQCWWANError UpkQmiUimZekaRefreshOK(BYTE *pMdmResp, QmiUimZEKARefreshOKResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_UIM_REFRESH_OK);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSessionInfoRefOK)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvOKForRefresh)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimZekaRefreshOK)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimZekaRefreshOK)

} // extern "C"
