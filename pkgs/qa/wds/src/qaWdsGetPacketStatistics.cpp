// WDS packet statistics (0x24): TLV 0x01 the mask of the counters wanted (4 bytes); the response's
// packet counters are 4 bytes, its byte counters 8.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiWdsGetPacketStatisticsResp;

// pParam is the address of PkQmiWdsGetPacketStatistics's statisticsMask, so the mask is read back
// through it as a 4-byte ULONG.
eQCWWANError buildMask(BYTE *pBuf, BYTE *pParam) { return qa::putRequired<ULONG>(pBuf, qa::as<ULONG>(pParam)); }

} // namespace

extern "C" {

// statisticsMask is a by-value copy whose address serves as the parameter block; it stays valid
// because qmbuild finishes before this call returns.
eQCWWANError PkQmiWdsGetPacketStatistics(WORD *pMlength, BYTE *pParamField, ULONG statisticsMask) {
    // The mask's TLV type is written as the literal 0x01 rather than a named constant.
    static const qmTlvBuilderItem map[] = {
        {0x01, buildMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&statisticsMask), map, eQMI_WDS_GET_STATISTICS, pMlength);
}

// Widths follow the wire: packet, error, overflow and dropped counters are unpacked as 4-byte
// ULONGs, while total and last-call byte counters are 8-byte ULONGLONGs, so a counter's
// destination must match its row's type.
eQCWWANError UpkQmiWdsGetPacketStatistics(BYTE *pMdmResp, QmiWdsGetPacketStatisticsResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_STAT_TX_PACKETS_OK, qa::unpackFixedMember<ULONG, &Resp::pTxPacketsOk>},
        {eTLV_WDS_STAT_RX_PACKETS_OK, qa::unpackFixedMember<ULONG, &Resp::pRxPacketsOk>},
        {eTLV_WDS_STAT_TX_PACKETS_ERROR, qa::unpackFixedMember<ULONG, &Resp::pTxPacketsError>},
        {eTLV_WDS_STAT_RX_PACKETS_ERROR, qa::unpackFixedMember<ULONG, &Resp::pRxPacketsError>},
        {eTLV_WDS_STAT_TX_OVERFLOWS, qa::unpackFixedMember<ULONG, &Resp::pTxOverflows>},
        {eTLV_WDS_STAT_RX_OVERFLOWS, qa::unpackFixedMember<ULONG, &Resp::pRxOverflows>},
        {eTLV_WDS_STAT_TX_BYTES_OK, qa::unpackFixedMember<ULONGLONG, &Resp::pTxBytesOk>},
        {eTLV_WDS_STAT_RX_BYTES_OK, qa::unpackFixedMember<ULONGLONG, &Resp::pRxBytesOk>},
        {eTLV_WDS_STAT_LAST_CALL_TX_BYTES_OK, qa::unpackFixedMember<ULONGLONG, &Resp::pLastCallTxBytesOk>},
        {eTLV_WDS_STAT_LAST_CALL_RX_BYTES_OK, qa::unpackFixedMember<ULONGLONG, &Resp::pLastCallRxBytesOk>},
        {eTLV_WDS_STAT_TX_PACKETS_DROPPED, qa::unpackFixedMember<ULONG, &Resp::pTxPacketsDropped>},
        {eTLV_WDS_STAT_RX_PACKETS_DROPPED, qa::unpackFixedMember<ULONG, &Resp::pRxPacketsDropped>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Decoded against eQMI_WDS_GET_STATISTICS, the same id the request was built with.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_STATISTICS);
}

} // extern "C"
