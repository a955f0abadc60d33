// Vendor OMA-DM set settings (0x07): TLVs 0x11 (automatic FOTA download) and 0x12 (automatic FOTA
// update) always, one byte each; TLV 0x13 (automatic session setting) when pAutosdm is given. The
// caller's structure is packed as it is, without a copy; a null structure is refused before
// anything is written, since the first two TLVs always read it. The response is the result only.
#include "modemapi/qaomadmvendor.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvFOTADownload(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiNuvOmaDmSetSettingsReq>(pParam)->fotaDownload);
}

// The update setting has no member of its own: the modem receives the download setting for both.
eQCWWANError BuildTlvFOTAUpdate(BYTE *pBuf, BYTE *pParam) { return BuildTlvFOTADownload(pBuf, pParam); }

eQCWWANError BuildTlvAutosdm(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<QmiNuvOmaDmSetSettingsReq>(pParam)->pAutosdm);
}

eQCWWANError PkQmiNuvOmaDmSetSettings(WORD *pMlength, BYTE *pParamField, QmiNuvOmaDmSetSettingsReq *pSetSettingsReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NUV_OMADM_FOTA_DOWNLOAD, BuildTlvFOTADownload},
        {eTLV_NUV_OMADM_FOTA_UPDATE, BuildTlvFOTAUpdate},
        {eTLV_NUV_OMADM_AUTOSDM, BuildTlvAutosdm},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pSetSettingsReq, map, eQMI_NUV_OMADM_SET_SETTINGS, pMlength);
}

eQCWWANError UpkQmiNuvOmaDmSetSettings(BYTE *pMdmResp, QmiNuvOmaDmSetSettingsResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NUV_OMADM_SET_SETTINGS);
}

} // extern "C"
