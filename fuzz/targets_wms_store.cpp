// WMS raw send, list messages and raw read unpackers, every destination given and sized exactly, so
// that a write past the room the caller declared is caught.
#include "modemapi/qawms.h"
#include "unpack_targets.hpp"

namespace {

const fuzzreg::Register wmsStore{
    {"SmsRawSend", eQMI_WMS_RAW_SEND,
     [](BYTE *m) {
         WORD id = 0;
         smsSendCause cause{};
         BYTE failure = 0;
         QmiSmsRawSendResp r{};
         r.pMessageId = &id;
         r.pCause = &cause;
         r.pFailureType = &failure;
         return UpkQmiSmsRawSend(m, &r);
     }},
    {"SmsListMessages", eQMI_WMS_GET_MSG_LIST,
     [](BYTE *m) {
         smsListEntry list[4];
         ULONG count = 0;
         QmiSmsListMessagesResp r{};
         r.pCount = &count;
         r.listRoom = 4;
         r.pList = list;
         return UpkQmiSmsListMessages(m, &r);
     }},
    {"SmsRawRead", eQMI_WMS_RAW_READ,
     [](BYTE *m) {
         BYTE tag = 0, format = 0, message[16];
         WORD size = 0;
         QmiSmsRawReadResp r{};
         r.pTag = &tag;
         r.pFormat = &format;
         r.messageRoom = sizeof message;
         r.pMessageSize = &size;
         r.pMessage = message;
         return UpkQmiSmsRawRead(m, &r);
     }},
};

} // namespace
