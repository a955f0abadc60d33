// WMS settings the modem keeps: the SMS centre's address and type, the routes of received messages,
// each client's indication registration; and what it tells of itself: the message protocol, the
// sizes of its stores, the messages waiting and the transport over IP.
#include "modem.hpp"

#include <iterator>

namespace qmuxsim {

namespace err = profile::error;

namespace {

void put32(Bytes &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool digits(const std::uint8_t *v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

// The indication registration TLVs, in the order of Client::wmsIndications.
constexpr std::uint8_t kIndicationTlvs[] = {0x10, 0x11, 0x12};

} // namespace

std::uint16_t Modem::wmsGetMessageProtocol(const Request &, Reply &reply) {
    reply.out.tlv(0x01, {profile::kMessageProtocolWcdma});
    return err::kNone;
}

std::uint16_t Modem::wmsGetSmscAddress(const Request &, Reply &reply) {
    Bytes v(smscType_.begin(), smscType_.end());
    v.push_back(static_cast<std::uint8_t>(smscAddress_.size()));
    v.insert(v.end(), smscAddress_.begin(), smscAddress_.end());
    reply.out.tlv(0x01, v);
    return err::kNone;
}

// The address: an optional '+' and up to 20 digits; the type, when given: 3 digits.
std::uint16_t Modem::wmsSetSmscAddress(const Request &req, Reply &reply) {
    std::uint16_t length = 0, typeLength = 0;
    const std::uint8_t *address = req.find(0x01, &length);
    if (!address) return err::kMissingArgument;
    const std::size_t plus = length > 0 && address[0] == '+' ? 1 : 0;
    if (length <= plus || length > profile::kLargestSmscAddress || !digits(address + plus, length - plus))
        return err::kInvalidArgument;
    const std::uint8_t *type = req.find(0x10, &typeLength);
    if (type && (typeLength != 3 || !digits(type, 3))) return err::kInvalidArgument;
    smscAddress_.assign(reinterpret_cast<const char *>(address), length);
    if (type) smscType_.assign(reinterpret_cast<const char *>(type), 3);
    reply.note = "SMSC address now " + smscAddress_ + " type " + smscType_;
    return err::kNone;
}

std::uint16_t Modem::wmsGetStoreSize(const Request &req, Reply &reply) {
    const std::uint8_t *storage = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &storage)) return e;
    std::uint16_t length = 0;
    const std::uint8_t *mode = req.find(0x10, &length);
    if (mode && length != 1) return err::kMalformedMessage;
    if (mode && mode[0] > 1) return err::kInvalidArgument;
    for (const profile::Store &s : profile::kStores) {
        if (s.storage != storage[0]) continue;
        Bytes maximum, freeSlots;
        put32(maximum, s.maximum);
        put32(freeSlots, s.freeSlots);
        reply.out.tlv(0x01, maximum);
        reply.out.tlv(0x10, freeSlots);
        return err::kNone;
    }
    return err::kInvalidArgument;
}

std::uint16_t Modem::wmsGetMessageWaiting(const Request &, Reply &reply) {
    Bytes v{static_cast<std::uint8_t>(std::size(profile::kMessagesWaiting))};
    for (const profile::Waiting &w : profile::kMessagesWaiting) {
        v.push_back(w.type);
        v.push_back(w.active);
        v.push_back(w.count);
    }
    reply.out.tlv(0x01, v);
    return err::kNone;
}

std::uint16_t Modem::wmsGetTransport(const Request &, Reply &reply) {
    reply.out.tlv(0x10, {profile::kTransportRegistered});
    reply.out.tlv(0x11, {profile::kTransportTypeIms, profile::kTransportCapabilityGw});
    return err::kNone;
}

std::uint16_t Modem::wmsGetTransportRegistration(const Request &, Reply &reply) {
    reply.out.tlv(0x10, {profile::kTransportFullService});
    return err::kNone;
}

// Each TLV given sets its kind (0 or 1); a request with none of them is refused, and so is one
// with any bad value, leaving every setting as it was.
std::uint16_t Modem::wmsSetIndications(const Request &req, Reply &reply) {
    Client *c = client(req.frame.service, req.frame.client);
    std::uint8_t next[3];
    bool any = false;
    for (std::size_t i = 0; i < 3; ++i) {
        std::uint16_t length = 0;
        const std::uint8_t *v = req.find(kIndicationTlvs[i], &length);
        next[i] = c->wmsIndications[i];
        if (!v) continue;
        if (length != 1) return err::kMalformedMessage;
        if (v[0] > 1) return err::kInvalidArgument;
        next[i] = v[0];
        any = true;
    }
    if (!any) return err::kMissingArgument;
    for (std::size_t i = 0; i < 3; ++i) c->wmsIndications[i] = next[i];
    reply.note = "indications " + std::to_string(next[0]) + std::to_string(next[1]) + std::to_string(next[2]);
    return err::kNone;
}

std::uint16_t Modem::wmsGetIndications(const Request &req, Reply &reply) {
    const Client *c = client(req.frame.service, req.frame.client);
    for (std::size_t i = 0; i < 3; ++i) reply.out.tlv(kIndicationTlvs[i], {c->wmsIndications[i]});
    return err::kNone;
}

// The whole list is checked before it replaces the one there.
std::uint16_t Modem::wmsSetRoutes(const Request &req, Reply &reply) {
    std::uint16_t length = 0, srLength = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    if (!v) return err::kMissingArgument;
    if (length < 2) return err::kMalformedMessage;
    const std::size_t count = static_cast<std::size_t>(v[0] | v[1] << 8);
    if (length != 2 + 4 * count) return err::kMalformedMessage;
    const std::uint8_t *sr = req.find(0x10, &srLength);
    if (sr && srLength != 1) return err::kMalformedMessage;
    if (count > profile::kLargestRouteList || (sr && sr[0] > 1)) return err::kInvalidArgument;
    std::vector<profile::Route> routes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *r = v + 2 + 4 * i;
        const bool storageKnown = r[2] == profile::kStorageUim || r[2] == profile::kStorageNv ||
                                  r[2] == profile::kStorageNone;
        if (r[0] != 0 || r[1] > profile::kLargestMessageClass || !storageKnown ||
            r[3] > profile::kLargestReceiptAction)
            return err::kInvalidArgument;
        routes.push_back(profile::Route{r[0], r[1], r[2], r[3]});
    }
    routes_ = std::move(routes);
    if (sr) transferStatusReports_ = sr[0];
    reply.note = std::to_string(count) + " route(s) set";
    return err::kNone;
}

std::uint16_t Modem::wmsGetRoutes(const Request &, Reply &reply) {
    Bytes v{static_cast<std::uint8_t>(routes_.size()), static_cast<std::uint8_t>(routes_.size() >> 8)};
    for (const profile::Route &r : routes_) {
        v.push_back(r.type);
        v.push_back(r.messageClass);
        v.push_back(r.storage);
        v.push_back(r.action);
    }
    reply.out.tlv(0x01, v);
    reply.out.tlv(0x10, {transferStatusReports_});
    return err::kNone;
}

} // namespace qmuxsim
