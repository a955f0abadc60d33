// The serial line: framed messages through the library's HDLC layer, the raw write, bounded waits.
#include "link.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "modemrt/hdengine.h"

namespace modemflash {

namespace {

// The engine is one per process; so is the reader it delivers to.
AnswerReader *receiving = nullptr;
unsigned droppedFrames = 0;
bool engineStarted = false;
volatile sig_atomic_t alarmed = 0;
// The raw write goes out in pieces of this size: progress is told after each.
constexpr std::size_t kRawPiece = 256 * 1024;

void startEngine() {
    if (engineStarted) return;
    hdinit(0);
    hdrxsetresetobserver([](int delivered) {
        if (!delivered) ++droppedFrames;
    });
    engineStarted = true;
}

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int leftMs(long long deadline) {
    const long long left = deadline - nowMs();
    return left <= 0 ? 0 : left > 1000000000 ? 1000000000 : static_cast<int>(left);
}

} // namespace

// ---- answers ----

void AnswerReader::reset() {
    startEngine();
    hdRxInit(0);
    droppedFrames = 0;
    std::memset(answer_, 0, sizeof answer_);
    length_ = 0;
    overflow_ = false;
}

unsigned AnswerReader::dropped() const { return droppedFrames; }

bool AnswerReader::feed(const std::uint8_t *bytes, std::size_t count) {
    startEngine();
    receiving = this;
    while (count > 0 && length_ == 0) {
        const auto piece = static_cast<nuv_uint16>(count > 0xFFFF ? 0xFFFF : count);
        hdRxPacket(const_cast<nuv_uint8 *>(bytes), piece,
                   [](nuv_uint32, nuv_uint8 *packetp, nuv_uint16 length, int overflow) {
                       AnswerReader *r = receiving;
                       // The first answer counts (one frame per request); later ones are not waited for.
                       if (!r || r->length_ > 0 || length == 0) return;
                       const std::size_t n = length < sizeof r->answer_ ? length : sizeof r->answer_;
                       std::memcpy(r->answer_, packetp, n);
                       r->length_ = n;
                       r->overflow_ = overflow != 0;
                   });
        bytes += piece;
        count -= piece;
    }
    receiving = nullptr;
    return length_ > 0;
}

// ---- the port ----

Link::~Link() { close(); }

bool Link::open(const std::string &port, std::string *why) {
    fd_ = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        *why = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
        *why = std::string("cannot configure it (not a serial port?): ") + std::strerror(errno);
        close();
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    (void)cfsetispeed(&tio, B115200);
    (void)cfsetospeed(&tio, B115200);
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
        *why = std::string("cannot configure it: ") + std::strerror(errno);
        close();
        return false;
    }
    (void)tcflush(fd_, TCIOFLUSH);
    startEngine();
    return true;
}

void Link::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool Link::sendRaw(const std::uint8_t *bytes, std::size_t length, int timeoutMs,
                   const std::function<void(std::size_t)> &progress) {
    // Blocking writes of large pieces: the kernel waits for room itself, which costs far fewer
    // wake-ups and system calls than non-blocking writes paced by poll (a pseudo-terminal takes a
    // few KiB at a time). A timer bounds the whole send: when the port has not taken every byte
    // within timeoutMs the write is interrupted (SIGALRM without SA_RESTART) and the send fails. A
    // piece cut short keeps the time left, so a port that takes a few bytes at a time cannot hold
    // the send for longer than the time-out.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
    struct sigaction onAlarm{}, before{};
    onAlarm.sa_handler = [](int) { alarmed = 1; };
    sigemptyset(&onAlarm.sa_mask);
    (void)sigaction(SIGALRM, &onAlarm, &before);
    const itimerval off{};
    const long long deadline = nowMs() + timeoutMs;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < length) {
        const std::size_t piece = length - done < kRawPiece ? length - done : kRawPiece;
        const long long left = deadline - nowMs();
        if (left <= 0) {
            ok = false;
            break;
        }
        const itimerval limit{{0, 0}, {static_cast<time_t>(left / 1000), static_cast<suseconds_t>((left % 1000) * 1000)}};
        alarmed = 0;
        (void)setitimer(ITIMER_REAL, &limit, nullptr);
        const ssize_t n = ::write(fd_, bytes + done, piece);
        const int err = errno;
        (void)setitimer(ITIMER_REAL, &off, nullptr);
        if (n > 0) { // also what a piece cut short by the timer took; the time left is kept
            done += static_cast<std::size_t>(n);
            if (progress) progress(static_cast<std::size_t>(n));
        } else {
            ok = n < 0 && err == EINTR && !alarmed; // another signal: write on
        }
    }
    (void)sigaction(SIGALRM, &before, nullptr);
    (void)fcntl(fd_, F_SETFL, flags);
    return ok;
}

bool Link::sendFramed(const std::uint8_t *message, std::uint16_t length, int timeoutMs) {
    reader_.reset();
    // The packet stays in place until the transmit task has written its frame, just below.
    hdTxPacket(hdtxaddrlo(message), length, hdtxaddrhi(message), 0, HD_TXOPT_OPENFLAG, 0);
    if (length == 0 || length > kLargestFramedMessage) return false;
    static std::uint8_t frame[HD_FRAMED_MAX(kLargestFramedMessage)];
    const nuv_uint32 n = hdtxtake(frame, sizeof frame);
    return n > 0 && sendRaw(frame, n, timeoutMs);
}

Wait Link::await(int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    const unsigned droppedBefore = reader_.dropped();
    std::uint8_t in[4096];
    for (;;) {
        if (reader_.complete()) return Wait::Answer;
        if (reader_.dropped() != droppedBefore) return Wait::Dropped;
        const int left = leftMs(deadline);
        if (left == 0) return Wait::Timeout;
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = ::read(fd_, in, sizeof in);
        if (n > 0) {
            reader_.feed(in, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            return Wait::PortLost; // a pseudo-terminal whose other end closed reads EIO
        }
    }
}

void Link::drain(int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    // tcdrain has no time limit; poll the output queue instead.
    int queued = 0;
    while (fd_ >= 0 && ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0 && leftMs(deadline) > 0) poll(nullptr, 0, 10);
}

} // namespace modemflash
