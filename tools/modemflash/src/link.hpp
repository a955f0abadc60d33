// The serial line to a modem in download mode: framed messages out and back through the library's
// HDLC layer (the runtime engine's transmit queue and receive state machine), raw bytes out for the
// unframed write, and every wait bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "modemapi/hdlc.h"
#include "modemapi/imssdp.h"

namespace modemflash {

// Room of a received answer: the HDLC layer's packet buffer, which is more than the largest answer
// an unpacker reads (the error and done answers' 255-character texts).
constexpr std::size_t kAnswerRoom = HD_RX_PACKET_ROOM;
static_assert(kAnswerRoom >= SSDP_ERROR_RSP_MIN && kAnswerRoom >= SSDP_DONE_RSP_MIN && kAnswerRoom >= SSDP_HELLO_RSP_MIN);
// The longest framed request: the open with its image header.
constexpr std::uint16_t kLargestFramedMessage = 13 + SSDP_IMAGE_HEADER_SIZE;

// Received answers: bytes from the port through the HDLC receive state machine. The first packet
// delivered is kept in a zero-filled buffer of kAnswerRoom bytes, so an unpacker never reads past
// what this buffer holds, and bytes it reads beyond the answer are zeros.
class AnswerReader {
public:
    // Starts the engine's receive side afresh (partial frames forgotten) and forgets the answer.
    void reset();
    // Feeds received bytes; true once an answer is complete.
    bool feed(const std::uint8_t *bytes, std::size_t count);
    bool complete() const { return length_ > 0; }
    // Frames dropped since reset() because their check failed or they were aborted.
    unsigned dropped() const;
    std::uint8_t *answer() { return answer_; }
    std::size_t length() const { return length_; }
    bool overflow() const { return overflow_; }

private:
    std::uint8_t answer_[kAnswerRoom] = {};
    std::size_t length_ = 0;
    bool overflow_ = false;
};

// Outcome of a wait for an answer.
enum class Wait { Answer, Dropped, Timeout, PortLost };

class Link {
public:
    ~Link();
    // Opens and configures the port (raw, 8 data bits, no flow control). False with *why set.
    bool open(const std::string &port, std::string *why);
    void close();
    // Takes an open descriptor as the port, as it is (tests and the fuzz target: a socket).
    void adopt(int fd) {
        close();
        fd_ = fd;
    }

    // Sends message as one frame (with its opening flag). False when the port went away or
    // accepted nothing for timeoutMs.
    bool sendFramed(const std::uint8_t *message, std::uint16_t length, int timeoutMs);
    // Sends bytes as they are; progress(n) after each piece the port took.
    bool sendRaw(const std::uint8_t *bytes, std::size_t length, int timeoutMs,
                 const std::function<void(std::size_t)> &progress = {});
    // Waits up to timeoutMs for the answer to what was just sent (the reader is reset by the
    // send): an answer, a frame dropped for its check, a time-out or a lost port.
    Wait await(int timeoutMs);
    AnswerReader &reader() { return reader_; }
    // Waits until what was sent has left (bounded).
    void drain(int timeoutMs);

private:
    int fd_ = -1;
    AnswerReader reader_;
};

} // namespace modemflash
