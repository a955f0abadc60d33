// modemctl's SAR commands (specific absorption rate): the RF state, which selects the device's
// transmit power back-off.
#include <string_view>

#include "modemapi/qasar.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of SAR.
constexpr WORD kQmiServiceSar = eQMI_SVC_SAR;

eQCWWANError rfState(Context &ctx) {
    // state starts as kNotSent, so a response that never fills it in produces no report line. The
    // transaction's code is still returned either way.
    ULONG state = kNotSent;
    QmiSarZEKARFGetStateResp resp{};
    resp.pRFSarState = &state;
    const eQCWWANError rc = transact(ctx, kQmiServiceSar, PkQmiSarZEKARFGetState,
                                     [&](BYTE *r) { return UpkQmiSarZEKARFGetState(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE && state != kNotSent) ctx.report.number("rf_state", "RF state", state);
    return rc;
}

eQCWWANError setRfState(Context &ctx) {
    unsigned long state = 0;
    // The argument must parse as a number no larger than 0xFFFFFFFF. Otherwise the command fails
    // with a usage error that quotes the argument through printable().
    if (!parseNumber(ctx.args[0], 0xFFFFFFFFul, &state)) {
        ctx.usageError = "sar set-rf-state: bad state '" + printable(ctx.args[0]) + "'";
        return kBadArguments;
    }
    QmiSarZEKASetRFStateResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceSar, [&](WORD *len, BYTE *p) { return PkQmiSarZEKASetRFState(len, p, state); },
        [&](BYTE *r) { return UpkQmiSarZEKASetRFState(r, &resp); });
    // The reported value is the state that was sent, and it is reported only after the device
    // accepts it.
    if (rc == eQCWWAN_ERR_NONE) ctx.report.number("rf_state", "RF state", state);
    return rc;
}

// The second column matches how many arguments each handler reads: set-rf-state takes one, which
// setRfState reads as ctx.args[0], and rf-state takes none.
constexpr Command kCommands[] = {
    {"rf-state", 0, "", "the RF state (the transmit power back-off in use)", "", rfState},
    {"set-rf-state", 1, "STATE", "selects an RF state",
     "STATE is a number (0 to 4294967295): 0 is the default, the others the device's back-off states.\n",
     setRfState},
};

} // namespace

std::span<const Command> sarCommands() { return kCommands; }

} // namespace modemctl
