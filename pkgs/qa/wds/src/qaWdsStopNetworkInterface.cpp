// WDS stop network interface (0x21): TLV 0x01 carries the packet data handle (4 bytes) unless it
// is 0; TLV 0x10 goes only when automatic connection is to be disabled, as the 4-byte value 1. The
// response is the result only.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {
constexpr ULONG kNoHandle = 0;
constexpr BYTE kDisable = 1;
} // namespace

extern "C" {

eQCWWANError BuildTlvPktDataHandle(BYTE *pBuf, BYTE *pParam) {
    const ULONG handle = qa::as<QmiWdsStopNetworkInterfaceReq>(pParam)->pktDataHandle;
    return handle == kNoHandle ? eQCWWAN_ERR_NONE : qa::putValue<ULONG>(pBuf, handle);
}

// Only exactly 1 asks for it; the modem takes the flag as a 32-bit value.
eQCWWANError BuildTlvDisableAutoconnect(BYTE *pBuf, BYTE *pParam) {
    if (qa::as<QmiWdsStopNetworkInterfaceReq>(pParam)->disableAutoconnect != kDisable) return eQCWWAN_ERR_NONE;
    return qa::putValue<ULONG>(pBuf, kDisable);
}

eQCWWANError PkQmiWdsStopNetworkInterface(WORD *pMlength, BYTE *pParamField, ULONG pktDataHandle,
                                          BYTE disableAutoconnect) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_PKT_DATA_HANDLE, BuildTlvPktDataHandle},
        {eTLV_WDS_DISABLE_AUTOCONNECT, BuildTlvDisableAutoconnect},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiWdsStopNetworkInterfaceReq req;
    slmemset(&req, 0, sizeof(req));
    req.pktDataHandle = pktDataHandle;
    req.disableAutoconnect = disableAutoconnect;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_WDS_STOP_NET, pMlength);
}

eQCWWANError UpkQmiWdsStopNetworkInterface(BYTE *pMdmResp, QmiWdsStopNetworkInterfaceResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WDS_STOP_NET);
}

} // extern "C"
