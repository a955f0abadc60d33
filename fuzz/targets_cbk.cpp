// Indication decoders, event-report registration unpackers and the dispatch functions, every
// destination given. The records are static: the UIM refresh record alone is about 131 KB.
#include "modemapi/qacbk.h"
#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkdms.h"
#include "modemapi/qacbkfms.h"
#include "modemapi/qacbkims.h"
#include "modemapi/qacbknas.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkqos.h"
#include "modemapi/qacbkuim.h"
#include "modemapi/qacbkvoice.h"
#include "modemapi/qacbkwds.h"
#include "modemapi/qacbkwms.h"
#include "unpack_targets.hpp"

namespace {

// A decoder into a record that starts zeroed for every input.
template <class Record, eQCWWANError (*Upk)(BYTE *, Record *)>
eQCWWANError decode(BYTE *m) {
    // Static, so even the largest record, such as UIMRefreshEvent, lives outside the stack; each
    // instantiation of decode has its own, so the two DCS decoders, which share
    // QmiCbkDcsEventReportInd, still write to separate records.
    static Record record;
    // Reset before each call, since the static keeps what the previous input wrote and the next
    // decode would otherwise start from it.
    record = Record{};
    // The unpacker's result is returned unchanged; the record itself is never read here.
    return Upk(m, &record);
}

// A registration response: the result, and CAT's registration status.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    // A stack response, value-initialized so any pointer members start null; every registration
    // entry except CAT's goes through here.
    Resp resp{};
    return Upk(m, &resp);
}

// A notification buffer large enough for any record, reused from input to input as the runtime's
// receiver reuses its own. No function is registered, so only the decode and the walk run.
alignas(8) BYTE g_notification[QA_NOTIFY_LEADING_SIZE + sizeof(UIMRefreshEvent)];

// Binds a dispatcher and the id it is called with at compile time, so each table entry is a plain
// function of the message alone; the id bound here is the one the table lists beside it.
template <eQCWWANError (*Dispatch)(WORD, BYTE *, BYTE *), WORD Id>
eQCWWANError dispatch(BYTE *m) {
    // Every dispatch entry writes into the same g_notification buffer, and nothing clears it
    // between calls.
    return Dispatch(Id, m, g_notification);
}

// The DCS dispatcher takes a fourth argument, passed as 0 for both DCS ids, so it cannot share the
// three-argument dispatch template.
template <WORD Id>
eQCWWANError dispatchDcs(BYTE *m) {
    return UpkQmiCbkDcsNotification(Id, m, g_notification, 0);
}

