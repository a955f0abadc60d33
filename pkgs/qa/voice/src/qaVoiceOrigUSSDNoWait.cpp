// Voice originate USSD without waiting (0x43): the USS information in TLV 0x01; the response
// carries the result only, the network's answer arrives as an indication.
#include "qaVoiceUSSInfo.hpp"

extern "C" {

eQCWWANError BuildTlvOrigUSSDNWUSSInfo(BYTE *pBuf, BYTE *pParam) {
    return qavoice::putUSSInfo(pBuf, &qa::as<voiceOrigUSSDNoWaitInfo>(pParam)->USSInformation);
}

eQCWWANError PkQmiVoiceZekaOrigUSSDNoWait(WORD *pMlength, BYTE *pParamField,
                                          voiceOrigUSSDNoWaitInfo *pVoiceOrigUSSDNoWaitInfo) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_ORIG_USSD_NW_USS_INFO, BuildTlvOrigUSSDNWUSSInfo},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceOrigUSSDNoWaitInfo, map,
                                                    eQMI_VOICE_ORIG_USSD_NO_WAIT, pMlength);
}

eQCWWANError UpkQmiVoiceZekaOrigUSSDNoWait(BYTE *pMdmResp, QmiVoiceZEKAOrigUSSDNoWaitResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_VOICE_ORIG_USSD_NO_WAIT);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvOrigUSSDNWUSSInfo)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaOrigUSSDNoWait)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaOrigUSSDNoWait)

} // extern "C"
