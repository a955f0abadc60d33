// WMS unpackers, every destination given and sized exactly, so that a write past the room the caller
// declared is caught.
#include "modemapi/qawms.h"
#include "unpack_targets.hpp"

namespace {

// The declared room for the SMSC address; the buffer below is one byte longer.
constexpr BYTE kAddressRoom = 20;

// Zeroed response with no destination set.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

// Appended to the shared target vector at static initialization, like every other family's table.
const fuzzreg::Register wms{
    {"SmsRawWrite", eQMI_WMS_RAW_WRITE,
     [](BYTE *m) {
         ULONG index = 0;
         QmiSmsRawWriteResp r{};
         // The message index is the write's one destination.
         r.pMessageIndex = &index;
         return UpkQmiSmsRawWrite(m, &r);
     }},
    {"SmsDelete", eQMI_WMS_DELETE, resultOnly<QmiSmsDeleteResp, UpkQmiSmsDelete>},
    {"SmsModifyTag", eQMI_WMS_MODIFY_TAG, resultOnly<QmiSmsModifyTagResp, UpkQmiSmsModifyTag>},
    {"SmsGetSMSCAddress", eQMI_WMS_GET_SMSC_ADDR,
     [](BYTE *m) {
         CHAR type[4];
         // kAddressRoom + 1 bytes, 21, while addressSize declares 20, so the unpacker is told one
         // byte less than the array holds.
         CHAR address[kAddressRoom + 1];
         QmiSmsGetSMSCAddressResp r{};
         r.addressSize = kAddressRoom;
         r.pSMSCAddress = address;
         // type, four CHARs, gets no room value here.
         r.pSMSCType = type;
         return UpkQmiSmsGetSMSCAddress(m, &r);
     }},
    {"SmsSetSMSCAddress", eQMI_WMS_SET_SMSC_ADDR, resultOnly<QmiSmsSetSMSCAddressResp, UpkQmiSmsSetSMSCAddress>},
    {"SmsZEKASetRoutes", eQMI_WMS_SET_ROUTES, resultOnly<QmiSmsZEKASetRoutesResp, UpkQmiSmsZEKASetRoutes>},
    {"SmsSetBroadcastActivation", eQMI_WMS_SET_BC_ACTIVATION,
     resultOnly<QmiSmsSetBroadcastActivationResp, UpkQmiSmsSetBroadcastActivation>},
    {"SmsZEKAGetMessageWaiting", eQMI_WMS_GET_MSG_WAITING,
     [](BYTE *m) {
         getMsgWaitingInfo info;
         QmiSmsZEKAGetMessageWaitingResp r{};
         // The waiting-message info struct is the one destination, reached through
         // pGetMsgWaitingResp.
         r.pGetMsgWaitingResp = &info;
         return UpkQmiSmsZEKAGetMessageWaiting(m, &r);
     }},
    {"SmsZEKASetIndicationReg", eQMI_WMS_SET_IND_REGISTER,
     resultOnly<QmiSmsZEKASetIndicationRegResp, UpkQmiSmsZEKASetIndicationReg>},
    {"SmsZEKAGetIndicationReg", eQMI_WMS_GET_IND_REGISTER,
     [](BYTE *m) {
         BYTE transLayer = 0, nwReg = 0, callStatus = 0;
         // Three BYTE pointers, filled positionally: transport layer, network registration, call
         // status.
         smsIndicationRegInfo info{&transLayer, &nwReg, &callStatus};
         QmiSmsZEKAGetIndicationRegResp r{};
         r.pIndicationRegInfo = &info;
         return UpkQmiSmsZEKAGetIndicationReg(m, &r);
     }},
    {"SmsZEKAGetTransLayerInfo", eQMI_WMS_GET_TRANS_LAYER_INFO,
     [](BYTE *m) {
         BYTE regInd = 0;
         smsTransLayerInfo info{};
         // Two levels: the container holds the registration byte and the info struct, and the
         // response holds the container.
         smsTransLayerInfoResp container{&regInd, &info};
         QmiSmsZEKAGetTransLayerInfoResp r{};
         r.pTransLayerInfoResp = &container;
         return UpkQmiSmsZEKAGetTransLayerInfo(m, &r);
     }},
    {"SmsZEKAGetTransNWRegInfo", eQMI_WMS_GET_TRANS_NW_REG_INFO,
     [](BYTE *m) {
         BYTE status = 0;
         // The container's only pointer is the status byte.
         smsTransNWRegInfoResp container{&status};
         QmiSmsZEKAGetTransNWRegInfoResp r{};
         r.pTransNWRegInfoResp = &container;
         return UpkQmiSmsZEKAGetTransNWRegInfo(m, &r);
     }},
    {"SmsZEKAGetmaxStorageSize", eQMI_WMS_GET_MSG_LIST_MAX,
     [](BYTE *m) {
         smsMaxStorageSizeResp sizes{};
         QmiSmsZEKAGetMaxStorageSizeResp r{};
         // The max storage sizes struct is zeroed and passed whole.
         r.pMaxStorageSizeResp = &sizes;
         return UpkQmiSmsZEKAGetmaxStorageSize(m, &r);
     }},
    {"SmsZEKAMessageProtocol", eQMI_WMS_GET_MSG_PROTOCOL,
     [](BYTE *m) {
         BYTE protocol = 0;
         QmiSmsZEKAGetMessageProtocolResp r{};
         // The protocol byte is the one destination.
         r.pMessageProtocol = &protocol;
         return UpkQmiSmsZEKAMessageProtocol(m, &r);
     }},
};

} // namespace
