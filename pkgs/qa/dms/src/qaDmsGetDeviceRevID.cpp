// DMS revisions (0x23): no request TLV; the response carries the firmware (AMSS), boot code and PRI
// revision texts in TLVs 0x01, 0x10 and 0x11.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

// The request has no TLVs, so only the message id eQMI_DMS_GET_REV_ID and the length output are
// needed.
eQCWWANError PkQmiDmsGetDeviceRevID(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_REV_ID, pMlength);
}

// Each of the three unpackers casts the opaque response pointer back to QmiDmsGetDeviceRevIDResp
// and hands getText one caller-supplied buffer with its own size field.
eQCWWANError UnpackTlvGetDeviceRevisionID(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceRevIDResp>(pResp);
    return qa::getText(pTlvData, resp->pAMSSString, resp->amssSize);
}

eQCWWANError UnpackTlvGetDeviceBootCoderevision(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceRevIDResp>(pResp);
    return qa::getText(pTlvData, resp->pBootString, resp->bootSize);
}

eQCWWANError UnpackTlvGetDevicePRIRevision(BYTE *pTlvData, BYTE *pResp) {
    auto *resp = qa::as<QmiDmsGetDeviceRevIDResp>(pResp);
    return qa::getText(pTlvData, resp->pPRIString, resp->priSize);
}

eQCWWANError UpkQmiDmsGetDeviceRevID(BYTE *pMdmResp, QmiDmsGetDeviceRevIDResp *pApiResp) {
    // Pairs each response TLV type with its handler; the eTLV_TYPE_INVALID entry with a null
    // handler ends the table.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_AMSS_REVISION, UnpackTlvGetDeviceRevisionID},
        {eTLV_DMS_BOOT_CODE_REVISION, UnpackTlvGetDeviceBootCoderevision},
        {eTLV_DMS_PRI_REVISION, UnpackTlvGetDevicePRIRevision},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Uses the same message id as the request.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_REV_ID);
}

} // extern "C"
