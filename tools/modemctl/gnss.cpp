// modemctl's GNSS commands (the LOC service): start and stop a position session, its state, the
// latest fix from the Position Report indications, and the NMEA sentences as they come. The
// reports reach modemctl through the notification channel, so fix, status and nmea listen there;
// the session is modemd's (--gnss) or one that `gnss start` began.
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "modemapi/qaloc.h"
#include "modemctl.hpp"
#include "modemrt/notify.h"

namespace modemctl {

namespace {

// All requests in this file go to the LOC service.
constexpr WORD kQmiServiceLoc = eQMI_SVC_LOC;
// start and stop both use session 0, so stop ends the session that start began.
constexpr BYTE kSessionId = 0;
// The fix interval asked for in start, which gives a report a second.
constexpr ULONG kIntervalMs = 1000;
// How long `gnss status` listens for a report; a running session sends one a second.
constexpr unsigned long kStatusListenMs = 3000;
// The seconds `gnss fix` waits when --wait is not given.
constexpr unsigned long kDefaultWaitS = 5;

// These tables name the codes the modem returns for the operation mode, the position report's
// session status and the outcome of a Get indication.
constexpr Name kModes[] = {{1, "default"}, {2, "ms-based"}, {3, "ms-assisted"}, {4, "standalone"}, {5, "cell-id"}, {6, "wwan"}};
constexpr Name kSessionStatus[] = {{0, "success"},    {1, "in-progress"},   {2, "general-failure"}, {3, "timeout"},
                                   {4, "user-ended"}, {5, "bad-parameter"}, {6, "phone-offline"}};
constexpr Name kOutcome[] = {{0, "success"},           {1, "general-failure"}, {2, "unsupported"}, {3, "invalid-parameter"},
                             {4, "engine-busy"},       {5, "phone-offline"},   {6, "timeout"}};

// ---- Reports from the notification channel ----

// The latest Position Report the receiver handed over, and the latest one with a position.
struct Latest {
    // This lock guards every field below. The callback writes them on the receiver's thread and
    // the commands read them on their own.
    std::mutex lock;
    std::condition_variable changed;
    // This counts every report received, with or without a position. listenForReport waits for it
    // to leave zero.
    unsigned reports = 0;
    bool haveFix = false;
    QmiCbkLocPositionReportInd report{};
    // This holds the last report that passed hasPosition, and it is valid only when haveFix is
    // set.
    QmiCbkLocPositionReportInd fix{};
} g_latest;

bool hasPosition(const QmiCbkLocPositionReportInd &r) {
    // Status 0 (success) or 1 (in-progress) counts, and only with both latitude and longitude
    // present.
    return r.sessionStatus <= 1 && QA_LOC_HAS(&r, eTLV_LOC_LATITUDE) && QA_LOC_HAS(&r, eTLV_LOC_LONGITUDE);
}

void onPositionReport(QmiCbkLocPositionReportInd *p) {
    std::lock_guard<std::mutex> hold(g_latest.lock);
    ++g_latest.reports;
    // The whole indication is copied under the lock, so readers never see a half-written report.
    g_latest.report = *p;
    if (hasPosition(*p)) {
        g_latest.fix = *p;
        g_latest.haveFix = true;
    }
    // notify_all wakes the waiter in listenForReport, which then checks its predicate again.
    g_latest.changed.notify_all();
}

// Listens until a report with a position came (untilFix) or any report came, or waitMs passed.
// False when the notification channel cannot be opened.
bool listenForReport(unsigned long waitMs, bool untilFix) {
    // The callback is installed before the channel starts, so no report arrives without a handler.
    qaQmiSetCallback(eQMI_CBK_IDX_LOC_POSITION_REPORT, reinterpret_cast<qaQmiCallback>(onPositionReport));
    if (qanotify_start() != 0) return false;
    std::unique_lock<std::mutex> hold(g_latest.lock);
    // The predicate also covers reports that came before the wait began and spurious wakeups. If
    // the time runs out, the function still returns true and callers check g_latest.
    g_latest.changed.wait_for(hold, std::chrono::milliseconds(waitMs),
                              [&] { return untilFix ? g_latest.haveFix : g_latest.reports > 0; });
    // The lock is released before the channel stops, so a callback still waiting for it can
    // finish.
    hold.unlock();
    qanotify_stop();
    return true;
}

long long unixMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // This gives wall-clock milliseconds since the Unix epoch, the same scale as a fix's utcMs.
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::string utcText(ULONGLONG ms) {
    const time_t t = static_cast<time_t>(ms / 1000);
    tm utc{};
    gmtime_r(&t, &utc);
    char buf[80];
    // The milliseconds come from ms % 1000, so 1500 gives 1970-01-01T00:00:01.500Z.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03uZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<unsigned>(ms % 1000));
    return buf;
}

// The values of a report with a position that people and scripts ask for.
void addFix(Report &r, const QmiCbkLocPositionReportInd &f) {
    // Latitude and longitude are written without a check, because callers pass only reports that
    // passed hasPosition.
    r.measure("latitude", "Latitude", f.latitude, 6, "deg");
    r.measure("longitude", "Longitude", f.longitude, 6, "deg");
    if (QA_LOC_HAS(&f, eTLV_LOC_ALTITUDE_SEA_LEVEL)) r.measure("altitude_m", "Altitude (sea level)", f.altitudeSeaLevel, 1, "m");
    if (QA_LOC_HAS(&f, eTLV_LOC_ALTITUDE_ELLIPSOID))
        r.measure("altitude_ellipsoid_m", "Altitude (ellipsoid)", f.altitudeEllipsoid, 1, "m");
    if (QA_LOC_HAS(&f, eTLV_LOC_HORIZONTAL_UNCERTAINTY))
        r.measure("horizontal_uncertainty_m", "Horizontal uncertainty", f.horizontalUncertainty, 1, "m");
    if (QA_LOC_HAS(&f, eTLV_LOC_VERTICAL_UNCERTAINTY))
        r.measure("vertical_uncertainty_m", "Vertical uncertainty", f.verticalUncertainty, 1, "m");
    if (QA_LOC_HAS(&f, eTLV_LOC_UTC_TIME)) {
        r.text("utc_time", "UTC time", utcText(f.utcMs));
        // Scripts also get the raw millisecond count next to the formatted text.
        r.jsonOnly("utc_ms", std::to_string(f.utcMs));
    }
    if (QA_LOC_HAS(&f, eTLV_LOC_SATELLITES_USED)) {
        // People read the ids in one line; scripts get a list of objects.
        std::string ids, objects;
        for (BYTE i = 0; i < f.satellitesUsedCount; ++i) {
            // A comma goes before every id but the first, so ids 3 and 17 give "3,17" and
            // [{"id":3},{"id":17}].
            if (i) ids.push_back(','), objects.push_back(',');
            ids.append(std::to_string(f.satellitesUsed[i]));
            objects.append("{\"id\":" + std::to_string(f.satellitesUsed[i]) + "}");
        }
        r.number("satellites_used_count", "Satellites used", f.satellitesUsedCount);
        r.text("satellite_ids", "Satellite ids", ids);
        r.jsonOnly("satellites_used", "[" + objects + "]");
    }
    if (QA_LOC_HAS(&f, eTLV_LOC_DOP)) {
        r.measure("pdop", "PDOP", f.pdop, 1, "");
        r.measure("hdop", "HDOP", f.hdop, 1, "");
        r.measure("vdop", "VDOP", f.vdop, 1, "");
    }
}

// ---- Requests ----

eQCWWANError registerForReports(const Context &ctx) {
    QmiLocResultResp resp{};
    // Registration asks for both position reports and NMEA in one request.
    return transact(
        ctx, kQmiServiceLoc,
        [](WORD *len, BYTE *p) { return PkQmiLocRegisterEvents(len, p, QA_LOC_EVENT_POSITION_REPORT | QA_LOC_EVENT_NMEA); },
        [&](BYTE *r) { return UpkQmiLocRegisterEvents(r, &resp); });
}

eQCWWANError start(Context &ctx) {
    // Registration comes first, so the new session's reports reach this client. If it fails, no
    // session is started.
    eQCWWANError rc = registerForReports(ctx);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ULONG periodic = QA_LOC_FIX_PERIODIC, intermediate = 1, interval = kIntervalMs;
    // The request points at locals, which outlive the transact call that packs them.
    QmiLocStartReq req{kSessionId, &periodic, &intermediate, &interval};
    QmiLocResultResp resp{};
    rc = transact(
        ctx, kQmiServiceLoc, [&](WORD *len, BYTE *p) { return PkQmiLocStart(len, p, &req); },
        [&](BYTE *r) { return UpkQmiLocStart(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) {
        ctx.report.number("session_id", "Session id", kSessionId);
        ctx.report.text("session", "Session", "started");
    }
    return rc;
}

eQCWWANError stop(Context &ctx) {
    QmiLocResultResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceLoc, [](WORD *len, BYTE *p) { return PkQmiLocStop(len, p, kSessionId); },
        [&](BYTE *r) { return UpkQmiLocStop(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) {
        ctx.report.number("session_id", "Session id", kSessionId);
        ctx.report.text("session", "Session", "stopped");
    }
    return rc;
}

// The operation mode from the Get indication; its outcome's status goes to the report when it is
// not success (and the command fails with a library error then).
eQCWWANError operationMode(Context &ctx) {
    // The outcome and the mode arrive in an indication. Both start at kNotSent to tell a missing
    // TLV from a value.
    ULONG status = kNotSent, mode = kNotSent;
    QmiLocIndicationResp resp{};
    resp.pStatus = &status;
    resp.pValue = &mode;
    eQCWWANError rc = transact(ctx, kQmiServiceLoc, PkQmiLocGetOperationMode,
                               [&](BYTE *r) { return UpkQmiLocGetOperationMode(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // Without a status the modem only acknowledged the request, and that counts as a bad response.
    if (status == kNotSent) return eQCWWAN_ERR_INVALID_QMI_RSP; // acknowledged only: no outcome
    if (status != QA_LOC_STATUS_SUCCESS) {
        ctx.report.named("operation_mode_status", "Operation mode read", nameOf(kOutcome, status), status);
        return eQCWWAN_ERR_GENERAL;
    }
    if (mode != kNotSent) ctx.report.named("operation_mode", "Operation mode", nameOf(kModes, mode), mode);
    return eQCWWAN_ERR_NONE;
}

eQCWWANError status(Context &ctx) {
    // If the operation mode cannot be read, the command fails before listening.
    const eQCWWANError rc = operationMode(ctx);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The listen waits for any report, not for a fix, and ends early when one arrives.
    if (!listenForReport(kStatusListenMs, false)) return eQCWWAN_ERR_NO_CONNECTION;
    std::lock_guard<std::mutex> hold(g_latest.lock);
    if (g_latest.reports == 0) {
        ctx.report.text("session", "Session", "no reports");
        return eQCWWAN_ERR_NONE;
    }
    const QmiCbkLocPositionReportInd &r = g_latest.report;
    // In-progress counts as running, like success. Any status from 2 up counts as failing.
    ctx.report.text("session", "Session", r.sessionStatus <= 1 ? "running" : "failing");
    ctx.report.named("report_status", "Latest report", nameOf(kSessionStatus, r.sessionStatus), r.sessionStatus);
    if (g_latest.haveFix && QA_LOC_HAS(&g_latest.fix, eTLV_LOC_UTC_TIME)) {
        // Age is the wall clock minus the fix's UTC time. A clock behind the fix is clamped to 0,
        // and 2500 ms shows as 2.5 s.
        const long long age = unixMs() - static_cast<long long>(g_latest.fix.utcMs);
        ctx.report.measure("last_fix_age_s", "Last fix age", (age > 0 ? age : 0) / 1000.0, 1, "s");
    } else {
        ctx.report.text("last_fix", "Last fix", "none yet");
    }
    return eQCWWAN_ERR_NONE;
}

eQCWWANError fix(Context &ctx) {
    unsigned long waitS = kDefaultWaitS;
    // Only "--wait N" is accepted. Any other token, or --wait without a valid number, ends with a
    // usage error.
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string_view a = ctx.args[i];
        // parseNumber caps the wait at 3600 seconds. ++i skips the value just taken.
        if (a == "--wait" && i + 1 < ctx.args.size() && parseNumber(ctx.args[i + 1], 3600, &waitS)) {
            ++i;
        } else {
            ctx.usageError = "gnss fix: bad argument '" + printable(a) + "' (--wait SECONDS, 0 to 3600)";
            return kBadArguments;
        }
    }
    // Seconds are turned into milliseconds, so the default 5 waits 5000 ms for a report with a
    // position.
    if (!listenForReport(waitS * 1000, true)) return eQCWWAN_ERR_NO_CONNECTION;
    std::lock_guard<std::mutex> hold(g_latest.lock);
    if (!g_latest.haveFix) {
        // A miss goes in notFound, not in the error code, and its text depends on whether any
        // report came at all.
        ctx.notFound = g_latest.reports ? "no fix yet (the session runs; try a longer --wait)"
                                        : "no position report (is a position session running? modemctl gnss start)";
        return eQCWWAN_ERR_NONE;
    }
    addFix(ctx.report, g_latest.fix);
    return eQCWWAN_ERR_NONE;
}

// ---- NMEA as it comes ----

std::mutex g_out;

void onNmea(QmiCbkLocNmeaInd *p) {
    // The sentence is taken as exactly length bytes, and trailing CR and LF are stripped so each
    // prints on one line.
    std::string_view s(p->sentence, p->length);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    // g_out keeps sentences from different callbacks from mixing in the output.
    std::lock_guard<std::mutex> hold(g_out);
    // printable() runs on the sentence before it is printed, with one newline added per sentence.
    std::fputs((printable(s) + "\n").c_str(), stdout);
    std::fflush(stdout);
}

eQCWWANError nmea(Context &) {
    sigset_t stopSignals;
    // SIGINT and SIGTERM are blocked before the channel starts, so they stay pending for sigwait
    // instead of ending the process.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the receiver's thread inherits it
    qaQmiSetCallback(eQMI_CBK_IDX_LOC_NMEA, reinterpret_cast<qaQmiCallback>(onNmea));
    if (qanotify_start() != 0) return eQCWWAN_ERR_NO_CONNECTION;
    // The banner goes to stderr, so stdout carries only sentences.
    std::fprintf(stderr, "Following NMEA sentences\n");
    std::fflush(stderr);
    int signal = 0;
    // The thread blocks until one of the two signals arrives. Then the channel stops and the
    // command ends with success.
    sigwait(&stopSignals, &signal);
    qanotify_stop();
    return eQCWWAN_ERR_NONE;
}

// Only fix takes optional arguments, which it parses itself from ctx.args.
constexpr Command kCommands[] = {
    {"start", 0, "", "registers for position reports and NMEA and starts a session of periodic fixes",
     "Session 0, a report a second. modemd --gnss keeps such a session running by itself.\n", start},
    {"stop", 0, "", "stops the position session",
     "modemd --gnss leaves it stopped until 'gnss start' or until the device comes back.\n", stop},
    {"status", 0, "", "the session's state, the operation mode and the age of the last fix",
     "Reads the operation mode from the modem and listens up to 3 s for a position report.\n", status},
    {"fix", 0, "[--wait SECONDS]", "the latest fix: position, altitude, uncertainties, UTC time, satellites used",
     "Waits up to SECONDS (default 5) for a position report with a position; none: exit status 7.\n", fix, 2},
    {"nmea", 0, "", "prints the NMEA sentences as they come, one a line, until interrupted",
     "A session must run (modemd --gnss, or 'gnss start').\n", nmea},
};

} // namespace

// The table is static, so the span stays valid for the whole program.
std::span<const Command> gnssCommands() { return kCommands; }

} // namespace modemctl
