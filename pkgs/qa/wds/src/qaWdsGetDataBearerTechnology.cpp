// WDS data bearer technology (0x37): no request TLV; TLV 0x01 carries the bearer (1 byte).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiWdsGetDataBearerTechnology(WORD *pMlength, BYTE *pParamField) {
    // The request carries no TLV, so only the message id and the out-parameter for the built
    // length are passed on.
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_DATA_BEARER, pMlength);
}

// Reads the single bearer byte of TLV 0x01 into the caller's pDataBearer.
eQCWWANError UnpackTlvDataBearer(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<BYTE>(pTlvData, qa::as<QmiWdsGetDataBearerTechnologyResp>(pResp)->pDataBearer);
}

// The result-code row comes first, then the bearer; the eQMI_WDS_GET_DATA_BEARER id matches the
// one the request was built with.
eQCWWANError UpkQmiWdsGetDataBearerTechnology(BYTE *pMdmResp, QmiWdsGetDataBearerTechnologyResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_DATA_BEARER, UnpackTlvDataBearer},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_DATA_BEARER);
}

} // extern "C"
