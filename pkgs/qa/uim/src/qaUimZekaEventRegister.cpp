// UIM event register (0x2E): the event mask goes out in TLV 0x01 and comes back, as the modem took
// it, in TLV 0x10 (4 bytes each). A null request is refused. Exported under the NUVSDKLITE_ prefix
// too, and calls the message core under that prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvEventMask(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<ULONG>(pBuf, qa::as<UIMEventRegisterReqResp>(pParam)->eventMask);
}

eQCWWANError PkQmiUimZekaEventRegister(WORD *pMlength, BYTE *pParamField,
                                       UIMEventRegisterReqResp *pUIMEventRegisterReqResp) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_EVENT_MASK, BuildTlvEventMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pUIMEventRegisterReqResp, map, eQMI_UIM_EVENT_REG,
                                                    pMlength);
}

eQCWWANError UnpackTlvEventMask(BYTE *pTlvData, BYTE *pResp) {
    return qa::getLeading<ULONG>(pTlvData, &qa::as<QmiUimZEKAEventRegisterResp>(pResp)->eventMask);
}

eQCWWANError UpkQmiUimZekaEventRegister(BYTE *pMdmResp, QmiUimZEKAEventRegisterResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_EVENT_MASK_RESP, UnpackTlvEventMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_UIM_EVENT_REG);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvEventMask)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimZekaEventRegister)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvEventMask)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimZekaEventRegister)

} // extern "C"
