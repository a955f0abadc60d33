// LOC: the GNSS engine. A client registers for events (Register Events), starts and stops a
// session (Start, Stop); while any session runs the engine reports once a second, to every client
// registered for them (or as often as the latest Start's least interval asks, down to 100 ms), a
// Position Report and the NMEA sentences of the types set (GGA, RMC, GSV,
// GSA, VTG), at the fix the --fix knob sets, after --fix-after seconds without a fix. NMEA types,
// operation mode and engine lock answer with a response and then an indication of the same id that
// carries the outcome, as a real modem does. A client's session ends with its client id.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "modem.hpp"

namespace qmuxsim {

namespace err = profile::error;

namespace {

// Service number of LOC. A client key holds the service in its high byte and the client id in its
// low byte, which is how engineRunning and dueLocReports pick LOC clients.
constexpr std::uint8_t kLoc = 0x10;
constexpr std::uint16_t kPositionReport = 0x0024, kNmea = 0x0026;
// Bits of the 64-bit mask from Register Events: bit 0 asks for Position Reports and bit 2 for NMEA
// sentences.
constexpr std::uint64_t kEventPosition = 0x01, kEventNmea = 0x04;
// Bits of loc_.nmeaTypes. Each set bit adds its sentence, or sentences, in nmeaSentences.
constexpr std::uint32_t kGga = 0x01, kRmc = 0x02, kGsv = 0x04, kGsa = 0x08, kVtg = 0x10;
// Status written into TLV 0x01 of the outcome indication. The response itself still carries kNone.
constexpr std::uint32_t kStatusSuccess = 0, kStatusUnsupported = 2, kStatusInvalidParameter = 3;
// Report period when Start gives no interval, and the floor applied to one it does give.
constexpr long long kReportIntervalMs = 1000, kShortestIntervalMs = 100;
// Added to the fix altitude for TLV 0x1A. It is the same value written as "39.0" in the GGA
// sentence.
constexpr double kGeoidSeparation = 39.0;
// These seven PRNs match the "07" in GGA and GSV, the GSA list, and TLV 0x29 = 7 of the Position
// Report.
constexpr std::uint16_t kSatellites[] = {5, 13, 15, 18, 20, 24, 29};
// Added to the Unix time to get GPS time, and also sent as TLV 0x26.
constexpr int kLeapSeconds = 18;
// The Unix time of the GPS epoch. It is subtracted to count GPS seconds.
constexpr long long kGpsEpochUnix = 315964800;

// Little-endian, low byte first: put32(b, 0x12345678) appends 78 56 34 12.
void put32(Bytes &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put64(Bytes &b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The IEEE bits are copied with memcpy rather than a pointer cast, then written little-endian like
// an integer.
void putFloat(Bytes &b, float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    put32(b, bits);
}
void putDouble(Bytes &b, double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    put64(b, bits);
}
// Standalone byte strings for a TLV value.
Bytes u32(std::uint32_t v) {
    Bytes b;
    put32(b, v);
    return b;
}
Bytes f32(float f) {
    Bytes b;
    putFloat(b, f);
    return b;
}
// Little-endian read. The caller must have checked that four bytes are present.
std::uint32_t get32(const std::uint8_t *v) {
    return static_cast<std::uint32_t>(v[0]) | static_cast<std::uint32_t>(v[1]) << 8 |
           static_cast<std::uint32_t>(v[2]) << 16 | static_cast<std::uint32_t>(v[3]) << 24;
}

// An angle as NMEA writes it: degrees and minutes to four decimals (width 2 for latitude, 3 for
// longitude) and the hemisphere.
std::string nmeaAngle(double degrees, int width, char positive, char negative) {
    // Rounds once, in ten-thousandths of a minute, and only then splits into degrees and minutes,
    // so a carry never yields "60.0000" minutes. For 52.5 the value is 31500000, giving whole 52,
    // minutes 300000, and the text "5230.0000,N".
    const long long tenThousandths = std::llround(std::fabs(degrees) * 60.0 * 10000.0);
    const long long whole = tenThousandths / (60 * 10000), minutes = tenThousandths % (60 * 10000);
    char buf[32];
    // Zero counts as positive, so 0.0 prints with N or E.
    std::snprintf(buf, sizeof buf, "%0*lld%02lld.%04lld,%c", width, whole, minutes / 10000, minutes % 10000,
                  degrees < 0 ? negative : positive);
    return buf;
}

} // namespace

// "$" + body + "*" + the XOR of the body's bytes in two uppercase hexadecimal digits + CR LF.
std::string nmeaSentence(const std::string &body) {
    // Only the body is XORed: the "$" is not part of the checksum.
    std::uint8_t sum = 0;
    for (char c : body) sum = static_cast<std::uint8_t>(sum ^ static_cast<std::uint8_t>(c));
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// Sentences come in a fixed order (GGA, RMC, two GSV, GSA, VTG) and are filtered by the types
// mask. The fixed flag chooses filled fields or empty ones, and the time is the given Unix second
// in UTC.
std::vector<std::string> nmeaSentences(const Fix &fix, bool fixed, long long unixSeconds, std::uint32_t types) {
    const time_t t = static_cast<time_t>(unixSeconds);
    tm utc{};
    gmtime_r(&t, &utc);
    char when[40], date[40];
    std::snprintf(when, sizeof when, "%02d%02d%02d.00", utc.tm_hour, utc.tm_min, utc.tm_sec);
    // The date is ddmmyy: tm_mon counts from 0, so 1 is added, and tm_year counts from 1900, so
    // %100 gives two digits.
    std::snprintf(date, sizeof date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
    const std::string lat = nmeaAngle(fix.latitude, 2, 'N', 'S'), lon = nmeaAngle(fix.longitude, 3, 'E', 'W');
    char alt[24];
    std::snprintf(alt, sizeof alt, "%.1f", fix.altitude);
    std::vector<std::string> out;
    if (types & kGga) {
        // With a fix this is quality 1, 7 satellites, HDOP 0.9. Without one it is quality 0, 00
        // satellites and HDOP 99.9.
        out.push_back(nmeaSentence(fixed ? std::string("GPGGA,") + when + "," + lat + "," + lon + ",1,07,0.9," + alt +
                                               ",M,39.0,M,,"
                                         : std::string("GPGGA,") + when + ",,,,,0,00,99.9,,M,,M,,"));
    }
    if (types & kRmc) {
        // Status A with a fix, V without. The date is written either way.
        out.push_back(nmeaSentence(fixed ? std::string("GPRMC,") + when + ",A," + lat + "," + lon + ",0.0,0.0," + date +
                                               ",,,A"
                                         : std::string("GPRMC,") + when + ",V,,,,,,," + date + ",,,N"));
    }
    if (types & kGsv) {
        // GSV does not depend on the fixed flag. The seven satellites are split as four in the
        // first sentence and three in the second.
        out.push_back(nmeaSentence("GPGSV,2,1,07,05,45,120,42,13,60,210,44,15,30,300,38,18,20,045,35"));
        out.push_back(nmeaSentence("GPGSV,2,2,07,20,55,090,43,24,35,160,40,29,15,250,33"));
    }
    if (types & kGsa)
        out.push_back(nmeaSentence(fixed ? "GPGSA,A,3,05,13,15,18,20,24,29,,,,,,1.6,0.9,1.3" : "GPGSA,A,1,,,,,,,,,,,,,,,"));
    if (types & kVtg) out.push_back(nmeaSentence(fixed ? "GPVTG,0.0,T,,M,0.0,N,0.0,K,A" : "GPVTG,,T,,M,,N,,K,N"));
    return out;
}

// Replaces the client's mask rather than adding to it, so a later register with 0 stops all
// reports to that client.
std::uint16_t Modem::locRegisterEvents(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 8, &v)) return e;
    std::uint64_t mask = 0;
    // Builds the eight bytes little-endian, starting from the most significant byte 7.
    for (int i = 7; i >= 0; --i) mask = mask << 8 | v[i];
    client(req.frame.service, req.frame.client)->locEvents = mask;
    char note[48];
    std::snprintf(note, sizeof note, "events 0x%llX", static_cast<unsigned long long>(mask));
    reply.note = note;
    return err::kNone;
}

std::uint16_t Modem::locStart(const Request &req, Reply &reply) {
    const std::uint8_t *id = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &id)) return e;
    // The optional TLVs are all size-checked before any state changes, so a malformed Start leaves
    // the engine as it was.
    for (std::uint8_t type : {0x10, 0x12, 0x13}) {
        std::uint16_t length = 0;
        if (req.find(type, &length) && length != 4) return err::kMalformedMessage;
    }
    std::uint16_t length = 0;
    const std::uint8_t *interval = req.find(0x13, &length);
    // The interval is shared by the whole engine, and the latest Start decides it. For example, 50
    // ms becomes 100 ms, and an absent TLV gives 1000 ms.
    loc_.intervalMs = interval ? std::max<long long>(get32(interval), kShortestIntervalMs) : kReportIntervalMs;
    Client &c = *client(req.frame.service, req.frame.client);
    const long long now = monotonicMs();
    // Only the first session starts the clock. A later Start from another client keeps startedMs,
    // so the delay to a fix is not restarted, and it keeps the already scheduled report.
    if (!engineRunning()) {
        loc_.startedMs = now;
        loc_.nextReportMs = now + loc_.intervalMs;
    }
    c.locSession = true;
    // Echoed in TLV 0x02 of this client's Position Reports.
    c.locSessionId = id[0];
    reply.note = "position session " + std::to_string(id[0]) + " started";
    return err::kNone;
}

std::uint16_t Modem::locStop(const Request &req, Reply &reply) {
    const std::uint8_t *id = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &id)) return e;
    // When no LOC client keeps a session, engineRunning is false and nextLocReportMs returns -1.
    client(req.frame.service, req.frame.client)->locSession = false;
    reply.note = "position session " + std::to_string(id[0]) + " stopped";
    return err::kNone;
}

