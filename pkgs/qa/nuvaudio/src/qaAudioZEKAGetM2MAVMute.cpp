// M2M audio get mute (0x1C): the profile goes out in 0x01; earpiece, microphone and call-waiting-
// tone mute come back in 0x01, 0x02 and 0x03 and the result in 0x04 (0x02 is a value here).
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

extern "C" {

// Writes the one-byte profile for TLV 0x01. It reads the GetM2MAVMuteReq that the wrapper request
// points to through pGetM2MAVMuteReq, the same member that PkQmiAudioZEKAGetM2MAVMute wraps the
// caller's structure in.
eQCWWANError BuildTlvGetAVMuteProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetM2MAVMuteReq::pGetM2MAVMuteReq, &GetM2MAVMuteReq::Profile);
}

eQCWWANError PkQmiAudioZEKAGetM2MAVMute(WORD *pMlength, BYTE *pParamField, GetM2MAVMuteReq *pGetM2MAVMuteReq) {
    // Each row pairs a request TLV id with its builder. The eTLV_TYPE_INVALID row with a null
    // builder ends the table, so new rows go above it.
    static const qmTlvBuilderItem map[] = {
        {eTLV_GET_M2M_AVMUTE_PROFILE, BuildTlvGetAVMuteProfile},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The NUVSDKLITE_qmbuild argument selects the message core under that prefix, and pMlength
    // receives the length of what was built.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKAGetM2MAVMuteReq::pGetM2MAVMuteReq,
                                                pGetM2MAVMuteReq, map, eQMI_NUVAUDIO_GET_AVMUTE, pMlength);
}

// This unpacker and the two below each copy one byte into their own member of the GetM2MAVMuteResp
// reached through pGetM2MAVMuteResp.
eQCWWANError UnpackTLVM2MAVMuteEarMute(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetM2MAVMuteResp::pGetM2MAVMuteResp,
                               &GetM2MAVMuteResp::EarMute);
}

eQCWWANError UnpackTLVM2MAVMuteMicMute(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetM2MAVMuteResp::pGetM2MAVMuteResp,
                               &GetM2MAVMuteResp::MicMute);
}

eQCWWANError UnpackTLVM2MAVMuteCwtMute(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<BYTE>(pTlvData, pResp, &QmiAudioZEKAGetM2MAVMuteResp::pGetM2MAVMuteResp,
                               &GetM2MAVMuteResp::CwtMute);
}

eQCWWANError UpkQmiAudioZEKAGetM2MAVMute(BYTE *pMdmResp, QmiAudioZEKAGetM2MAVMuteResp *pApiResp) {
    // The result row uses this message's own id, eTLV_GET_M2M_AVMUTE_EC, rather than
    // eTLV_RESULT_CODE, because 0x02 carries the microphone mute in this response.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_GET_M2M_AVMUTE_EC, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_GET_M2M_AVMUTE_EARMUTE, UnpackTLVM2MAVMuteEarMute},
        {eTLV_GET_M2M_AVMUTE_MICMUTE, UnpackTLVM2MAVMuteMicMute},
        {eTLV_GET_M2M_AVMUTE_CWTMUTE, UnpackTLVM2MAVMuteCwtMute},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The response goes in as bytes because every unpacker in the table takes BYTE*. They reach
    // the real structure again through the member pointers they pass.
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_GET_AVMUTE);
}

// Every function above is exported again under the NUVSDKLITE_ prefix, so a new function needs its
// own alias line here.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvGetAVMuteProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKAGetM2MAVMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTLVM2MAVMuteEarMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTLVM2MAVMuteMicMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTLVM2MAVMuteCwtMute)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKAGetM2MAVMute)

} // extern "C"
