/*
 * Registers the RMS SMS-wake get and set unpackers and the CAT envelope and terminal-response
 * unpackers as fuzz targets. Each lambda value-initializes its response, and only the SMS-wake get
 * points destinations, setting and mask, at zeroed locals before handing the message over.
 */
#include "modemapi/qacat.h"
#include "modemapi/qarms.h"
#include "unpack_targets.hpp"

namespace {
const fuzzreg::Register rmsCat{
    {"RmsGetEventSmsWake", eQMI_RMS_GET_SMS_WAKE,
     [](BYTE *m) {
         ULONG setting = 0, mask = 0;
         QmiRmsGetEventSmsWakeResp resp{};
         resp.pSetting = &setting;
         resp.pMask = &mask;
         return UpkQmiRmsGetEventSmsWake(m, &resp);
     }},
    {"RmsSetEventSmsWake", eQMI_RMS_SET_SMS_WAKE,
     [](BYTE *m) {
         QmiRmsSetEventSmsWakeResp resp{};
         return UpkQmiRmsSetEventSmsWake(m, &resp);
     }},
    {"CatSendEnvelopeCmd", eQMI_CAT_SEND_ENVELOPE,
     [](BYTE *m) {
         QmiCatSendEnvelopeCmdResp resp{};
         return UpkQmiCatSendEnvelopeCmd(m, &resp);
     }},
    {"CatSendTerminalResponse", eQMI_CAT_SEND_TERMINAL,
     [](BYTE *m) {
         QmiCatSendTerminalResponseResp resp{};
         return UpkQmiCatSendTerminalResponse(m, &resp);
     }},
};
} // namespace