// The outcome of a request answered through an indication, to the client that asked, after the
// response.
void Modem::locOutcome(const Request &req, Reply &reply, std::uint32_t status, const Bytes *value) {
    // Uses the same message id as the request. The indication is queued in reply.indications and
    // addressed only to the asking client.
    MessageWriter ind(req.frame.messageId());
    ind.tlv(0x01, u32(status));
    if (value) ind.tlv(0x10, *value);
    reply.indications.push_back(Outbound{kLoc, req.frame.client, qmux::Kind::Indication, 0, ind.done(false)});
}

// A Set: the u32 in TLV 0x01 goes to *pSetting when accept(value) gives success.
template <class Accept>
std::uint16_t Modem::locSet(const Request &req, Reply &reply, std::uint32_t *pSetting, Accept accept) {
    // The indication carries the status even when the value is refused. A refused value leaves
    // *pSetting unchanged.
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 4, &v)) return e;
    const std::uint32_t value = get32(v);
    const std::uint32_t status = accept(value);
    if (status == kStatusSuccess) *pSetting = value;
    locOutcome(req, reply, status, nullptr);
    reply.note = status == kStatusSuccess ? "set to " + std::to_string(value) : "refused " + std::to_string(value);
    return err::kNone;
}

// A Get answers through the indication alone, with the value in TLV 0x10 and status success.
std::uint16_t Modem::locGet(const Request &req, Reply &reply, std::uint32_t setting) {
    const Bytes value = u32(setting);
    locOutcome(req, reply, kStatusSuccess, &value);
    return err::kNone;
}

