// WMS get transport network registration (0x4A): no request TLV; the response carries the network
// registration status (1 byte) in TLV 0x10.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiSmsZEKAGetTransNWRegInfo(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WMS_GET_TRANS_NW_REG_INFO, pMlength);
}

// A null container skips the value, as a null destination does.
eQCWWANError UnpackTlvNWRegStat(BYTE *pTlvData, BYTE *pResp) {
    const smsTransNWRegInfoResp *info = qa::as<QmiSmsZEKAGetTransNWRegInfoResp>(pResp)->pTransNWRegInfoResp;
    return info ? qa::getLeading<BYTE>(pTlvData, info->pNWRegStat) : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiSmsZEKAGetTransNWRegInfo(BYTE *pMdmResp, QmiSmsZEKAGetTransNWRegInfoResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_NW_REG_STAT, UnpackTlvNWRegStat},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_TRANS_NW_REG_INFO);
}

} // extern "C"
