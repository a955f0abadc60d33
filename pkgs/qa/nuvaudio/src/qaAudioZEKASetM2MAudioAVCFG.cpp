// M2M audio set audio and voice configuration (0x1B): profile 0x01, device 0x02 and PCM interface
// id 0x03 go out, then the PCM parameter bytes in 0x10 without a count byte (the TLV length
// carries it; no parameters, no TLV). The result comes back in 0x01. Plain names only.
#include "modemapi/qam2maudio.h"
#include "qaTlv.hpp"

namespace {
// This message has no TLV enumeration of its own.
enum : BYTE { kTlvProfile = 0x01, kTlvDevice = 0x02, kTlvPcmInterface = 0x03, kTlvPcmParams = 0x10, kTlvResult = 0x01 };
} // namespace

extern "C" {

eQCWWANError BuildTlvSetAVCFGProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioAVCFGReq::pSetM2MAudioAVCFGReq,
                               &SetM2MAudioAVCFGReq::Profile);
}

eQCWWANError BuildTlvSetDevice(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioAVCFGReq::pSetM2MAudioAVCFGReq,
                               &SetM2MAudioAVCFGReq::Device);
}

eQCWWANError BuildTlvSetPIFACEId(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetM2MAudioAVCFGReq::pSetM2MAudioAVCFGReq,
                               &SetM2MAudioAVCFGReq::PIFACEId);
}

eQCWWANError BuildTlvPCMParams(BYTE *pBuf, BYTE *pParam) {
    const SetM2MAudioAVCFGReq *req = qa::as<QmiAudioZEKASetM2MAudioAVCFGReq>(pParam)->pSetM2MAudioAVCFGReq;
    const M2MAudioPCMParams *params = req ? req->pPCMParams : nullptr;
    if (!params) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).bytes(params->PCMParams, params->PCMParamsLen).status();
}

eQCWWANError PkQmiAudioZEKASetM2MAudioAVCFG(WORD *pMlength, BYTE *pParamField,
                                            SetM2MAudioAVCFGReq *pSetM2MAudioAVCFGReq) {
    static const qmTlvBuilderItem map[] = {
        {kTlvProfile, BuildTlvSetAVCFGProfile},
        {kTlvDevice, BuildTlvSetDevice},
        {kTlvPcmInterface, BuildTlvSetPIFACEId},
        {kTlvPcmParams, BuildTlvPCMParams},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildWrapped(pParamField, &QmiAudioZEKASetM2MAudioAVCFGReq::pSetM2MAudioAVCFGReq, pSetM2MAudioAVCFGReq,
                            map, eQMI_NUVAUDIO_SET_AVCFG, pMlength);
}

eQCWWANError UpkQmiAudioZEKASetM2MAudioAVCFG(BYTE *pMdmResp, QmiAudioZEKASetM2MAudioAVCFGResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {kTlvResult, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NUVAUDIO_SET_AVCFG);
}

} // extern "C"
