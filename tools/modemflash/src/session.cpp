// The download session over the link, every message through the library's packers and unpackers.
#include "session.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "modemapi/imssdp.h"

namespace modemflash {

namespace {

// Command codes (the library's packers leave them to the caller).
enum : std::uint8_t {
    // Each value goes into the command field of a request struct or is compared with the first
    // byte of an answer.
    kHello = 0x01,
    kHelloAnswer = 0x02,
    kSwitchAnswer = 0x02,
    kError = 0x0D,
    kOpen = 0x25,
    kOpenAnswer = 0x26,
    kWrite = 0x27,
    kWriteAnswer = 0x28,
    kClose = 0x29,
    kCloseAnswer = 0x2A,
    kReset = 0x2D,
    kSwitchToStreaming = 0x70,
};
// Sent as the open's image mode, together with the header itself and the whole file size as the
// image length.
constexpr std::uint8_t kImageTypeWithHeader = 0x80;
constexpr std::uint32_t kErrorNotSupported = 0x16; // to the switch: the modem streams already
constexpr char kProtocolName[] = "QCOM high speed protocol hst";
constexpr std::uint8_t kHelloFeatures = 0x30;
// start tries these in this order, each as both the minimum and the maximum version, until one is
// answered.
constexpr std::uint8_t kHelloVersions[] = {4, 5, 6};
// The upper bound on one write's payload; both static buffers are sized by it. A smaller maximum
// offered by the modem's open answer takes its place.
constexpr std::uint32_t kLargestWrite = 1u << 20;

// One write's buffers: the data read from the file, and the request the packer builds around it.
std::uint8_t writeData[kLargestWrite];
// The request buffer is 13 bytes larger than the data, and writeImage's progress treats the first
// 13 bytes sent as not data. Both buffers are shared by every Session in the process.
std::uint8_t writeRequest[kLargestWrite + 13];

// Masks to the low byte, so every value prints as 0xNN. Example: 0x12A prints "0x2A".
std::string hex2(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X", v & 0xFFu);
    return b;
}

// The modem's text as printable ASCII: anything else as \xNN, so a modem cannot drive the terminal.
std::string modemText(const nuv_char *text) {
    std::string out;
    for (const char *p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Only 0x20 to 0x7E pass through unchanged. Example: byte 0x1B becomes the four characters
        // \x1B.
        if (c >= 0x20 && c < 0x7F) {
            out += *p;
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            out += b;
        }
    }
    return out;
}

// Reads exactly n bytes at offset without moving the file position, retrying on EINTR and on short
// reads. End of file or an error returns false, with buf possibly part-filled.
bool readAt(int fd, std::uint8_t *buf, std::size_t n, std::uint64_t offset) {
    while (n > 0) {
        const ssize_t got = pread(fd, buf, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buf += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

} // namespace

// An error answer ends the session: its code and text.
bool Session::modemError(const char *what, Failure *failure) {
    // e is zero-initialised, so any field the unpacker does not fill reads as 0 or as an empty
    // description.
    ssdp_error_rsp_s e{};
    (void)imssdp_error_unpack(link_.reader().answer(), &e);
    // An error answer is final and never resent. The method always returns false, so callers can
    // return its result directly.
    failure->exitStatus = kExitFailed;
    failure->what = std::string("the modem answered ") + what + " with error " + std::to_string(e.error_code) +
                    (e.error_description[0] ? ": " + modemText(e.error_description) : std::string());
    return false;
}

// Sends a framed request and waits for an answer of the expected command and size. An answer that
// fails its check, or is too short or of another command, is asked for again (the request is sent
// again), up to the retries. A time-out with toleratedSilence set returns false with *silent set.
bool Session::exchange(const std::uint8_t *message, std::uint16_t length, std::uint8_t expected, std::size_t minimum,
                       const char *what, Failure *failure, bool toleratedSilence, bool *silent) {
    // Every framed exchange uses the non-write time-out; only writeImage uses writeTimeoutMs.
    const int timeoutMs = options_.otherTimeoutMs;
    std::string lastFault;
    // attempt runs from 0 to retries inclusive, so retries 3 allows four sends.
    for (int attempt = 0; attempt <= options_.retries; ++attempt) {
        // A send the port does not complete is not retried.
        if (!link_.sendFramed(message, length, timeoutMs)) {
            failure->exitStatus = kExitNoAnswer;
            failure->what = std::string("the port took no ") + what;
            return false;
        }
        switch (link_.await(timeoutMs)) {
        case Wait::Answer: break;
        // An answer that failed its check is handled like a wrong answer: the request is sent
        // again.
        case Wait::Dropped: lastFault = "fails its check"; continue;
        case Wait::Timeout:
            // hello uses this so start can try the next version. failure is left untouched on this
            // path.
            if (toleratedSilence) {
                *silent = true;
                return false;
            }
            failure->exitStatus = kExitNoAnswer;
            failure->what = std::string("no answer to ") + what + " within " + std::to_string(timeoutMs) + " ms";
            return false;
        case Wait::PortLost:
            failure->exitStatus = kExitNoAnswer;
            failure->what = std::string("the port closed while waiting for the answer to ") + what;
            return false;
        }
        AnswerReader &r = link_.reader();
        // Checked before the expected command, so an error answer ends the session at once instead
        // of being resent. An answer shorter than 5 bytes that starts with the error code is
        // treated as a wrong answer.
        if (r.answer()[0] == kError && r.length() >= 5) return modemError(what, failure);
        if (r.answer()[0] != expected) {
            lastFault = "is of command " + hex2(r.answer()[0]);
            continue;
        }
        if (r.length() < minimum) {
            lastFault = "is " + std::to_string(r.length()) + " bytes short of " + std::to_string(minimum);
            continue;
        }
        return true;
    }
    // Reached only when every attempt ended in a dropped, wrong or short answer. lastFault
    // describes the last one.
    failure->exitStatus = kExitFailed;
    failure->what = std::string("the answer to ") + what + " " + lastFault + " (" + std::to_string(options_.retries) +
                    " resends)";
    return false;
}

// Offers exactly one version by setting both minimum and maximum to it. A time-out sets
// *unanswered and leaves failure unset; any other failure fills failure.
bool Session::hello(std::uint8_t version, Failure *failure, bool *unanswered) {
    ssdp_hello_req_s req{};
    req.command = kHello;
    std::memcpy(req.magic, kProtocolName, sizeof kProtocolName);
    req.max_version = version;
    req.min_version = version;
    req.features = kHelloFeatures;
    std::uint8_t m[36];
    const int n = imssdp_hello_pack(&req, m);
    if (!exchange(m, static_cast<std::uint16_t>(n), kHelloAnswer, SSDP_HELLO_RSP_MIN, "the hello", failure, true,
                  unanswered))
        return false;
    ssdp_hello_rsp_s rsp{};
    (void)imssdp_hello_unpack(link_.reader().answer(), &rsp);
    return true;
}

// Asks the modem to switch to streaming download, and treats an error answer carrying
// kErrorNotSupported as already streaming. It then finds a hello version the modem answers and
// stores it in helloVersion_ for writePackage.
bool Session::start(Failure *failure) {
    ssdp_dload_to_sdp_req_s sw{kSwitchToStreaming, 0};
    std::uint8_t m[3];
    const int n = imssdp_dload_to_sdp_pack(&sw, m);
    // The switch's failure goes into a local first and is copied to *failure only when it is not
    // the accepted not-supported error.
    Failure f;
    if (!exchange(m, static_cast<std::uint16_t>(n), kSwitchAnswer, SSDP_DLOAD_TO_SDP_RSP_MIN,
                  "the switch to streaming download", &f)) {
        // "Not supported": a modem that streams already.
        ssdp_error_rsp_s e{};
        AnswerReader &r = link_.reader();
        // Checking r.complete() keeps a time-out or lost port from being judged by an answer that
        // did not fully arrive.
        if (r.complete() && r.answer()[0] == kError) (void)imssdp_error_unpack(r.answer(), &e);
        if (!(r.complete() && r.answer()[0] == kError && e.error_code == kErrorNotSupported)) {
            *failure = f;
            // A modem left by an interrupted flash may answer nothing until it is reset.
            if (failure->exitStatus == kExitNoAnswer && !r.complete())
                failure->what += ": the modem may need a reset (an interrupted flash can leave it answering nothing); "
                                 "power-cycle it and run modemflash again";
            return false;
        }
    } else {
        ssdp_dload_to_sdp_rsp_s rsp{};
        (void)imssdp_dload_to_sdp_unpack(link_.reader().answer(), &rsp);
    }
    // Only silence moves on to the next version. Any other failure, such as an error answer, ends
    // start at once.
    for (std::uint8_t version : kHelloVersions) {
        bool unanswered = false;
        if (hello(version, failure, &unanswered)) {
            helloVersion_ = version;
            return true;
        }
        if (!unanswered) return false;
    }
    // Reached only when all three versions timed out.
    failure->exitStatus = kExitNoAnswer;
    failure->what = "no answer to the hello (versions 4, 5 and 6) within " + std::to_string(options_.otherTimeoutMs) +
                    " ms each";
    return false;
}

// Sends the image in chunk-sized writes from file byte 400, numbered from 0. A write is resent, up
// to retries times, when its answer fails its check, is not a write answer, has another sequence
// number or has a nonzero status. A send failure or time-out ends at once. Example: 2500000 image
// bytes with chunk 1048576 make writes of 1048576, 1048576 and 402848 bytes.
bool Session::writeImage(const Package &pkg, int fd, std::uint32_t chunk, const ProgressFn &progress,
                         Failure *failure) {
    const std::uint64_t total = pkg.fileSize;
    std::uint64_t offset = kPackageHeaderSize;
    for (std::uint16_t sequence = 0; offset < total; ++sequence) {
        const auto length = static_cast<std::uint32_t>(total - offset < chunk ? total - offset : chunk);
        if (!readAt(fd, writeData, length, offset)) {
            failure->exitStatus = kExitFailed;
            failure->what = pkg.path + ": cannot read it at byte " + std::to_string(offset);
            return false;
        }
        ssdp_unframed_write_req_s req{};
        req.command = kWrite;
        req.sequence_number = sequence;
        req.address = 0;
        req.length = length;
        req.payload = reinterpret_cast<nuv_char *>(writeData);
        const int n = imssdp_unframed_write_pack(&req, writeRequest);
        if (n < 0) {
            failure->exitStatus = kExitFailed;
            failure->what = "write " + std::to_string(sequence) + " cannot be packed";
            return false;
        }
        std::string lastFault;
        bool accepted = false;
        for (int attempt = 0; attempt <= options_.retries && !accepted; ++attempt) {
            std::uint64_t sent = 0;
            link_.reader().reset();
            const bool out = link_.sendRaw(writeRequest, static_cast<std::size_t>(n), options_.writeTimeoutMs,
                                           [&](std::size_t piece) {
                                               sent += piece;
                                               // Progress counts only bytes past the first 13 sent.
                                               // Example: 13 + 500 bytes sent at offset 400 reports
                                               // 900.
                                               const std::uint64_t data = sent > 13 ? sent - 13 : 0;
                                               if (progress) progress(offset + data, total);
                                           });
            // A write the port does not take in full is not resent.
            if (!out) {
                failure->exitStatus = kExitNoAnswer;
                failure->what = "the port took not all of write " + std::to_string(sequence) + " within " +
                                std::to_string(options_.writeTimeoutMs) + " ms";
                return false;
            }
            const std::string what = "write " + std::to_string(sequence);
            switch (link_.await(options_.writeTimeoutMs)) {
            case Wait::Answer: break;
            // Here continue leaves the switch and starts the next attempt of the enclosing for
            // loop.
            case Wait::Dropped: lastFault = "answers that fail their check"; continue;
            case Wait::Timeout:
                failure->exitStatus = kExitNoAnswer;
                failure->what = "no answer to " + what + " within " + std::to_string(options_.writeTimeoutMs) + " ms";
                return false;
            case Wait::PortLost:
                failure->exitStatus = kExitNoAnswer;
                failure->what = "the port closed while waiting for the answer to " + what;
                return false;
            }
            AnswerReader &r = link_.reader();
            if (r.answer()[0] == kError && r.length() >= 5) return modemError(what.c_str(), failure);
            if (r.answer()[0] != kWriteAnswer || r.length() < SSDP_UNFRAMED_WRITE_RSP_MIN) {
                lastFault = "answers that are not write answers";
                continue;
            }
            ssdp_unframed_write_rsp_s rsp{};
            (void)imssdp_unframed_write_unpack(r.answer(), &rsp);
            // An answer carrying another sequence number makes this same write go out again.
            if (rsp.sequence_number != sequence) {
                lastFault = "answers for write " + std::to_string(rsp.sequence_number);
                continue;
            }
            if (rsp.status != 0) {
                lastFault = "status " + std::to_string(rsp.status);
                continue;
            }
            accepted = true;
        }
        if (!accepted) {
            failure->exitStatus = kExitFailed;
            failure->what = "write " + std::to_string(sequence) + " (file byte " + std::to_string(offset) +
                            ") failed: " + lastFault + " after " + std::to_string(options_.retries) + " resends";
            return false;
        }
        // offset advances only once the write is accepted, so a resend covers the same file bytes.
        offset += length;
        if (progress) progress(offset, total);
    }
    return true;
}

// Reads the header, repeats the hello at the version start chose, and opens the image with the
// header and the whole file size. It then writes the image, closes it and checks the close status.
// main calls it only after start succeeded, and start is what sets helloVersion_.
bool Session::writePackage(const Package &pkg, const ProgressFn &progress, Failure *failure) {
    const int fd = open(pkg.path.c_str(), O_RDONLY | O_CLOEXEC);
    std::uint8_t header[kPackageHeaderSize];
    if (fd < 0 || !readAt(fd, header, sizeof header, 0)) {
        if (fd >= 0) close(fd);
        failure->exitStatus = kExitFailed;
        failure->what = pkg.path + ": cannot read it";
        return false;
    }
    // Closes fd on every return from here on, including each failure below.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};

    bool unanswered = false;
    if (!hello(helloVersion_, failure, &unanswered)) {
        // Unlike in start, silence here is a failure. It gets its own message because hello leaves
        // failure unset on a time-out.
        if (unanswered) {
            failure->exitStatus = kExitNoAnswer;
            failure->what = "no answer to the hello within " + std::to_string(options_.otherTimeoutMs) + " ms";
        }
        return false;
    }

    ssdp_open_unframed_req_s open{};
    open.command = kOpen;
    open.image_mode = kImageTypeWithHeader;
    // Announces the whole file, header included. identify has already refused files above
    // 0xFFFFFFFF bytes.
    open.image_length = static_cast<nuv_ulong>(pkg.fileSize);
    open.window_size = 1;
    open.max_payload_length = pkg.imageSize;
    open.feature_flag = 0;
    open.pimage_header_payload = reinterpret_cast<nuv_char *>(header);
    std::uint8_t m[kLargestFramedMessage];
    const int n = imssdp_open_unframed_pack(&open, m);
    if (n < 0 || !exchange(m, static_cast<std::uint16_t>(n), kOpenAnswer, SSDP_OPEN_UNFRAMED_RSP_MIN, "the open",
                           failure))
        return false;
    ssdp_open_unframed_rsp_s opened{};
    (void)imssdp_open_unframed_unpack(link_.reader().answer(), &opened);
    if (opened.status != 0) {
        failure->exitStatus = kExitFailed;
        failure->what = "the modem refused to open the image: status " + std::to_string(opened.status);
        return false;
    }
    // The header went out with the open, so progress starts at 400 bytes.
    if (progress) progress(kPackageHeaderSize, pkg.fileSize);
    // The modem's offered payload size is used only when it is from 1 to kLargestWrite - 1; 0 or
    // anything larger gives 1 MiB writes. Example: 65536 is kept, 4194304 becomes 1048576.
    const std::uint32_t chunk =
        opened.max_payload_length > 0 && opened.max_payload_length < kLargestWrite ? opened.max_payload_length : kLargestWrite;
    if (!writeImage(pkg, fd, chunk, progress, failure)) return false;

    ssdp_done_req_s done{kClose};
    const int c = imssdp_done_pack(&done, m);
    // The close answer's text may be empty (one NUL): the command, status and type are its least.
    if (!exchange(m, static_cast<std::uint16_t>(c), kCloseAnswer, 4, "the close", failure)) return false;
    ssdp_done_rsp_s closed{};
    (void)imssdp_done_unpack(link_.reader().answer(), &closed);
    if (closed.session_status != 0) {
        failure->exitStatus = kExitFailed;
        failure->what = "the modem failed to close the image: status " + std::to_string(closed.session_status) +
                        ", image type " + hex2(closed.failed_image_type) +
                        (closed.error_description[0] ? ": " + modemText(closed.error_description) : std::string());
        return false;
    }
    return true;
}

// Sends the reset and calls drain with the same time-out only if the send succeeded. Nothing is
// reported back to the caller either way.
void Session::finish() {
    ssdp_donefinal_req_s req{kReset};
    std::uint8_t m[1];
    const int n = imssdp_donefinal_pack(&req, m);
    if (link_.sendFramed(m, static_cast<std::uint16_t>(n), options_.otherTimeoutMs)) link_.drain(options_.otherTimeoutMs);
}

} // namespace modemflash
