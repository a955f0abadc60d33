// WMS settings the modem keeps: the SMS centre's address and type, the routes of received messages,
// each client's indication registration; and what it tells of itself: the message protocol, the
// sizes of its stores, the messages waiting and the transport over IP.
#include "modem.hpp"

#include <time.h>

#include <ctime>
#include <iterator>

namespace qmuxsim {

namespace err = profile::error;

namespace {

// Appends v lowest byte first: 0x0A0B0C0D becomes 0D 0C 0B 0A. Every 32-bit TLV value in this file
// uses this order, and get32 reads it back the same way.
void put32(Bytes &b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// True when all n bytes are ASCII '0' to '9'; with n of 0 the loop never runs and the answer is
// true, so callers must refuse empty input by their own length checks.
bool digits(const std::uint8_t *v, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

// The indication registration TLVs, in the order of Client::wmsIndications.
constexpr std::uint8_t kIndicationTlvs[] = {0x10, 0x11, 0x12};

} // namespace

std::uint16_t Modem::wmsGetMessageProtocol(const Request &, Reply &reply) {
    // A fixed answer from the profile; no modem state is read.
    reply.out.tlv(0x01, {profile::kMessageProtocolWcdma});
    return err::kNone;
}

std::uint16_t Modem::wmsGetSmscAddress(const Request &, Reply &reply) {
    // TLV 0x01 is the type's characters, one byte for the address length, then the address
    // characters: type "145" and address "+4912" give '1' '4' '5' 5 '+' '4' '9' '1' '2'. The type
    // has no length byte of its own; wmsSetSmscAddress only ever stores 3 characters there.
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
    // plus is 1 when the address starts with '+', so the digit check begins after it.
    const std::size_t plus = length > 0 && address[0] == '+' ? 1 : 0;
    // length <= plus refuses both an empty address and a lone '+'. The length limit counts the '+'
    // as well: "+123" has length 4 and checks the digits "123".
    if (length <= plus || length > profile::kLargestSmscAddress || !digits(address + plus, length - plus))
        return err::kInvalidArgument;
    const std::uint8_t *type = req.find(0x10, &typeLength);
    // The type is checked before anything is assigned, so a bad type also leaves the old address
    // in place.
    if (type && (typeLength != 3 || !digits(type, 3))) return err::kInvalidArgument;
    smscAddress_.assign(reinterpret_cast<const char *>(address), length);
    // Without TLV 0x10 the earlier type stays.
    if (type) smscType_.assign(reinterpret_cast<const char *>(type), 3);
    reply.note = "SMSC address now " + smscAddress_ + " type " + smscType_;
    return err::kNone;
}

std::uint16_t Modem::wmsGetStoreSize(const Request &req, Reply &reply) {
    const std::uint8_t *storage = nullptr;
    // A nonzero code from req.fixed is returned as it is; storage is read only after it returns 0.
    if (std::uint16_t e = req.fixed(0x01, 1, &storage)) return e;
    std::uint16_t length = 0;
    const std::uint8_t *mode = req.find(0x10, &length);
    // The mode TLV is optional. A wrong length is malformed and a value above 1 is invalid;
    // otherwise its value does not change the answer.
    if (mode && length != 1) return err::kMalformedMessage;
    if (mode && mode[0] > 1) return err::kInvalidArgument;
    // The first entry of profile::kStores with this storage answers. A storage not listed falls
    // through to kInvalidArgument.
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
    // The first byte is the entry count, cut to 8 bits, followed by three bytes per entry (type,
    // active, count): two entries give 7 bytes.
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
    // Fixed values from the profile; no state is read.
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
    // The requesting client's record. Its wmsIndications holds one byte per TLV, in
    // kIndicationTlvs order.
    Client *c = client(req.frame.service, req.frame.client);
    // next starts from the current settings, so a TLV that is left out keeps its value. It is
    // copied back only after all three have passed.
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
    // Each byte prints as a number: settings 1, 0, 1 give "indications 101".
    reply.note = "indications " + std::to_string(next[0]) + std::to_string(next[1]) + std::to_string(next[2]);
    return err::kNone;
}

std::uint16_t Modem::wmsGetIndications(const Request &req, Reply &reply) {
    const Client *c = client(req.frame.service, req.frame.client);
    // Always three one-byte TLVs, 0x10 to 0x12.
    for (std::size_t i = 0; i < 3; ++i) reply.out.tlv(kIndicationTlvs[i], {c->wmsIndications[i]});
    return err::kNone;
}

// The whole list is checked before it replaces the one there.
std::uint16_t Modem::wmsSetRoutes(const Request &req, Reply &reply) {
    std::uint16_t length = 0, srLength = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    if (!v) return err::kMissingArgument;
    if (length < 2) return err::kMalformedMessage;
    // The route count is the first two bytes, little-endian.
    const std::size_t count = static_cast<std::size_t>(v[0] | v[1] << 8);
    // Four bytes per route after the count: a count of 2 needs length 10. A count of 0 needs
    // length 2 and clears the list.
    if (length != 2 + 4 * count) return err::kMalformedMessage;
    const std::uint8_t *sr = req.find(0x10, &srLength);
    if (sr && srLength != 1) return err::kMalformedMessage;
    // This runs after the length checks, so a malformed request is reported as malformed before
    // any limit is tested.
    if (count > profile::kLargestRouteList || (sr && sr[0] > 1)) return err::kInvalidArgument;
    std::vector<profile::Route> routes;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *r = v + 2 + 4 * i;
        // Routes may also name kStorageNone, which knownStorage refuses for listing and deleting.
        const bool storageKnown = r[2] == profile::kStorageUim || r[2] == profile::kStorageNv ||
                                  r[2] == profile::kStorageNone;
        // Each route's type byte must be 0, and its class, storage and action must be in range.
        if (r[0] != 0 || r[1] > profile::kLargestMessageClass || !storageKnown ||
            r[3] > profile::kLargestReceiptAction)
            return err::kInvalidArgument;
        routes.push_back(profile::Route{r[0], r[1], r[2], r[3]});
    }
    routes_ = std::move(routes);
    // The status-report flag changes only when TLV 0x10 is present.
    if (sr) transferStatusReports_ = sr[0];
    reply.note = std::to_string(count) + " route(s) set";
    return err::kNone;
}

std::uint16_t Modem::wmsGetRoutes(const Request &, Reply &reply) {
    // A little-endian 16-bit count, then four bytes per route. This is the layout wmsSetRoutes
    // reads, so a list that was set reads back unchanged.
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

// ---- The message stores ----------------------------------------------------------------------

namespace qmuxsim {

namespace {

// Format 6 is the only raw format this file accepts and writes back. kTagMoNotSent is the largest
// tag accepted by listing and by modifying a tag.
constexpr std::uint8_t kFormatGsmPointToPoint = 6;
constexpr std::uint8_t kTagMtNotRead = 1, kTagMoSent = 2, kTagMoNotSent = 3;
// Its 14 characters become 14 septets, which pack into 13 octets.
constexpr char kReplyText[] = "Thanks, got it";

// The inverse of put32. v[3] is widened before the shift by 24 so that its top bit does not pass
// through a signed int.
std::uint32_t get32(const std::uint8_t *v) {
    return static_cast<std::uint32_t>(v[0] | v[1] << 8 | v[2] << 16) | static_cast<std::uint32_t>(v[3]) << 24;
}

// Only UIM and NV hold messages here. kStorageNone is refused by listing and deleting.
bool knownStorage(std::uint8_t s) { return s == profile::kStorageUim || s == profile::kStorageNv; }

// Two decimal digits swapped into one octet, as a time stamp carries them.
std::uint8_t swappedBcd(int v) { return static_cast<std::uint8_t>((v % 10) << 4 | (v / 10 % 10)); }

// The reply a sent message's destination sends back: an SMS-DELIVER from that address with the
// current UTC time and a short 7-bit text (whose characters are all plain ASCII ones of the GSM
// alphabet). Empty when the sent message is no SMS-SUBMIT that can be read.
Bytes replyTo(const Bytes &sent) {
    std::size_t at = 0;
    if (sent.empty()) return {};
    // sent[0] is the length of the centre address field, so at skips that length byte and the
    // field: sent[0] of 0 gives at 1.
    at = 1 + sent[0];                               // past the centre field
    // Three bytes must remain, and the low two bits of the first octet must be 01 (SMS-SUBMIT);
    // otherwise the result is empty.
    if (at + 3 > sent.size() || (sent[at] & 0x03) != 0x01) return {};
    // at now points at the destination's digit count.
    at += 2;                                         // first octet, message reference
    // The address field is the digit count, a type byte and the digits packed two per octet: 11
    // digits take 2 + 6 = 8 bytes.
    const std::size_t addressSize = 2 + (sent[at] + 1u) / 2;
    if (sent[at] > 20 || at + addressSize > sent.size()) return {};
    Bytes d;
    d.reserve(64);
    d.push_back(0x00);                               // default centre
    d.push_back(0x04);                               // SMS-DELIVER, no more messages
    // A byte at a time: g++ 12's array-bounds check misreads an insert after a 2-byte list.
    for (std::size_t i = at; i < at + addressSize; ++i) d.push_back(sent[i]);
    d.push_back(0x00);                               // protocol identifier
    d.push_back(0x00);                               // 7-bit default alphabet
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    // Seven octets: year modulo 100, month (tm_mon is 0-based, hence the +1), day, hour, minute,
    // second, and a zero time zone.
    for (int v : {t.tm_year % 100, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, 0}) d.push_back(swappedBcd(v));
    // The count excludes the terminating NUL.
    const std::size_t septets = sizeof kReplyText - 1;
    d.push_back(static_cast<std::uint8_t>(septets));
    // 14 septets are 98 bits, rounded up to 13 octets.
    Bytes ud((septets * 7 + 7) / 8);
    for (std::size_t i = 0; i < septets; ++i) {
        const std::size_t bit = i * 7;
        const unsigned septet = static_cast<std::uint8_t>(kReplyText[i]) & 0x7F;
        // Septet i starts at bit 7i. Its low bits go into octet bit/8, shifted by bit%8. When
        // bit%8 exceeds 1, the septet spills into the next octet: for i = 2, bit 14, octet 1 takes
        // septet<<6 and octet 2 takes septet>>2.
        ud[bit / 8] = static_cast<std::uint8_t>(ud[bit / 8] | septet << (bit % 8));
        if (bit % 8 > 1) ud[bit / 8 + 1] = static_cast<std::uint8_t>(ud[bit / 8 + 1] | septet >> (8 - bit % 8));
    }
    d.insert(d.end(), ud.begin(), ud.end());
    return d;
}

} // namespace

// A linear search that returns the first message matching both storage and index, or null.
Modem::StoredMessage *Modem::findMessage(std::uint8_t storage, std::uint32_t index) {
    for (StoredMessage &m : messages_)
        if (m.storage == storage && m.index == index) return &m;
    return nullptr;
}

std::uint16_t Modem::wmsSetEventReport(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x10, &length);
    // Without TLV 0x10 the request succeeds and nothing changes.
    if (!v) return err::kNone;
    if (length != 1) return err::kMalformedMessage;
    // Any nonzero value turns the reports on for this client only.
    client(req.frame.service, req.frame.client)->wmsNewMessages = v[0] != 0;
    reply.note = v[0] ? "new-message reports on" : "new-message reports off";
    return err::kNone;
}

// The sent message goes into the NV store as sent; with the reply knob, a reply follows.
std::uint16_t Modem::wmsRawSend(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    const std::uint8_t *v = req.find(0x01, &length);
    if (!v) return err::kMissingArgument;
    // TLV 0x01 is a format byte, a little-endian 16-bit PDU length, then the PDU; the lengths must
    // match exactly. A 20-byte PDU gives length 23, v[1] 20, v[2] 0.
    if (length < 3 || length != 3 + (v[1] | v[2] << 8)) return err::kMalformedMessage;
    // Once the lengths agree, a wrong format or an empty PDU counts as invalid rather than
    // malformed.
    if (v[0] != kFormatGsmPointToPoint || length == 3) return err::kInvalidArgument;
    const Bytes raw(v + 3, v + length);
    // nextIndex_ is the one counter for both sent and delivered messages, so the two kinds draw
    // indices from the same sequence.
    messages_.push_back(StoredMessage{profile::kStorageNv, nextIndex_++, kTagMoSent, raw});
    // The message id comes from a separate 16-bit counter and is answered little-endian.
    const std::uint16_t id = nextMessageId_++;
    reply.out.tlv(0x01, {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8)});
    reply.note = "message " + std::to_string(id) + " sent, stored at nv " + std::to_string(messages_.back().index);
    // A negative delay turns replies off; a delay of 0 makes the reply due at the next
    // dueDeliveries call.
    if (smsReplyDelayMs_ >= 0) {
        const Bytes answer = replyTo(raw);
        // due is an absolute monotonic time. Only a sent PDU that replyTo can read queues a reply.
        if (!answer.empty()) deliveries_.push_back(Delivery{monotonicMs() + smsReplyDelayMs_, answer});
    }
    return err::kNone;
}

// Delivers every reply due at or before nowMs. i advances only when a delivery is skipped, because
// erase moves the next one into place.
std::vector<Outbound> Modem::dueDeliveries(long long nowMs) {
    std::vector<Outbound> out;
    for (std::size_t i = 0; i < deliveries_.size();) {
        if (deliveries_[i].due > nowMs) {
            ++i;
            continue;
        }
        // The reply is stored as an unread NV message before the indication is built, so a client
        // that reads on receiving it finds the message.
        const std::uint32_t index = nextIndex_++;
        messages_.push_back(StoredMessage{profile::kStorageNv, index, kTagMtNotRead, deliveries_[i].raw});
        deliveries_.erase(deliveries_.begin() + static_cast<std::ptrdiff_t>(i));
        MessageWriter ind(0x0001);
        // The indication value is the storage byte plus the index as a 32-bit value: the 5-byte id
        // that wmsRawRead takes.
        Bytes stored{profile::kStorageNv};
        put32(stored, index);
        ind.tlv(0x10, stored);
        ind.tlv(0x12, {1}); // GSM/WCDMA
        // Sent on service 0x05 only to clients whose wmsNewMessages was set by wmsSetEventReport;
        // the frames are gathered into out.
        indicateAll(0x05, ind, [](const Client &c) { return c.wmsNewMessages; }, &out);
    }
    return out;
}

// The earliest due time in the queue, or -1 when it is empty.
long long Modem::nextDeliveryMs() const {
    long long next = -1;
    for (const Delivery &d : deliveries_)
        if (next < 0 || d.due < next) next = d.due;
    return next;
}

std::uint16_t Modem::wmsListMessages(const Request &req, Reply &reply) {
    const std::uint8_t *storage = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &storage)) return e;
    std::uint16_t length = 0;
    const std::uint8_t *tag = req.find(0x11, &length);
    if (tag && length != 1) return err::kMalformedMessage;
    // The storage must be UIM or NV; a tag above kTagMoNotSent is refused.
    if (!knownStorage(storage[0]) || (tag && tag[0] > kTagMoNotSent)) return err::kInvalidArgument;
    // The count first, filled in once known (element by element: g++ 12 misjudges inserts here).
    Bytes list(4);
    std::uint32_t count = 0;
    for (const StoredMessage &m : messages_) {
        if (m.storage != storage[0] || (tag && m.tag != tag[0])) continue;
        // Five bytes per message, the index and its tag: two matches give a count of 2 and 4 + 10
        // bytes in all.
        put32(list, m.index);
        list.push_back(m.tag);
        ++count;
    }
    for (int i = 0; i < 4; ++i) list[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(count >> (8 * i));
    reply.out.tlv(0x01, list);
    return err::kNone;
}

std::uint16_t Modem::wmsRawRead(const Request &req, Reply &reply) {
    const std::uint8_t *id = nullptr;
    // The id is 5 bytes: the storage byte and a 32-bit index, as in the new-message indication.
    if (std::uint16_t e = req.fixed(0x01, 5, &id)) return e;
    const StoredMessage *m = findMessage(id[0], get32(id + 1));
    if (!m) return err::kInvalidArgument;
    // The tag, the format, a little-endian 16-bit length, then the stored PDU: the wmsRawSend
    // layout with the tag in front.
    Bytes v{m->tag, kFormatGsmPointToPoint, static_cast<std::uint8_t>(m->raw.size()),
            static_cast<std::uint8_t>(m->raw.size() >> 8)};
    for (const std::uint8_t b : m->raw) v.push_back(b);
    reply.out.tlv(0x01, v);
    return err::kNone;
}

std::uint16_t Modem::wmsModifyTag(const Request &req, Reply &reply) {
    const std::uint8_t *v = nullptr;
    // Six bytes: storage, 32-bit index, new tag.
    if (std::uint16_t e = req.fixed(0x01, 6, &v)) return e;
    StoredMessage *m = findMessage(v[0], get32(v + 1));
    // An unknown storage or index fails the lookup and is reported as invalid.
    if (!m || v[5] > kTagMoNotSent) return err::kInvalidArgument;
    m->tag = v[5];
    reply.note = "message " + std::to_string(m->index) + " tagged " + std::to_string(m->tag);
    return err::kNone;
}

// One message by index, or every message of the store (of a tag, when given).
std::uint16_t Modem::wmsDelete(const Request &req, Reply &reply) {
    const std::uint8_t *storage = nullptr;
    if (std::uint16_t e = req.fixed(0x01, 1, &storage)) return e;
    std::uint16_t indexLength = 0, tagLength = 0;
    const std::uint8_t *index = req.find(0x10, &indexLength);
    const std::uint8_t *tag = req.find(0x11, &tagLength);
    // Sizes are checked before the storage or index is looked at.
    if ((index && indexLength != 4) || (tag && tagLength != 1)) return err::kMalformedMessage;
    if (!knownStorage(storage[0])) return err::kInvalidArgument;
    // A given index that is not stored is refused. Without an index, a delete that removes nothing
    // still succeeds.
    if (index && !findMessage(storage[0], get32(index))) return err::kInvalidArgument;
    const std::size_t before = messages_.size();
    // When both index and tag are given, a message must match both. A tag mismatch therefore
    // deletes 0 messages.
    std::erase_if(messages_, [&](const StoredMessage &m) {
        return m.storage == storage[0] && (!index || m.index == get32(index)) && (!tag || m.tag == tag[0]);
    });
    reply.note = std::to_string(before - messages_.size()) + " message(s) deleted";
    return err::kNone;
}

} // namespace qmuxsim
