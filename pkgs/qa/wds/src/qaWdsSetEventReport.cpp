// WDS set event report (0x01): one switch byte per event (null leaves it out), and the transfer
// statistics (TLV 0x11: the interval in seconds, 1 byte, then the counter mask, 4 bytes). The
// response is the result only.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Req = QmiWdsSetEventReportReq;

// Writes the 5-byte transfer statistics payload from the two request members; it serves as the
// builder row for that TLV in the map below.
eQCWWANError buildTransferStatistics(BYTE *pBuf, BYTE *pParam) {
    const Req *req = qa::as<Req>(pParam);
    // The TLV needs both values, so if either pointer is null neither is written and the result is
    // still success rather than an error.
    if (!req->pTransferStatisticsInterval || !req->pTransferStatisticsMask) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<BYTE>(*req->pTransferStatisticsInterval).put<ULONG>(*req->pTransferStatisticsMask).status();
}

// Binds one BYTE pointer member of the request to the shared optional-member builder, so every
// switch row below differs only in its member.
template <BYTE *Req::*Member>
eQCWWANError buildSwitch(BYTE *pBuf, BYTE *pParam) {
    return qa::buildOptionalMember<BYTE, Member>(pBuf, pParam);
}

} // namespace

extern "C" {

eQCWWANError PkQmiWdsSetEventReport(WORD *pMlength, BYTE *pParamField, QmiWdsSetEventReportReq *pReq) {
    // The rows run in the order their TLVs are tried, and the eTLV_TYPE_INVALID row with a null
    // builder ends the list. The table is static, so all calls share it.
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_EVENT_CHANNEL_RATE, buildSwitch<&Req::pChannelRate>},
        {eTLV_WDS_EVENT_TRANSFER_STATISTICS, buildTransferStatistics},
        {eTLV_WDS_EVENT_DATA_BEARER, buildSwitch<&Req::pDataBearer>},
        {eTLV_WDS_EVENT_DORMANCY, buildSwitch<&Req::pDormancy>},
        {eTLV_WDS_EVENT_MIP_STATUS, buildSwitch<&Req::pMipStatus>},
        {eTLV_WDS_EVENT_CURRENT_DATA_BEARER, buildSwitch<&Req::pCurrentDataBearer>},
        {eTLV_WDS_EVENT_DATA_CALL_STATUS, buildSwitch<&Req::pDataCallStatus>},
        {eTLV_WDS_EVENT_PREFERRED_DATA_SYSTEM, buildSwitch<&Req::pPreferredDataSystem>},
        {eTLV_WDS_EVENT_EVDO_PAGE_MONITOR, buildSwitch<&Req::pEvdoPageMonitor>},
        {eTLV_WDS_EVENT_DATA_SYSTEMS, buildSwitch<&Req::pDataSystems>},
        {eTLV_WDS_EVENT_UPLINK_FLOW_CONTROL, buildSwitch<&Req::pUplinkFlowControl>},
        {eTLV_WDS_EVENT_LIMITED_DATA_SYSTEM, buildSwitch<&Req::pLimitedDataSystem>},
        {eTLV_WDS_EVENT_PDN_FILTER_REMOVALS, buildSwitch<&Req::pPdnFilterRemovals>},
        {eTLV_WDS_EVENT_EXT_DATA_BEARER, buildSwitch<&Req::pExtDataBearer>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // The rows read pReq through their member pointers, so only the request's own fields decide
    // which TLVs appear.
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_WDS_SET_EVENT, pMlength);
}

eQCWWANError UpkQmiWdsSetEventReport(BYTE *pMdmResp, QmiWdsSetEventReportResp *pApiResp) {
    // Only the result TLV is read from the response.
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_WDS_SET_EVENT);
}

} // extern "C"
