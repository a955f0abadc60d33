// WDS packet service status indication (0x0022): the connection status and the reconfiguration
// flag (TLV 0x01), the call end reasons (0x10, 0x11), the IP family (0x12), the technology (0x34).
#include "modemapi/qacbkwds.h"
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Ind = QmiCbkWdsPktSrvcStatusInd;

// Reads both bytes into locals first, so a value cut short leaves connectionStatus and
// reconfigurationRequired as they were (zero after the clear below) and TlvPresent unset, and the
// dispatcher then calls no function.
eQCWWANError unpackStatus(BYTE *pTlvData, BYTE *pResp) {
    Ind *ind = qa::as<Ind>(pResp);
    BYTE status = 0, reconfigure = 0;
    const eQCWWANError rc = qa::Reader(pTlvData).get<BYTE>(&status).get<BYTE>(&reconfigure).status();
    if (rc == eQCWWAN_ERR_NONE) {
        ind->connectionStatus = status;
        ind->reconfigurationRequired = reconfigure;
    }
    return qa::markPresent(ind->TlvPresent, rc);
}

eQCWWANError unpackCallEndReason(BYTE *pTlvData, BYTE *pResp) {
    Ind *ind = qa::as<Ind>(pResp);
    // The two-byte reason sets callEndReasonPresent only when read whole.
    return qa::markPresent(ind->callEndReasonPresent, qa::Reader(pTlvData).get<WORD>(&ind->callEndReason).status());
}

eQCWWANError unpackVerboseReason(BYTE *pTlvData, BYTE *pResp) {
    Ind *ind = qa::as<Ind>(pResp);
    WORD type = 0, reason = 0;
    // Both words are read before either is stored, so type and reason change together or not at
    // all.
    const eQCWWANError rc = qa::Reader(pTlvData).get<WORD>(&type).get<WORD>(&reason).status();
    if (rc == eQCWWAN_ERR_NONE) {
        ind->verboseCallEndReasonType = type;
        // The wire bits are taken as signed, e.g. 0xFFFF is stored as -1.
        ind->verboseCallEndReason = static_cast<int16_t>(reason);
    }
    return qa::markPresent(ind->verboseCallEndReasonPresent, rc);
}

eQCWWANError unpackIpFamily(BYTE *pTlvData, BYTE *pResp) {
    Ind *ind = qa::as<Ind>(pResp);
    return qa::markPresent(ind->ipFamilyPresent, qa::Reader(pTlvData).get<BYTE>(&ind->ipFamily).status());
}

eQCWWANError unpackTechnology(BYTE *pTlvData, BYTE *pResp) {
    Ind *ind = qa::as<Ind>(pResp);
    // The technology is a two-byte value.
    return qa::markPresent(ind->technologyPresent, qa::Reader(pTlvData).get<WORD>(&ind->technology).status());
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkWdsPktSrvcStatusInd(BYTE *pMdmResp, QmiCbkWdsPktSrvcStatusInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_WDS_CONNECTION_STATUS, unpackStatus},
        {eTLV_CBK_WDS_CALL_END_REASON, unpackCallEndReason},
        {eTLV_CBK_WDS_VERBOSE_CALL_END_REASON, unpackVerboseReason},
        {eTLV_CBK_WDS_IP_FAMILY, unpackIpFamily},
        {eTLV_CBK_WDS_TECHNOLOGY, unpackTechnology},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Clearing first means each presence byte still 0 afterwards marks its TLV absent or cut
    // short; a null record is not cleared and unpackIndication returns eQCWWAN_ERR_INVALID_ARG.
    if (pInd) slmemset(pInd, 0, sizeof *pInd);
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_WDS_PKT_STATUS_IND);
}

} // extern "C"
