// The modem's services: the control service's client ids and version information, DMS from the
// profile and the state kept here, PDS's NMEA indication; PDS, SAR and WMS settings, WDS and NAS in
// files of their own. Every other message is refused with "invalid QMI command".
#include "modem.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "modem_profile.hpp"

namespace qmuxsim {

namespace err = profile::error;

namespace {

// Type of the result TLV that done() puts before all other TLVs of a response; it carries a 16-bit
// status (0 success, 1 failure) and then the 16-bit QMI error.
constexpr std::uint8_t kResultTlv = 0x02;

// Little-endian, as QMI lengths and values are: 0x1234 appends 0x34, then 0x12.
void put16(Bytes &b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Text TLVs of DMS responses, by message: each row one TLV of the message's response.
struct TextRow {
    // The DMS message id whose response gets this TLV; dmsTexts matches it against the request's
    // message id.
    std::uint16_t message;
    std::uint8_t type;
    const char *text;
};
// Several rows may share a message, and dmsTexts writes every matching row in table order: message
// 0x0025 yields TLVs 0x10, 0x11 and 0x12.
constexpr TextRow kTexts[] = {
    {0x0021, 0x01, profile::kManufacturer},
    {0x0022, 0x01, profile::kModel},
    {0x0023, 0x01, profile::kRevision},
    {0x0024, 0x01, profile::kMsisdn},
    {0x0024, 0x10, profile::kMin},
    {0x0025, 0x10, profile::kEsn},
    {0x0025, 0x11, profile::kImei},
    {0x0025, 0x12, profile::kMeid},
    {0x002C, 0x01, profile::kHardwareRevision},
    {0x003C, 0x01, profile::kIccid},
    {0x0043, 0x01, profile::kImsi},
};

using Handler = std::uint16_t (Modem::*)(const Modem::Request &, Modem::Reply &);
// One dispatch entry: handle() calls the member function for a request whose service and message
// id both match.
struct Route {
    std::uint8_t service;
    std::uint16_t message;
    Handler handle;
};
// Service numbers used both for routing and for addressing indications; the control service number
// comes from qmux.
constexpr std::uint8_t kWds = 0x01, kDms = 0x02, kNas = 0x03, kWms = 0x05, kPds = 0x06, kUim = 0x0B, kSar = 0x11;
constexpr std::uint8_t kLoc = 0x10;
constexpr std::uint8_t kWda = 0x1A;
// Searched linearly by handle(), and the first match wins, so row order only matters if a pair
// appears twice. A pair with no row is answered with the default "invalid QMI command" error.
constexpr Route kRoutes[] = {
    {qmux::kControlService, qmux::kCtlGetVersionInfo, &Modem::versionInfo},
    {qmux::kControlService, qmux::kCtlAllocateClientId, &Modem::allocateClientId},
    {qmux::kControlService, qmux::kCtlReleaseClientId, &Modem::releaseClientId},
    {qmux::kControlService, qmux::kCtlSync, &Modem::sync},
    {kDms, 0x0001, &Modem::dmsSetEventReport},
    {kDms, 0x0021, &Modem::dmsTexts},
    {kDms, 0x0022, &Modem::dmsTexts},
    {kDms, 0x0023, &Modem::dmsTexts},
    {kDms, 0x0024, &Modem::dmsTexts},
    {kDms, 0x0025, &Modem::dmsTexts},
    {kDms, 0x0027, &Modem::dmsSetPinProtection},
    {kDms, 0x0028, &Modem::dmsVerifyPin},
    {kDms, 0x0029, &Modem::dmsUnblockPin},
    {kDms, 0x002B, &Modem::dmsGetPinStatus},
    {kDms, 0x002C, &Modem::dmsTexts},
    {kDms, 0x002D, &Modem::dmsGetOperatingMode},
    {kDms, 0x002E, &Modem::dmsSetOperatingMode},
    {kDms, 0x002F, &Modem::dmsGetTime},
    {kDms, 0x0030, &Modem::dmsGetPrlVersion},
    {kDms, 0x0031, &Modem::dmsGetActivationState},
    {kDms, 0x003C, &Modem::dmsTexts},
    {kDms, 0x0043, &Modem::dmsTexts},
    {kDms, 0x0044, &Modem::dmsGetUimState},
    {kPds, 0x0001, &Modem::pdsSetEventReport},
    {kPds, 0x0020, &Modem::pdsGetServiceState},
    {kPds, 0x0021, &Modem::pdsSetServiceState},
    {kPds, 0x0022, &Modem::pdsStartSession},
    {kPds, 0x0025, &Modem::pdsEndSession},
    {kPds, 0x0029, &Modem::pdsGetDefaultSession},
    {kPds, 0x002A, &Modem::pdsSetDefaultSession},
    {kPds, 0x0030, &Modem::pdsGetAutoTracking},
    {kPds, 0x0031, &Modem::pdsSetAutoTracking},
    {kPds, 0x0032, &Modem::pdsGetPortTracking},
    {kPds, 0x0033, &Modem::pdsSetPortTracking},
    {kSar, 0x0001, &Modem::sarSetRfState},
    {kSar, 0x0002, &Modem::sarGetRfState},
    {kWms, 0x0001, &Modem::wmsSetEventReport},
    {kWms, 0x0020, &Modem::wmsRawSend},
    {kWms, 0x0022, &Modem::wmsRawRead},
    {kWms, 0x0023, &Modem::wmsModifyTag},
    {kWms, 0x0024, &Modem::wmsDelete},
    {kWms, 0x0030, &Modem::wmsGetMessageProtocol},
    {kWms, 0x0031, &Modem::wmsListMessages},
    {kWms, 0x0032, &Modem::wmsSetRoutes},
    {kWms, 0x0033, &Modem::wmsGetRoutes},
    {kWms, 0x0034, &Modem::wmsGetSmscAddress},
    {kWms, 0x0035, &Modem::wmsSetSmscAddress},
    {kWms, 0x0036, &Modem::wmsGetStoreSize},
    {kWms, 0x0043, &Modem::wmsGetMessageWaiting},
    {kWms, 0x0047, &Modem::wmsSetIndications},
    {kWms, 0x0048, &Modem::wmsGetTransport},
    {kWms, 0x004A, &Modem::wmsGetTransportRegistration},
    {kWms, 0x004D, &Modem::wmsGetIndications},
    {kWds, 0x0001, &Modem::wdsSetEventReport},
    {kWds, 0x0020, &Modem::wdsStartNetwork},
    {kWds, 0x0021, &Modem::wdsStopNetwork},
    {kWds, 0x0022, &Modem::wdsPacketServiceStatus},
    {kWds, 0x0024, &Modem::wdsPacketStatistics},
    {kWds, 0x0027, &Modem::wdsCreateProfile},
    {kWds, 0x0028, &Modem::wdsModifyProfile},
    {kWds, 0x002A, &Modem::wdsProfileList},
    {kWds, 0x002B, &Modem::wdsProfileSettings},
    {kWds, 0x002D, &Modem::wdsRuntimeSettings},
    {kWds, 0x0030, &Modem::wdsDormancyState},
    {kWds, 0x0034, &Modem::wdsGetAutoconnect},
    {kWds, 0x0037, &Modem::wdsDataBearer},
    {kWds, 0x0044, &Modem::wdsCurrentDataBearer},
    {kWds, 0x0051, &Modem::wdsSetAutoconnect},
    {kWds, 0x0049, &Modem::wdsDefaultProfileNumber},
    {kWds, 0x004D, &Modem::wdsSetIpFamily},
    {kWda, 0x0020, &Modem::wdaSetDataFormat},
    {kWda, 0x0021, &Modem::wdaGetDataFormat},
    {kNas, 0x0002, &Modem::nasSetEventReport},
    {kNas, 0x0020, &Modem::nasSignalStrength},
    {kNas, 0x0021, &Modem::nasNetworkScan},
    {kUim, 0x0020, &Modem::uimReadTransparent},
    {kUim, 0x0026, &Modem::uimVerifyPin},
    {kUim, 0x0027, &Modem::uimUnblockPin},
    {kUim, 0x0028, &Modem::uimChangePin},
    {kUim, 0x002F, &Modem::uimGetCardStatus},
    {kNas, 0x0022, &Modem::nasRegister},
    {kNas, 0x0023, &Modem::nasAttachDetach},
    {kNas, 0x002A, &Modem::nasSetTechPref},
    {kNas, 0x002B, &Modem::nasGetTechPref},
    {kNas, 0x002C, &Modem::nasGetAccolc},
    {kNas, 0x002D, &Modem::nasSetAccolc},
    {kNas, 0x0024, &Modem::nasServingSystem},
    {kNas, 0x0025, &Modem::nasHomeNetwork},
    {kNas, 0x004F, &Modem::nasSignalInfo},
    {kLoc, 0x0021, &Modem::locRegisterEvents},
    {kLoc, 0x0022, &Modem::locStart},
    {kLoc, 0x0023, &Modem::locStop},
    {kLoc, 0x003A, &Modem::locSetEngineLock},
    {kLoc, 0x003B, &Modem::locGetEngineLock},
    {kLoc, 0x003E, &Modem::locSetNmeaTypes},
    {kLoc, 0x003F, &Modem::locGetNmeaTypes},
    {kLoc, 0x004A, &Modem::locSetOperationMode},
    {kLoc, 0x004B, &Modem::locGetOperationMode},
    {kNas, 0x0031, &Modem::nasRfBandInfo},
    {kNas, 0x0033, &Modem::nasSetSystemSelection},
    {kNas, 0x0034, &Modem::nasGetSystemSelection},
    {kNas, 0x0043, &Modem::nasCellLocation},
    {kDms, 0x0045, &Modem::dmsBandCapabilities},
};

// A service number paired with the short name used in log notes.
struct ServiceNameRow {
    std::uint8_t service;
    const char *name;
};
// Numbers not listed fall back to the hex form in serviceName().
constexpr ServiceNameRow kServiceNames[] = {
    {0x00, "CTL"}, {0x01, "WDS"},  {0x02, "DMS"}, {0x03, "NAS"}, {0x04, "QOS"}, {0x05, "WMS"},
    {0x06, "PDS"}, {0x07, "AUTH"}, {0x09, "VOICE"}, {0x0B, "UIM"}, {0x0C, "PBM"}, {0x10, "LOC"},
    {0x11, "SAR"}, {0x12, "IMS"}, {0x1A, "WDA"},
};


} // namespace

// A counted text in a request value: length byte, then that many characters. Moves *pOff past it.
bool countedText(const std::uint8_t *v, std::uint16_t length, std::size_t *pOff, std::string *pText) {
    // No bytes left means no length byte, so the text is malformed.
    if (*pOff >= length) return false;
    const std::size_t n = v[*pOff];
    // This cannot underflow because *pOff < length was checked first. For length 5, *pOff 1 and
    // v[1] = 3: 5 - 1 - 1 = 3, so the text is v[2..4] and *pOff becomes 5.
    if (length - *pOff - 1 < n) return false;
    pText->assign(reinterpret_cast<const char *>(v + *pOff + 1), n);
    *pOff += 1 + n;
    return true;
}


// Appends type, 16-bit length and value to the TLV run; returns *this so that calls can be
// chained.
MessageWriter &MessageWriter::tlv(std::uint8_t type, const Bytes &value) {
    tlvs_.push_back(type);
    put16(tlvs_, static_cast<std::uint16_t>(value.size()));
    tlvs_.insert(tlvs_.end(), value.begin(), value.end());
    return *this;
}

// Only the characters go out; the terminating NUL is not part of the TLV.
MessageWriter &MessageWriter::text(std::uint8_t type, const char *text) {
    return tlv(type, Bytes(text, text + std::strlen(text)));
}

// The header holds the message id and the length of everything after it. The 7 extra bytes are the
// result TLV: type 1, length 2 and value 4. For one TLV with a 1-byte value (4 bytes), the length
// field is 11.
Bytes MessageWriter::done(bool withResult) const {
    Bytes m;
    put16(m, id_);
    put16(m, static_cast<std::uint16_t>(tlvs_.size() + (withResult ? 7 : 0)));
    if (withResult) {
        m.push_back(kResultTlv);
        put16(m, 4);
        put16(m, error_ == err::kNone ? 0 : 1);
        put16(m, error_);
    }
    m.insert(m.end(), tlvs_.begin(), tlvs_.end());
    return m;
}

// Used only to build log notes.
std::string serviceName(std::uint8_t service) {
    for (const ServiceNameRow &r : kServiceNames)
        if (r.service == service) return r.name;
    // Has room for "service 0x", two hex digits and the NUL.
    char buf[24];
    std::snprintf(buf, sizeof buf, "service 0x%02X", service);
    return buf;
}

// Searches the TLVs of the frame's QMI message; *pLength receives the value's length.
const std::uint8_t *Modem::Request::find(std::uint8_t type, std::uint16_t *pLength) const {
    return qmux::findTlv(frame.message, frame.messageLength, type, pLength);
}

// Argument check shared by the handlers: the nonzero result is returned as the QMI error as it
// stands.
std::uint16_t Modem::Request::fixed(std::uint8_t type, std::uint16_t size, const std::uint8_t **pValue) const {
    std::uint16_t length = 0;
    const std::uint8_t *v = find(type, &length);
    if (!v) return err::kMissingArgument;
    if (length != size) return err::kMalformedMessage;
    *pValue = v;
    return err::kNone;
}

// Both PINs start enabled but not verified, with full retry counts. pins_[0] is PIN1 with PUK1,
// and pins_[1] is PIN2 with PUK2.
Modem::Modem()
    : operatingMode_(profile::kInitialOperatingMode),
      pins_{{profile::kPinEnabledNotVerified, profile::kVerifyRetries, profile::kUnblockRetries, profile::kPin1,
             profile::kPuk1},
            {profile::kPinEnabledNotVerified, profile::kVerifyRetries, profile::kUnblockRetries, profile::kPin2,
             profile::kPuk2}} {}

// The returned pointer points into the map node, which std::map keeps in place until that entry is
// erased.
Modem::Client *Modem::client(std::uint8_t service, std::uint8_t id) {
    auto it = clients_.find(key(service, id));
    return it == clients_.end() ? nullptr : &it->second;
}

// PIN ids are 1-based on the wire. Any other id yields null, which callers turn into
// kInvalidPinId.
Modem::Pin *Modem::pin(std::uint8_t id) { return id == 1 || id == 2 ? &pins_[id - 1] : nullptr; }

// Every request gets exactly one response, even when it fails. The handler fills the Reply, and
// its return value becomes the result TLV.
Answer Modem::handle(const qmux::Frame &frame) {
    Answer a;
    // Anything else (responses, indications, frames from the modem side) leaves respond false.
    if (frame.control != qmux::kFromHost || frame.kind != qmux::Kind::Request) return a;
    a.respond = true;
    // The response reuses the request's message id; the TLVs are added by the handler.
    Reply reply{MessageWriter(frame.messageId()), {}, {}, 0};
    const Request request{frame};
    // Stays in place when no route matches or the message has been declared unknown with
    // forgetMessage().
    std::uint16_t error = err::kInvalidQmiCommand;
    // Every service except the control service needs a client id allocated earlier for that
    // service. Handlers rely on this when they call client() without a null check.
    if (frame.service != qmux::kControlService && !client(frame.service, frame.client)) {
        error = err::kInvalidClientId;
    } else if (std::find(unknownMessages_.begin(), unknownMessages_.end(),
                         std::pair<std::uint8_t, std::uint16_t>{frame.service, frame.messageId()}) ==
               unknownMessages_.end()) {
        // The table is only consulted when the (service, message) pair is not in unknownMessages_.
        for (const Route &r : kRoutes) {
            if (r.service == frame.service && r.message == frame.messageId()) {
                // The handler may already have added TLVs and indications before failing; these
                // are sent as they are.
                error = (this->*r.handle)(request, reply);
                break;
            }
        }
    }
    // Set after the handler so that done() writes the final error.
    reply.out.setError(error);
    a.error = error;
    // The response is addressed to the requesting service and client and echoes the transaction id
    // so the host can pair it with the request.
    a.response = Outbound{frame.service, frame.client, qmux::Kind::Response, frame.transaction, reply.out.done(true)};
    a.indications = std::move(reply.indications);
    a.note = std::move(reply.note);
    a.delayMs = reply.delayMs;
    return a;
}

// ---- Control service ----

std::uint16_t Modem::allocateClientId(const Request &req, Reply &reply) {
    // TLV 0x01 holds the one-byte service the client id is wanted for.
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &v)) return e;
    const std::uint8_t service = v[0];
    // The control service itself hands out no client ids.
    if (service == qmux::kControlService) return err::kInvalidArgument;
    // Ids go round from the last one handed out, so a released id is not reused at once.
    std::uint8_t id = lastClientId_[service];
    // At most kLastClientId ids are tried, then the request gives up.
    for (int tries = 0; tries < profile::kLastClientId; ++tries) {
        // The counter wraps from kLastClientId back to kFirstClientId. lastClientId_ starts at 0,
        // so the first allocation for a service tries id 1.
        id = id >= profile::kLastClientId ? profile::kFirstClientId : static_cast<std::uint8_t>(id + 1);
        if (!client(service, id)) {
            // The new client starts with every indication registration off and the default IP
            // family.
            clients_[key(service, id)] = Client{};
            lastClientId_[service] = id;
            // The response echoes the service with the id that was granted.
            reply.out.tlv(0x01, {service, id});
            reply.note = "allocated " + serviceName(service) + " client " + std::to_string(id);
            return err::kNone;
        }
    }
    // Every id that was tried is held by a live client of this service.
    return err::kClientIdsExhausted;
}

