// Voice unpackers, every destination given.
#include "modemapi/qavoice.h"
#include "unpack_targets.hpp"

namespace {

// Gives the response its one destination, the call ID byte, and then runs the unpacker; it is used
// for answer, end, flash, burst DTMF and start DTMF.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError callId(BYTE *m) {
    BYTE id = 0;
    Resp resp{};
    resp.pCallId = &id;
    return Upk(m, &resp);
}

// A zeroed response with no destination set.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp resp{};
    return Upk(m, &resp);
}

// Registered through the same shared vector as every other family; the stop-DTMF and settings
// entries pass no destination.
const fuzzreg::Register voiceCalls{
    {"VoiceAnswerCall", eQMI_VOICE_ANSWER_CALL, callId<QmiVoiceZEKAAnswerCallResp, UpkQmiVoiceZekaAnswerCall>},
    {"VoiceEndCall", eQMI_VOICE_END_CALL, callId<QmiVoiceZEKAEndCallResp, UpkQmiVoiceZekaEndCall>},
    {"VoiceManageCalls", eQMI_VOICE_MANAGE_CALLS,
     [](BYTE *m) {
         WORD cause = 0;
         // inner's first member points at cause, and the outer response reaches it through
         // pVoiceManageCallsResp.
         voiceManageCallsResp inner{&cause};
         QmiVoiceManageCallsResp resp{};
         resp.pVoiceManageCallsResp = &inner;
         return UpkQmiVoiceManageCalls(m, &resp);
     }},
    {"VoiceSendFlash", eQMI_VOICE_SEND_FLASH, callId<QmiVoiceZEKASendFlashResp, UpkQmiVoiceZekaSendFlash>},
    {"VoiceBurstDTMF", eQMI_VOICE_BURST_DTMF, callId<QmiVoiceZEKABurstDTMFResp, UpkQmiVoiceZEKABurstDTMF>},
    {"VoiceStartContDTMF", eQMI_VOICE_START_CONT_DTMF,
     callId<QmiVoiceZEKAStartContDTMFResp, UpkQmiVoiceZEKAStartContDTMF>},
    {"VoiceStopContDTMF", eQMI_VOICE_STOP_CONT_DTMF,
     resultOnly<QmiVoiceZEKAStopContDTMFResp, UpkQmiVoiceZEKAStopContDTMF>},
    {"VoiceSetPrefPrivacy", eQMI_VOICE_SET_PREFERRED_PRIVACY,
     resultOnly<QmiVoiceZEKASetPrefPrivacyResp, UpkQmiVoiceZekaSetPrefPrivacy>},
    {"VoiceALSSetLineSwitching", eQMI_VOICE_ALS_SET_LINE_SWITCHING,
     resultOnly<QmiVoiceZEKAALSSetLineSwitchingResp, UpkQmiVoiceZekaALSSetLineSwitching>},
    {"VoiceALSSelectLine", eQMI_VOICE_ALS_SELECT_LINE,
     resultOnly<QmiVoiceZEKAALSSelectLineResp, UpkQmiVoiceZekaALSSelectLine>},
    {"VoiceBindSubscription", eQMI_VOICE_BIND_SUBSCRIPTION,
     resultOnly<QmiVoiceZEKABindSubscriptionResp, UpkQmiVoiceZekaBindSubscription>},
    {"VoiceIndicationRegister", eQMI_VOICE_INDICATION_REGISTER,
     resultOnly<QmiVoiceZEKAIndicationRegisterResp, UpkQmiVoiceZEKAIndicationRegister>},
};

// Every destination of a supplementary-service query.
template <class Resp, class Result, class Pair, Result *Resp::*ResultMember, Pair *Result::*StatusMember,
          eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError query(BYTE *m) {
    // Pair is the status structure that the Result member named by StatusMember points at; for
    // COLR, for example, inner.pCOLRResp = &pair and resp.pVoiceGetCOLRResp = &inner.
    Pair pair{};
    WORD cause = 0;
    alphaIDInfo alpha{};
    // Inside this body the local callId hides the callId template above.
    BYTE ccResult = 0, callId = 0;
    ccSUPSType sups{};
    // Every Result type used here must have pFailCause, pAlphaIDInfo, pCCResType, pCallID and
    // pCCSUPSType of these types, or the instantiation does not compile.
    Result inner{};
    // Member pointers pick the fields that differ per query, so one body serves COLR, COLP and
    // CNAP.
    inner.*StatusMember = &pair;
    inner.pFailCause = &cause;
    inner.pAlphaIDInfo = &alpha;
    inner.pCCResType = &ccResult;
    inner.pCallID = &callId;
    inner.pCCSUPSType = &sups;
    Resp resp{};
    // The outer response only holds the pointer to inner; all of the query's destinations hang off
    // inner.
    resp.*ResultMember = &inner;
    return Upk(m, &resp);
}

// The query arguments run Resp, Result, Pair, outer member, status member, unpacker; a member of
// mismatched type is a compile error.
const fuzzreg::Register voiceSups{
    {"VoiceGetCOLR", eQMI_VOICE_GET_COLR,
     query<QmiVoiceZEKAGetCOLRResp, voiceGetCOLRResp, COLRResp, &QmiVoiceZEKAGetCOLRResp::pVoiceGetCOLRResp,
           &voiceGetCOLRResp::pCOLRResp, UpkQmiVoiceZekaGetCOLR>},
    {"VoiceGetCOLP", eQMI_VOICE_GET_COLP,
     query<QmiVoiceZEKAGetCOLPResp, voiceGetCOLPResp, COLPResp, &QmiVoiceZEKAGetCOLPResp::pVoiceGetCOLPResp,
           &voiceGetCOLPResp::pCOLPResp, UpkQmiVoiceZekaGetCOLP>},
    {"VoiceGetCNAP", eQMI_VOICE_GET_CNAP,
     query<QmiVoiceZEKAGetCNAPResp, voiceGetCNAPResp, CNAPResp, &QmiVoiceZEKAGetCNAPResp::pVoiceGetCNAPResp,
           &voiceGetCNAPResp::pCNAPResp, UpkQmiVoiceZekaGetCNAP>},
    {"VoiceOriginateUSSD", eQMI_VOICE_ORIGINATE_USSD, resultOnly<QmiVoiceOriginateUSSDResp, UpkQmiVoiceOriginateUSSD>},
    {"VoiceAnswerUSSD", eQMI_VOICE_ANSWER_USSD, resultOnly<QmiVoiceAnswerUSSDResp, UpkQmiVoiceAnswerUSSD>},
    {"VoiceCancelUSSD", eQMI_VOICE_CANCEL_USSD, resultOnly<QmiVoiceCancelUSSDResp, UpkQmiVoiceCancelUSSD>},
    {"VoiceOrigUSSDNoWait", eQMI_VOICE_ORIG_USSD_NO_WAIT,
     resultOnly<QmiVoiceZEKAOrigUSSDNoWaitResp, UpkQmiVoiceZekaOrigUSSDNoWait>},
};

} // namespace
