// DCS network-change registration (0x000E): TLV 0x01 the high then the low watermark, TLV 0x02 the
// period (4 bytes each). The response is the result only. Exported under the NUVSDKLITE_ prefix
// too, and calls the message core under that prefix.
#include "modemapi/qacbkdcs.h"
#include "modemapi/qadcs.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvCbkWatermarks(BYTE *pBuf, BYTE *pParam) {
    const QmiCbkDcsSetNetChangeReq *req = qa::as<QmiCbkDcsSetNetChangeReq>(pParam);
    return qa::Writer(pBuf).put<ULONG>(req->hiMark).put<ULONG>(req->loMark).status();
}

eQCWWANError BuildTlvCbkPeriod(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<ULONG>(pBuf, qa::as<QmiCbkDcsSetNetChangeReq>(pParam)->period);
}

} // namespace

extern "C" {

eQCWWANError PkQmiCbkDcsSetNetChange(WORD *pMlength, ULONG hiMark, ULONG loMark, ULONG period, BYTE *pParamField) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WATERMARKS, BuildTlvCbkWatermarks},
        {eTLV_PERIOD, BuildTlvCbkPeriod},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiCbkDcsSetNetChangeReq req;
    NUVSDKLITE_slmemset(&req, 0, sizeof(req));
    req.hiMark = hiMark;
    req.loMark = loMark;
    req.period = period;
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_DCS_SET_NET_CHANGE, pMlength);
}

eQCWWANError UpkQmiCbkDcsSetNetChange(BYTE *pMdmResp, QmiCbkDcsSetNetChangeCbkResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp, eQMI_DCS_SET_NET_CHANGE);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiCbkDcsSetNetChange)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkDcsSetNetChange)

} // extern "C"