std::uint16_t Modem::releaseClientId(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    // TLV 0x01 holds the service, then the client id.
    if (std::uint16_t e = req.fixed(0x01, 2, &v)) return e;
    if (!client(v[0], v[1])) return err::kInvalidClientId;
    // This also drops the client's indication registrations; the modem's own state is left as it
    // is.
    clients_.erase(key(v[0], v[1]));
    // The response echoes the service and the client id that were released.
    reply.out.tlv(0x01, {v[0], v[1]});
    reply.note = "released " + serviceName(v[0]) + " client " + std::to_string(v[1]);
    return err::kNone;
}

// Clears the client table for all services at once. Later requests to those services get
// kInvalidClientId until ids are allocated again.
std::uint16_t Modem::sync(const Request &, Reply &reply) {
    forgetClients();
    reply.note = "every client id released";
    return err::kNone;
}

std::uint16_t Modem::versionInfo(const Request &, Reply &reply) {
    // A count byte, then 5 bytes per service: the service number, the major version and the minor
    // version, each 16-bit little-endian.
    Bytes v{static_cast<std::uint8_t>(std::size(profile::kVersions))};
    for (const profile::ServiceVersion &s : profile::kVersions) {
        v.push_back(s.service);
        put16(v, s.major);
        put16(v, s.minor);
    }
    reply.out.tlv(0x01, v);
    return err::kNone;
}

