// IMS registration manager configuration indication (0x002C): the primary P-CSCF port (TLV 0x10,
// 2 bytes), the CSCF port name (TLV 0x11, text, at most 254 characters kept) and the test mode
// (TLV 0x12, 1 byte). Each marks its sub-record present once read. Exported under the NUVSDKLITE_
// prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkims.h"
#include "modemapi/qaims.h"
#include "qaTlv.hpp"

extern "C" {

eQCWWANError UnpackCbkTlvPCSCFPort(BYTE *pTlvData, BYTE *pResp) {
    PCSCFPortTlv &tlv = qa::as<QmiCbkImsRegMgrConfigInd>(pResp)->PCTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<WORD>(&tlv.priCSCFPort).status());
}

eQCWWANError UnpackCbkTlvCSCFPort(BYTE *pTlvData, BYTE *pResp) {
    CSCFPortNameTlv &tlv = qa::as<QmiCbkImsRegMgrConfigInd>(pResp)->PNTlv;
    CHAR *text = reinterpret_cast<CHAR *>(tlv.cscfPortName);
    return qa::markPresent(tlv.TlvPresent, qmQmiExtractString(pTlvData, text, sizeof tlv.cscfPortName));
}

eQCWWANError UnpackCbkTlvIMSTestMode(BYTE *pTlvData, BYTE *pResp) {
    IMSTestModeTlv &tlv = qa::as<QmiCbkImsRegMgrConfigInd>(pResp)->TMTlv;
    return qa::markPresent(tlv.TlvPresent, qa::Reader(pTlvData).get<BYTE>(&tlv.imsTestMode).status());
}

eQCWWANError UpkQmiCbkImsRegMgrCfgInd(BYTE *pMdmResp, QmiCbkImsRegMgrConfigInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_PRI_PCSCF_PORT, UnpackCbkTlvPCSCFPort},
        {eTLV_CSCF_PORT_NAME, UnpackCbkTlvCSCFPort},
        {eTLV_IMS_TST_MODE, UnpackCbkTlvIMSTestMode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_IMS_REG_MGR_CONFIG_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvPCSCFPort)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvCSCFPort)
QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvIMSTestMode)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkImsRegMgrCfgInd)

} // extern "C"
