// QMUX framing, as a QMI modem speaks it on its control device (/dev/cdc-wdmN) and as the modem
// emulator speaks it on a pseudo-terminal:
//   interface type 0x01, length LE16 (every byte after the interface type), control flags
//   (0x00 host to modem, 0x80 modem to host), service, client id, then the QMI message:
//   control service (0): QMI flags (0x00 request, 0x01 response, 0x02 indication), transaction 8 bits;
//   other services:      QMI flags (0x00 request, 0x02 response, 0x04 indication), transaction LE16;
//   then message id LE16, TLV run length LE16, the TLVs (type 8 bits, length LE16, value).
// Everything is read and written byte by byte; a frame is accepted only when all its lengths agree
// with each other and with the TLV run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qmux {

constexpr std::uint8_t kInterface = 0x01;
constexpr std::uint8_t kFromHost = 0x00;
constexpr std::uint8_t kFromModem = 0x80;
constexpr std::uint8_t kControlService = 0x00;
constexpr std::uint8_t kBroadcastClient = 0xFF;

// QMI flags of the control service and of the other services.
constexpr std::uint8_t kCtlRequest = 0x00, kCtlResponse = 0x01, kCtlIndication = 0x02;
constexpr std::uint8_t kRequest = 0x00, kResponse = 0x02, kIndication = 0x04;

// Control service messages.
constexpr std::uint16_t kCtlGetVersionInfo = 0x0021;
constexpr std::uint16_t kCtlAllocateClientId = 0x0022;
constexpr std::uint16_t kCtlReleaseClientId = 0x0023;
constexpr std::uint16_t kCtlSync = 0x0027;

// The QMUX header (interface type to client id), the QMI header of the control service and of the
// others (flags, transaction), and the message header (id, TLV run length).
constexpr std::size_t kQmuxHeader = 6;
constexpr std::size_t kMessageHeader = 4;
constexpr std::size_t kLargestFrame = 1 + 0xFFFF;

constexpr std::size_t qmiHeaderSize(std::uint8_t service) { return service == kControlService ? 2 : 3; }

enum class Kind : std::uint8_t { Request, Response, Indication };

struct Frame {
    std::uint8_t control = 0; // kFromHost or kFromModem
    std::uint8_t service = 0;
    std::uint8_t client = 0;
    Kind kind = Kind::Request;
    std::uint16_t transaction = 0;
    // The QMI message: message id, TLV run length, TLVs (messageLength bytes in all).
    const std::uint8_t *message = nullptr;
    std::size_t messageLength = 0;
    // Its lengths agree but its TLVs do not fill the message (only from a Reader told to hand such
    // frames out: their header still says whose they are).
    bool malformed = false;
    std::uint16_t messageId() const { return static_cast<std::uint16_t>(message[0] | (message[1] << 8)); }
};

// Writes a frame around a QMI message (id, TLV run length, TLVs); the message's own lengths must
// agree with messageLength. Returns the frame's length, 0 when it does not fit `room` or the
// message is not well formed.
std::size_t build(std::uint8_t *out, std::size_t room, std::uint8_t control, std::uint8_t service, std::uint8_t client,
                  Kind kind, std::uint16_t transaction, const std::uint8_t *message, std::size_t messageLength);

// As build, for a message whose TLVs need not be well formed (only its TLV run length must agree
// with messageLength): relays a malformed answer to its requester unchanged.
std::size_t buildRelay(std::uint8_t *out, std::size_t room, std::uint8_t control, std::uint8_t service,
                       std::uint8_t client, Kind kind, std::uint16_t transaction, const std::uint8_t *message,
                       std::size_t messageLength);

// True when a QMI message of n bytes is a message header followed by a TLV run that fills it.
bool wellFormedMessage(const std::uint8_t *message, std::size_t n);

// The value of the first TLV of `type` in a well-formed QMI message; null when it has none.
const std::uint8_t *findTlv(const std::uint8_t *message, std::size_t n, std::uint8_t type, std::uint16_t *pLength);

enum class Parse : std::uint8_t {
    Frame,    // a whole, well-formed frame: *pFrame and *pUsed are set
    NeedMore, // a plausible beginning: more bytes are needed
    Garbage,  // not a frame here: *pUsed bytes are to be skipped (a whole frame of bad content, or 1)
};

// Looks at the bytes at p (n of them) as the start of a frame.
Parse parse(const std::uint8_t *p, std::size_t n, Frame *pFrame, std::size_t *pUsed);

// Reassembles frames from a byte stream (a pty hands out bytes, a cdc-wdm device whole frames; both
// arrive here). Bytes that cannot start a frame are skipped, one at a time, and counted, so that the
// reader finds the next frame after noise. A partial frame that does not complete in time is given
// up (expirePartial, or giveUpPartial at once): its first byte goes and the bytes after it are
// searched again, so that real frames inside a length that lied are still read.
class Reader {
public:
    // Where the next read may put its bytes, and how many.
    std::uint8_t *space() { return buffer_ + end_; }
    std::size_t room() const { return sizeof buffer_ - end_; }
    // The caller put n bytes at space().
    void received(std::size_t n) { end_ += n; }
    // The next whole frame, valid until the next call of any member; false when none is complete.
    bool next(Frame *pFrame);
    // Drops the first byte of a frame that is not completing, so that the rest is searched again.
    // False when nothing was pending.
    bool giveUpPartial();
    // The time limit of a partial frame, counted from when its first byte was seen, however much
    // traffic follows it (a header that promises 64 KB must not hold the line while indications
    // keep arriving). Call after the frames were taken out: notes when the partial frame at the
    // front was first seen; once limitMs have passed since, gives it up and returns true (take
    // frames out again).
    bool expirePartial(long long nowMs, long long limitMs);
    // When expirePartial will give the partial frame up; a large value when none is pending.
    long long partialDeadline(long long limitMs) const;
    bool pending() const { return end_ > start_; }
    void reset() {
        consumed_ += end_ - start_;
        start_ = end_ = 0;
    }
    // Hand out frames whose lengths agree but whose TLVs do not (Frame::malformed), instead of
    // skipping them: their requester is told at once. They are counted as malformed either way.
    void deliverMalformed(bool on) { deliverMalformed_ = on; }
    std::uint64_t skippedBytes() const { return skipped_; }
    std::uint64_t malformedFrames() const { return malformed_; }

private:
    void compact();
    std::uint8_t buffer_[2 * kLargestFrame];
    std::size_t start_ = 0, end_ = 0;
    std::uint64_t skipped_ = 0, malformed_ = 0;
    bool deliverMalformed_ = false;
    // Bytes of the stream taken out so far (the stream position of start_), and the position and
    // time of the partial frame being timed.
    std::uint64_t consumed_ = 0;
    std::uint64_t timedAt_ = ~std::uint64_t{0};
    long long timedSince_ = 0;
};

} // namespace qmux