// ---- DMS ----

std::uint16_t Modem::dmsTexts(const Request &req, Reply &reply) {
    // One handler serves every text message. The request's message id selects its rows in kTexts,
    // so a new text only needs a row there and a route.
    for (const TextRow &r : kTexts)
        if (r.message == req.frame.messageId()) reply.out.text(r.type, r.text);
    return err::kNone;
}

// TLV 0x14 is optional. Without it the request succeeds and changes nothing.
std::uint16_t Modem::dmsSetEventReport(const Request &req, Reply &) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x14, &length);
    if (v && length != 1) return err::kMalformedMessage;
    // The flag is stored per client; dmsSetOperatingMode reads it to decide who gets mode-change
    // indications.
    if (v) client(req.frame.service, req.frame.client)->reportOperatingMode = v[0] != 0;
    return err::kNone;
}

std::uint16_t Modem::dmsGetOperatingMode(const Request &, Reply &reply) {
    // The current mode as one byte.
    reply.out.tlv(0x01, {operatingMode_});
    reply.out.tlv(0x11, {0}); // not held in this mode by hardware
    return err::kNone;
}

// On a real change, every DMS client that asked for it gets an indication.
std::uint16_t Modem::dmsSetOperatingMode(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &v)) return e;
    // "Shutting down" is a state the modem reports, not one a host asks for.
    if (v[0] > profile::kModeOnlyLowPower || v[0] == profile::kModeShuttingDown) return err::kInvalidArgument;
    // Setting the current mode succeeds quietly, with no note and no indications.
    if (v[0] == operatingMode_) return err::kNone;
    operatingMode_ = v[0];
    reply.note = "operating mode now " + std::to_string(operatingMode_);
    // The high byte of the key is the service and the low byte is the client id; only DMS clients
    // with reportOperatingMode set are selected.
    for (const auto &[k, c] : clients_) {
        if ((k >> 8) != kDms || !c.reportOperatingMode) continue;
        // Indication message 0x0001 carries the new mode in TLV 0x14, the same TLV as the
        // registration.
        MessageWriter ind(0x0001);
        ind.tlv(0x14, {operatingMode_});
        reply.indications.push_back(
            Outbound{kDms, static_cast<std::uint8_t>(k & 0xFF), qmux::Kind::Indication, 0, ind.done(false)});
    }
    return err::kNone;
}

