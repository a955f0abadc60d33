// The modem behind qmuxsim's pseudo-terminal: the client ids it has handed out and the state of its
// services (operating mode, the card's PINs, who asked for which indications). It answers one
// request frame at a time with a response message and the indications the request causes; how and
// when they reach the line is the caller's business.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "modem_profile.hpp"
#include "qmuxframe.hpp"

namespace qmuxsim {

using Bytes = std::vector<std::uint8_t>;

// A profile as stored: what the profile TLVs of create and modify set.
struct StoredProfile {
    std::uint8_t type = 0, index = 0;
    std::string name, apn, username, password;
    std::uint8_t pdpType = 0, authentication = 0;
};

// A QMI message (id, TLV run length, TLVs), written byte by byte. The result TLV (0x02) goes first
// whatever the order the other TLVs are added in.
class MessageWriter {
public:
    explicit MessageWriter(std::uint16_t id) : id_(id) {}
    MessageWriter &tlv(std::uint8_t type, const Bytes &value);
    MessageWriter &text(std::uint8_t type, const char *text);
    void setError(std::uint16_t error) { error_ = error; }
    std::uint16_t error() const { return error_; }
    // With a result TLV when withResult (responses); indications carry none.
    Bytes done(bool withResult) const;

private:
    std::uint16_t id_;
    std::uint16_t error_ = 0;
    Bytes tlvs_;
};

// A frame's worth of content to send: addressing, kind and the QMI message.
struct Outbound {
    std::uint8_t service = 0;
    std::uint8_t client = 0;
    qmux::Kind kind = qmux::Kind::Response;
    std::uint16_t transaction = 0;
    Bytes message;
};

// What one request brings about.
struct Answer {
    bool respond = false;          // false: the frame was no request (nothing to answer)
    Outbound response;
    std::uint16_t error = 0;       // the QMI error in the response's result TLV
    std::vector<Outbound> indications;
    std::string note;              // what happened, for the log ("" when nothing worth saying)
    long delayMs = 0;              // the modem takes this long to answer (a network scan)
};

// A counted text in a request value: length byte, then that many characters. Moves *pOff past it.
bool countedText(const std::uint8_t *v, std::uint16_t length, std::size_t *pOff, std::string *pText);

// The name of a service in log lines ("DMS", or "service 0x1A").
std::string serviceName(std::uint8_t service);

// The position the GNSS engine reports once it has a fix (degrees, metres above mean sea level).
struct Fix {
    double latitude = 52.52, longitude = 13.405, altitude = 34.0;
};
// One NMEA sentence from its body (between "$" and "*"): checksum and CR LF added.
std::string nmeaSentence(const std::string &body);
// The sentences of one report, of the types set (LOC NMEA type bits), at UTC unixSeconds; without a
// fix they say so (GGA quality 0, RMC void, GSA no fix).
std::vector<std::string> nmeaSentences(const Fix &fix, bool fixed, long long unixSeconds, std::uint32_t types);

class Modem {
public:
    Modem();
    // Answers a frame from the host. Frames that are not requests from the host get no answer.
    Answer handle(const qmux::Frame &frame);
    // Knobs: an APN whose sessions fail (with the call end reason, generic and verbose), the signal
    // strength in dBm, how long a network scan takes.
    struct RefusedApn {
        std::string apn;
        std::uint16_t reason = profile::kCallEndUnknownApn;
        std::uint16_t verboseType = profile::kVerboseType3gpp;
        std::int16_t verboseReason = profile::kVerboseUnknownApn;
    };
    void refuseApn(const RefusedApn &r) { refusedApns_.push_back(r); }
    // Data session knobs: start with an IPv4 session up (the handle kPacketDataHandle); refuse IPv6
    // sessions; give each new session another address; sessions drop dropAfterMs after they came
    // up (negative: never); their received bytes stop growing stallAfterMs after (negative: never).
    void startWithSession();
    void refuseIpv6() { refuseIpv6_ = true; }
    void newAddressEachSession() { newAddressEachSession_ = true; }
    void setDropAfterMs(long ms) { dropAfterMs_ = ms; }
    void setStallAfterMs(long ms) { stallAfterMs_ = ms; }
    // The network drops every session (SIGUSR2): the packet service status indications.
    std::vector<Outbound> dropSessions(std::string *pNote);
    // The sessions due to drop by nowMs (a steady clock in ms) dropped, and when the next one is due
    // (negative: none).
    std::vector<Outbound> dueDrops(long long nowMs, std::string *pNote);
    long long nextDropMs() const;
    void setSignal(int dbm) { nas_.signalDbm = dbm; }
    void setScanMs(long ms) { scanMs_ = ms; }
    // A message this modem does not know (an older firmware): answered INVALID_QMI_CMD.
    void forgetMessage(std::uint8_t service, std::uint16_t message) { unknownMessages_.push_back({service, message}); }
    // The signal changes (SIGUSR1): the event report indications to the clients it concerns.
    std::vector<Outbound> stepSignal(std::string *pNote);
    // The device went away: every client id is forgotten, the modem's own state stays.
    void forgetClients() { clients_.clear(); }

