// Voice get connected-line identification presentation (0x4B): no request TLV; the status pair, failure cause, alpha
// identifier, call control result type, call id and the service type after call control come back in TLVs 0x10 to 0x15.
#include "qaVoiceSupsQuery.hpp"

namespace {
using Query = qavoice::SupsQuery<QmiVoiceZEKAGetCOLPResp, &QmiVoiceZEKAGetCOLPResp::pVoiceGetCOLPResp,
                                 &voiceGetCOLPResp::pCOLPResp>;
} // namespace

extern "C" {

// Packs the get-COLP request with no TLVs and unpacks the reply through a static map. Each row
// sends its TLV to a wrapper around the SupsQuery template, bound to QmiVoiceZEKAGetCOLPResp, its
// pVoiceGetCOLPResp result and that result's pCOLPResp status pair. The wrappers differ only in
// the query method they call. Each returns no error, without touching the reply, when the caller
// left the query result null.
eQCWWANError PkQmiVoiceZekaGetCOLP(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_VOICE_GET_COLP, pMlength);
}

eQCWWANError UnpackTlvCOLPResponse(BYTE *pTlvData, BYTE *pResp) { return Query::status(pTlvData, pResp); }
eQCWWANError UnpackTlvCOLPFailureCause(BYTE *pTlvData, BYTE *pResp) { return Query::failureCause(pTlvData, pResp); }
eQCWWANError UnpackTlvCOLPAlphaIdentifier(BYTE *pTlvData, BYTE *pResp) {
    return Query::alphaIdentifier(pTlvData, pResp);
}
// The name carries no COLP and, under extern "C", shares one flat namespace with every other such
// function in the program; its map row also uses the call-control tag names rather than COLP ones.
eQCWWANError UnpackTlvControlResultType(BYTE *pTlvData, BYTE *pResp) {
    return Query::controlResultType(pTlvData, pResp);
}
eQCWWANError UnpackTlvCOLPCallId(BYTE *pTlvData, BYTE *pResp) { return Query::callId(pTlvData, pResp); }
eQCWWANError UnpackTlvCallControlSuppSerType(BYTE *pTlvData, BYTE *pResp) {
    return Query::serviceTypeAfterCallControl(pTlvData, pResp);
}

// pApiResp is cast to bytes so the map's functions, which all take BYTE pointers, can be called
// with it; each casts it back to the COLP response.
eQCWWANError UpkQmiVoiceZekaGetCOLP(BYTE *pMdmResp, QmiVoiceZEKAGetCOLPResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_COLP_RESPONSE, UnpackTlvCOLPResponse},
        {eTLV_COLP_FAILURE_CAUSE, UnpackTlvCOLPFailureCause},
        {eTLV_COLP_ALPHA_IDENTIFIER, UnpackTlvCOLPAlphaIdentifier},
        {eTLV_CALL_CONTROL_RESULT_TYPE, UnpackTlvControlResultType},
        {eTLV_COLP_CALL_ID, UnpackTlvCOLPCallId},
        {eTLV_CALL_CONTROL_SUPP_SER_TYPE, UnpackTlvCallControlSuppSerType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_VOICE_GET_COLP);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaGetCOLP)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLPResponse)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLPFailureCause)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLPAlphaIdentifier)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvControlResultType)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCOLPCallId)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCallControlSuppSerType)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaGetCOLP)

} // extern "C"
