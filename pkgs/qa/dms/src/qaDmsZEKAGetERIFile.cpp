// DMS ERI file (0x39): no request TLV; the response carries the file in TLV 0x01 as a 16-bit length
// followed by the file's bytes.
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiDmsZEKAGetERIFile(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_READ_ERI_FILE, pMlength);
}

// The file's length is checked against the caller's room before a byte is stored, and the length
// is stored only once the whole file was read from the TLV.
eQCWWANError UnpackTlvERIFile(BYTE *pTlvData, BYTE *pResp) {
    ERIFileparams *eri = qa::as<QmiDmsZEKAGetERIFileResp>(pResp)->pERIFileparams;
    if (!eri || !eri->pFileSize || !eri->pFile) return eQCWWAN_ERR_INVALID_ARG;
    return qa::Reader(pTlvData).counted<WORD>(eri->pFile, *eri->pFileSize, eri->pFileSize).status();
}

eQCWWANError UpkQmiDmsZEKAGetERIFile(BYTE *pMdmResp, QmiDmsZEKAGetERIFileResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_ERI_FILE, UnpackTlvERIFile},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_READ_ERI_FILE);
}

} // extern "C"