// The current wall-clock time, counted from the profile's epoch.
std::uint16_t Modem::dmsGetTime(const Request &, Reply &reply) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // Milliseconds since kTimeEpochUnix, built from the seconds and the sub-second part.
    const std::int64_t ms =
        (static_cast<std::int64_t>(ts.tv_sec) - profile::kTimeEpochUnix) * 1000 + ts.tv_nsec / 1000000;
    // Milliseconds times 4/5 gives 1.25 ms ticks: 1000 ms becomes 800. A clock set before the
    // epoch reports 0.
    const std::uint64_t count = ms > 0 ? static_cast<std::uint64_t>(ms) * 4 / 5 : 0; // units of 1.25 ms
    Bytes v;
    // Only the low 48 bits are sent, least significant byte first.
    for (int i = 0; i < 6; ++i) v.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    // The time source follows the 6-byte count in the same TLV.
    put16(v, profile::kTimeSource);
    reply.out.tlv(0x01, v);
    return err::kNone;
}

// For each PIN: status, verify retries left and unblock retries left. PIN1 goes in TLV 0x11 and
// PIN2 in TLV 0x12.
std::uint16_t Modem::dmsGetPinStatus(const Request &, Reply &reply) {
    reply.out.tlv(0x11, {pins_[0].status, pins_[0].verifyLeft, pins_[0].unblockLeft});
    reply.out.tlv(0x12, {pins_[1].status, pins_[1].verifyLeft, pins_[1].unblockLeft});
    return err::kNone;
}

