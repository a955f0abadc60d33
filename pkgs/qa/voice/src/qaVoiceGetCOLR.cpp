// Voice get connected-line identification restriction (0x4C): no request TLV; the status pair, failure cause, alpha
// identifier, call control result type, call id and the service type after call control come back in TLVs 0x10 to 0x15.
#include "qaVoiceSupsQuery.hpp"

namespace {
using Query = qavoice::SupsQuery<QmiVoiceZEKAGetCOLRResp, &QmiVoiceZEKAGetCOLRResp::pVoiceGetCOLRResp,
                                 &voiceGetCOLRResp::pCOLRResp>;
} // namespace

extern "C" {

// Builds the get-COLR request, which has no parameters, and unpacks the reply by mapping each of
// the six query TLVs to a thin wrapper over SupsQuery. SupsQuery is instantiated for
// QmiVoiceZEKAGetCOLRResp, with pVoiceGetCOLRResp as the query result and pCOLRResp as its status
// pair. The generic unpacker runs the map; the shared result-code unpacker reads the result code
// and the wrappers read the rest.
eQCWWANError PkQmiVoiceZekaGetCOLR(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_VOICE_GET_COLR, pMlength);
}

// Reads active then provision status as one pair; a null query result or a null pair leaves both
// untouched.
eQCWWANError UnpackTlvCOLRResponse(BYTE *pTlvData, BYTE *pResp) { return Query::status(pTlvData, pResp); }
eQCWWANError UnpackTlvCOLRFailureCause(BYTE *pTlvData, BYTE *pResp) { return Query::failureCause(pTlvData, pResp); }
eQCWWANError UnpackTlvCOLRAlphaIdentifier(BYTE *pTlvData, BYTE *pResp) {
    return Query::alphaIdentifier(pTlvData, pResp);
}
eQCWWANError UnpackTlvCOLRControlResultType(BYTE *pTlvData, BYTE *pResp) {
    return Query::controlResultType(pTlvData, pResp);
}
eQCWWANError UnpackTlvCOLRCallId(BYTE *pTlvData, BYTE *pResp) { return Query::callId(pTlvData, pResp); }
// Hands the TLV to the common call-control service-type unpacker with the result's pCCSUPSType,
// skipping it when the query result is null.
eQCWWANError UnpackTlvCOLRCCSuppSerType(BYTE *pTlvData, BYTE *pResp) {
    return Query::serviceTypeAfterCallControl(pTlvData, pResp);
}

eQCWWANError UpkQmiVoiceZekaGetCOLR(BYTE *pMdmResp, QmiVoiceZEKAGetCOLRResp *pApiResp) {
    // The terminating row of eTLV_TYPE_INVALID and nullptr ends the map, so a new TLV row must go
    // before it.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_COLR_RESPONSE, UnpackTlvCOLRResponse},
        {eTLV_COLR_FAILURE_CAUSE, UnpackTlvCOLRFailureCause},
        {eTLV_COLR_ALPHA_IDENTIFIER, UnpackTlvCOLRAlphaIdentifier},
        {eTLV_COLR_CONTROL_RESULT_TYPE, UnpackTlvCOLRControlResultType},
        {eTLV_COLR_CALL_ID, UnpackTlvCOLRCallId},
        {eTLV_COLR_CC_SUPP_SER_TYPE, UnpackTlvCOLRCCSuppSerType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_GET_COLR);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaGetCOLR)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLRResponse)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLRFailureCause)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLRAlphaIdentifier)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLRControlResultType)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLRCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLRCCSuppSerType)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaGetCOLR)

} // extern "C"
