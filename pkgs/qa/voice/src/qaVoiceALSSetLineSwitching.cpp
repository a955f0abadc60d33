// Voice alternate line service, set line switching (0x45): the switch option in TLV 0x01; the response carries the
// result only.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvALSSetLineSwitchOption(BYTE *pBuf, BYTE *pParam) {
    // The switch option is written as a one-byte value and is the only content of TLV 0x01.
    return qa::putValue<BYTE>(pBuf, qa::as<voiceALSSetLineSwitchInfo>(pParam)->switchOption);
}

eQCWWANError PkQmiVoiceZekaALSSetLineSwitching(WORD *pMlength, BYTE *pParamField,
                                               voiceALSSetLineSwitchInfo *pVoiceALSSetLineSwitchInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_ALS_SET_LINE_SWITCH_OPTION, BuildTlvALSSetLineSwitchOption},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Hands the request record and the builder table to NUVSDKLITE_qmbuild under the
    // set-line-switching message id; pMlength receives the packed length.
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceALSSetLineSwitchInfo, map,
                                                    eQMI_VOICE_ALS_SET_LINE_SWITCHING, pMlength);
}

eQCWWANError UpkQmiVoiceZekaALSSetLineSwitching(BYTE *pMdmResp, QmiVoiceZEKAALSSetLineSwitchingResp *pApiResp) {
    // Only the result code is read, since this response carries nothing else.
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_VOICE_ALS_SET_LINE_SWITCHING);
}

// Adds NUVSDKLITE_-prefixed export names for the builder, the packer and the unpacker.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvALSSetLineSwitchOption)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaALSSetLineSwitching)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaALSSetLineSwitching)

} // extern "C"
