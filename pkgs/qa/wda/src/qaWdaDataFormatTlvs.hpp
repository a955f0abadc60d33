// The response of WDA Set Data Format and Get Data Format (the same TLVs): the map both unpackers
// read the format in force with.
#pragma once

#include "modemapi/qawda.h"
#include "qaTlv.hpp"

namespace qa::wdaformat {

inline const qmTlvUnpackerItem *responseMap() {
    using R = QmiWdaDataFormatResp;
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDA_QOS_FORMAT, unpackFixedMember<BYTE, &R::pQosFormat>},
        {eTLV_WDA_LINK_LAYER_PROTOCOL, unpackFixedMember<ULONG, &R::pLinkLayerProtocol>},
        {eTLV_WDA_UL_AGGREGATION_PROTOCOL, unpackFixedMember<ULONG, &R::pUlAggregationProtocol>},
        {eTLV_WDA_DL_AGGREGATION_PROTOCOL, unpackFixedMember<ULONG, &R::pDlAggregationProtocol>},
        {eTLV_WDA_NDP_SIGNATURE, unpackFixedMember<ULONG, &R::pNdpSignature>},
        {eTLV_WDA_DL_MAX_DATAGRAMS, unpackFixedMember<ULONG, &R::pDlMaxDatagrams>},
        {eTLV_WDA_DL_MAX_SIZE, unpackFixedMember<ULONG, &R::pDlMaxSize>},
        {eTLV_WDA_UL_MAX_DATAGRAMS, unpackFixedMember<ULONG, &R::pUlMaxDatagrams>},
        {eTLV_WDA_UL_MAX_SIZE, unpackFixedMember<ULONG, &R::pUlMaxSize>},
        {eTLV_WDA_DL_MIN_PADDING, unpackFixedMember<ULONG, &R::pDlMinPadding>},
        {eTLV_WDA_FLOW_CONTROL, unpackFixedMember<BYTE, &R::pFlowControl>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return map;
}

// The endpoint: its type and interface number, 4 bytes each.
inline eQCWWANError putEndpoint(BYTE *pBuf, const WdaEndpoint *pEndpoint) {
    if (!pEndpoint) return eQCWWAN_ERR_NONE;
    return Writer(pBuf).put<ULONG>(pEndpoint->endpointType).put<ULONG>(pEndpoint->interfaceNumber).status();
}

} // namespace qa::wdaformat
