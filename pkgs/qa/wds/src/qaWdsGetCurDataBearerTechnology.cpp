// WDS current data bearer technology (0x44): no request TLV; TLV 0x01 carries the current bearer,
// TLV 0x10 the last call's, each network type (1 byte), radio access technology mask and service
// option mask (4 bytes each).
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

constexpr BYTE kCurrentBearerFilled = 0x01;
constexpr BYTE kLastCallBearerFilled = 0x02;

CurDataBearerInfo *bearerInfo(BYTE *pResp) {
    return qa::as<QmiWdsGetCurDataBearerTechnologyResp>(pResp)->pCurDataBearerInfo;
}

// The bearer's bit tells the caller its three fields are all there: it is set only once the last
// one was read.
eQCWWANError unpackBearer(BYTE *pTlvData, CurDataBearerInfo *info, DataBearerTechnology *dest, BYTE filledBit) {
    if (!dest) return eQCWWAN_ERR_NONE;
    eQCWWANError rc = qa::Reader(pTlvData)
                          .get<BYTE>(&dest->currentNetwork)
                          .get<ULONG>(&dest->ratMask)
                          .get<ULONG>(&dest->soMask)
                          .status();
    if (rc == eQCWWAN_ERR_NONE) info->bearerMask = static_cast<BYTE>(info->bearerMask | filledBit);
    return rc;
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsGetCurDataBearerTechnology(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_WDS_GET_CUR_DATA_BEARER, pMlength);
}

eQCWWANError UnpackTlvCurrentDataBearer(BYTE *pTlvData, BYTE *pResp) {
    CurDataBearerInfo *info = bearerInfo(pResp);
    if (!info) return eQCWWAN_ERR_NONE;
    return unpackBearer(pTlvData, info, info->pCurrentBearer, kCurrentBearerFilled);
}

eQCWWANError UnpackTlvLastCallDataBearer(BYTE *pTlvData, BYTE *pResp) {
    CurDataBearerInfo *info = bearerInfo(pResp);
    if (!info) return eQCWWAN_ERR_NONE;
    return unpackBearer(pTlvData, info, info->pLastCallBearer, kLastCallBearerFilled);
}

eQCWWANError UpkQmiWdsGetCurDataBearerTechnology(BYTE *pMdmResp, QmiWdsGetCurDataBearerTechnologyResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_CURRENT_DATA_BEARER, UnpackTlvCurrentDataBearer},
        {eTLV_WDS_LAST_CALL_DATA_BEARER, UnpackTlvLastCallDataBearer},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_CUR_DATA_BEARER);
}

} // extern "C"
