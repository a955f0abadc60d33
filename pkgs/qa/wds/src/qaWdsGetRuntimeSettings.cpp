// WDS runtime settings (0x2d): TLV 0x10 of the request carries the mask of the settings wanted
// (4 bytes), when given. The response carries the IPv4 address in TLV 0x1e (one little-endian
// 32-bit number) and the IPv6 address in TLV 0x25 (eight big-endian 16-bit words, then the prefix
// length).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {
constexpr unsigned kIPv6Words = 8;
}

extern "C" {

eQCWWANError BuildTlvRequestedSettings(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<QmiWdsGetRuntimeSettingsReq>(pParam)->pRequestedSettings);
}

eQCWWANError PkQmiWdsGetRuntimeSettings(WORD *pMlength, BYTE *pParamField, ULONG *pRequestedSettings) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_REQUESTED_SETTINGS, BuildTlvRequestedSettings},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiWdsGetRuntimeSettingsReq req;
    slmemset(&req, 0, sizeof(req));
    req.pRequestedSettings = pRequestedSettings;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_GET_SETTINGS, pMlength);
}

eQCWWANError UnpackTlvIPAddress(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<ULONG>(pTlvData, qa::as<QmiWdsGetRuntimeSettingsResp>(pResp)->pIPAddressV4);
}

// The words are written through a local cursor: the caller's pIPAddressV6 keeps addressing the
// start of its array, so unpacking into the same structure again writes the same sixteen bytes.
// Without the address the prefix length means nothing, so the whole TLV is skipped.
eQCWWANError UnpackTlvIPAddressV6(BYTE *pTlvData, BYTE *pResp) {
    const auto *resp = qa::as<QmiWdsGetRuntimeSettingsResp>(pResp);
    WORD *const words = resp->pIPAddressV6;
    if (!words) return eQCWWAN_ERR_NONE;
    for (unsigned i = 0; i < kIPv6Words; ++i) {
        WORD word = 0;
        if (eQCWWANError rc = GetWordBe(pTlvData, &word)) return rc;
        words[i] = word;
    }
    return qa::getLeading<BYTE>(pTlvData, resp->pIPv6PrefixLen);
}

eQCWWANError UpkQmiWdsGetRuntimeSettings(BYTE *pMdmResp, QmiWdsGetRuntimeSettingsResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_IPV4_ADDRESS, UnpackTlvIPAddress},
        {eTLV_WDS_IPV6_ADDRESS, UnpackTlvIPAddressV6},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_SETTINGS);
}

} // extern "C"