// The card's PIN operations, shared by DMS and UIM: the same card answers through both.
std::uint16_t Modem::verifyCode(std::uint8_t id, const std::string &code, std::string *pNote) {
    // The blocked states are checked before the code is compared, so attempts on a blocked PIN
    // change no counters.
    Pin *p = pin(id);
    if (!p) return err::kInvalidPinId;
    if (p->status == profile::kPinPermanentlyBlocked) return err::kPinPermanentlyBlocked;
    if (p->status == profile::kPinBlocked) return err::kPinBlocked;
    // A right code restores the full retry count and marks the PIN verified.
    if (code == p->code) {
        p->verifyLeft = profile::kVerifyRetries;
        p->status = profile::kPinEnabledVerified;
        *pNote = "PIN" + std::to_string(id) + " verified";
        return err::kNone;
    }
    // Each wrong code costs one retry, and the last one blocks the PIN. With 3 retries, the third
    // wrong code sets kPinBlocked, and only a PUK helps after that.
    --p->verifyLeft;
    if (p->verifyLeft == 0) p->status = profile::kPinBlocked;
    *pNote = "PIN" + std::to_string(id) + " incorrect, " + std::to_string(p->verifyLeft) + " left";
    return err::kIncorrectPin;
}

// Accepted whatever the PIN's state, as long as it is not permanently blocked.
std::uint16_t Modem::unblockCode(std::uint8_t id, const std::string &puk, const std::string &code, std::string *pNote) {
    Pin *p = pin(id);
    if (!p) return err::kInvalidPinId;
    if (p->status == profile::kPinPermanentlyBlocked) return err::kPinPermanentlyBlocked;
    // The PUK must match and the new PIN must not be empty. The new PIN then replaces the old one,
    // and both counters are reset.
    if (puk == p->puk && !code.empty()) {
        p->code = code;
        p->verifyLeft = profile::kVerifyRetries;
        p->unblockLeft = profile::kUnblockRetries;
        p->status = profile::kPinEnabledVerified;
        *pNote = "PIN" + std::to_string(id) + " unblocked";
        return err::kNone;
    }
    // A wrong PUK or an empty new PIN costs one unblock retry. The last one blocks the PIN for
    // good, and kPinPermanentlyBlocked is returned from then on.
    --p->unblockLeft;
    if (p->unblockLeft == 0) p->status = profile::kPinPermanentlyBlocked;
    *pNote = "PUK" + std::to_string(id) + " incorrect, " + std::to_string(p->unblockLeft) + " left";
    return err::kIncorrectPin;
}

