// NAS (network access): technology preference, access overload class, packet-service attach and
// detach, network registration requests, the signal (a knob sets it, SIGUSR1 changes it, the event
// report tells the clients that registered), the serving system, the home network and a network
// scan that takes its time.
#include "modem.hpp"

#include <cstring>

namespace qmuxsim {

namespace err = profile::error;

namespace {

std::uint16_t le16(const std::uint8_t *v) { return static_cast<std::uint16_t>(v[0] | v[1] << 8); }

void put16(Bytes &b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(Bytes &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint8_t s8(int v) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(v)); }

// MCC, MNC and a counted description.
Bytes plmn(const profile::Network &n) {
    Bytes b;
    put16(b, n.mcc);
    put16(b, n.mnc);
    const std::string d = n.description;
    b.push_back(static_cast<std::uint8_t>(d.size()));
    b.insert(b.end(), d.begin(), d.end());
    return b;
}

Bytes joined(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr std::size_t kSpcLength = 6;
constexpr std::uint16_t kLargestMccMnc = 999;

} // namespace

// Automatic registration needs nothing more; manual registration needs the network (TLV 0x10:
// MCC, MNC as 2 bytes each, the radio access technology).
std::uint16_t Modem::nasRegister(const Request &req, Reply &reply) {
    const std::uint8_t *action = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &action)) return e;
    if (action[0] == profile::kRegisterAutomatic) {
        reply.note = "automatic registration";
        return err::kNone;
    }
    if (action[0] != profile::kRegisterManual) return err::kInvalidArgument;
    const std::uint8_t *network = nullptr;
    if (std::uint16_t e = req.fixed(0x10, 5, &network)) return e;
    const std::uint16_t mcc = le16(network), mnc = le16(network + 2);
    if (mcc > kLargestMccMnc || mnc > kLargestMccMnc) return err::kInvalidArgument;
    reply.note = "manual registration on " + std::to_string(mcc) + "-" + std::to_string(mnc);
    return err::kNone;
}

// Attaching when attached (or detaching when detached) has no effect and says so.
std::uint16_t Modem::nasAttachDetach(const Request &req, Reply &reply) {
    const std::uint8_t *action = nullptr;
    if (std::uint16_t e = req.fixed(0x10, 1, &action)) return e;
    if (action[0] != profile::kPsAttach && action[0] != profile::kPsDetach) return err::kInvalidArgument;
    const bool attach = action[0] == profile::kPsAttach;
    if (attach == nas_.attached) return err::kNoEffect;
    nas_.attached = attach;
    reply.note = attach ? "packet service attached" : "packet service detached";
    MessageWriter ind(0x0024);
    servingSystemValues(ind, true);
    indicateAll(0x03, ind, [](const Client &) { return true; }, &reply.indications);
    return err::kNone;
}

// A permanent preference is also the persistent one; one until power cycle leaves that alone.
std::uint16_t Modem::nasSetTechPref(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 3, &v)) return e;
    const std::uint16_t pref = le16(v);
    if ((pref & ~profile::kTechPrefMask) || v[2] > profile::kDurationPowerCycle) return err::kInvalidArgument;
    nas_.activePref = pref;
    nas_.duration = v[2];
    if (v[2] == profile::kDurationPermanent) nas_.persistentPref = pref;
    reply.note = "technology preference " + std::to_string(pref) + ", duration " + std::to_string(v[2]);
    return err::kNone;
}

std::uint16_t Modem::nasGetTechPref(const Request &, Reply &reply) {
    const auto low = [](std::uint16_t v) { return static_cast<std::uint8_t>(v); };
    const auto high = [](std::uint16_t v) { return static_cast<std::uint8_t>(v >> 8); };
    reply.out.tlv(0x01, {low(nas_.activePref), high(nas_.activePref), nas_.duration});
    reply.out.tlv(0x10, {low(nas_.persistentPref), high(nas_.persistentPref)});
    return err::kNone;
}

