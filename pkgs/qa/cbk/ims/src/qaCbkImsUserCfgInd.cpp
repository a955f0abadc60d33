// IMS user configuration indication (0x002E): TLV 0x10, the IMS domain name (text, at most 254
// characters kept), marked present once read. Exported under the NUVSDKLITE_ prefix too, and calls
// the message core under that prefix.
#include "modemapi/qacbkims.h"
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvIMSDomain(BYTE *pTlvData, BYTE *pResp) {
    IMSDomainTlv &tlv = qa::as<QmiCbkImsUserConfigInd>(pResp)->IDTlv;
    CHAR *text = reinterpret_cast<CHAR *>(tlv.imsDomainName);
    return qa::markPresent(tlv.TlvPresent, qmQmiExtractString(pTlvData, text, sizeof tlv.imsDomainName));
}

eQCWWANError UpkQmiCbkImsUserCfgInd(BYTE *pMdmResp, QmiCbkImsUserConfigInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_IMS_DMIN, UnpackCbkTlvIMSDomain},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_IMS_USER_CONFIG_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvIMSDomain)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkImsUserCfgInd)

} // extern "C"
