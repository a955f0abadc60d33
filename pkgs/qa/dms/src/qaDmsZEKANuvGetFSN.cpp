// DMS factory sequence number (0x5567): no request TLV; the response carries the number as text in
// TLV 0x01. Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsZEKANuvGetFSN(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_DMS_GET_FSN, pMlength);
}

eQCWWANError UnpackTlvFSN(BYTE *pTlvData, BYTE *pResp) {
    FactorySequenceNumber *fsn = qa::as<QmiDmsZEKANuvGetFSNResp>(pResp)->pFSNumber;
    if (!fsn) return eQCWWAN_ERR_NONE;
    return qa::getText(pTlvData, reinterpret_cast<CHAR *>(fsn->FSNumber), sizeof fsn->FSNumber);
}

eQCWWANError UpkQmiDmsZEKANuvGetFSN(BYTE *pMdmResp, QmiDmsZEKANuvGetFSNResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_DMS_DEV_FSN, UnpackTlvFSN},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_FSN);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiDmsZEKANuvGetFSN)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvFSN)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiDmsZEKANuvGetFSN)

} // extern "C"
