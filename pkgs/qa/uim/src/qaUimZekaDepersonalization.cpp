// UIM depersonalization (0x29): TLV 0x01 carries the feature, the operation and the control key
// (a length byte and that many bytes); the response may carry the retries left in TLV 0x10.
// Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvDepersonalization(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMDepersonalizationReq>(pParam);
    if (!req) return eQCWWAN_ERR_INVALID_ARG;
    const depersonalizationInformation &info = req->depersonilisationInfo;
    return qa::Writer(pBuf)
        .put<BYTE>(info.feature)
        .put<BYTE>(info.operation)
        .put<BYTE>(info.ckLen)
        .bytes(info.ckVal, info.ckLen)
        .status();
}

eQCWWANError PkQmiUimZekaDepersonalization(WORD *pMlength, BYTE *pParamField,
                                           UIMDepersonalizationReq *pUIMDepersonalizationReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DEPERSONALIZATION, BuildTlvDepersonalization},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(pUIMDepersonalizationReq), map,
                              eQMI_UIM_DEPERSONALIZATION, pMlength);
}

// A null container skips the retries, as a null destination does.
eQCWWANError UnpackTlvDPRetriesRem(BYTE *pTlvData, BYTE *pResp) {
    const UIMDepersonalizationResp *dp = qa::as<QmiUimZEKADepersonalizationResp>(pResp)->pUIMDepersonalizationResp;
    return dp ? NUVSDKLITE_UnpackTlvCommonRetriesRem(pTlvData, dp->pRemainingRetries) : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiUimZekaDepersonalization(BYTE *pMdmResp, QmiUimZEKADepersonalizationResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_DP_RETRIES_REMAINING, UnpackTlvDPRetriesRem},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_UIM_DEPERSONALIZATION);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvDepersonalization)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimZekaDepersonalization)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvDPRetriesRem)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimZekaDepersonalization)

} // extern "C"
