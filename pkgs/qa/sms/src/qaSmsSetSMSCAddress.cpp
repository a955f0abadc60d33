// WMS set SMSC address (0x35): the address (TLV 0x01) and the address type (TLV 0x10) go as their
// characters, without length byte or terminator: the TLV length tells the string's length. An empty
// string leaves its TLV out. The response carries only the result.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
eQCWWANError putChars(BYTE *pBuf, const CHAR *text) {
    return qa::Writer(pBuf).chars(text, slstrlen(text)).status();
}
} // namespace

extern "C" {

// The address is the message's point: without one there is nothing to send.
eQCWWANError BuildTlvSMSCAddress(BYTE *pBuf, BYTE *pParam) {
    const CHAR *address = qa::as<QmiSmsSetSMSCAddressReq>(pParam)->pSMSCAddress;
    return address ? putChars(pBuf, address) : eQCWWAN_ERR_INVALID_ARG;
}

eQCWWANError BuildTlvSMSCType(BYTE *pBuf, BYTE *pParam) {
    const CHAR *type = qa::as<QmiSmsSetSMSCAddressReq>(pParam)->pSMSCType;
    return type ? putChars(pBuf, type) : eQCWWAN_ERR_NONE;
}

eQCWWANError PkQmiSmsSetSMSCAddress(WORD *pMlength, BYTE *pParamField, CHAR *pSMSCAddress, CHAR *pSMSCType) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SMS_SET_SMSC_ADDRESS, BuildTlvSMSCAddress},
        {eTLV_SMS_SET_SMSC_TYPE, BuildTlvSMSCType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiSmsSetSMSCAddressReq req;
    slmemset(&req, 0, sizeof(req));
    req.pSMSCAddress = pSMSCAddress;
    req.pSMSCType = pSMSCType;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WMS_SET_SMSC_ADDR, pMlength);
}

eQCWWANError UpkQmiSmsSetSMSCAddress(BYTE *pMdmResp, QmiSmsSetSMSCAddressResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WMS_SET_SMSC_ADDR);
}

} // extern "C"