    struct Client {
        bool reportOperatingMode = false;
        bool reportNmea = false;
        // WMS indication registration: transport layer, transport network registration, call status.
        std::uint8_t wmsIndications[3] = {};
        // NAS event report: the signal strength, with thresholds in dBm (none: every change).
        bool reportSignal = false;
        std::vector<std::int8_t> signalThresholds;
        bool wmsNewMessages = false; // WMS event report: a message arrived in a store
        std::uint64_t locEvents = 0; // LOC Register Events mask
        bool locSession = false;     // LOC: a position session of this client runs
        std::uint8_t locSessionId = 0;
        std::uint8_t ipFamily = profile::kFamilyIpv4; // WDS: set IP family, or its session's
    };
    struct Pin {
        std::uint8_t status;
        std::uint8_t verifyLeft;
        std::uint8_t unblockLeft;
        std::string code;
        std::string puk;
    };

    // The pieces the request handlers work on (public for the handler table in modem.cpp).
    struct Request {
        const qmux::Frame &frame;
        // The value of TLV `type`; null when absent.
        const std::uint8_t *find(std::uint8_t type, std::uint16_t *pLength) const;
        // A TLV of exactly `size` bytes: kNone and *pValue set, kMissingArgument when absent,
        // kMalformedMessage when of another size.
        std::uint16_t fixed(std::uint8_t type, std::uint16_t size, const std::uint8_t **pValue) const;
    };
    struct Reply {
        MessageWriter out;
        std::vector<Outbound> indications;
        std::string note;
        long delayMs = 0;
    };
    std::uint16_t allocateClientId(const Request &, Reply &);
    std::uint16_t releaseClientId(const Request &, Reply &);
    std::uint16_t sync(const Request &, Reply &);
    std::uint16_t versionInfo(const Request &, Reply &);
    std::uint16_t dmsTexts(const Request &, Reply &);
    std::uint16_t dmsSetEventReport(const Request &, Reply &);
    std::uint16_t dmsGetOperatingMode(const Request &, Reply &);
    std::uint16_t dmsSetOperatingMode(const Request &, Reply &);
    std::uint16_t dmsGetTime(const Request &, Reply &);
    std::uint16_t dmsGetPinStatus(const Request &, Reply &);
    std::uint16_t dmsVerifyPin(const Request &, Reply &);
    std::uint16_t dmsUnblockPin(const Request &, Reply &);
    std::uint16_t dmsSetPinProtection(const Request &, Reply &);
    std::uint16_t dmsGetPrlVersion(const Request &, Reply &);
    std::uint16_t dmsGetActivationState(const Request &, Reply &);
    std::uint16_t dmsGetUimState(const Request &, Reply &);
    std::uint16_t pdsSetEventReport(const Request &, Reply &);
    std::uint16_t pdsGetServiceState(const Request &, Reply &);
    std::uint16_t pdsSetServiceState(const Request &, Reply &);
    std::uint16_t pdsStartSession(const Request &, Reply &);
    std::uint16_t pdsEndSession(const Request &, Reply &);
    std::uint16_t pdsGetDefaultSession(const Request &, Reply &);
    std::uint16_t pdsSetDefaultSession(const Request &, Reply &);
    std::uint16_t pdsGetAutoTracking(const Request &, Reply &);
    std::uint16_t pdsSetAutoTracking(const Request &, Reply &);
    std::uint16_t pdsGetPortTracking(const Request &, Reply &);
    std::uint16_t pdsSetPortTracking(const Request &, Reply &);
    std::uint16_t sarSetRfState(const Request &, Reply &);
    std::uint16_t sarGetRfState(const Request &, Reply &);
    std::uint16_t wmsGetMessageProtocol(const Request &, Reply &);
    std::uint16_t wmsGetSmscAddress(const Request &, Reply &);
    std::uint16_t wmsSetSmscAddress(const Request &, Reply &);
    std::uint16_t wmsGetStoreSize(const Request &, Reply &);
    std::uint16_t wmsSetIndications(const Request &, Reply &);
    std::uint16_t wmsGetIndications(const Request &, Reply &);
    std::uint16_t wmsSetRoutes(const Request &, Reply &);
    std::uint16_t wmsGetRoutes(const Request &, Reply &);
    std::uint16_t wmsGetMessageWaiting(const Request &, Reply &);
    std::uint16_t wmsGetTransport(const Request &, Reply &);
    std::uint16_t wmsGetTransportRegistration(const Request &, Reply &);
    std::uint16_t wmsSetEventReport(const Request &, Reply &);
    std::uint16_t wmsRawSend(const Request &, Reply &);
    std::uint16_t wmsListMessages(const Request &, Reply &);
    std::uint16_t wmsRawRead(const Request &, Reply &);
    std::uint16_t wmsModifyTag(const Request &, Reply &);
    std::uint16_t wmsDelete(const Request &, Reply &);
    // Replies to sent messages: each sent message brings one into the store after delayMs, with the
    // new-message indication (negative: none).
    void setSmsReplyDelay(long delayMs) { smsReplyDelayMs_ = delayMs; }
    // The indications of the replies due by nowMs (a steady clock in ms), and the time of the next.
    std::vector<Outbound> dueDeliveries(long long nowMs);
    long long nextDeliveryMs() const;
    // WDS (service_wds.cpp)
    std::uint16_t wdsStopNetwork(const Request &, Reply &);
    std::uint16_t wdsPacketServiceStatus(const Request &, Reply &);
    std::uint16_t wdsRuntimeSettings(const Request &, Reply &);
    std::uint16_t wdsDormancyState(const Request &, Reply &);
    std::uint16_t wdsGetAutoconnect(const Request &, Reply &);
    std::uint16_t wdsSetAutoconnect(const Request &, Reply &);
    std::uint16_t wdsDataBearer(const Request &, Reply &);
    std::uint16_t wdsCurrentDataBearer(const Request &, Reply &);
    std::uint16_t wdsStartNetwork(const Request &, Reply &);
    std::uint16_t wdsPacketStatistics(const Request &, Reply &);
    std::uint16_t wdsSetEventReport(const Request &, Reply &);
    std::uint16_t wdsProfileList(const Request &, Reply &);
    std::uint16_t wdsProfileSettings(const Request &, Reply &);
    std::uint16_t wdsCreateProfile(const Request &, Reply &);
    std::uint16_t wdsModifyProfile(const Request &, Reply &);
    std::uint16_t wdsSetIpFamily(const Request &, Reply &);
    std::uint16_t wdsDefaultProfileNumber(const Request &, Reply &);
    // WDA (service_wda.cpp)
    std::uint16_t wdaSetDataFormat(const Request &, Reply &);
    std::uint16_t wdaGetDataFormat(const Request &, Reply &);
    // UIM (service_uim.cpp): the card DMS's PIN messages also work on.
    std::uint16_t uimGetCardStatus(const Request &, Reply &);
    std::uint16_t uimVerifyPin(const Request &, Reply &);
    std::uint16_t uimUnblockPin(const Request &, Reply &);
    std::uint16_t uimChangePin(const Request &, Reply &);
    std::uint16_t uimReadTransparent(const Request &, Reply &);
    // LOC (service_loc.cpp): the GNSS engine, its fix and when it has one after a session starts.
    std::uint16_t locRegisterEvents(const Request &, Reply &);
    std::uint16_t locStart(const Request &, Reply &);
    std::uint16_t locStop(const Request &, Reply &);
    std::uint16_t locSetNmeaTypes(const Request &, Reply &);
    std::uint16_t locGetNmeaTypes(const Request &, Reply &);
    std::uint16_t locSetOperationMode(const Request &, Reply &);
    std::uint16_t locGetOperationMode(const Request &, Reply &);
    std::uint16_t locSetEngineLock(const Request &, Reply &);
    std::uint16_t locGetEngineLock(const Request &, Reply &);
    void setFix(const Fix &fix, long fixAfterMs) {
        fix_ = fix;
        fixAfterMs_ = fixAfterMs;
    }
    // The reports due by nowMs (*pFixed: whether they carry the fix), and when the next is due (-1:
    // no session runs).
    std::vector<Outbound> dueLocReports(long long nowMs, bool *pFixed);
    long long nextLocReportMs() const;
    // NAS (service_nas.cpp)
    std::uint16_t nasRegister(const Request &, Reply &);
    std::uint16_t nasAttachDetach(const Request &, Reply &);
    std::uint16_t nasSetTechPref(const Request &, Reply &);
    std::uint16_t nasGetTechPref(const Request &, Reply &);
    std::uint16_t nasGetAccolc(const Request &, Reply &);
    std::uint16_t nasSetAccolc(const Request &, Reply &);
    std::uint16_t nasSignalStrength(const Request &, Reply &);
    std::uint16_t nasSignalInfo(const Request &, Reply &);
    std::uint16_t nasServingSystem(const Request &, Reply &);
    std::uint16_t nasHomeNetwork(const Request &, Reply &);
    std::uint16_t nasNetworkScan(const Request &, Reply &);
    std::uint16_t nasSetEventReport(const Request &, Reply &);
    // Radio control (service_radio.cpp): modes and bands, RF bands, cells; DMS band capabilities.
    std::uint16_t nasSetSystemSelection(const Request &, Reply &);
    std::uint16_t nasGetSystemSelection(const Request &, Reply &);
    std::uint16_t nasRfBandInfo(const Request &, Reply &);
    std::uint16_t nasCellLocation(const Request &, Reply &);
    std::uint16_t dmsBandCapabilities(const Request &, Reply &);
    // How long a preference that leaves out the serving cell takes to lose service.
    void setLockLossMs(long ms) { lockLossMs_ = ms; }
    // When service is lost next (-1: nothing due), and the serving system indications it brings.
    long long nextRadioChangeMs() const { return radio_.loseServiceAt; }
    std::vector<Outbound> dueRadioChanges(long long nowMs, std::string *pNote);

private:
    static std::uint16_t key(std::uint8_t service, std::uint8_t client) {
        return static_cast<std::uint16_t>(service << 8 | client);
    }
    Client *client(std::uint8_t service, std::uint8_t id);
    // An indication to every client of a service for which wants(client) holds.
    template <class Wants>
    void indicateAll(std::uint8_t service, const MessageWriter &m, Wants wants, std::vector<Outbound> *pOut) const;
    void servingSystemValues(MessageWriter &m, bool indication) const;
    std::uint16_t profileSettings(const Request &req, struct StoredProfile &p) const;
    Pin *pin(std::uint8_t id);
    // The card's PIN operations (DMS and UIM share them): a QMI error, and what happened in *pNote.
    std::uint16_t verifyCode(std::uint8_t id, const std::string &code, std::string *pNote);
    std::uint16_t unblockCode(std::uint8_t id, const std::string &puk, const std::string &code, std::string *pNote);