// Each decoder is paired with a name and a message id; ids repeat across services, 0x0001 alone
// appearing for DMS, PDS, OMA-DM and CAT, so the id does not single out an entry.
const fuzzreg::Register indications{
    {"CbkDmsEventReportInd", 0x0001, decode<QmiCbkDmsEventReportInd, UpkQmiCbkDmsEventReportInd>},
    {"CbkDmsNuvEventReportInd", 0x5557, decode<QmiCbkDmsNuvEventStatusReportInd, UpkQmiCbkDmsNuvEventReportInd>},
    {"CbkNasNetworkTimeInd", 0x004C, decode<QmiCbkNasNetworkTimeInd, UpkQmiCbkNasNetworkTimeInd>},
    {"CbkNasEventReportInd", 0x0002, decode<QmiCbkNasEventReportInd, UpkQmiCbkNasEventReportInd>},
    {"CbkNasServingSystemInd", 0x0024, decode<QmiCbkNasServingSystemInd, UpkQmiCbkNasServingSystemInd>},
    {"CbkWdsPktSrvcStatusInd", 0x0022, decode<QmiCbkWdsPktSrvcStatusInd, UpkQmiCbkWdsPktSrvcStatusInd>},
    {"CbkPdsGpsServiceStateInd", 0x0020, decode<QmiCbkPdsGpsServiceStateInd, UpkQmiCbkPdsGpsServiceStateInd>},
    {"CbkPdsEventReportInd", 0x0001, decode<QmiCbkPdsEventReportInd, UpkQmiCbkPdsEventReportInd>},
    {"CbkUIMSetRefreshInd", 0x0033, decode<UIMRefreshEvent, UpkQmiCbkUIMSetRefreshInd>},
    {"CbkUIMSetStatusChangeInd", 0x0032, decode<UIMStatusChangeInfo, UpkQmiCbkUIMSetStatusChangeInd>},
    {"CbkOmaDmEventReportInd", 0x0001, decode<QmiCbkOmaDmEventReportInd, UpkQmiCbkOmaDmEventReportInd>},
    {"CbkNuvOmaDmEventReportInd", 0x0004, decode<QmiCbkNuvOmaDmEventReportInd, UpkQmiCbkNuvOmaDmEventReportInd>},
    {"CbkFmsEventReportInd", 0x0003, decode<QmiCbkFmsEventReportInd, UpkQmiCbkFmsEventReportInd>},
    {"CbkDcsEventReportInd", 0x000F, decode<QmiCbkDcsEventReportInd, UpkQmiCbkDcsEventReportInd>},
    {"CbkDcsNetEventReportInd", 0x0010, decode<QmiCbkDcsEventReportInd, UpkQmiCbkDcsNetEventReportInd>},
    {"CbkCatEventReportInd", 0x0001, decode<QmiCbkCatEventReportInd, UpkQmiCbkCatEventReportInd>},
    {"CbkVoiceSUPSNotificationInd", 0x0032, decode<voiceSUPSNotification, UpkQmiCbkVoiceSUPSNotificationInd>},
    {"CbkVoiceDTMFEventInd", 0x002B, decode<voiceDTMFEventInfo, UpkQmiCbkVoiceDTMFEventInd>},
    {"CbkVoiceUssdInd", 0x003E, decode<voiceUSSDInd, UpkQmiCbkVoiceUssdInd>},
    {"CbkVoiceSetOTASPStatusInd", 0x0025, decode<voiceOTASPStatusInfo, UpkQmiCbkVoiceSetOTASPStatusInd>},
    {"CbkVoicePrivacyInd", 0x002D, decode<voicePrivacyInfo, UpkQmiCbkVoicePrivacyInd>},
    {"CbkWmsMessageWaitingInfoInd", 0x0044, decode<msgWaitingInfo, UpkQmiCbkWmsMessageWaitingInfoInd>},
    {"CbkWmsTransLayerInfoInd", 0x0049, decode<smsTransLayerInfoInd, UpkQmiCbkWmsTransLayerInfoInd>},
    {"CbkWmsMemoryFullInfoInd", 0x003F, decode<SMSMemoryInfo, UpkQmiCbkWmsMemoryFullInfoInd>},
    {"CbkWmsTransNWRegInfoInd", 0x004B, decode<smsTransNWRegInfoInd, UpkQmiCbkWmsTransNWRegInfoInd>},
    {"CbkImsSMSCfgInd", 0x002D, decode<QmiCbkImsSMSConfigInd, UpkQmiCbkImsSMSCfgInd>},
    {"CbkImsRegMgrCfgInd", 0x002C, decode<QmiCbkImsRegMgrConfigInd, UpkQmiCbkImsRegMgrCfgInd>},
    {"CbkImsUserCfgInd", 0x002E, decode<QmiCbkImsUserConfigInd, UpkQmiCbkImsUserCfgInd>},
    {"CbkQosFlowStatusInd", 0x0026, decode<QmiCbkQosFlowStatusInd, UpkQmiCbkQosFlowStatusInd>},
    {"CbkQosNetworkStatusInd", 0x0027, decode<QmiCbkQosNetworkStatusInd, UpkQmiCbkQosNetworkStatusInd>},
    {"CbkQosPriEventInd", 0x0029, decode<QmiCbkQosPriEventInd, UpkQmiCbkQosPriEventInd>},
};

