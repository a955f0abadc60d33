// modemctl's PDS commands (position determination): the GPS service and its tracking session,
// automatic tracking (also on the NMEA port) and the default tracking session.
#include <string_view>

#include "modemapi/qapds.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of PDS.
constexpr WORD kQmiServicePds = eQMI_SVC_PDS;

// Value-to-name tables used both to parse command-line words (parseNamed) and to name raw modem
// values in reports (nameOf). kSwitch serves every on/off argument, and each caller passes it a
// limit of 1.
constexpr Name kTrackingStates[] = {{0, "unknown"}, {1, "inactive"}, {2, "active"}};
constexpr Name kOperations[] = {{0, "standalone"}, {1, "ms-based"}, {2, "ms-assisted"}};
constexpr Name kSwitch[] = {{0, "off"}, {1, "on"}};

// Builds a message such as "pds set-gps-state: bad state 'x'" in ctx.usageError, passing the
// argument through printable, and returns kBadArguments. Every caller returns that at once, so a
// bad argument stops the command before any request reaches the modem.
eQCWWANError bad(Context &ctx, const char *command, const char *what, std::string_view arg) {
    ctx.usageError = std::string("pds ") + command + ": bad " + what + " '" + printable(arg) + "'";
    return kBadArguments;
}

// Each field is added only when the reply filled it. The caller presets both to kNotSent, so an
// optional field the modem left out keeps that value and is skipped. Tracking is reported by name
// and by raw number; for example, 2 gives "active".
void addGpsState(Report &report, ULONG enabled, ULONG tracking) {
    if (enabled != kNotSent) report.flag("gps_enabled", "GPS service enabled", enabled != 0);
    if (tracking != kNotSent)
        report.named("tracking", "Tracking session", nameOf(kTrackingStates, tracking), tracking);
}

