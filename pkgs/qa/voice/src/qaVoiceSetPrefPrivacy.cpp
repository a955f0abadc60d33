// Voice set preferred privacy (0x2C): the preference in TLV 0x01; the response carries the result only.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// Builds the set-preferred-privacy request from one builder, which passes privacyPref itself, not
// a pointer to it, to putValue. The reply is read back for its result code only, through
// unpackResultOnly.
eQCWWANError BuildTlvSetVoicePrivacyPref(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<voiceSetPrefPrivacy>(pParam)->privacyPref);
}

eQCWWANError PkQmiVoiceZekaSetPrefPrivacy(WORD *pMlength, BYTE *pParamField, voiceSetPrefPrivacy *pSetPrefPrivacy) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SET_VOICE_PRIVACY_PREF, BuildTlvSetVoicePrivacyPref},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // buildFromRequest runs the map's builder with pSetPrefPrivacy as its pParam.
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pSetPrefPrivacy, map, eQMI_VOICE_SET_PREFERRED_PRIVACY,
                                                    pMlength);
}

// No per-TLV unpacker exists for this message; the generic and result-code unpackers are passed as
// template arguments.
eQCWWANError UpkQmiVoiceZekaSetPrefPrivacy(BYTE *pMdmResp, QmiVoiceZEKASetPrefPrivacyResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_VOICE_SET_PREFERRED_PRIVACY);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvSetVoicePrivacyPref)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaSetPrefPrivacy)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaSetPrefPrivacy)

} // extern "C"