// Event-report registration responses; all but CAT's are decoded by resultOnly.
const fuzzreg::Register registrations{
    {"CbkVoiceIndicationRegister", 0x0003,
     resultOnly<QmiCbkVoiceIndicationRegisterResp, UpkQmiCbkVoiceIndicationRegister>},
    {"CbkSetQosEventReport", 0x0001, resultOnly<QmiCbkSetQosEventReportResp, UpkQmiCbkSetQosEventReport>},
    {"CbkDmsNuvSetEventReport", 0x5557, resultOnly<QmiCbkDmsNuvSetEventReportResp, UpkQmiCbkDmsNuvSetEventReport>},
    {"CbkDcsSetNetChange", 0x000E, resultOnly<QmiCbkDcsSetNetChangeCbkResp, UpkQmiCbkDcsSetNetChange>},
    {"CbkCatSetEventReport", 0x0001,
     [](BYTE *m) {
         ULONG status = 0;
         QmiCbkCatSetEventReportResp resp{};
         // pRegStatus is the one destination this response is given; without it, it would stay
         // null from resp{}. status starts at 0 for every input.
         resp.pRegStatus = &status;
         return UpkQmiCbkCatSetEventReport(m, &resp);
     }},
    {"CbkPdsSetEventReport", 0x0001, resultOnly<QmiCbkPdsSetEventReportResp, UpkQmiCbkPdsSetEventReport>},
    {"CbkWmsSetEventReport", 0x0001, resultOnly<QmiCbkWmsSetEventReportResp, UpkQmiCbkWmsSetEventReport>},
    {"CbkNuvOmaDmSetEventReport", 0x0008,
     resultOnly<QmiCbkNuvOmaDmSetEventReportResp, UpkQmiCbkNuvOmaDmSetEventReport>},
};

// Each dispatcher is instantiated once per id it is fed, so PDS (0x0001, 0x0020), UIM (0x0032,
// 0x0033), NAS (0x0002, 0x0024) and DCS (0x000F, 0x0010) each get two entries that differ only in
// id.
const fuzzreg::Register dispatches{
    {"CbkCatNotification", 0x0001, dispatch<UpkQmiCbkCatNotification, 0x0001>},
    {"CbkDcsNotificationEvent", 0x000F, dispatchDcs<0x000F>},
    {"CbkDcsNotificationNetEvent", 0x0010, dispatchDcs<0x0010>},
    {"CbkPdsNotificationEvent", 0x0001, dispatch<UpkQmiCbkPdsNotification, 0x0001>},
    {"CbkPdsNotificationGpsState", 0x0020, dispatch<UpkQmiCbkPdsNotification, 0x0020>},
    {"CbkUIMNotificationStatus", 0x0032, dispatch<UpkQmiCbkUIMNotification, 0x0032>},
    {"CbkUIMNotificationRefresh", 0x0033, dispatch<UpkQmiCbkUIMNotification, 0x0033>},
    {"CbkOmaDmNotification", 0x0001, dispatch<UpkQmiCbkOmaDmNotification, 0x0001>},
    {"CbkNuvOmaDmNotification", 0x0004, dispatch<UpkQmiCbkNuvOmaDmNotification, 0x0004>},
    {"CbkFmsNotification", 0x0003, dispatch<UpkQmiCbkFmsNotification, 0x0003>},
    {"CbkWdsNotification", 0x0022, dispatch<UpkQmiCbkWdsNotification, 0x0022>},
    {"CbkNasNotificationEvent", 0x0002, dispatch<UpkQmiCbkNasNotification, 0x0002>},
    {"CbkNasNotificationServing", 0x0024, dispatch<UpkQmiCbkNasNotification, 0x0024>},
};

} // namespace
