// UIM read transparent (0x20): TLV 0x01 the session, TLV 0x02 the file id and its path (a byte
// count, then each level's file id, 16 bits little-endian), TLV 0x03 offset and length, and the
// token (0x10) and encryption request (0x11) when given. The response carries the card's status
// word (0x10), the content (0x11, a 16-bit count and the bytes), the token (0x12) and whether the
// content is encrypted (0x13).
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvUimReadSession(BYTE *pBuf, BYTE *pParam) {
    return PackTlvCommonSessionInfo(pBuf, &qa::as<UIMReadTransparentReq>(pParam)->session);
}

eQCWWANError BuildTlvUimReadFile(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMReadTransparentReq>(pParam);
    if (req->pathLevels > sizeof req->path / sizeof req->path[0]) return eQCWWAN_ERR_INVALID_ARG;
    qa::Writer w(pBuf);
    w.put<WORD>(req->fileId).put<BYTE>(req->pathLevels * 2);
    for (BYTE i = 0; i < req->pathLevels; ++i) w.put<WORD>(req->path[i]);
    return w.status();
}

eQCWWANError BuildTlvUimReadInfo(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<UIMReadTransparentReq>(pParam);
    return qa::Writer(pBuf).put<WORD>(req->offset).put<WORD>(req->length).status();
}

eQCWWANError BuildTlvUimReadToken(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<ULONG>(pBuf, qa::as<UIMReadTransparentReq>(pParam)->pToken);
}

eQCWWANError BuildTlvUimReadEncrypt(BYTE *pBuf, BYTE *pParam) {
    return qa::putOptional<BYTE>(pBuf, qa::as<UIMReadTransparentReq>(pParam)->pEncrypt);
}

eQCWWANError PkQmiUimReadTransparent(WORD *pMlength, BYTE *pParamField, UIMReadTransparentReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_UIM_READ_SESSION, BuildTlvUimReadSession},
        {eTLV_UIM_READ_FILE, BuildTlvUimReadFile},
        {eTLV_UIM_READ_INFO, BuildTlvUimReadInfo},
        {eTLV_UIM_READ_TOKEN, BuildTlvUimReadToken},
        {eTLV_UIM_READ_ENCRYPT, BuildTlvUimReadEncrypt},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_UIM_READ_TRANSPARENT, pMlength);
}

eQCWWANError UnpackTlvUimReadCardResult(BYTE *pTlvData, BYTE *pResp) {
    return UnpackTlvCommonCardResult(pTlvData, qa::as<QmiUimReadTransparentResp>(pResp)->pCardResult);
}

eQCWWANError UnpackTlvUimReadContent(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiUimReadTransparentResp>(pResp);
    if (!resp->pContent || !resp->pContentLength) return eQCWWAN_ERR_NONE;
    return qa::Reader(pTlvData).counted<WORD>(resp->pContent, resp->contentRoom, resp->pContentLength).status();
}

eQCWWANError UnpackTlvUimReadToken(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<ULONG>(pTlvData, qa::as<QmiUimReadTransparentResp>(pResp)->pToken);
}

eQCWWANError UnpackTlvUimReadEncrypted(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<BYTE>(pTlvData, qa::as<QmiUimReadTransparentResp>(pResp)->pEncrypted);
}

eQCWWANError UpkQmiUimReadTransparent(BYTE *pMdmResp, QmiUimReadTransparentResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_UIM_READ_CARD_RESULT, UnpackTlvUimReadCardResult},
        {eTLV_UIM_READ_CONTENT, UnpackTlvUimReadContent},
        {eTLV_UIM_READ_RESP_TOKEN, UnpackTlvUimReadToken},
        {eTLV_UIM_READ_ENCRYPTED, UnpackTlvUimReadEncrypted},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_UIM_READ_TRANSPARENT);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimReadTransparent)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimReadTransparent)

} // extern "C"