std::uint16_t Modem::nasGetAccolc(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {nas_.accolc});
    return err::kNone;
}

// TLV 0x01: the six characters of the service programming code, then the class.
std::uint16_t Modem::nasSetAccolc(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    if (std::uint16_t e = req.fixed(0x01, kSpcLength + 1, &v)) return e;
    if (std::memcmp(v, profile::kSpc, kSpcLength) != 0) return err::kAuthenticationFailed;
    if (v[kSpcLength] > profile::kLargestAccolc) return err::kInvalidArgument;
    nas_.accolc = v[kSpcLength];
    reply.note = "access overload class " + std::to_string(nas_.accolc);
    return err::kNone;
}

// Every value is sent whatever the mask asks: a modem may send more than asked.
std::uint16_t Modem::nasSignalStrength(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    if (req.find(0x10, &length) && length != 2) return err::kMalformedMessage;
    const int dbm = nas_.signalDbm;
    reply.out.tlv(0x01, {s8(dbm), profile::kRadioLte});
    Bytes list;
    put16(list, 1);
    list.push_back(s8(dbm));
    list.push_back(profile::kRadioLte);
    reply.out.tlv(0x10, list);
    Bytes rssi;
    put16(rssi, 1);
    rssi.push_back(static_cast<std::uint8_t>(-dbm));
    rssi.push_back(profile::kRadioLte);
    reply.out.tlv(0x11, rssi);
    reply.out.tlv(0x16, {s8(profile::kRsrqDb), profile::kRadioLte});
    Bytes snr, rsrp;
    put16(snr, static_cast<std::uint16_t>(profile::kLteSnrTenths));
    put16(rsrp, static_cast<std::uint16_t>(dbm - profile::kRsrpBelowRssi));
    reply.out.tlv(0x17, snr);
    reply.out.tlv(0x18, rsrp);
    return err::kNone;
}

// LTE and WCDMA are measured.
std::uint16_t Modem::nasSignalInfo(const Request &, Reply &reply) {
    const int dbm = nas_.signalDbm;
    Bytes wcdma{s8(dbm - profile::kWcdmaBelowLte)};
    put16(wcdma, profile::kWcdmaEcio);
    reply.out.tlv(0x13, wcdma);
    Bytes lte{s8(dbm), s8(profile::kRsrqDb)};
    put16(lte, static_cast<std::uint16_t>(dbm - profile::kRsrpBelowRssi));
    put16(lte, static_cast<std::uint16_t>(profile::kLteSnrTenths));
    reply.out.tlv(0x14, lte);
    return err::kNone;
}

// The serving system's values; the indication numbers LAC, cell id, detailed status, TAC and the
// name's source differently from the response.
void Modem::servingSystemValues(MessageWriter &m, bool indication) const {
    if (!radio_.inService) { // searching, no radio, no network: the preference left out the serving cell
        m.tlv(0x01, {2, 2, 2, 0, 0});
        m.tlv(indication ? 0x22 : 0x21, {0, 0, 0, 0, 0});
        return;
    }
    const std::uint8_t attach = nas_.attached ? 1 : 2;
    m.tlv(0x01, {1, 1, attach, 2, 1, profile::kRadioLte});
    m.tlv(0x10, {1}); // roaming off
    m.tlv(0x11, {1, 0x0B});
    m.tlv(0x12, plmn(profile::kHomeNetwork));
    Bytes lac, cid, tac, source;
    put16(lac, profile::kLac);
    put32(cid, profile::kCellId);
    put16(tac, profile::kTac);
    put32(source, profile::kNetworkNameSourceMccMnc);
    m.tlv(indication ? 0x1D : 0x1C, lac);
    m.tlv(indication ? 0x1E : 0x1D, cid);
    m.tlv(indication ? 0x22 : 0x21, {2, static_cast<std::uint8_t>(nas_.attached ? 3 : 1), 0, 0, 0});
    m.tlv(indication ? 0x25 : 0x24, tac);
    m.tlv(indication ? 0x2B : 0x29, source);
}

