// modemctl monitor: registers a function for every indication the library decodes, listens on the
// notification channel and prints each indication as it comes, one line (or one JSON object) each,
// until SIGINT or SIGTERM. A new indication is one printer and one row of kIndications; a service
// whose indications the modem sends only on request has a row in kRegistrations.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "modemapi/qacbkcat.h"
#include "modemapi/qacbkdcs.h"
#include "modemapi/qacbkfms.h"
#include "modemapi/qacbknas.h"
#include "modemapi/qacbkomadm.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qacbkuim.h"
#include "modemapi/qacbkwms.h"
#include "modemapi/qacbkwds.h"
#include "modemapi/qaloc.h"
#include "modemapi/qanas.h"
#include "modemctl.hpp"
#include "modemrt/notify.h"
#include "modemrt/runtime.h"

namespace modemctl {

namespace {

// Chosen once in monitor before any callback is registered; emit reads it for every indication to
// pick between one JSON object and one human line.
bool g_json = false;
// Only wmsEventReport reads it, and only when the indication says where the message was stored.
bool g_read = false;               // --read: a new message is read from its store and shown
// Copied from monitor's argument so that the WMS printer, which the library calls with no context,
// can build its own Context for the read.
unsigned long g_timeoutMs = 0;     // the time-out of the requests made while monitoring
// Printers can run on the receiver's thread while the main thread also writes, so emit holds this
// lock around each line to keep lines whole and never interleaved.
std::mutex g_out;

// One indication on standard output: "service name: Label: value, ..." or a JSON object.
void emit(const char *service, const char *name, const Report &fields) {
    // The lock covers both building and writing the line, so two indications arriving together
    // still come out as two complete lines.
    std::lock_guard<std::mutex> lock(g_out);
    std::string line;
    if (g_json) {
        std::string object = fields.json();
        // Drops the last character of json() so it does not end up inside the enclosing object;
        // pop_back on an empty string is undefined, so json() must return at least one character.
        object.pop_back();
        line = "{\"service\":" + jsonString(service) + ",\"name\":" + jsonString(name) + ",\"fields\":" + object + "}\n";
    } else {
        std::string human = fields.human();
        // Each field arrives as its own newline-ended line; turning newlines into ';' keeps one
        // indication on one line, e.g. "Status: connected\nTechnology: umts\n" becomes "Status:
        // connected;Technology: umts;" and the next step drops the final ';'.
        for (char &c : human)
            if (c == '\n') c = ';';
        if (!human.empty()) human.pop_back();
        // A report with no fields prints just "service name", with no colon after it.
        line = std::string(service) + " " + name + (human.empty() ? "" : ": ") + human + "\n";
    }
    // Flushing after every line lets a reader on a pipe see each indication as it arrives, not
    // when the stdio buffer fills.
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

// Code-to-word tables for nameOf; every call that names a value also passes the raw number, so a
// code missing from a table is still reported.
constexpr Name kConnection[] = {{1, "disconnected"}, {2, "connected"}, {3, "suspended"}, {4, "authenticating"}};
constexpr Name kTechnology[] = {{0x8001, "cdma"}, {0x8004, "umts"}, {0x8880, "epc"}, {0x8882, "embms"}, {0x8888, "modem-link-local"}};
constexpr Name kRadio[] = {{0xFF, "unknown"}, {0, "none"}, {1, "cdma-1x"}, {2, "cdma-1xevdo"}, {3, "amps"}, {4, "gsm"},
                           {5, "umts"},       {8, "lte"},  {9, "td-scdma"}, {12, "5g-nr"}};
constexpr Name kStorages[] = {{0, "uim"}, {1, "nv"}};
constexpr Name kMessageModes[] = {{0, "cdma"}, {1, "gsm-wcdma"}};
constexpr Name kRegistration[] = {{0, "not-registered"}, {1, "registered"}, {2, "searching"}, {3, "registration-denied"}, {4, "unknown"}};

// Only the low byte is looked up, so a radio interface held as a signed -1 becomes 0xFF, which
// this table names "unknown".
const char *radio(int value) { return nameOf(kRadio, static_cast<unsigned long>(value & 0xFF)); }

// ---- Printers, one per indication ----

void wdsPacketStatus(QmiCbkWdsPktSrvcStatusInd *p) {
    Report r;
    r.named("status", "Status", nameOf(kConnection, p->connectionStatus), p->connectionStatus);
    r.flag("reconfiguration_required", "Reconfiguration required", p->reconfigurationRequired != 0);
    if (p->callEndReasonPresent) r.number("call_end_reason", "Call end reason", p->callEndReason);
    if (p->verboseCallEndReasonPresent) {
        r.number("verbose_call_end_reason_type", "Verbose call end reason type", p->verboseCallEndReasonType);
        r.measure("verbose_call_end_reason", "Verbose call end reason", p->verboseCallEndReason, 0, "");
    }
    if (p->ipFamilyPresent) r.number("ip_family", "IP family", p->ipFamily);
    if (p->technologyPresent) r.named("technology", "Technology", nameOf(kTechnology, p->technology), p->technology);
    emit("wds", "packet-service-status", r);
}

void nasEventReport(QmiCbkNasEventReportInd *p) {
    Report r;
    if (p->signalStrengthPresent) {
        r.measure("strength_dbm", "Signal strength", p->signalStrength.value, 0, "dBm");
        r.text("radio", "Radio", radio(p->signalStrength.radioInterface));
    }
    // RSSI and ECIO arrive as magnitudes: RSSI is negated and ECIO counts half-dB steps, so an
    // RSSI of 75 prints -75 dBm and an ECIO of 20 prints -10.0 dB.
    if (p->rssiPresent) r.measure("rssi_dbm", "RSSI", -p->rssi.value, 0, "dBm");
    if (p->ecioPresent) r.measure("ecio_db", "ECIO", -0.5 * p->ecio.value, 1, "dB");
    if (p->ioPresent) r.measure("io_dbm", "IO", p->io, 0, "dBm");
    if (p->sinrPresent) r.number("sinr_level", "SINR level", p->sinr);
    if (p->errorRatePresent) r.number("error_rate", "Error rate", static_cast<unsigned long long>(p->errorRate.value));
    if (p->rsrqPresent) r.measure("rsrq_db", "RSRQ", p->rsrq.value, 0, "dB");
    // The LTE SNR is in tenths of a dB: 125 prints as 12.5 dB.
    if (p->lteSnrPresent) r.measure("lte_snr_db", "LTE SNR", p->lteSnr / 10.0, 1, "dB");
    if (p->lteRsrpPresent) r.measure("lte_rsrp_dbm", "LTE RSRP", p->lteRsrp, 0, "dBm");
    if (p->registrationRejectPresent) r.number("reject_cause", "Registration reject cause", p->rejectCause);
    // Only the number of RF bands is shown, not the bands themselves.
    if (p->rfBandsPresent) r.number("rf_bands", "RF bands", p->numRfBands);
    emit("nas", "event-report", r);
}

void nasServingSystem(QmiCbkNasServingSystemInd *p) {
    Report r;
    const NasServingSystem &s = p->servingSystem;
    // The registration state and PS attach state come from the fixed part of the indication, so
    // they are printed on every serving-system line.
    r.named("registration", "Registration", nameOf(kRegistration, s.registrationState), s.registrationState);
    r.number("ps_attach", "PS attach", s.psAttachState);
    if (p->currentPlmnPresent) {
        r.text("plmn", "PLMN", plmnText(p->currentPlmn.mcc, p->currentPlmn.mnc, false)); // the report tells no MNC length
        r.text("description", "Description", p->currentPlmn.description);
    }
    if (p->lacPresent) r.number("lac", "LAC", p->lac);
    if (p->cellIdPresent) r.number("cell_id", "Cell id", p->cellId);
    if (p->lteTacPresent) r.number("lte_tac", "LTE TAC", p->lteTac);
    emit("nas", "serving-system", r);
}

// A new message: where it was stored and its mode (with --read also what `wms read` shows of it),
// or, passed on without being stored, its transaction and size.
void wmsEventReport(QmiCbkWmsEventReportInd *p) {
    Report r;
    if (p->storedPresent) {
        r.named("storage", "Storage", nameOf(kStorages, p->storageType), p->storageType);
        r.number("index", "Index", p->messageIndex);
    }
    if (p->modePresent) r.named("mode", "Mode", nameOf(kMessageModes, p->messageMode), p->messageMode);
    if (p->transferPresent) {
        r.number("transaction_id", "Transaction id", p->transactionId);
        r.number("ack_indicator", "Ack indicator", p->ackIndicator);
        r.number("format", "Format", p->format);
        r.number("length", "Length", p->rawLength);
    }
    if (p->smscPresent) r.text("smsc_address", "SMSC address", p->smsc);
    // The message is read only when the indication names a storage and an index; a message passed
    // on without being stored has nothing to read.
    if (g_read && p->storedPresent) {
        // The indication's record is the receiver's buffer: its values were copied above.
        Context ctx{g_timeoutMs, {}, r, {}, {}};
        const eQCWWANError rc = reportStoredMessage(ctx, p->storageType, p->messageIndex, false);
        // When the library has no text for the code (an empty string), "failed" is shown instead.
        if (rc != eQCWWAN_ERR_NONE) r.text("read_error", "Read error", *qaErrorText(rc) ? qaErrorText(rc) : "failed");
    }
    emit("wms", "new-message", r);
}

void pdsEvent(PdsEventReportData *p) {
    Report r;
    r.text("nmea", "NMEA", p->NMEASentence);
    emit("pds", "event-report", r);
}

void locPositionReport(QmiCbkLocPositionReportInd *p) {
    Report r;
    r.number("session_status", "Session status", p->sessionStatus);
    r.number("session_id", "Session id", p->sessionId);
    // QA_LOC_HAS tests whether the report carried that field; only the fields present are printed,
    // with coordinates to six decimals and altitude to one.
    if (QA_LOC_HAS(p, eTLV_LOC_LATITUDE)) r.measure("latitude", "Latitude", p->latitude, 6, "deg");
    if (QA_LOC_HAS(p, eTLV_LOC_LONGITUDE)) r.measure("longitude", "Longitude", p->longitude, 6, "deg");
    if (QA_LOC_HAS(p, eTLV_LOC_ALTITUDE_SEA_LEVEL)) r.measure("altitude_m", "Altitude", p->altitudeSeaLevel, 1, "m");
    if (QA_LOC_HAS(p, eTLV_LOC_UTC_TIME)) r.number("utc_ms", "UTC ms", p->utcMs);
    if (QA_LOC_HAS(p, eTLV_LOC_SATELLITES_USED)) r.number("satellites_used", "Satellites used", p->satellitesUsedCount);
    emit("loc", "position-report", r);
}

void locNmea(QmiCbkLocNmeaInd *p) {
    // The sentence is taken by its length rather than up to a NUL. Trailing CR and LF are stripped
    // so the sentence fits on the one output line, and printable handles any other control
    // characters.
    std::string_view s(p->sentence, p->length);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    Report r;
    r.text("nmea", "NMEA", printable(s));
    emit("loc", "nmea", r);
}

void pdsGpsState(ULONG enabled, ULONG tracking) {
    Report r;
    r.number("enabled", "Enabled", enabled);
    r.number("tracking", "Tracking", tracking);
    emit("pds", "gps-service-state", r);
}

// The command's payload bytes are ignored: only its type (as two hex digits) and its length are
// shown.
void catEvent(ULONG cmdType, ULONG length, BYTE *) {
    Report r;
    r.hex("command_type", "Command type", cmdType, 2);
    r.number("length", "Length", length);
    emit("cat", "event", r);
}

void omaDmEvent(ULONG state, ULONG info) {
    Report r;
    r.number("session_state", "Session state", state);
    r.number("session_info", "Session info", info);
    emit("omadm", "event", r);
}

void nuvOmaDmEvent(ULONG state, NuvOmaDmEventData *p) {
    Report r;
    r.number("state", "State", state);
    // The vendor event can come with no data, in which case only the state is printed.
    if (p) r.text("alert", "Alert", p->alertText);
    emit("omadm", "vendor-event", r);
}

void dcsDeviceState(ULONG state) {
    Report r;
    r.number("device_state", "Device state", state);
    emit("dcs", "device-state", r);
}

void dcsSdkTerminated(CHAR *reason) {
    Report r;
    // A null reason is printed as empty text.
    r.text("reason", "Reason", reason ? reason : "");
    emit("dcs", "sdk-terminated", r);
}

void fmsCompletion(ULONG status) {
    Report r;
    r.number("status", "Status", status);
    emit("fms", "download-completion", r);
}

void uimStatus(UIMStatusChangeInfo *p) {
    Report r;
    std::vector<ReportEntry> cards;
    // The loop is bounded by both the card count the modem reported and the array's capacity, so
    // an over-large count cannot index past cards. Labels start at 1: the first card is "Card 1".
    for (BYTE c = 0; c < p->numCards && c < QA_UIM_MAX_CARDS; ++c) {
        Report card;
        card.number("state", "state", p->cards[c].cardState);
        card.number("upin_state", "UPIN state", p->cards[c].upinState);
        card.number("upin_retries", "UPIN retries left", p->cards[c].upinRetries);
        card.number("upuk_retries", "UPUK retries left", p->cards[c].upukRetries);
        card.number("error_code", "error code", p->cards[c].errorCode);
        cards.push_back({"Card " + std::to_string(c + 1), std::move(card)});
    }
    r.entries("cards", "Cards", cards);
    emit("uim", "status-change", r);
}

void uimRefresh(UIMRefreshEvent *p) {
    Report r;
    r.number("stage", "Stage", p->stage);
    r.number("mode", "Mode", p->mode);
    r.number("files", "Files", p->numOfFiles);
    emit("uim", "refresh", r);
}

// Every indication the library decodes: its service, the callback index and the printer.
struct Indication {
    const char *service;
    // The library's slot for this indication, passed to qaQmiSetCallback.
    ULONG index;
    // The printer, cast to the library's generic callback type by callback() below.
    qaQmiCallback printer;
};

// The cast erases each printer's own signature, so the compiler cannot check it: a printer's
// parameters must match what the library passes for its index, or the call is undefined.
template <class Fn>
qaQmiCallback callback(Fn fn) {
    return reinterpret_cast<qaQmiCallback>(fn);
}

// Rows of one service sit together. Their order is the order of registration and of the service
// names in the "Monitoring" line.
const Indication kIndications[] = {
    {"wds", eQMI_CBK_IDX_WDS_PKT_SRVC_STATUS, callback(wdsPacketStatus)},
    {"nas", eQMI_CBK_IDX_NAS_EVENT_REPORT, callback(nasEventReport)},
    {"nas", eQMI_CBK_IDX_NAS_SERVING_SYSTEM, callback(nasServingSystem)},
    {"wms", eQMI_CBK_IDX_WMS_EVENT_REPORT, callback(wmsEventReport)},
    {"pds", eQMI_CBK_IDX_PDS_EVENT_REPORT, callback(pdsEvent)},
    {"pds", eQMI_CBK_IDX_PDS_GPS_SERVICE_STATE, callback(pdsGpsState)},
    {"loc", eQMI_CBK_IDX_LOC_POSITION_REPORT, callback(locPositionReport)},
    {"loc", eQMI_CBK_IDX_LOC_NMEA, callback(locNmea)},
    {"cat", eQMI_CBK_IDX_CAT_EVENT, callback(catEvent)},
    {"omadm", eQMI_CBK_IDX_OMADM_EVENT, callback(omaDmEvent)},
    {"omadm", eQMI_CBK_IDX_NUVOMADM_EVENT, callback(nuvOmaDmEvent)},
    {"dcs", eQMI_CBK_IDX_DCS_DEVICE_STATE_CHANGE, callback(dcsDeviceState)},
    {"dcs", eQMI_CBK_IDX_DCS_SDK_TERMINATED, callback(dcsSdkTerminated)},
    {"fms", eQMI_CBK_IDX_FMS_FWDLD_COMPLETION, callback(fmsCompletion)},
    {"uim", eQMI_CBK_IDX_UIM_STATUS_CHANGE, callback(uimStatus)},
    {"uim", eQMI_CBK_IDX_UIM_REFRESH, callback(uimRefresh)},
};

// A service name is valid only if at least one row of kIndications carries it.
bool known(std::string_view service) {
    for (const Indication &i : kIndications)
        if (service == i.service) return true;
    return false;
}

bool wanted(std::span<const char *const> services, std::string_view service) {
    // Naming no service on the command line means every service.
    if (services.empty()) return true;
    for (const char *s : services)
        if (service == s) return true;
    return false;
}

// The modem reports the signal strength to modemd's NAS client from now on.
eQCWWANError askForSignalReports(unsigned long timeoutMs) {
    // Nothing is printed from this request, so the context's report is a throwaway; only the
    // return code matters to monitor.
    Report unused;
    Context ctx{timeoutMs, {}, unused, {}, {}};
    NasThresholds none{1, 0, {}};
    QmiNasSetEventReportReq req{};
    // The request carries only the signal-strength setting. Its response is unpacked into resp,
    // but only the result code is returned.
    req.pSignalStrength = &none;
    QmiNasSetEventReportResp resp{};
    return transact(
        ctx, eQMI_SVC_NAS, [&](WORD *len, BYTE *p) { return PkQmiNasSetEventReport(len, p, &req); },
        [&](BYTE *r) { return UpkQmiNasSetEventReport(r, &resp); });
}

// The modem reports each new message to modemd's WMS client from now on.
eQCWWANError askForNewMessageReports(unsigned long timeoutMs) {
    Report unused;
    Context ctx{timeoutMs, {}, unused, {}, {}};
    QmiCbkWmsSetEventReportResp resp{};
    // The packer is called with QMI_CBK_PARAM_SET, so this request switches new-message reports
    // on.
    return transact(
        ctx, eQMI_SVC_WMS, [&](WORD *len, BYTE *p) { return PkQmiCbkWmsSetEventReport(len, QMI_CBK_PARAM_SET, p); },
        [&](BYTE *r) { return UpkQmiCbkWmsSetEventReport(r, &resp); });
}

// modemd's LOC client receives position reports and NMEA sentences from now on (while a session runs).
eQCWWANError askForLocReports(unsigned long timeoutMs) {
    Report unused;
    Context ctx{timeoutMs, {}, unused, {}, {}};
    QmiLocResultResp resp{};
    return transact(
        ctx, eQMI_SVC_LOC,
        [](WORD *len, BYTE *p) { return PkQmiLocRegisterEvents(len, p, QA_LOC_EVENT_POSITION_REPORT | QA_LOC_EVENT_NMEA); },
        [&](BYTE *r) { return UpkQmiLocRegisterEvents(r, &resp); });
}

// The services whose indications the modem sends only once asked, and how to ask.
struct Registration {
    const char *service;
    // Names the reports in the warning printed when the request fails.
    const char *what;
    eQCWWANError (*ask)(unsigned long timeoutMs);
};

// Each row's request is sent at most once per run, only for a wanted service, and only after the
// notification channel is listening.
const Registration kRegistrations[] = {
    {"nas", "signal reports", askForSignalReports},
    {"wms", "new-message reports", askForNewMessageReports},
    {"loc", "position and NMEA reports", askForLocReports},
};

} // namespace

int monitor(std::span<const char *const> words, bool json, unsigned long timeoutMs) {
    std::vector<const char *> services;
    for (const char *w : words) {
        if (std::string_view(w) == "--read") {
            g_read = true;
        } else if (w[0] == '-' && w[1] != '\0') {
            std::fprintf(stderr, "modemctl: monitor: unknown option %s\nTry 'modemctl monitor --help'\n",
                         optionName(w).c_str());
            return kExitUsage;
        } else {
            services.push_back(w);
        }
    }
    // Every service is checked before anything is set up, so a usage error leaves no callback
    // registered and no signals blocked.
    for (const char *s : services) {
        if (!known(s)) {
            std::fprintf(stderr, "modemctl: monitor: unknown service '%s'\nTry 'modemctl monitor --help'\n",
                         printable(s).c_str());
            return kExitUsage;
        }
    }
    // The globals are set before any callback is registered, because the printers read them as
    // soon as indications arrive.
    g_json = json;
    g_timeoutMs = timeoutMs;
    // The receiver's thread inherits the mask: the signals reach only sigwait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // This mask must be in place before the library calls below, so that any thread they start
    // inherits it.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    qaInit();
    // The distinct services being monitored, joined by spaces, for the line printed before
    // waiting.
    std::string shown;
    for (const Indication &i : kIndications) {
        if (!wanted(services, i.service)) continue;
        // Callbacks are set before the channel starts, so no indication can arrive before its
        // printer is in place.
        qaQmiSetCallback(i.index, i.printer);
        // This is a substring test on the joined list. No current name occurs inside another, but
        // a new name contained in an earlier one would be left out of the line, though still
        // registered.
        if (shown.find(i.service) != std::string::npos) continue;
        if (!shown.empty()) shown.push_back(' ');
        shown.append(i.service);
    }
    if (qanotify_start() != 0) {
        // No SDK process (its directory or socket missing or refused) is status 3, as for any command.
        const char *dir = nuv_osipcgetdir();
        if (sdkSocketMissing()) {
            std::fprintf(stderr, "modemctl: monitor: %s\n", whyNoSdk(printable(dir ? dir : "")).c_str());
            return kExitNoSdk;
        }
        std::fprintf(stderr, "modemctl: monitor: cannot listen on the notification channel\n");
        return kExitLibraryError;
    }
    for (const Registration &reg : kRegistrations) {
        if (!wanted(services, reg.service)) continue;
        const eQCWWANError rc = reg.ask(timeoutMs);
        // A lost connection means there is no SDK process to talk to, so listening stops and
        // monitor exits with the no-SDK status. Any other failure is only a warning.
        if (rc == eQCWWAN_ERR_NO_CONNECTION) {
            std::fprintf(stderr, "modemctl: monitor: %s\n", whyNoSdk(printable(nuv_osipcgetdir())).c_str());
            qanotify_stop();
            return kExitNoSdk;
        }
        if (rc != eQCWWAN_ERR_NONE)
            std::fprintf(stderr, "modemctl: monitor: %s not set up (error %d); listening anyway\n", reg.what,
                         static_cast<int>(rc));
    }
    // The banner goes to standard error so that standard output carries nothing but indications.
    std::fprintf(stderr, "Monitoring %s\n", shown.c_str());
    std::fflush(stderr);
    int signal = 0;
    // The main thread sleeps here until SIGINT or SIGTERM while the receiver's thread prints.
    // Either signal ends monitoring with status kExitOk.
    sigwait(&stop, &signal);
    // Listening stops before returning, so no printer runs after monitor has returned.
    qanotify_stop();
    return kExitOk;
}

} // namespace modemctl
