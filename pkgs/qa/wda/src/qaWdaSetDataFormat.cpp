// WDA set data format (0x20): every request TLV optional: QoS header (1 byte), link-layer protocol,
// aggregation protocols and limits (4 bytes each), the endpoint (0x17, type and interface); the
// response carries the format the modem applied.
#include "modemapi/qawda.h"
#include "qaWdaDataFormatTlvs.hpp"

namespace {

using Req = QmiWdaSetDataFormatReq;

eQCWWANError buildEndpoint(BYTE *pBuf, BYTE *pParam) {
    return qa::wdaformat::putEndpoint(pBuf, qa::as<Req>(pParam)->pEndpoint);
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdaSetDataFormat(WORD *pMlength, BYTE *pParamField, QmiWdaSetDataFormatReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDA_SET_QOS_FORMAT, qa::buildOptionalMember<BYTE, &Req::pQosFormat>},
        {eTLV_WDA_SET_LINK_LAYER_PROTOCOL, qa::buildOptionalMember<ULONG, &Req::pLinkLayerProtocol>},
        {eTLV_WDA_SET_UL_AGGREGATION_PROTOCOL, qa::buildOptionalMember<ULONG, &Req::pUlAggregationProtocol>},
        {eTLV_WDA_SET_DL_AGGREGATION_PROTOCOL, qa::buildOptionalMember<ULONG, &Req::pDlAggregationProtocol>},
        {eTLV_WDA_SET_NDP_SIGNATURE, qa::buildOptionalMember<ULONG, &Req::pNdpSignature>},
        {eTLV_WDA_SET_DL_MAX_DATAGRAMS, qa::buildOptionalMember<ULONG, &Req::pDlMaxDatagrams>},
        {eTLV_WDA_SET_DL_MAX_SIZE, qa::buildOptionalMember<ULONG, &Req::pDlMaxSize>},
        {eTLV_WDA_SET_ENDPOINT, buildEndpoint},
        {eTLV_WDA_SET_UL_MAX_DATAGRAMS, qa::buildOptionalMember<ULONG, &Req::pUlMaxDatagrams>},
        {eTLV_WDA_SET_UL_MAX_SIZE, qa::buildOptionalMember<ULONG, &Req::pUlMaxSize>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_WDA_SET_DATA_FORMAT, pMlength);
}

eQCWWANError UpkQmiWdaSetDataFormat(BYTE *pMdmResp, QmiWdaDataFormatResp *pApiResp) {
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), qa::wdaformat::responseMap(),
                        eQMI_WDA_SET_DATA_FORMAT);
}

} // extern "C"