// TLV 0x01 holds the PIN id byte, then the PIN as counted text.
std::uint16_t Modem::dmsVerifyPin(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    if (!v) return err::kMissingArgument;
    // The counted text starts after the id byte.
    std::size_t off = 1;
    std::string code;
    // off != length rejects trailing bytes after the PIN.
    if (length < 1 || !countedText(v, length, &off, &code) || off != length) return err::kMalformedMessage;
    const std::uint16_t e = verifyCode(v[0], code, &reply.note);
    // The retries TLV is added on success and on failure. It is skipped only for an unknown id,
    // where pin() would return null.
    if (e != err::kInvalidPinId) reply.out.tlv(0x10, {pin(v[0])->verifyLeft, pin(v[0])->unblockLeft});
    return e;
}

// PIN protection on or off (TLV 0x01: PIN id, 1 on or 0 off, the current PIN as counted text): a
// right PIN enables (verified) or disables the PIN, a wrong one counts down as a verification does.
std::uint16_t Modem::dmsSetPinProtection(const Request &req, Reply &reply) {
    // Here the counted text starts at byte 2, after the id and the on/off byte.
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    if (!v) return err::kMissingArgument;
    std::size_t off = 2;
    std::string code;
    // An on/off byte other than 0 or 1 is malformed.
    if (length < 2 || !countedText(v, length, &off, &code) || off != length || v[1] > 1) return err::kMalformedMessage;
    Pin *p = pin(v[0]);
    if (!p) return err::kInvalidPinId;
    // The current PIN is checked as a verification is; right, the protection changes.
    const std::uint16_t e = verifyCode(v[0], code, &reply.note);
    if (e == err::kNone) {
        // This overwrites the verified status set by verifyCode.
        p->status = v[1] ? profile::kPinEnabledVerified : profile::kPinDisabled;
        // This replaces verifyCode's "verified" note.
        reply.note = "PIN" + std::to_string(v[0]) + (v[1] ? " protection on" : " protection off");
    }
    // The retry counts are sent on every outcome, since p is known to be non-null here.
    reply.out.tlv(0x10, {p->verifyLeft, p->unblockLeft});
    return e;
}