std::uint16_t Modem::locSetNmeaTypes(const Request &req, Reply &reply) {
    // Any mask is stored, including bits beyond the five types. Such bits add no sentence.
    return locSet(req, reply, &loc_.nmeaTypes, [](std::uint32_t) { return kStatusSuccess; });
}
std::uint16_t Modem::locGetNmeaTypes(const Request &req, Reply &reply) { return locGet(req, reply, loc_.nmeaTypes); }

// The emulated engine has no assistance server: cell-id and WWAN modes are not supported.
std::uint16_t Modem::locSetOperationMode(const Request &req, Reply &reply) {
    return locSet(req, reply, &loc_.operationMode, [](std::uint32_t m) {
        // Values 1 to 4 succeed. Values 0, 5 and 6 give unsupported, because 0 fails the first
        // test but passes m <= 6. Values 7 and up give invalid parameter.
        return m >= 1 && m <= 4 ? kStatusSuccess : m <= 6 ? kStatusUnsupported : kStatusInvalidParameter;
    });
}
std::uint16_t Modem::locGetOperationMode(const Request &req, Reply &reply) {
    return locGet(req, reply, loc_.operationMode);
}

std::uint16_t Modem::locSetEngineLock(const Request &req, Reply &reply) {
    return locSet(req, reply, &loc_.engineLock,
                  [](std::uint32_t l) { return l >= 1 && l <= 4 ? kStatusSuccess : kStatusInvalidParameter; });
}
std::uint16_t Modem::locGetEngineLock(const Request &req, Reply &reply) { return locGet(req, reply, loc_.engineLock); }

// True if any LOC client, whoever it is, has a session open.
bool Modem::engineRunning() const {
    for (const auto &[k, c] : clients_)
        if ((k >> 8) == kLoc && c.locSession) return true;
    return false;
}

// -1 tells the caller that no report is scheduled.
long long Modem::nextLocReportMs() const { return engineRunning() ? loc_.nextReportMs : -1; }

