// IMS configuration indication register (0x2A): one byte per kind of configuration event the caller
// gives (SIP 0x10, registration manager 0x11, SMS 0x12, user 0x13, VoIP 0x14); the response
// carries the result only.
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

extern "C" {

// Each of the five builders below gets back, as pParam, the imsCfgIndRegisterInfo that
// PkQmiImsZEKAImsCfgIndRegister hands to buildFromRequest, and writes the one member it reads as a
// single byte through putOptional.
eQCWWANError BuildTlvIMSSIPCfgEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<imsCfgIndRegisterInfo>(pParam)->pSIPConfigEvents);
}

eQCWWANError BuildTlvIMSRegMgrCfgEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<imsCfgIndRegisterInfo>(pParam)->pRegMgrConfigEvents);
}

eQCWWANError BuildTlvIMSSMSCfgEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<imsCfgIndRegisterInfo>(pParam)->pSMSConfigEvents);
}

eQCWWANError BuildTlvIMSUserCfgEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<imsCfgIndRegisterInfo>(pParam)->pUserConfigEvents);
}

// Like the four builders above, this one reads a single member, so adding an event kind needs a
// new builder, not a change here.
eQCWWANError BuildTlvIMSVoIPCfgEvents(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<imsCfgIndRegisterInfo>(pParam)->pVoIPConfigEvents);
}

eQCWWANError PkQmiImsZEKAImsCfgIndRegister(WORD *pMlength, BYTE *pParamField,
                                           imsCfgIndRegisterInfo *pImsCfgIndRegisterInfo) {
    // The table is static, so it is built once. The eTLV_TYPE_INVALID entry with a null builder
    // closes it, so a new event kind goes above that entry together with its builder.
    static const qmTlvBuilderItem map[] = {
        {eTLV_IMS_SIP_CONFIG_EVENTS, BuildTlvIMSSIPCfgEvents},
        {eTLV_IMS_REG_MGR_CONFIG_EVENTS, BuildTlvIMSRegMgrCfgEvents},
        {eTLV_IMS_SMS_CONFIG_EVENTS, BuildTlvIMSSMSCfgEvents},
        {eTLV_IMS_USER_CONFIG_EVENTS, BuildTlvIMSUserCfgEvents},
        {eTLV_IMS_VOIP_CONFIG_EVENTS, BuildTlvIMSVoIPCfgEvents},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The message id here must match the one UpkQmiImsZEKAImsCfgIndRegister passes when it reads
    // the answer. pMlength takes the length of what is built.
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pImsCfgIndRegisterInfo, map,
                                                    eQMI_IMS_CONFIG_INDICATION_REGISTER, pMlength);
}

eQCWWANError UpkQmiImsZEKAImsCfgIndRegister(BYTE *pMdmResp, QmiImsZEKAImsCfgIndRegisterResp *pApiResp) {
    // No value comes back; only the result code TLV is mapped.
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_IMS_CONFIG_INDICATION_REGISTER);
}

// These seven lines name every function in this file, so a builder added above needs its own line
// here too.
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvIMSSIPCfgEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvIMSRegMgrCfgEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvIMSSMSCfgEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvIMSUserCfgEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvIMSVoIPCfgEvents)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiImsZEKAImsCfgIndRegister)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiImsZEKAImsCfgIndRegister)

} // extern "C"
