// Radio control: the system selection preference stored as set (modes, bands, network selection),
// DMS band capabilities, RF band information and the cells around the modem, which follow the
// allowed bands. A preference that leaves out the serving cell's mode or band loses service after
// --lock-loss-ms (the serving system indication tells the NAS clients); one that allows it again
// brings service back at once.
#include "modem.hpp"

namespace qmuxsim {

namespace err = profile::error;

namespace {

// Little-endian writers, low byte first.
void put16(Bytes &b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put64(Bytes &b, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads eight bytes little-endian, starting from the most significant byte 7.
std::uint64_t le64(const std::uint8_t *v) {
    std::uint64_t out = 0;
    for (int i = 7; i >= 0; --i) out = out << 8 | v[i];
    return out;
}

template <std::size_t N>
Bytes maskBytes(const std::uint64_t (&mask)[N]) {
    Bytes b;
    for (const std::uint64_t w : mask) put64(b, w);
    return b;
}

template <std::size_t N>
void setBand(std::uint64_t (&mask)[N], unsigned band) {
    // Band 1 is bit 0 of word 0, so band 66 is bit 1 of word 1. Bands 0 or beyond 64*N are
    // ignored.
    if (band >= 1 && band <= 64 * N) mask[(band - 1) / 64] |= std::uint64_t{1} << ((band - 1) % 64);
}

template <std::size_t N>
bool hasBand(const std::uint64_t (&mask)[N], unsigned band) {
    // Same numbering as setBand. A band out of range reads as absent.
    return band >= 1 && band <= 64 * N && (mask[(band - 1) / 64] >> ((band - 1) % 64) & 1);
}

// The 3GPP BCD form of a PLMN: MCC digits 2|1, MNC digit 3 (0xF for two digits)|MCC digit 3,
// MNC digits 2|1.
Bytes plmnBcd(std::uint16_t mcc, std::uint16_t mnc) {
    // d(v, 0) is the hundreds digit, d(v, 1) the tens and d(v, 2) the ones. For MCC 234 and MNC 15
    // this gives 0x32, 0xF4, 0x51.
    const auto d = [](unsigned v, unsigned i) { return static_cast<std::uint8_t>(v / (i == 0 ? 100 : i == 1 ? 10 : 1) % 10); };
    return {static_cast<std::uint8_t>(d(mcc, 1) << 4 | d(mcc, 0)), static_cast<std::uint8_t>(0xF0 | d(mcc, 2)),
            static_cast<std::uint8_t>(d(mnc, 2) << 4 | d(mnc, 1))};
}

// A TLV of the request that must have exactly `size` bytes when present: kNone and *pValue set (null
// when absent), or kMalformedMessage.
std::uint16_t optionalFixed(const Modem::Request &req, std::uint8_t type, std::uint16_t size, const std::uint8_t **pValue) {
    std::uint16_t length = 0;
    *pValue = req.find(type, &length);
    return *pValue && length != size ? err::kMalformedMessage : err::kNone;
}

// The first cell of the profile is treated as the serving cell everywhere below.
constexpr const profile::Cell &kServing = profile::kCells[0];

} // namespace

Modem::Radio Modem::initialRadio() {
    // Every profile band is set in the LTE mask and in both NR masks. The other Radio fields keep
    // their defaults.
    Radio r;
    for (const std::uint16_t b : profile::kLteBands) setBand(r.lte, b);
    for (const std::uint16_t b : profile::kNrBands) {
        setBand(r.nrSa, b);
        setBand(r.nrNsa, b);
    }
    return r;
}

bool Modem::bandAllowed(const profile::Cell &c) const {
    // An NR cell is judged by the NSA mask only. For any cell, the mode bit must be set as well as
    // the band.
    if (c.radio == profile::kRadioNr) return (radio_.modes & profile::kModeNr) && hasBand(radio_.nrNsa, c.band);
    return (radio_.modes & profile::kModeLte) && hasBand(radio_.lte, c.band);
}

bool Modem::servingAllowed() const { return bandAllowed(kServing); }

bool Modem::nrAllowed() const {
    for (const profile::Cell &c : profile::kCells)
        if (c.radio == profile::kRadioNr && bandAllowed(c)) return true;
    return false;
}

// Sends the serving system indication, with indication numbering, to every NAS client.
void Modem::serviceChanged(std::vector<Outbound> *pOut) const {
    MessageWriter ind(0x0024);
    servingSystemValues(ind, true);
    indicateAll(0x03, ind, [](const Client &) { return true; }, pOut);
}

// Every TLV the request may carry is checked for its size; the modes, bands and network selection
// are stored. Modes the modem does not have are refused.
std::uint16_t Modem::nasSetSystemSelection(const Request &req, Reply &reply) {
    struct Size {
        std::uint8_t type;
        std::uint16_t size;
    };
    // The expected size of each optional TLV. TLV 0x1E is not listed because its length varies.
    static constexpr Size kSizes[] = {{0x10, 1}, {0x11, 2}, {0x12, 8}, {0x13, 2}, {0x14, 2}, {0x15, 8},
                                      {0x16, 5}, {0x17, 1}, {0x18, 4}, {0x19, 4}, {0x1A, 1}, {0x1D, 8},
                                      {0x1F, 4}, {0x21, 4}, {0x23, 4}, {0x24, 32}, {0x2F, 64}, {0x30, 64}};
    // Indexed by TLV type. An entry stays null when that TLV is absent.
    const std::uint8_t *v[256] = {};
    // Every size is checked before anything is stored, so a bad request changes no setting.
    for (const Size &s : kSizes)
        if (std::uint16_t e = optionalFixed(req, s.type, s.size, &v[s.type])) return e;
    std::uint16_t orderLength = 0;
    const std::uint8_t *order = req.find(0x1E, &orderLength);
    // A count byte followed by that many bytes: a count of 2 needs a length of 3.
    if (order && (orderLength < 1 || orderLength != 1 + order[0])) return err::kMalformedMessage;
    // A mode bit outside the supported set refuses the whole request.
    if (v[0x11] && (v[0x11][0] | v[0x11][1] << 8) & ~profile::kSupportedModes) return err::kInvalidArgument;
    if (v[0x16] && v[0x16][0] > 1) return err::kInvalidArgument;

    if (v[0x11]) radio_.modes = static_cast<std::uint16_t>(v[0x11][0] | v[0x11][1] << 8);
    if (v[0x12]) radio_.bands = le64(v[0x12]);
    // TLV 0x15 sets only word 0. If TLV 0x24 is also present, the next line overwrites all four
    // words, so TLV 0x24 wins.
    if (v[0x15]) radio_.lte[0] = le64(v[0x15]);
    for (int w = 0; v[0x24] && w < 4; ++w) radio_.lte[w] = le64(v[0x24] + 8 * w);
    for (int w = 0; v[0x2F] && w < 8; ++w) radio_.nrSa[w] = le64(v[0x2F] + 8 * w);
    for (int w = 0; v[0x30] && w < 8; ++w) radio_.nrNsa[w] = le64(v[0x30] + 8 * w);
    if (v[0x16]) {
        radio_.selectionMode = v[0x16][0];
        // TLV 0x16 is the mode byte, then the MCC and MNC as two little-endian bytes each.
        radio_.mcc = static_cast<std::uint16_t>(v[0x16][1] | v[0x16][2] << 8);
        radio_.mnc = static_cast<std::uint16_t>(v[0x16][3] | v[0x16][4] << 8);
    }
    if (v[0x1A]) radio_.threeDigitMnc = v[0x1A][0] != 0;
    if (order) radio_.acquisitionOrder.assign(order + 1, order + orderLength);

    const bool allowed = servingAllowed();
    if (allowed) {
        // A pending loss is cancelled whenever the serving cell is allowed again.
        radio_.loseServiceAt = -1;
        if (!radio_.inService) {
            radio_.inService = true;
            serviceChanged(&reply.indications);
            reply.note = "modes and bands stored; service regained";
            return err::kNone;
        }
        reply.note = "modes and bands stored";
    } else if (radio_.inService) {
        // The deadline is set only once, so repeated disallowing requests do not push the loss
        // back.
        if (radio_.loseServiceAt < 0) radio_.loseServiceAt = monotonicMs() + lockLossMs_;
        reply.note = "modes and bands stored; the serving cell is left out: service lost in " +
                     std::to_string(lockLossMs_) + " ms";
    } else {
        reply.note = "modes and bands stored; still no service";
    }
    return err::kNone;
}

// Fires once per deadline: the reset to -1 keeps later calls from repeating the indication.
std::vector<Outbound> Modem::dueRadioChanges(long long nowMs, std::string *pNote) {
    std::vector<Outbound> out;
    if (radio_.loseServiceAt < 0 || nowMs < radio_.loseServiceAt) return out;
    radio_.loseServiceAt = -1;
    radio_.inService = false;
    *pNote = "NAS: service lost (the preference leaves out the serving cell's band)";
    serviceChanged(&out);
    return out;
}

std::uint16_t Modem::nasGetSystemSelection(const Request &, Reply &reply) {
    Bytes modes, bands, lte, domain, gwOrder, manual, order, disabled;
    put16(modes, radio_.modes);
    put64(bands, radio_.bands);
    put64(lte, radio_.lte[0]);
    put32(domain, 2);
    put32(gwOrder, 0);
    // Values for 0x10, 0x13, 0x14, 0x18 and 0x19 are fixed. Only word 0 of the LTE mask fits 0x15,
    // and the full masks follow in 0x23, 0x2C and 0x2D.
    reply.out.tlv(0x10, {0});
    reply.out.tlv(0x11, modes);
    reply.out.tlv(0x12, bands);
    reply.out.tlv(0x13, {0xFF, 0x3F});
    reply.out.tlv(0x14, {0xFF, 0x00});
    reply.out.tlv(0x15, lte);
    reply.out.tlv(0x16, {radio_.selectionMode});
    reply.out.tlv(0x18, domain);
    reply.out.tlv(0x19, gwOrder);
    // The manual network is sent only when selection mode 1 is stored.
    if (radio_.selectionMode == 1) {
        put16(manual, radio_.mcc);
        put16(manual, radio_.mnc);
        manual.push_back(radio_.threeDigitMnc ? 1 : 0);
        reply.out.tlv(0x1B, manual);
    }
    if (!radio_.acquisitionOrder.empty()) {
        order.push_back(static_cast<std::uint8_t>(radio_.acquisitionOrder.size()));
        order.insert(order.end(), radio_.acquisitionOrder.begin(), radio_.acquisitionOrder.end());
        reply.out.tlv(0x1C, order);
    }
    reply.out.tlv(0x23, maskBytes(radio_.lte));
    reply.out.tlv(0x2C, maskBytes(radio_.nrSa));
    reply.out.tlv(0x2D, maskBytes(radio_.nrNsa));
    return err::kNone;
}

// 0x01 (2-byte channels) cannot hold an NR-ARFCN: the NR carrier is in 0x11 alone.
std::uint16_t Modem::nasRfBandInfo(const Request &, Reply &reply) {
    // Each list starts with a count byte, raised as entries are added.
    Bytes narrow{0}, wide{0}, widths{0};
    if (radio_.inService) {
        for (const profile::Cell &c : profile::kCells) {
            // The carriers are the serving cell and every NR cell whose band is allowed.
            const bool carrier = &c == &kServing || (c.radio == profile::kRadioNr && bandAllowed(c));
            if (!carrier) continue;
            Bytes entry{static_cast<std::uint8_t>(c.radio)};
            put16(entry, c.bandClass);
            // A channel above 0xFFFF, such as 630000, is left out of the two-byte list and appears
            // only in TLV 0x11.
            if (c.channel <= 0xFFFF) {
                ++narrow[0];
                narrow.insert(narrow.end(), entry.begin(), entry.end());
                put16(narrow, static_cast<std::uint16_t>(c.channel));
            }
            ++wide[0];
            wide.insert(wide.end(), entry.begin(), entry.end());
            put32(wide, c.channel);
        }
        widths[0] = 1;
        widths.push_back(static_cast<std::uint8_t>(kServing.radio));
        put32(widths, profile::kLteBandwidth20MHz);
    }
    reply.out.tlv(0x01, narrow);
    // Out of service, only TLV 0x01 is sent, with count 0.
    if (radio_.inService) {
        reply.out.tlv(0x11, wide);
        reply.out.tlv(0x12, widths);
    }
    return err::kNone;
}

// The serving cell with the cells on its frequency (0x13), the other LTE frequencies of allowed
// bands (0x14), the timing advance, and the NR cell when its band is allowed (0x2E, 0x2F). Without
// service: nothing.
std::uint16_t Modem::nasCellLocation(const Request &, Reply &reply) {
    if (!radio_.inService) return err::kNone;
    // Ten bytes per cell. Negative signal values go out as their 16-bit two's complement.
    const auto lteCell = [](Bytes &b, const profile::Cell &c) {
        put16(b, c.pci);
        put16(b, static_cast<std::uint16_t>(c.rsrq));
        put16(b, static_cast<std::uint16_t>(c.rsrp));
        put16(b, static_cast<std::uint16_t>(c.rssi));
        put16(b, 0); // Srxlev: meaningful only when idle
    };
    Bytes intra{0};
    const Bytes plmn = plmnBcd(profile::kHomeNetwork.mcc, profile::kHomeNetwork.mnc);
    intra.insert(intra.end(), plmn.begin(), plmn.end());
    put16(intra, profile::kTac);
    put32(intra, profile::kLteGlobalCellId);
    put16(intra, static_cast<std::uint16_t>(kServing.channel));
    put16(intra, kServing.pci);
    intra.insert(intra.end(), {5, 6, 4, 0x1F});
    Bytes cells;
    std::uint8_t n = 0;
    for (const profile::Cell &c : profile::kCells) {
        // Takes LTE cells on the serving channel, the serving cell included.
        if (c.radio != profile::kRadioLte || c.channel != kServing.channel) continue;
        ++n;
        lteCell(cells, c);
    }
    intra.push_back(n);
    intra.insert(intra.end(), cells.begin(), cells.end());
    reply.out.tlv(0x13, intra);

    // The second byte counts entries. Each LTE cell on another channel with an allowed band adds
    // its own entry, so two cells sharing a channel make two entries.
    Bytes inter{0, 0};
    for (const profile::Cell &c : profile::kCells) {
        if (c.radio != profile::kRadioLte || c.channel == kServing.channel || !bandAllowed(c)) continue;
        ++inter[1];
        put16(inter, static_cast<std::uint16_t>(c.channel));
        inter.insert(inter.end(), {4, 10, 6, 1});
        lteCell(inter, c);
    }
    reply.out.tlv(0x14, inter);
    Bytes ta;
    put32(ta, profile::kLteTimingAdvanceUs);
    reply.out.tlv(0x1E, ta);
    // Only the first allowed NR cell is reported, because the loop ends at the break.
    for (const profile::Cell &c : profile::kCells) {
        if (c.radio != profile::kRadioNr || !bandAllowed(c)) continue;
        Bytes arfcn, nr = plmn;
        put32(arfcn, c.channel);
        reply.out.tlv(0x2E, arfcn);
        // Here the TAC is three bytes, high byte first, unlike the two little-endian bytes in TLV
        // 0x13.
        nr.insert(nr.end(), {static_cast<std::uint8_t>(profile::kTac >> 16), static_cast<std::uint8_t>(profile::kTac >> 8),
                             static_cast<std::uint8_t>(profile::kTac)});
        put64(nr, profile::kNrGlobalCellId);
        put16(nr, c.pci);
        put16(nr, static_cast<std::uint16_t>(c.rsrq));
        put16(nr, static_cast<std::uint16_t>(c.rsrp));
        put16(nr, 150); // SNR 15.0 dB
        reply.out.tlv(0x2F, nr);
        break;
    }
    return err::kNone;
}

std::uint16_t Modem::dmsBandCapabilities(const Request &, Reply &reply) {
    Bytes caps, lte, ext, nr;
    put64(caps, profile::kBandCapability);
    // This single word can hold only bands 1 to 64. Any higher LTE band is missing from TLV 0x10
    // but still listed in TLV 0x12.
    std::uint64_t low[1] = {};
    for (const std::uint16_t b : profile::kLteBands) setBand(low, b);
    put64(lte, low[0]);
    put16(ext, static_cast<std::uint16_t>(std::size(profile::kLteBands)));
    for (const std::uint16_t b : profile::kLteBands) put16(ext, b);
    put16(nr, static_cast<std::uint16_t>(std::size(profile::kNrBands)));
    for (const std::uint16_t b : profile::kNrBands) put16(nr, b);
    reply.out.tlv(0x01, caps);
    reply.out.tlv(0x10, lte);
    reply.out.tlv(0x12, ext);
    reply.out.tlv(0x13, nr);
    return err::kNone;
}

} // namespace qmuxsim
