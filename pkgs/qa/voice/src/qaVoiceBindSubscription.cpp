// Voice bind subscription (0x44): the subscription type in TLV 0x01; the response carries the result only.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvBindSubscriptionType(BYTE *pBuf, BYTE *pParam) {
    // The subscription type goes out as the single byte of TLV 0x01.
    return qa::putValue<BYTE>(pBuf, qa::as<voiceBindSubscriptionInfo>(pParam)->subsType);
}

eQCWWANError PkQmiVoiceZekaBindSubscription(WORD *pMlength, BYTE *pParamField,
                                            voiceBindSubscriptionInfo *pVoiceBindSubscriptionInfo) {
    // Builder table for the one request TLV, closed by the eTLV_TYPE_INVALID sentinel entry.
    static const qmTlvBuilderItem map[] = {
        {eTLV_BIND_SUBSCRIPTION_TYPE, BuildTlvBindSubscriptionType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The packed message length comes back through pMlength from NUVSDKLITE_qmbuild.
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceBindSubscriptionInfo, map,
                                                    eQMI_VOICE_BIND_SUBSCRIPTION, pMlength);
}

eQCWWANError UpkQmiVoiceZekaBindSubscription(BYTE *pMdmResp, QmiVoiceZEKABindSubscriptionResp *pApiResp) {
    // Nothing but the result code is unpacked from the bind-subscription response.
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_VOICE_BIND_SUBSCRIPTION);
}

// Exports the builder, packer and unpacker under NUVSDKLITE_-prefixed names as well.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvBindSubscriptionType)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaBindSubscription)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaBindSubscription)

} // extern "C"
