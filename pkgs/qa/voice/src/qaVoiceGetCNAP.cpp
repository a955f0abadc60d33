// Voice get calling-name presentation (0x4D): no request TLV; the status pair, failure cause, alpha identifier, call
// control result type, call id and the service type after call control come back in TLVs 0x10 to 0x15.
#include "qaVoiceSupsQuery.hpp"

namespace {
using Query = qavoice::SupsQuery<QmiVoiceZEKAGetCNAPResp, &QmiVoiceZEKAGetCNAPResp::pVoiceGetCNAPResp,
                                 &voiceGetCNAPResp::pCNAPResp>;
} // namespace

extern "C" {

// Builds the parameterless get-CNAP request and unpacks its reply. The unpacker hands the modem
// bytes and the caller's structure to the generic unpacker with a map of TLV ids. Each mapped
// function forwards its TLV to the SupsQuery template, bound to the CNAP response, its
// query-result member and that result's status pair. Every per-TLV function has the same
// byte-pointer signature, so it fits a map row.
eQCWWANError PkQmiVoiceZekaGetCNAP(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_VOICE_GET_CNAP, pMlength);
}

// Writes nothing and reports no error unless the caller supplied both the query result and the
// status pair inside it.
eQCWWANError UnpackTlvCNAPResponse(BYTE *pTlvData, BYTE *pResp) { return Query::status(pTlvData, pResp); }
// A missing query result skips the 2-byte cause without error.
eQCWWANError UnpackTlvCNAPFailureCause(BYTE *pTlvData, BYTE *pResp) { return Query::failureCause(pTlvData, pResp); }
eQCWWANError UnpackTlvCNAPAlphaIdentifier(BYTE *pTlvData, BYTE *pResp) {
    return Query::alphaIdentifier(pTlvData, pResp);
}
eQCWWANError UnpackTlvCNAPControlResultType(BYTE *pTlvData, BYTE *pResp) {
    return Query::controlResultType(pTlvData, pResp);
}
eQCWWANError UnpackTlvCNAPCallId(BYTE *pTlvData, BYTE *pResp) { return Query::callId(pTlvData, pResp); }
eQCWWANError UnpackTlvCNAPCCSuppSerType(BYTE *pTlvData, BYTE *pResp) {
    return Query::serviceTypeAfterCallControl(pTlvData, pResp);
}

eQCWWANError UpkQmiVoiceZekaGetCNAP(BYTE *pMdmResp, QmiVoiceZEKAGetCNAPResp *pApiResp) {
    // Built once, as static const; the eTLV_TYPE_INVALID row with a null function marks the end,
    // and the result code row uses the shared result-code unpacker rather than SupsQuery.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_CNAP_RESPONSE, UnpackTlvCNAPResponse},
        {eTLV_CNAP_FAILURE_CAUSE, UnpackTlvCNAPFailureCause},
        {eTLV_CNAP_ALPHA_IDENTIFIER, UnpackTlvCNAPAlphaIdentifier},
        {eTLV_CNAP_CONTROL_RESULT_TYPE, UnpackTlvCNAPControlResultType},
        {eTLV_CNAP_CALL_ID, UnpackTlvCNAPCallId},
        {eTLV_CNAP_CC_SUPP_SER_TYPE, UnpackTlvCNAPCCSuppSerType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_GET_CNAP);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaGetCNAP)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCNAPResponse)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCNAPFailureCause)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCNAPAlphaIdentifier)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCNAPControlResultType)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCNAPCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCNAPCCSuppSerType)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaGetCNAP)

} // extern "C"
