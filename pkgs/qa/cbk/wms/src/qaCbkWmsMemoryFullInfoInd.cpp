// WMS memory full indication (0x003F): TLV 0x01, the storage type and message mode. Exported under
// the NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkwms.h"
#include "modemapi/qawms.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvMemoryInfoInd(BYTE *pTlvData, BYTE *pResp) {
    SMSMemoryInfo *ind = qa::as<SMSMemoryInfo>(pResp);
    return qa::Reader(pTlvData).get<BYTE>(&ind->storageType).get<BYTE>(&ind->messageMode).status();
}

eQCWWANError UpkQmiCbkWmsMemoryFullInfoInd(BYTE *pMdmResp, SMSMemoryInfo *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_MEMORY_FULL_INFO, UnpackCbkTlvMemoryInfoInd},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_WMS_MEMORY_FULL_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvMemoryInfoInd)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkWmsMemoryFullInfoInd)

} // extern "C"
