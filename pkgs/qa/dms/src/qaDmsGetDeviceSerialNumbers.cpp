// DMS serial numbers (0x25): no request TLV; the response carries the ESN, IMEI and MEID texts in
// TLVs 0x10, 0x11 and 0x12.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

// The request carries no TLV, so buildWithoutTlvs needs only the message id eQMI_DMS_GET_IDS. The
// same id is passed to qmunpackresp below to unpack the matching response.
eQCWWANError PkQmiDmsGetDeviceSerialNumbers(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_IDS, pMlength);
}

// Each of the three unpackers casts pResp back to the caller's QmiDmsGetDeviceSerialNumbersResp.
// getText then copies the TLV's text into that struct's string, using its size field as the limit.
eQCWWANError UnpackTlvESN(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceSerialNumbersResp>(pResp);
    return qa::getText(pTlvData, resp->pESNString, resp->esnSize);
}

eQCWWANError UnpackTlvIMEI(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceSerialNumbersResp>(pResp);
    return qa::getText(pTlvData, resp->pIMEIString, resp->imeiSize);
}

eQCWWANError UnpackTlvMEID(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceSerialNumbersResp>(pResp);
    return qa::getText(pTlvData, resp->pMEIDString, resp->meidSize);
}

eQCWWANError UpkQmiDmsGetDeviceSerialNumbers(BYTE *pMdmResp, QmiDmsGetDeviceSerialNumbersResp *pApiResp) {
    // Each response TLV type is paired with its reader, and the eTLV_TYPE_INVALID row with a null
    // handler closes the table.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_ESN, UnpackTlvESN},
        {eTLV_DMS_IMEI, UnpackTlvIMEI},
        {eTLV_DMS_MEID, UnpackTlvMEID},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_IDS);
}

} // extern "C"