std::uint16_t Modem::nasServingSystem(const Request &, Reply &reply) {
    servingSystemValues(reply.out, false);
    return err::kNone;
}

std::uint16_t Modem::nasHomeNetwork(const Request &, Reply &reply) {
    reply.out.tlv(0x01, plmn(profile::kHomeNetwork));
    reply.out.tlv(0x12, {1, 0});
    Bytes source;
    put32(source, profile::kNetworkNameSourceMccMnc);
    reply.out.tlv(0x13, source);
    return err::kNone;
}

// The networks of the profile whose radio the mask (TLV 0x10: bit 0 GSM, 1 UMTS, 2 LTE) asks for;
// the answer comes after --scan-ms.
std::uint16_t Modem::nasNetworkScan(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *mask = req.find(0x10, &length);
    if (mask && length != 1) return err::kMalformedMessage;
    const auto wanted = [&](std::int8_t radio) {
        if (!mask) return true;
        return (radio == profile::kRadioGsm && (mask[0] & 1)) || (radio == profile::kRadioUmts && (mask[0] & 2)) ||
               (radio == profile::kRadioLte && (mask[0] & 4));
    };
    Bytes networks, radios, pcs;
    std::uint16_t n = 0;
    for (const profile::Network &net : profile::kScanNetworks) {
        if (!wanted(net.radio)) continue;
        ++n;
        Bytes p = plmn(net);
        networks.insert(networks.end(), p.begin(), p.begin() + 4);
        networks.push_back(net.status);
        networks.insert(networks.end(), p.begin() + 4, p.end());
        put16(radios, net.mcc);
        put16(radios, net.mnc);
        radios.push_back(static_cast<std::uint8_t>(net.radio));
        put16(pcs, net.mcc);
        put16(pcs, net.mnc);
        pcs.push_back(0);
    }
    Bytes count;
    put16(count, n);
    reply.out.tlv(0x10, joined(count, networks));
    reply.out.tlv(0x11, joined(count, radios));
    reply.out.tlv(0x12, joined(count, pcs));
    reply.out.tlv(0x13, {0, 0, 0, 0});
    reply.delayMs = scanMs_;
    reply.note = std::to_string(n) + " networks found";
    return err::kNone;
}

// TLV 0x10: report the signal strength {report, count, thresholds}; others are accepted.
std::uint16_t Modem::nasSetEventReport(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x10, &length);
    if (!v) return err::kNone;
    if (length < 2 || length != 2 + v[1]) return err::kMalformedMessage;
    Client *c = client(req.frame.service, req.frame.client);
    c->reportSignal = v[0] != 0;
    c->signalThresholds.assign(v + 2, v + length);
    reply.note = c->reportSignal ? "signal strength reported" : "signal strength not reported";
    return err::kNone;
}

// A client with thresholds hears of a change that crosses one of them, one without of every change.
std::vector<Outbound> Modem::stepSignal(std::string *pNote) {
    const int before = nas_.signalDbm;
    int after = before - profile::kSignalStep;
    if (after < profile::kWeakestSignalDbm) after = profile::kInitialSignalDbm;
    nas_.signalDbm = after;
    *pNote = "signal now " + std::to_string(after) + " dBm";
    MessageWriter ind(0x0002);
    ind.tlv(0x10, {s8(after), profile::kRadioLte});
    std::vector<Outbound> out;
    indicateAll(0x03, ind, [&](const Client &c) {
        if (!c.reportSignal) return false;
        if (c.signalThresholds.empty()) return true;
        for (const std::uint8_t t : c.signalThresholds) {
            const int threshold = static_cast<std::int8_t>(t);
            if ((before < threshold) != (after < threshold)) return true;
        }
        return false;
    }, &out);
    return out;
}

} // namespace qmuxsim
