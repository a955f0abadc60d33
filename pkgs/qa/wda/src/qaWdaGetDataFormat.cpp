// WDA get data format (0x21): request TLV 0x10 the endpoint (type and interface, 4 bytes each),
// when given; the response carries the format in force, as set data format's does.
#include "modemapi/qawda.h"
#include "qaWdaDataFormatTlvs.hpp"

namespace {

eQCWWANError buildEndpoint(BYTE *pBuf, BYTE *pParam) {
    return qa::wdaformat::putEndpoint(pBuf, qa::as<WdaEndpoint>(pParam));
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdaGetDataFormat(WORD *pMlength, BYTE *pParamField, WdaEndpoint *pEndpoint) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDA_GET_ENDPOINT, buildEndpoint},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(pEndpoint), map, eQMI_WDA_GET_DATA_FORMAT, pMlength);
}

eQCWWANError UpkQmiWdaGetDataFormat(BYTE *pMdmResp, QmiWdaDataFormatResp *pApiResp) {
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), qa::wdaformat::responseMap(),
                        eQMI_WDA_GET_DATA_FORMAT);
}

} // extern "C"
