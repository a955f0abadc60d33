// Voice alternate line service, select line (0x46): the line in TLV 0x01; the response carries the result only.
#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

extern "C" {

// Writes lineValue as the single byte of TLV 0x01; pParam is the request record handed to the
// build routine, read here as voiceALSSelectLineInfo.
eQCWWANError BuildTlvALSSetLineValue(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<voiceALSSelectLineInfo>(pParam)->lineValue);
}

eQCWWANError PkQmiVoiceZekaALSSelectLine(WORD *pMlength, BYTE *pParamField,
                                         voiceALSSelectLineInfo *pVoiceALSSelectLineInfo) {
    // Static table pairing each request TLV type with its builder; the eTLV_TYPE_INVALID entry
    // with a null builder ends it.
    static const qmTlvBuilderItem map[] = {
        {eTLV_ALS_SET_LINE_VALUE, BuildTlvALSSetLineValue},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pVoiceALSSelectLineInfo, map,
                                                    eQMI_VOICE_ALS_SELECT_LINE, pMlength);
}

eQCWWANError UpkQmiVoiceZekaALSSelectLine(BYTE *pMdmResp, QmiVoiceZEKAALSSelectLineResp *pApiResp) {
    // The response has no data TLVs, so only the result code is unpacked, through the NUVSDKLITE_
    // entry points.
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                           eQMI_VOICE_ALS_SELECT_LINE);
}

// Each function is also exported under the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvALSSetLineValue)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiVoiceZekaALSSelectLine)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiVoiceZekaALSSelectLine)

} // extern "C"