    std::map<std::uint16_t, Client> clients_;
    std::uint8_t lastClientId_[256] = {};
    std::uint8_t operatingMode_;
    Pin pins_[2];
    // PDS, SAR, WMS settings (service_pds.cpp, service_sar.cpp, service_wms.cpp).
    std::uint8_t gpsEnabled_ = profile::kInitialGpsEnabled;
    std::uint8_t tracking_ = profile::kTrackingInactive;
    std::uint8_t autoTracking_ = profile::kInitialAutoTracking;
    std::uint8_t portTracking_ = profile::kInitialPortTracking;
    profile::TrackingSession defaultSession_ = profile::kInitialDefaultSession;
    std::uint32_t rfState_ = profile::kInitialRfState;
    std::string smscAddress_ = profile::kInitialSmscAddress, smscType_ = profile::kInitialSmscType;
    std::vector<profile::Route> routes_{std::begin(profile::kInitialRoutes), std::end(profile::kInitialRoutes)};
    std::uint8_t transferStatusReports_ = 0;
    // The message stores (UIM 0, NV 1): each message with its index and tag, in index order.
    struct StoredMessage {
        std::uint8_t storage;
        std::uint32_t index;
        std::uint8_t tag;
        Bytes raw;
    };
    std::vector<StoredMessage> messages_;
    std::uint32_t nextIndex_ = 0;
    std::uint16_t nextMessageId_ = 1;
    long smsReplyDelayMs_ = -1;
    struct Delivery {
        long long due;
        Bytes raw;
    };
    std::vector<Delivery> deliveries_;
    StoredMessage *findMessage(std::uint8_t storage, std::uint32_t index);
    // WDS: a data session per IP family (IPv4, IPv6), each bound to the client id that started it,
    // and the automatic connection setting.
    struct Session {
        bool up = false;
        std::uint8_t family = profile::kFamilyIpv4;
        std::uint8_t client = 0; // 0: brought up by the modem itself
        std::uint32_t handle = 0;
        std::string apn;
        std::uint8_t profileIndex = profile::kDefaultProfileIndex;
        long long upSinceMs = 0;    // when the session came up
        std::uint32_t requests = 0; // statistics requests in this session
        std::uint32_t rxRequests = 0; // of those, before the session stalled
        unsigned number = 0;        // sessions of this family before this one
    };
    struct Wds {
        Session sessions[2]; // IPv4, IPv6
        unsigned started[2] = {};
        std::uint8_t autoconnect = profile::kInitialAutoconnect;
        std::uint8_t roaming = profile::kInitialRoaming;
        std::uint32_t nextHandle = profile::kFirstStartedHandle;
        std::uint64_t lastTx = 0, lastRx = 0;
    } wds_;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> unknownMessages_;
    // LOC: the engine's settings and its session clock.
    struct Loc {
        std::uint32_t nmeaTypes = 0x1F; // GGA, RMC, GSV, GSA, VTG
        std::uint32_t operationMode = 1;
        std::uint32_t engineLock = 1;
        long long startedMs = 0, nextReportMs = 0, intervalMs = 1000;
        std::uint32_t fixCount = 0;
    } loc_;
    Fix fix_;
    long fixAfterMs_ = 0;
    bool engineRunning() const;
    void locOutcome(const Request &req, Reply &reply, std::uint32_t status, const Bytes *value);
    template <class Accept>
    std::uint16_t locSet(const Request &req, Reply &reply, std::uint32_t *pSetting, Accept accept);
    std::uint16_t locGet(const Request &req, Reply &reply, std::uint32_t setting);
    Session &session(std::uint8_t family) { return wds_.sessions[family == profile::kFamilyIpv6 ? 1 : 0]; }
    // The session a client's questions are about: its family's when up, else any that is up.
    Session *sessionFor(std::uint8_t client);
    void bytesOf(const Session &s, long long nowMs, std::uint64_t *pTx, std::uint64_t *pRx) const;
    void endSession(Session &s, Reply &reply, bool dropped);
    void packetServiceStatus(std::vector<Outbound> *pOut, const Session &s, bool dropped) const;
    void currentSettings(const Session &s, std::uint32_t wanted, MessageWriter &out) const;
    std::vector<RefusedApn> refusedApns_;
    bool refuseIpv6_ = false, newAddressEachSession_ = false;
    long dropAfterMs_ = -1, stallAfterMs_ = -1;
    // WDA: the data format in force.
    struct DataFormat {
        std::uint8_t qos = 0, flowControl = 0;
        std::uint32_t linkLayer = profile::kLinkLayer8023, ulAggregation = 0, dlAggregation = 0, ndpSignature = 0;
        std::uint32_t dlDatagrams = 0, dlSize = 0, ulDatagrams = 0, ulSize = 0, dlPadding = 0;
    } wda_;
    std::vector<StoredProfile> profiles_ = initialProfiles();
    static std::vector<StoredProfile> initialProfiles();
    static long long monotonicMs();
    long scanMs_ = profile::kScanMs;
    // NAS: technology preference, access overload class, packet-service attachment.
    struct Nas {
        std::uint16_t activePref = profile::kInitialTechPref;
        std::uint8_t duration = profile::kDurationPermanent;
        std::uint16_t persistentPref = profile::kInitialTechPref;
        std::uint8_t accolc = profile::kInitialAccolc;
        bool attached = true;
        int signalDbm = profile::kInitialSignalDbm;
    } nas_;
    // Radio control: the system selection preference and whether the modem has service.
    struct Radio {
        std::uint16_t modes = profile::kSupportedModes;
        std::uint64_t bands = profile::kBandCapability;
        std::uint64_t lte[4] = {}, nrSa[8] = {}, nrNsa[8] = {}; // band n is bit n-1
        std::uint8_t selectionMode = 0;
        std::uint16_t mcc = 0, mnc = 0;
        bool threeDigitMnc = false;
        Bytes acquisitionOrder;
        bool inService = true;
        long long loseServiceAt = -1;
    } radio_ = initialRadio();
    static Radio initialRadio();
    long lockLossMs_ = profile::kLockLossMs;
    bool servingAllowed() const;
    bool nrAllowed() const;
    bool bandAllowed(const profile::Cell &c) const;
    void serviceChanged(std::vector<Outbound> *pOut) const;
};

template <class Wants>
void Modem::indicateAll(std::uint8_t service, const MessageWriter &m, Wants wants, std::vector<Outbound> *pOut) const {
    for (const auto &[k, c] : clients_) {
        if ((k >> 8) != service || !wants(c)) continue;
        pOut->push_back(Outbound{service, static_cast<std::uint8_t>(k & 0xFF), qmux::Kind::Indication, 0, m.done(false)});
    }
}

} // namespace qmuxsim
