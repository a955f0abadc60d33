// Voice manage calls (0x31): the supplementary service action in TLV 0x01 and the call it acts on
// in TLV 0x10; a refusal's failure cause (2 bytes) comes back in TLV 0x10.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvsupplementaryInfo(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<voiceManageCallsReq>(pParam)->SUPSType);
}

eQCWWANError BuildTlvCallidInfo(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<voiceManageCallsReq>(pParam)->pCallID);
}

eQCWWANError PkQmiVoiceManageCalls(WORD *pMlength, BYTE *pParamField, voiceManageCallsReq *pVoiceManageCallsReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SUPS_TYPE, BuildTlvsupplementaryInfo},
        {eTLV_CALL_ID_MANAGE, BuildTlvCallidInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceManageCallsReq, map, eQMI_VOICE_MANAGE_CALLS,
                                                    pMlength);
}

// A null container skips the value, as a null destination does.
eQCWWANError UnpackTlvFailureCuase(BYTE *pTlvData, BYTE *pResp) {
    voiceManageCallsResp *result = qa::as<QmiVoiceManageCallsResp>(pResp)->pVoiceManageCallsResp;
    return result ? qa::getLeading<WORD>(pTlvData, result->pFailCause) : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiVoiceManageCalls(BYTE *pMdmResp, QmiVoiceManageCallsResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_FAILURE_CAUSE, UnpackTlvFailureCuase},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_MANAGE_CALLS);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvsupplementaryInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvCallidInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceManageCalls)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvFailureCuase)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceManageCalls)

} // extern "C"
