// Delete stored image (DMS 0x4A): TLV 0x01 holds the image's type, its 16-byte id, the build id's
// length and the build id (100 characters at most); the response carries the result only.
#include "modemapi/qafms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError BuildTlvImageInfoList(BYTE *pBuf, BYTE *pParam) {
    const ImageInfoEntry *entry = qa::as<QmiFmsDeleteStoredImageReq>(pParam)->pImageInfoEntry;
    qa::Writer writer(pBuf);
    writer.put<BYTE>(entry->imageType).bytes(entry->imageId, sizeof entry->imageId).put<BYTE>(entry->buildIdLength);
    if (writer.status() != eQCWWAN_ERR_NONE || entry->buildIdLength == 0) return writer.status();
    // A longer build id would read past the entry: the message is not sent.
    if (entry->buildIdLength > sizeof entry->buildId) return eQCWWAN_ERR_INVALID_ARG;
    return writer.chars(entry->buildId, entry->buildIdLength).status();
}

eQCWWANError PkQmiFmsDeleteStoredImage(WORD *pMlength, BYTE *pParamField, ImageInfoEntry *pImageInfoEntry) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_FMS_IMAGE_INFO_LIST, BuildTlvImageInfoList},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildWrapped(pParamField, &QmiFmsDeleteStoredImageReq::pImageInfoEntry, pImageInfoEntry, map,
                            eQMI_FMS_DMS_DELETE_FIRMWARE, pMlength);
}

eQCWWANError UpkQmiFmsDeleteStoredImage(BYTE *pMdmResp, QmiFmsDeleteStoredImageResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_FMS_DMS_DELETE_FIRMWARE);
}

} // extern "C"
