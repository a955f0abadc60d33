// AUDIO set volume table entry (0x67): profile 0x10, generator 0x13, volume step 0x14, table item
// 0x20 (one byte each) and the value 0x21 (a WORD) go out; a WORD comes back in 0x21.
#include "modemapi/qaaudio.h"
#include "qaTlv.hpp"

extern "C" {

// Profile, generator, volume step and table item each go out as one byte. Each is read through the
// wrapper's pSetAudioVolTLBConfigReq pointer into the caller's request.
eQCWWANError BuildTlvAudioProf(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetVolTLBConfigReq::pSetAudioVolTLBConfigReq,
                               &SetAudioVolTLBConfigReq::Profile);
}

eQCWWANError BuildTlvAudioGenerate(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetVolTLBConfigReq::pSetAudioVolTLBConfigReq,
                               &SetAudioVolTLBConfigReq::Generator);
}

eQCWWANError BuildTlvAudioVol(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetVolTLBConfigReq::pSetAudioVolTLBConfigReq,
                               &SetAudioVolTLBConfigReq::Volume);
}

eQCWWANError BuildTlvAudioTLBItm(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<BYTE>(pBuf, pParam, &QmiAudioZEKASetVolTLBConfigReq::pSetAudioVolTLBConfigReq,
                               &SetAudioVolTLBConfigReq::Item);
}

// Only the table value is written as a WORD, two bytes, so its TLV is twice as long as each of the
// four one-byte TLVs before it.
eQCWWANError BuildTlvAudioVolTable(BYTE *pBuf, BYTE *pParam) {
    return qa::putMember<WORD>(pBuf, pParam, &QmiAudioZEKASetVolTLBConfigReq::pSetAudioVolTLBConfigReq,
                               &SetAudioVolTLBConfigReq::VolValue);
}

// This uses the same wrapped build path as the profile set. The caller's request is reached
// through the wrapper, and the packed length comes back through pMlength.
eQCWWANError PkQmiAudioZEKASetAudioVolTLBConfig(WORD *pMlength, BYTE *pParamField,
                                                SetAudioVolTLBConfigReq *pSetAudioVolTLBConfigReq) {
    // Entries follow TLV type order 0x10, 0x13, 0x14, 0x20, 0x21. The entry with a null function
    // ends the table.
    static const qmTlvBuilderItem map[] = {
        {eTLV_AUDIO_TLB_PROFILE, BuildTlvAudioProf},
        {eTLV_AUDIO_TLB_GENERATOR, BuildTlvAudioGenerate},
        {eTLV_AUDIO_TLB_VOLUME, BuildTlvAudioVol},
        {eTLV_AUDIO_TLB_ITEM, BuildTlvAudioTLBItm},
        {eTLV_AUDIO_TLB_VOL_TABLE, BuildTlvAudioVolTable},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The request and the response unpack both use eQMI_AUDIO_SET_AUDIO_VOL_TLB_CONFIG as the
    // message id.
    return qa::buildWrapped<NUVSDKLITE_qmbuild>(pParamField, &QmiAudioZEKASetVolTLBConfigReq::pSetAudioVolTLBConfigReq,
                                                pSetAudioVolTLBConfigReq, map, eQMI_AUDIO_SET_AUDIO_VOL_TLB_CONFIG,
                                                pMlength);
}

// Reads the WORD in TLV 0x21 into the response's ResCode field. ResCode here holds the returned
// table value, not the result code, which has its own unpacker in the table below.
eQCWWANError UnpackTlvAudioTLBVal(BYTE *pTlvData, BYTE *pResp) {
    return qa::getMember<WORD>(pTlvData, pResp, &QmiAudioZEKASetVolTLBConfigResp::pSetAudioVolTLBConfigResp,
                               &SetAudioVolTLBConfigResp::ResCode);
}

eQCWWANError UpkQmiAudioZEKASetAudioVolTLBConfig(BYTE *pMdmResp, QmiAudioZEKASetVolTLBConfigResp *pApiResp) {
    // There are two unpackers, one for the result code and one for the 0x21 value. The
    // eTLV_TYPE_INVALID entry ends the table.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_AUDIO_TLB_CFG_VALUE, UnpackTlvAudioTLBVal},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The response record is passed as raw bytes because the unpackers take BYTE pointers.
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_AUDIO_SET_AUDIO_VOL_TLB_CONFIG);
}

// All eight functions, including each TLV builder and the 0x21 unpacker, are also exported under
// the NUVSDKLITE_ prefix.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioProf)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioGenerate)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioVol)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioTLBItm)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvAudioVolTable)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiAudioZEKASetAudioVolTLBConfig)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvAudioTLBVal)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiAudioZEKASetAudioVolTLBConfig)

} // extern "C"
