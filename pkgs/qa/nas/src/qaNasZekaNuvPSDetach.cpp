// NAS packet-service detach (0x655d): TLV 0x10 carries the detach action (1 byte), when given; the
// response is the result only. Exported under the NUVSDKLITE_ prefix too, and calls the message
// core under that prefix.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

extern "C" {

// The action is optional on the wire, so a missing request or a missing action leaves the TLV out.
eQCWWANError BuildNasTlvPSDetach(BYTE *pBuf, BYTE *pParam) {
    const PSDetachReq *detach = qa::as<QmiNasZekaNuvPSDetachReq>(pParam)->pPSDetachReq;
    return qa::putOptional<BYTE>(pBuf, detach ? detach->pDetachAction : nullptr);
}

eQCWWANError PkQmiNasZekaNuvPSDetach(WORD *pMlength, BYTE *pParamField, PSDetachReq *pPSDetachReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_PS_DETACH_ACTION, BuildNasTlvPSDetach},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNasZekaNuvPSDetachReq req;
    NUVSDKLITE_slmemset(&req, 0, sizeof(req));
    req.pPSDetachReq = pPSDetachReq;
    return NUVSDKLITE_qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NAS_NUV_PS_DETACH, pMlength);
}

eQCWWANError UpkQmiNasZekaNuvPSDetach(BYTE *pMdmResp, QmiNasZekaNuvPSDetachResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(pMdmResp, pApiResp,
                                                                                         eQMI_NAS_NUV_PS_DETACH);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiNasZekaNuvPSDetach)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiNasZekaNuvPSDetach)
QM_EXPORT_ALIAS(NUVSDKLITE_, BuildNasTlvPSDetach)

} // extern "C"
