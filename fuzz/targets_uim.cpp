// UIM unpackers, every destination given.
#include "modemapi/qauim.h"
#include "unpack_targets.hpp"

namespace {

// Zeroed response with no destinations set; the unpacker's error code is returned as is.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

const fuzzreg::Register uim{
    {"UimZekaReset", eQMI_UIM_RESET, resultOnly<QmiUimZEKAResetResp, UpkQmiUimZekaReset>},
    {"UimZekaDepersonalization", eQMI_UIM_DEPERSONALIZATION,
     [](BYTE *m) {
         remainingRetries retries{};
         // Two levels: the outer response points at dp, and dp's first member points at retries.
         UIMDepersonalizationResp dp{&retries};
         QmiUimZEKADepersonalizationResp r{};
         r.pUIMDepersonalizationResp = &dp;
         return UpkQmiUimZekaDepersonalization(m, &r);
     }},
    {"UimZekaRefreshOK", eQMI_UIM_REFRESH_OK, resultOnly<QmiUimZEKARefreshOKResp, UpkQmiUimZekaRefreshOK>},
    {"UimZekaRefreshComplete", eQMI_UIM_REFRESH_COMPLETE,
     resultOnly<QmiUimZEKARefreshCompleteResp, UpkQmiUimZekaRefreshComplete>},
    {"UimZekaEventRegister", eQMI_UIM_EVENT_REG, resultOnly<QmiUimZEKAEventRegisterResp, UpkQmiUimZekaEventRegister>},
    {"UimZekaPowerDown", eQMI_UIM_POWER_DOWN, resultOnly<QmiUimZEKAPowerDownResp, UpkQmiUimZekaPowerDown>},
    // The shared encrypted PIN1 reader, bound to TLV 0x10 of a response as a module would bind it.
    {"UimCommonEncryptedPin1", eQMI_UIM_VERIFY_PIN,
     [](BYTE *m) {
         // results comes first, so the address that qmunpackresp hands to every handler is also
         // the address of d.results; the 0x10 handler casts it back to Destinations to reach pin1.
         struct Destinations {
             qmTlvResult results;
             encryptedPIN1 pin1;
         } d{};
         // Static and const, so it is built once; the eTLV_TYPE_INVALID entry with no handler ends
         // the table.
         static const qmTlvUnpackerItem map[] = {
             {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
             {0x10,
              [](BYTE *pTlvData, BYTE *pResp) {
                  return UnpackTlvCommonEncryptedPin1(pTlvData, &reinterpret_cast<Destinations *>(pResp)->pin1);
              }},
             {eTLV_TYPE_INVALID, nullptr},
         };
         // Hands d to qmunpackresp as raw bytes together with the table, naming
         // eQMI_UIM_VERIFY_PIN, the same ID this entry registers under.
         return qmunpackresp(m, reinterpret_cast<BYTE *>(&d), map, eQMI_UIM_VERIFY_PIN);
     }},
};

} // namespace