std::vector<Outbound> Modem::dueLocReports(long long nowMs, bool *pFixed) {
    std::vector<Outbound> out;
    // Nothing is sent before the deadline, and nothing is sent when no session runs.
    if (!engineRunning() || nowMs < loc_.nextReportMs) return out;
    while (loc_.nextReportMs <= nowMs) loc_.nextReportMs += loc_.intervalMs;
    timespec ts{};
    // Wall-clock time is used for the timestamps, while the schedule runs on monotonic
    // milliseconds.
    clock_gettime(CLOCK_REALTIME, &ts);
    const long long unixSeconds = ts.tv_sec;
    // Mobile-initiated sessions locked (2) or all (4): the engine ends every attempt.
    const bool locked = loc_.engineLock == 2 || loc_.engineLock == 4;
    // While locked there is never a fix. Otherwise a fix exists once fixAfterMs_ has passed since
    // the first session started.
    const bool fixed = !locked && nowMs - loc_.startedMs >= fixAfterMs_;
    *pFixed = fixed;
    // Counts each due round, even one with no listener, and is sent as TLV 0x2B.
    ++loc_.fixCount;
    // Reports follow each LOC client's event mask, whether or not that client started a session
    // itself.
    for (const auto &[k, c] : clients_) {
        if ((k >> 8) != kLoc) continue;
        const std::uint8_t id = static_cast<std::uint8_t>(k & 0xFF);
        if (c.locEvents & kEventPosition) {
            MessageWriter m(kPositionReport);
            // The status is 6 when locked, 0 with a fix, and 1 while still searching. Without a
            // fix the report holds only TLVs 0x01 and 0x02.
            m.tlv(0x01, u32(locked ? 6 : fixed ? 0 : 1));
            m.tlv(0x02, {c.locSessionId});
            if (fixed) {
                // The satellite list is a count byte followed by two bytes per satellite: the PRN,
                // then 0.
                Bytes lat, lon, dop, gps, sats{static_cast<std::uint8_t>(std::size(kSatellites))};
                putDouble(lat, fix_.latitude);
                putDouble(lon, fix_.longitude);
                for (float d : {1.6f, 0.9f, 1.3f}) putFloat(dop, d);
                // The week is the quotient by 604800 seconds, and the time of week is the rest in
                // ms. For 1300000000 GPS seconds this gives week 2149 and 284800000 ms.
                const long long gpsSeconds = unixSeconds - kGpsEpochUnix + kLeapSeconds;
                gps = {static_cast<std::uint8_t>(gpsSeconds / 604800), static_cast<std::uint8_t>(gpsSeconds / 604800 >> 8)};
                put32(gps, static_cast<std::uint32_t>(gpsSeconds % 604800 * 1000));
                // This initializer-list overload of insert appends both bytes at once.
                for (std::uint16_t s : kSatellites) sats.insert(sats.end(), {static_cast<std::uint8_t>(s), 0});
                Bytes utc;
                put64(utc, static_cast<std::uint64_t>(unixSeconds) * 1000);
                m.tlv(0x10, lat).tlv(0x11, lon).tlv(0x12, f32(5.0f)).tlv(0x16, {68}).tlv(0x17, u32(3));
                m.tlv(0x18, f32(0.0f)).tlv(0x19, f32(0.5f));
                // TLV 0x1A carries the altitude plus 39 and TLV 0x1B the altitude alone.
                m.tlv(0x1A, f32(static_cast<float>(fix_.altitude + kGeoidSeparation)));
                m.tlv(0x1B, f32(static_cast<float>(fix_.altitude))).tlv(0x1C, f32(8.0f)).tlv(0x1D, {68});
                m.tlv(0x1E, u32(3)).tlv(0x23, u32(1)).tlv(0x24, dop).tlv(0x25, utc).tlv(0x26, {kLeapSeconds});
                m.tlv(0x27, gps).tlv(0x29, u32(7)).tlv(0x2B, u32(loc_.fixCount)).tlv(0x2C, sats).tlv(0x2D, {0});
            }
            out.push_back(Outbound{kLoc, id, qmux::Kind::Indication, 0, m.done(false)});
        }
        if (c.locEvents & kEventNmea) {
            // Each sentence is a separate indication, so GSV alone makes two.
            for (const std::string &s : nmeaSentences(fix_, fixed, unixSeconds, loc_.nmeaTypes)) {
                MessageWriter m(kNmea);
                m.text(0x01, s.c_str());
                out.push_back(Outbound{kLoc, id, qmux::Kind::Indication, 0, m.done(false)});
            }
        }
    }
    return out;
}

} // namespace qmuxsim