// A 16-bit little-endian value from the profile.
std::uint16_t Modem::dmsGetPrlVersion(const Request &, Reply &reply) {
    Bytes v;
    put16(v, profile::kPrlVersion);
    reply.out.tlv(0x01, v);
    return err::kNone;
}

// Same layout as the PRL version: one 16-bit little-endian value.
std::uint16_t Modem::dmsGetActivationState(const Request &, Reply &reply) {
    Bytes v;
    put16(v, profile::kActivationState);
    reply.out.tlv(0x01, v);
    return err::kNone;
}

// TLV 0x01 holds the PIN id, the PUK as counted text, then the new PIN as counted text.
std::uint16_t Modem::dmsUnblockPin(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    if (!v) return err::kMissingArgument;
    std::size_t off = 1;
    std::string puk, code;
    if (length < 1 || !countedText(v, length, &off, &puk) || !countedText(v, length, &off, &code) || off != length)
        return err::kMalformedMessage;
    const std::uint16_t e = unblockCode(v[0], puk, code, &reply.note);
    // As in dmsVerifyPin, the counters go out unless the id is unknown.
    if (e != err::kInvalidPinId) reply.out.tlv(0x10, {pin(v[0])->verifyLeft, pin(v[0])->unblockLeft});
    return e;
}

// A fixed state taken from the profile.
std::uint16_t Modem::dmsGetUimState(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {profile::kUimStateInitialized});
    return err::kNone;
}

// ---- PDS ----

std::uint16_t Modem::pdsSetEventReport(const Request &req, Reply &reply) {
    // TLV 0x10 turns NMEA reporting on or off for the requesting client.
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x10, &length);
    if (v && length != 1) return err::kMalformedMessage;
    // Without the TLV, the request succeeds and the setting is unchanged.
    if (!v) return err::kNone;
    client(req.frame.service, req.frame.client)->reportNmea = v[0] != 0;
    // Turning reporting on sends one NMEA indication at once, to the requesting client only,
    // alongside the response.
    if (v[0]) {
        MessageWriter ind(0x0001);
        ind.text(0x10, profile::kNmeaSentence);
        reply.indications.push_back(
            Outbound{kPds, req.frame.client, qmux::Kind::Indication, 0, ind.done(false)});
    }
    return err::kNone;
}

} // namespace qmuxsim
