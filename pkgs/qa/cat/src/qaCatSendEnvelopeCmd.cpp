// CAT send envelope command (0x0022): TLV 0x01 carries the low 16 bits of the command id, the low
// 16 bits of the data length, then the data; a null data pointer leaves the TLV out. The response
// is the result only.
#include "modemapi/qacat.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvenvelopeCommand(BYTE *pBuf, BYTE *pParam) {
    const QmiCatSendEnvelopeCmdReq *req = qa::as<QmiCatSendEnvelopeCmdReq>(pParam);
    if (!req->pData) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<WORD>(req->cmdID).put<WORD>(req->dataLen).bytes(req->pData, req->dataLen).status();
}

eQCWWANError PkQmiCatSendEnvelopeCmd(WORD *pMlength, BYTE *pParamField, ULONG cmdID, ULONG dataLen, BYTE *pData) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_CAT_ENVELOPE_CMD, BuildTlvenvelopeCommand},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCatSendEnvelopeCmdReq req;
    slmemset(&req, 0, sizeof(req));
    req.cmdID = cmdID;
    req.dataLen = dataLen;
    req.pData = pData;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_CAT_SEND_ENVELOPE, pMlength);
}

eQCWWANError UpkQmiCatSendEnvelopeCmd(BYTE *pMdmResp, QmiCatSendEnvelopeCmdResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_CAT_SEND_ENVELOPE);
}

} // extern "C"
