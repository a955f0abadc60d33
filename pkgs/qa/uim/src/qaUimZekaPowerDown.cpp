// UIM power down (0x30): TLV 0x01 carries the slot; a null request is refused. The response carries
// only the result. Exported under the NUVSDKLITE_ prefix too, and calls the message core under that
// prefix.
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvPowerDownSlot(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<UIMPowerDownReq>(pParam)->slot);
}

eQCWWANError PkQmiUimZekaPowerDown(WORD *pMlength, BYTE *pParamField, UIMPowerDownReq *pUIMPowerDownReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_POWER_DOWN_SLOT, BuildTlvPowerDownSlot},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest<NUVSDKLITE_qmbuild>(pParamField, pUIMPowerDownReq, map, eQMI_UIM_POWER_DOWN,
                                                    pMlength);
}

eQCWWANError UpkQmiUimZekaPowerDown(BYTE *pMdmResp, QmiUimZEKAPowerDownResp *pApiResp) {
    return qa::unpackResultOnly<NUVSDKLITE_qmunpackresp, NUVSDKLITE_qmUnpackTlvResultCode>(
        pMdmResp, pApiResp, eQMI_UIM_POWER_DOWN);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, BuildTlvPowerDownSlot)
QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiUimZekaPowerDown)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiUimZekaPowerDown)

} // extern "C"
