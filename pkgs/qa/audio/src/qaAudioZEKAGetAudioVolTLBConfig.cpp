// AUDIO get volume table entry (0x66): profile 0x10, generator 0x13, volume step 0x14 and table
// item 0x20 go out, one byte each; the entry's value comes back as a WORD in 0x21.
#include "modemapi/qaaudio.h"
#include "qaTlv.hpp"

extern "C" {

// Each of the four builders writes one byte of the request reached through the wrapper's
// pGetAudioProfileVolTLBConfigReq member; this one writes the profile into 0x10.
eQCWWANError BuildTlvAudioProfile(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetVolTLBConfigReq::pGetAudioVolTLBConfigReq,
                               &GetAudioVolTLBConfigReq::Profile);
}

// The generator goes into 0x13.
eQCWWANError BuildTlvAudioGen(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetVolTLBConfigReq::pGetAudioVolTLBConfigReq,
                               &GetAudioVolTLBConfigReq::Generator);
}

// The volume step goes into 0x14.
eQCWWANError BuildTlvAudioVolume(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetVolTLBConfigReq::pGetAudioVolTLBConfigReq,
                               &GetAudioVolTLBConfigReq::Volume);
}

// The table item goes into 0x20.
eQCWWANError BuildTlvAudioTLBItem(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKAGetVolTLBConfigReq::pGetAudioVolTLBConfigReq,
                               &GetAudioVolTLBConfigReq::Item);
}

eQCWWANError PkQmiAudioZEKAGetAudioVolTLBConfig(WORD *pMlength, BYTE *pParamField,
                                                GetAudioVolTLBConfigReq *pGetAudioVolTLBConfigReq) {
    // All four entries go out on every request, in the order listed. The entry with
    // eTLV_TYPE_INVALID and a null function marks the end of the list.
    static const qmTlvBuilderItem map[] = {
        {eTLV_AUDIO_TLB_PROFILE, BuildTlvAudioProfile},
        {eTLV_AUDIO_TLB_GENERATOR, BuildTlvAudioGen},
        {eTLV_AUDIO_TLB_VOLUME, BuildTlvAudioVolume},
        {eTLV_AUDIO_TLB_ITEM, BuildTlvAudioTLBItem},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // buildWrapped gets the wrapper member and the caller's request, so the builders above reach
    // the request through that member. The request is built under the NUVSDKLITE_ builder as
    // eQMI_AUDIO_GET_AUDIO_VOL_TLB_CONFIG, and its length goes to pMlength.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKAGetVolTLBConfigReq::pGetAudioVolTLBConfigReq,
                                                pGetAudioVolTLBConfigReq, map, eQMI_AUDIO_GET_AUDIO_VOL_TLB_CONFIG,
                                                pMlength);
}

// Unlike the byte-wide fields of the request, this value is WORD wide: the entry's value from 0x21
// is stored in the ResCode member of the response that pGetAudioVolTLBConfigResp points to.
eQCWWANError UnpackTlvAudioTLBValue(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<WORD>(pTlvData, pResp, &QmiAudioZEKAGetVolTLBConfigResp::pGetAudioVolTLBConfigResp,
                               &GetAudioVolTLBConfigResp::ResCode);
}

eQCWWANError UpkQmiAudioZEKAGetAudioVolTLBConfig(BYTE *pMdmResp, QmiAudioZEKAGetVolTLBConfigResp *pApiResp) {
    // Only the result code and the entry's value are read; any other TLV in the answer has no
    // entry here.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_AUDIO_VOL_TLB_VALUE, UnpackTlvAudioTLBValue},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // pApiResp is passed as raw bytes and UnpackTlvAudioTLBValue takes its wrapper member back
    // from it; the message id ties the answer to this request.
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_AUDIO_GET_AUDIO_VOL_TLB_CONFIG);
}

// Every function in this file is exported under the NUVSDKLITE_ prefix too, alongside its plain
// name.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioProfile)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioGen)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioVolume)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioTLBItem)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKAGetAudioVolTLBConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvAudioTLBValue)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKAGetAudioVolTLBConfig)

} // extern "C"
