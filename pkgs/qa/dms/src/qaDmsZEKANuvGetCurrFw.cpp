// DMS current firmware (0x5563): no request TLV; the response carries the image list in TLV 0x01:
// an image count, then per image its type, 16-byte unique id, build id length and build id.
// Exported under the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsZEKANuvGetCurrFw(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs<NUVSDKLITE_qmbuild>(pParamField, eQMI_DMS_NUV_GET_FIRMWARE_CURR, pMlength);
}

// The caller's room is numEntries elements of pCurrImgInfo (none when it is null). Each count is
// stored only once what it counts was read: buildIDLen after the build id, numEntries after the
// last image. Elements read before a failure stay filled.
eQCWWANError UnpackTlvCurrImgList(BYTE *pTlvData, BYTE *pResp) {
    CurrentImgList *list = qa::as<QmiDmsGetFirmwareCurrResp>(pResp)->pCurrentImgList;
    if (!list) return eQCWWAN_ERR_NONE;
    qa::Reader in(pTlvData);
    BYTE count = 0;
    if (eQCWWANError rc = in.get<BYTE>(&count).status()) return rc;
    const BYTE room = list->pCurrImgInfo ? list->numEntries : 0;
    if (count > room) return eQCWWAN_ERR_BUFFER_SZ;
    for (BYTE i = 0; i < count; ++i) {
        CurrImageInfo &image = list->pCurrImgInfo[i];
        in.get<BYTE>(&image.imageType)
            .bytes(image.uniqueID, sizeof image.uniqueID)
            .counted<BYTE>(image.buildID, sizeof image.buildID, &image.buildIDLen);
        if (eQCWWANError rc = in.status()) return rc;
    }
    list->numEntries = count;
    return eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiDmsZEKANuvGetCurrFw(BYTE *pMdmResp, QmiDmsGetFirmwareCurrResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, NUVSDKLITE_qmUnpackTlvResultCode},
        {eTLV_CURR_IMG_LIST, UnpackTlvCurrImgList},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return NUVSDKLITE_qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map,
                                   eQMI_DMS_NUV_GET_FIRMWARE_CURR);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, PkQmiDmsZEKANuvGetCurrFw)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackTlvCurrImgList)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiDmsZEKANuvGetCurrFw)

} // extern "C"