// Points the response's optional fields at locals preset to kNotSent, then lets transact pack the
// request and unpack the reply into them. The report is filled only on eQCWWAN_ERR_NONE, so a
// failed call adds nothing and its code is returned unchanged.
eQCWWANError gpsState(Context &ctx) {
    ULONG enabled = kNotSent, tracking = kNotSent;
    QmiPdsGetServiceStateResp resp{};
    resp.pEnabledStatus = &enabled;
    resp.pTrackingStatus = &tracking;
    const eQCWWANError rc = transact(ctx, kQmiServicePds, PkQmiPdsGetServiceState,
                                     [&](BYTE *r) { return UpkQmiPdsGetServiceState(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) addGpsState(ctx.report, enabled, tracking);
    return rc;
}

// The state is parsed against kSwitch with a limit of 1, so any larger value is refused before the
// modem is contacted. On success the report echoes the value that was sent; it is not read back
// from the modem.
eQCWWANError setGpsState(Context &ctx) {
    unsigned long on = 0;
    if (!parseNamed(kSwitch, ctx.args[0], 1, &on)) return bad(ctx, "set-gps-state", "state", ctx.args[0]);
    QmiPdsSetServiceStateResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServicePds, [&](WORD *len, BYTE *p) { return PkQmiPdsSetServiceState(len, p, on); },
        [&](BYTE *r) { return UpkQmiPdsSetServiceState(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) ctx.report.flag("gps_enabled", "GPS service enabled", on != 0);
    return rc;
}

// Same pattern as gpsState with a single optional field. A successful reply that lacks the field
// adds nothing to the report, and any nonzero state counts as on.
eQCWWANError autoTracking(Context &ctx) {
    ULONG state = kNotSent;
    QmiPdsGetAutoTrackingStateResp resp{};
    resp.pAutoTrackingState = &state;
    const eQCWWANError rc = transact(ctx, kQmiServicePds, PkQmiPdsGetAutoTrackingState,
                                     [&](BYTE *r) { return UpkQmiPdsGetAutoTrackingState(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE && state != kNotSent)
        ctx.report.flag("auto_tracking", "Automatic tracking", state != 0);
    return rc;
}

// Same flow as setGpsState, applied to the automatic-tracking switch. The reported flag is the
// requested value, not a re-read.
eQCWWANError setAutoTracking(Context &ctx) {
    unsigned long on = 0;
    if (!parseNamed(kSwitch, ctx.args[0], 1, &on)) return bad(ctx, "set-auto-tracking", "state", ctx.args[0]);
    QmiPdsSetAutoTrackingStateResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServicePds, [&](WORD *len, BYTE *p) { return PkQmiPdsSetAutoTrackingState(len, p, on); },
        [&](BYTE *r) { return UpkQmiPdsSetAutoTrackingState(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) ctx.report.flag("auto_tracking", "Automatic tracking", on != 0);
    return rc;
}

// The port configuration arrives as one value preset to kNotSent. It is reported only when
// present, and any nonzero value is shown as on.
eQCWWANError portTracking(Context &ctx) {
    ULONG state = kNotSent;
    QmiPdsGetComPortConfigResp resp{};
    resp.pComPortConfig = &state;
    const eQCWWANError rc = transact(ctx, kQmiServicePds, PkQmiPdsGetComPortConfig,
                                     [&](BYTE *r) { return UpkQmiPdsGetComPortConfig(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE && state != kNotSent)
        ctx.report.flag("port_tracking", "Automatic tracking on the NMEA port", state != 0);
    return rc;
}

// Same flow as setGpsState, applied to the NMEA-port setting. A bad state is refused before any
// request is sent.
eQCWWANError setPortTracking(Context &ctx) {
    unsigned long on = 0;
    if (!parseNamed(kSwitch, ctx.args[0], 1, &on)) return bad(ctx, "set-port-tracking", "state", ctx.args[0]);
    QmiPdsSetComPortConfigResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServicePds, [&](WORD *len, BYTE *p) { return PkQmiPdsSetComPortConfig(len, p, on); },
        [&](BYTE *r) { return UpkQmiPdsSetComPortConfig(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) ctx.report.flag("port_tracking", "Automatic tracking on the NMEA port", on != 0);
    return rc;
}

// Shared by the default-session reply, the set command's echo and start-session. The operation is
// named through kOperations with its raw number alongside; the other three are reported as plain
// numbers in the units their labels give.
void addSession(Report &report, unsigned long operation, unsigned long timeout, unsigned long interval,
                unsigned long accuracy) {
    report.named("operation", "Operation", nameOf(kOperations, operation), operation);
    report.number("fix_timeout_s", "Fix timeout (s)", timeout);
    report.number("fix_interval_ms", "Fix interval (ms)", interval);
    report.number("accuracy_m", "Accuracy threshold (m)", accuracy);
}

// Unlike the other three, timeout is a single byte with no kNotSent preset. Presence is therefore
// judged from operation alone, as the comment below relies on.
eQCWWANError defaultSession(Context &ctx) {
    ULONG operation = kNotSent, interval = kNotSent, accuracy = kNotSent;
    BYTE timeout = 0;
    QmiPdsGetDefaultTrackingSessionResp resp{};
    resp.pSessionOperation = &operation;
    resp.pFixTimeout = &timeout;
    resp.pFixInterval = &interval;
    resp.pFixAccuracy = &accuracy;
    const eQCWWANError rc = transact(ctx, kQmiServicePds, PkQmiPdsGetDefaultTrackingSession,
                                     [&](BYTE *r) { return UpkQmiPdsGetDefaultTrackingSession(r, &resp); });
    // The four come in one value: all of them or none.
    if (rc == eQCWWAN_ERR_NONE && operation != kNotSent) addSession(ctx.report, operation, timeout, interval, accuracy);
    return rc;
}

// A session's settings from the command line: OPERATION TIMEOUT INTERVAL ACCURACY.
struct Session {
    // Held as unsigned long so the parsers can write them directly. parseSession caps operation
    // and timeout at 0xFF, so the later narrowing to BYTE is exact: 255 fits, and 256 is refused
    // as bad input.
    unsigned long operation = 0, timeout = 0, interval = 0, accuracy = 0;
};

// Reads ctx.args[0] to [3] in order and stops at the first bad one, naming that field and the
// command in the usage message. The command table gives its two callers 4 and 5 arguments,
// covering these indexes. Interval and accuracy may use the full 32-bit range.
eQCWWANError parseSession(Context &ctx, const char *command, Session *s) {
    if (!parseNamed(kOperations, ctx.args[0], 0xFF, &s->operation)) return bad(ctx, command, "operation", ctx.args[0]);
    if (!parseNumber(ctx.args[1], 0xFF, &s->timeout)) return bad(ctx, command, "fix timeout", ctx.args[1]);
    if (!parseNumber(ctx.args[2], 0xFFFFFFFFul, &s->interval)) return bad(ctx, command, "fix interval", ctx.args[2]);
    if (!parseNumber(ctx.args[3], 0xFFFFFFFFul, &s->accuracy)) return bad(ctx, command, "accuracy", ctx.args[3]);
    return eQCWWAN_ERR_NONE;
}

eQCWWANError setDefaultSession(Context &ctx) {
    Session s;
    // A nonzero code from parseSession is returned at once, with ctx.usageError already set, so no
    // request is sent.
    if (eQCWWANError e = parseSession(ctx, "set-default-session", &s)) return e;
    QmiPdsSetDefaultTrackingSessionResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServicePds,
        [&](WORD *len, BYTE *p) {
            // The timeout is narrowed to a byte here. parseSession's cap of 0xFF keeps the value
            // unchanged.
            return PkQmiPdsSetDefaultTrackingSession(len, p, s.operation, static_cast<BYTE>(s.timeout), s.interval,
                                                     s.accuracy);
        },
        [&](BYTE *r) { return UpkQmiPdsSetDefaultTrackingSession(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) addSession(ctx.report, s.operation, s.timeout, s.interval, s.accuracy);
    return rc;
}

// A session under the host's control (0), for new fixes (0), with the default server (0).
eQCWWANError startSession(Context &ctx) {
    Session s;
    unsigned long count = 0;
    if (eQCWWANError e = parseSession(ctx, "start-session", &s)) return e;
    // The fifth argument is checked only after the shared four. With two bad arguments, the
    // earlier one is the one reported.
    if (!parseNumber(ctx.args[4], 0xFFFFFFFFul, &count)) return bad(ctx, "start-session", "fix count", ctx.args[4]);
    QmiPdsStartTrackingSessionResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServicePds,
        [&](WORD *len, BYTE *p) {
            // The three literal zeros are the host-control, new-fix and default-server choices
            // named above the function. Operation and timeout are narrowed to bytes, which is
            // exact because parseSession capped both at 255.
            return PkQmiPdsStartTrackingSession(len, p, 0, 0, static_cast<BYTE>(s.operation), 0,
                                                static_cast<BYTE>(s.timeout), count, s.interval, s.accuracy);
        },
        [&](BYTE *r) { return UpkQmiPdsStartTrackingSession(r, &resp); });
    // On failure nothing is reported, so the echoed settings appear only for a session the modem
    // accepted.
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addSession(ctx.report, s.operation, s.timeout, s.interval, s.accuracy);
    ctx.report.number("fix_count", "Fix count", count);
    return rc;
}

eQCWWANError endSession(Context &ctx) {
    QmiPdsEndTrackingSessionResp resp{};
    const eQCWWANError rc = transact(ctx, kQmiServicePds, PkQmiPdsEndTrackingSession,
                                     [&](BYTE *r) { return UpkQmiPdsEndTrackingSession(r, &resp); });
    // Reports inactive (value 1, as in kTrackingStates) from the success of the end request alone,
    // without querying the modem's state afterwards.
    if (rc == eQCWWAN_ERR_NONE) ctx.report.named("tracking", "Tracking session", "inactive", 1);
    return rc;
}

// Each entry pairs a subcommand name and argument count with usage text, a summary, extra help and
// a handler. Each count (0, 1, 4 or 5) is one more than the highest ctx.args index its handler
// reads.
constexpr Command kCommands[] = {
    {"gps-state", 0, "", "whether the GPS service is enabled, and the state of its tracking session", "",
     gpsState},
    {"set-gps-state", 1, "STATE", "enables or disables the GPS service", "STATE is on or off (1 or 0).\n",
     setGpsState},
    {"auto-tracking", 0, "", "whether automatic tracking is on", "", autoTracking},
    {"set-auto-tracking", 1, "STATE", "turns automatic tracking on or off", "STATE is on or off (1 or 0).\n",
     setAutoTracking},
    {"port-tracking", 0, "", "whether automatic tracking on the NMEA port is on", "", portTracking},
    {"set-port-tracking", 1, "STATE", "turns automatic tracking on the NMEA port on or off",
     "STATE is on or off (1 or 0).\n", setPortTracking},
    {"default-session", 0, "", "the default tracking session: operation, fix timeout, interval, accuracy", "",
     defaultSession},
    {"set-default-session", 4, "OPERATION TIMEOUT INTERVAL ACCURACY", "sets the default tracking session",
     "OPERATION is standalone, ms-based or ms-assisted (0 to 2), or a number up to 255;\n"
     "TIMEOUT the time allowed for a fix in seconds (0 to 255); INTERVAL the time between fixes\n"
     "in milliseconds and ACCURACY the accuracy threshold in metres (0 to 4294967295).\n",
     setDefaultSession},
    {"start-session", 5, "OPERATION TIMEOUT INTERVAL ACCURACY COUNT", "starts a tracking session",
     "OPERATION, TIMEOUT, INTERVAL and ACCURACY as for set-default-session; COUNT the number of\n"
     "fixes to make (0 to 4294967295). The session runs under this host's control.\n",
     startSession},
    {"end-session", 0, "", "ends the tracking session", "", endSession},
};

} // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run.
std::span<const Command> pdsCommands() { return kCommands; }

} // namespace modemctl
