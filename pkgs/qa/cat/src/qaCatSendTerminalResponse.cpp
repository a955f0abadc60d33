// CAT send terminal response (0x0021): TLV 0x01 carries the 4-byte reference id, the low 16 bits
// of the data length, then the data; a null data pointer leaves the TLV out. The response is the
// result only.
#include "modemapi/qacat.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvTerminalResponse(BYTE *pBuf, BYTE *pParam) {
    const QmiCatSendTerminalResponseReq *req = qa::as<QmiCatSendTerminalResponseReq>(pParam);
    if (!req->pData) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<ULONG>(req->refID).put<WORD>(req->dataLen).bytes(req->pData, req->dataLen).status();
}

eQCWWANError PkQmiCatSendTerminalResponse(WORD *pMlength, BYTE *pParamField, ULONG refID, ULONG dataLen,
                                          BYTE *pData) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CAT_TERMINAL_RESPONSE, BuildTlvTerminalResponse},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCatSendTerminalResponseReq req;
    slmemset(&req, 0, sizeof(req));
    req.refID = refID;
    req.dataLen = dataLen;
    req.pData = pData;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_CAT_SEND_TERMINAL, pMlength);
}

eQCWWANError UpkQmiCatSendTerminalResponse(BYTE *pMdmResp, QmiCatSendTerminalResponseResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_CAT_SEND_TERMINAL);
}

} // extern "C"
