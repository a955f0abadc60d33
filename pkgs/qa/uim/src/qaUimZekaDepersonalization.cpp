// UIM depersonalization (0x29): TLV 0x01 carries the feature, the operation and the control key
// (a length byte and that many bytes); a null request is refused. The response may carry the
// retries left in TLV 0x10. Exported under the NUVSDKLITE_ prefix too, and calls the message core
// under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvDepersonalization(BYTE *pBuf, BYTE *pParam) {
    const depersonalizationInformation &info = qa::as<UIMDepersonalizationReq>(pParam)->depersonilisationInfo;
    return qa::Writer(pBuf)
        .put<BYTE>(info.feature)
        .put<BYTE>(info.operation)
        .counted<BYTE>(info.ckVal, info.ckLen, sizeof info.ckVal)
        .status();
}

eQCWWANError PkQmiUimZekaDepersonalization(WORD *pMlength, BYTE *pParamField,
                                           UIMDepersonalizationReq *pUIMDepersonalizationReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_DEPERSONALIZATION, BuildTlvDepersonalization},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pUIMDepersonalizationReq, map,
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
