// DCS dispatch: the event report (0x000F) and the network event (0x0010) share one record. For
// either id the application hears, in this order: the network event of the QMI instance, the
// device state (the runtime's own hook first, then the application), the SDK process's
// termination. All three presence bytes are cleared before decoding, so a reused buffer never
// repeats a call of an earlier indication.
#include "modemapi/qacbkdcs.h"
#include "qaNotify.hpp"

namespace {

void notify(QmiCbkDcsEventReportInd &ind, BYTE instance) {
    auto onNet = qa::registeredCallback<qaCbkDcsNetEventFn>(qmiInst2DcsNetEvent(instance));
    if (onNet && ind.NetTlv.TlvPresent) onNet(ind.NetTlv.q_depth, ind.NetTlv.isThrottle);

    auto onDeviceState = qa::registeredCallback<qaCbkDcsDeviceStateFn>(eQMI_CBK_IDX_DCS_DEVICE_STATE_CHANGE);
    if (ind.DevStateTlv.TlvPresent) {
        qaQmiDeviceStateChangeCbk(ind.DevStateTlv.devstate);
        if (onDeviceState) onDeviceState(ind.DevStateTlv.devstate);
    }

    auto onTerminated = qa::registeredCallback<qaCbkDcsSdkTerminatedFn>(eQMI_CBK_IDX_DCS_SDK_TERMINATED);
    if (onTerminated && ind.SdkTermTlv.TlvPresent) onTerminated(ind.SdkTermTlv.reason);
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkDcsNotification(WORD messageId, BYTE *pMdmResp, BYTE *pNotifBuf, BYTE instance) {
    if (!pMdmResp || !pNotifBuf) return eQCWWAN_ERR_INVALID_ARG;
    eQCWWANError (*decode)(BYTE *, QmiCbkDcsEventReportInd *) = nullptr;
    if (messageId == eQMI_CBK_DCS_EVENT_IND) decode = UpkQmiCbkDcsEventReportInd;
    else if (messageId == eQMI_CBK_DCS_NET_EVENT_IND) decode = UpkQmiCbkDcsNetEventReportInd;
    else return eQCWWAN_ERR_INVALID_ARG;

    QmiCbkDcsEventReportInd *ind = qa::notificationRecord<QmiCbkDcsEventReportInd>(pNotifBuf);
    ind->DevStateTlv.TlvPresent = 0;
    ind->SdkTermTlv.TlvPresent = 0;
    ind->NetTlv.TlvPresent = 0;
    const eQCWWANError rc = decode(pMdmResp, ind);
    notify(*ind, instance);
    return rc;
}

} // extern "C"
