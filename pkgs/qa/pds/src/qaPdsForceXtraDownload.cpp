// PDS forced XTRA download (0x2d): no request TLV; the response is the result only.
#include "modemapi/qapds.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError PkQmiPdsForceXtraDownload(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_PDS_FORCE_XTRA_DL, pMlength);
}

eQCWWANError UpkQmiPdsForceXtraDownload(BYTE *pMdmResp, QmiPdsForceXtraDownloadResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_PDS_FORCE_XTRA_DL);
}

} // extern "C"
