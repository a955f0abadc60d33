// WDS automatic connection setting (0x34): no request TLV; TLV 0x01 carries the setting (1 byte).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

// The request carries no TLV, so only the message id and the out-parameter for the built length
// are passed on.
eQCWWANError PkQmiWdsGetAutoconnectSetting(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_AUTOCONNECT, pMlength);
}

// Reads the one setting byte of TLV 0x01 into the caller's pSetting.
eQCWWANError UnpackTlvSetting(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiWdsGetAutoconnectSettingResp>(pResp)->pSetting);
}

// Each row pairs a response TLV type with its unpacker; the eQMI_WDS_GET_AUTOCONNECT id ties the
// decoding to the request built above.
eQCWWANError UpkQmiWdsGetAutoconnectSetting(BYTE *pMdmResp, QmiWdsGetAutoconnectSettingResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_AUTOCONNECT_SETTING, UnpackTlvSetting},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_AUTOCONNECT);
}

} // extern "C"
