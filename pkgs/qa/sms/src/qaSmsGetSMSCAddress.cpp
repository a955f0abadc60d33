// WMS get SMSC address (0x34): no request TLV; the response carries, in TLV 0x01, 3 characters of
// address type, a length byte n and n characters of address.
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

namespace {
constexpr nuv_uint32 kTypeChars = 3;
} // namespace

extern "C" {

eQCWWANError PkQmiSmsGetSMSCAddress(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WMS_GET_SMSC_ADDR, pMlength);
}

// Writes through copies of the caller's buffer pointers: the structure's members stay as given, so
// unpacking into it again writes the same bytes to the same place.
eQCWWANError UnpackTlvSMSCAddress(BYTE *pTlvData, BYTE *pResp) {
    const auto *resp = qa::as<QmiSmsGetSMSCAddressResp>(pResp);
    CHAR *type = resp->pSMSCType;
    CHAR *address = resp->pSMSCAddress;
    if (!type || !address) return eQCWWAN_ERR_NONE;

    qa::Reader reader(pTlvData);
    eQCWWANError rc = reader.bytes(reinterpret_cast<BYTE *>(type), kTypeChars).status();
    if (rc != eQCWWAN_ERR_NONE) return rc;
    type[kTypeChars] = '\0';

    BYTE length = 0;
    rc = reader.get<BYTE>(&length).status();
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (length > resp->addressSize) return eQCWWAN_ERR_BUFFER_SZ;

    // The characters that arrived are kept, terminated, even when the value ends early.
    const nuv_uint32 arrived = length < reader.remaining() ? length : reader.remaining();
    rc = reader.bytes(reinterpret_cast<BYTE *>(address), arrived).status();
    address[arrived] = '\0';
    if (rc == eQCWWAN_ERR_NONE && arrived < length) rc = eQCWWAN_ERR_MALFORMED_QMI_RSP;
    return rc;
}

eQCWWANError UpkQmiSmsGetSMSCAddress(BYTE *pMdmResp, QmiSmsGetSMSCAddressResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_SMS_SMSC_ADDRESS, UnpackTlvSMSCAddress},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WMS_GET_SMSC_ADDR);
}

} // extern "C"
