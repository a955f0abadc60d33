// QMUX framing: building frames, checking them and finding them in a byte stream.
#include "qmuxframe.hpp"

#include <cstring>

namespace qmux {

namespace {

// Little-endian: p[0] is the low byte.
std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The control service has its own set of flag values, so both the service and the kind decide the
// byte.
std::uint8_t flagsOf(std::uint8_t service, Kind kind) {
    const bool ctl = service == kControlService;
    switch (kind) {
    case Kind::Request: return ctl ? kCtlRequest : kRequest;
    case Kind::Response: return ctl ? kCtlResponse : kResponse;
    case Kind::Indication: return ctl ? kCtlIndication : kIndication;
    }
    return 0;
}

// The reverse of flagsOf. It returns false for any other byte and leaves *pKind as it was.
bool kindOf(std::uint8_t service, std::uint8_t flags, Kind *pKind) {
    const bool ctl = service == kControlService;
    if (flags == (ctl ? kCtlRequest : kRequest)) *pKind = Kind::Request;
    else if (flags == (ctl ? kCtlResponse : kResponse)) *pKind = Kind::Response;
    else if (flags == (ctl ? kCtlIndication : kIndication)) *pKind = Kind::Indication;
    else return false;
    return true;
}

} // namespace

bool wellFormedMessage(const std::uint8_t *message, std::size_t n) {
    // Bytes 2 and 3 of the message header are the TLV run length: a run of 7 requires n of 11.
    if (n < kMessageHeader || kMessageHeader + le16(message + 2) != n) return false;
    std::size_t off = kMessageHeader;
    while (off < n) {
        // Each TLV needs its 3 header bytes. The length is compared as n - off - 3 < len, so no
        // sum can overflow. The loop passes only when the TLVs end exactly at n.
        if (n - off < 3) return false;
        const std::size_t len = le16(message + off + 1);
        if (n - off - 3 < len) return false;
        off += 3 + len;
    }
    return true;
}

const std::uint8_t *findTlv(const std::uint8_t *message, std::size_t n, std::uint8_t type, std::uint16_t *pLength) {
    // A malformed message gives null, and *pLength is set only when the TLV is found.
    if (!wellFormedMessage(message, n)) return nullptr;
    for (std::size_t off = kMessageHeader; off < n;) {
        const std::uint16_t len = le16(message + off + 1);
        if (message[off] == type) {
            *pLength = len;
            return message + off + 3;
        }
        off += 3 + len;
    }
    return nullptr;
}

std::size_t build(std::uint8_t *out, std::size_t room, std::uint8_t control, std::uint8_t service, std::uint8_t client,
                  Kind kind, std::uint16_t transaction, const std::uint8_t *message, std::size_t messageLength) {
    // build also checks that the TLVs fill the message; buildRelay checks only the run length.
    if (!message || !wellFormedMessage(message, messageLength)) return 0;
    return buildRelay(out, room, control, service, client, kind, transaction, message, messageLength);
}

std::size_t buildRelay(std::uint8_t *out, std::size_t room, std::uint8_t control, std::uint8_t service,
                       std::uint8_t client, Kind kind, std::uint16_t transaction, const std::uint8_t *message,
                       std::size_t messageLength) {
    if (!message || messageLength < kMessageHeader || kMessageHeader + le16(message + 2) != messageLength) return 0;
    const std::size_t qmi = qmiHeaderSize(service);
    // total includes the interface byte, and the length field is total - 1. With service 2 and an
    // 11-byte message, total is 6 + 3 + 11 = 20 and the length field is 19.
    const std::size_t total = kQmuxHeader + qmi + messageLength;
    // kLargestFrame keeps total - 1 within 16 bits.
    if (total > kLargestFrame || total > room) return 0;
    std::size_t n = 0;
    out[n++] = kInterface;
    out[n++] = static_cast<std::uint8_t>(total - 1);
    out[n++] = static_cast<std::uint8_t>((total - 1) >> 8);
    out[n++] = control;
    out[n++] = service;
    out[n++] = client;
    out[n++] = flagsOf(service, kind);
    out[n++] = static_cast<std::uint8_t>(transaction);
    // Only services other than control carry a second transaction byte.
    if (qmi == 3) out[n++] = static_cast<std::uint8_t>(transaction >> 8);
    for (std::size_t i = 0; i < messageLength; ++i) out[n++] = message[i];
    return n;
}

Parse parse(const std::uint8_t *p, std::size_t n, Frame *pFrame, std::size_t *pUsed) {
    *pUsed = 1;
    // Each header byte is judged as soon as it is there, so that noise is skipped without waiting
    // for a length it made up.
    if (n < 1) return Parse::NeedMore;
    if (p[0] != kInterface) return Parse::Garbage;
    if (n < 4) return Parse::NeedMore;
    // Only the two direction values are accepted in the control byte.
    if (p[3] != kFromHost && p[3] != kFromModem) return Parse::Garbage;
    if (n < 5) return Parse::NeedMore;
    const std::size_t qmi = qmiHeaderSize(p[4]);
    const std::size_t length = le16(p + 1);
    const std::size_t headers = kQmuxHeader + qmi + kMessageHeader;
    // length + 1 is the whole frame. A frame shorter than its headers is noise.
    if (length + 1 < headers) return Parse::Garbage;
    if (n < headers) return Parse::NeedMore;
    // The message's own run length sits at headers - 2. For service 2, headers is 13, so a length
    // of 19 needs a run of 7 (13 + 7 = 20).
    if (headers + le16(p + headers - 2) != length + 1) return Parse::Garbage;
    if (n < length + 1) return Parse::NeedMore;

    // The lengths agree: from here on a fault is in the frame's content, and the whole frame goes.
    *pUsed = length + 1;
    Frame f;
    f.control = p[3];
    f.service = p[4];
    f.client = p[5];
    // Unknown flags are Garbage, but *pUsed is already the whole frame, so the frame is skipped as
    // a unit.
    if (!kindOf(f.service, p[6], &f.kind)) return Parse::Garbage;
    f.transaction = qmi == 3 ? le16(p + 7) : p[7];
    f.message = p + kQmuxHeader + qmi;
    f.messageLength = length + 1 - kQmuxHeader - qmi;
    if (!wellFormedMessage(f.message, f.messageLength)) {
        // Still whose it is, for a reader that hands such frames out.
        f.malformed = true;
        *pFrame = f;
        return Parse::Garbage;
    }
    *pFrame = f;
    return Parse::Frame;
}

// Loops until a frame comes out or more bytes are needed; garbage is skipped along the way.
bool Reader::next(Frame *pFrame) {
    for (;;) {
        std::size_t used = 0;
        // Reset on every round, so a frame rejected for its flags is never handed out as
        // malformed.
        pFrame->malformed = false;
        switch (parse(buffer_ + start_, end_ - start_, pFrame, &used)) {
        case Parse::Frame:
            start_ += used;
            consumed_ += used;
            return true;
        case Parse::NeedMore:
            // Compacts only when waiting for bytes, so the next read gets the most room.
            compact();
            return false;
        case Parse::Garbage:
            // One skipped byte is counted as noise; a whole skipped frame is counted as malformed.
            if (used == 1) ++skipped_;
            else ++malformed_;
            start_ += used;
            consumed_ += used;
            if (used > 1 && deliverMalformed_ && pFrame->malformed) return true;
            break;
        }
    }
}

// Drops a single byte; next() then searches again from the byte after it.
bool Reader::giveUpPartial() {
    if (!pending()) return false;
    ++start_;
    ++consumed_;
    ++skipped_;
    return true;
}

bool Reader::expirePartial(long long nowMs, long long limitMs) {
    if (!pending()) return false;
    // When the front has moved since the last call, the timer restarts here and nothing expires,
    // so the first call after a change only records the time.
    if (timedAt_ != consumed_) {
        timedAt_ = consumed_;
        timedSince_ = nowMs;
        return false;
    }
    // With a limit of 1000 and a first sighting at 5000, the frame is kept at 5999 and given up at
    // 6000.
    if (nowMs - timedSince_ < limitMs) return false;
    return giveUpPartial();
}

long long Reader::partialDeadline(long long limitMs) const {
    // 1 << 62 also stands for a front that expirePartial has not yet started timing.
    if (!pending() || timedAt_ != consumed_) return 1LL << 62;
    return timedSince_ + limitMs;
}

// Moves the unread bytes to the start of the buffer so that room() covers everything after them.
void Reader::compact() {
    if (start_ == 0) return;
    std::memmove(buffer_, buffer_ + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
}

} // namespace qmux
