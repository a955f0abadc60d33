// PDS reset service data (0x34): TLV 0x10 carries the GPS data mask and TLV 0x11 the cell database
// mask (4 bytes each), each when given; the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvGPSSrvDataMask(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<QmiPdsResetGPSServicedataReq>(pParam)->pGPSDataMask);
}

eQCWWANError BuildTlvGPSSrvCellDbMask(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<QmiPdsResetGPSServicedataReq>(pParam)->pCellDbMask);
}

eQCWWANError PkQmiPdsResetGPSServicedata(WORD *pMlength, BYTE *pParamField, ULONG *pGPSDataMask, ULONG *pCellDbMask) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PDS_RESET_GPS_DATA_MASK, BuildTlvGPSSrvDataMask},
        {eTLV_PDS_RESET_CELL_DB_MASK, BuildTlvGPSSrvCellDbMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiPdsResetGPSServicedataReq req;
    slmemset(&req, 0, sizeof(req));
    req.pGPSDataMask = pGPSDataMask;
    req.pCellDbMask = pCellDbMask;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_PDS_RESET_DATA, pMlength);
}

eQCWWANError UpkQmiPdsResetGPSServicedata(BYTE *pMdmResp, QmiPdsResetGPSServicedataResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_RESET_DATA);
}

} // extern "C"
