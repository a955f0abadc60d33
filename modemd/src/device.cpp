// The modem's QMUX control device: see device.hpp.
#include "device.hpp"

#include "logtext.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace modemd {

// Closes any earlier descriptor first, then opens non-blocking; on failure the reason goes to
// *pWhy and fd_ stays -1. When the node is a terminal it is put into raw mode and flushed, so that
// line processing does not alter QMUX bytes and stale input is dropped; failures of those two
// calls are ignored.
bool Device::open(std::string *pWhy) {
    close();
    const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *pWhy = std::strerror(errno);
        return false;
    }
    if (isatty(fd)) {
        termios t{};
        if (tcgetattr(fd, &t) == 0) {
            cfmakeraw(&t);
            (void)tcsetattr(fd, TCSANOW, &t);
        }
        (void)tcflush(fd, TCIOFLUSH);
    }
    fd_ = fd;
    return true;
}

// Drops the unsent queue together with the descriptor, so bytes queued for an earlier open are
// never written to a new one.
void Device::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    queued_.clear();
    sent_ = 0;
}

// Reads until the descriptor would block. It returns Data when any bytes arrived, Nothing when
// none did, and Gone on end of file or any other error. A full reader stops the loop with Data
// even though the kernel may still hold bytes.
Device::ReadResult Device::read(qmux::Reader &reader, std::string *pWhy) {
    bool any = false;
    for (;;) {
        if (reader.room() == 0) return ReadResult::Data; // the caller takes frames out first
        const ssize_t n = ::read(fd_, reader.space(), reader.room());
        if (n > 0) {
            reader.received(static_cast<std::size_t>(n));
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return any ? ReadResult::Data : ReadResult::Nothing;
        *pWhy = n == 0 ? "end of file" : std::strerror(errno);
        return ReadResult::Gone;
    }
}

namespace {
// Monotonic milliseconds, so a change of the wall clock does not move the stall timing kept in
// lastTaken_.
long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

// Returns false when closed, or when the unsent bytes plus this frame plus keepFree would pass
// kQueueRoom; keepFree bytes thus stay free for later frames. Otherwise the frame is appended and
// written at once.
bool Device::write(const std::uint8_t *frame, std::size_t n, std::size_t keepFree) {
    if (fd_ < 0 || queued_.size() - sent_ + n + keepFree > kQueueRoom) return false;
    if (!wantsWrite()) lastTaken_ = nowMs(); // the queue is empty: the stall is timed from here
    // What the device took already goes before the queue grows, so that a device that is always a
    // little behind never makes it hold more than twice its room.
    if (sent_ >= kQueueRoom) {
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(sent_));
        sent_ = 0;
    }
    queued_.insert(queued_.end(), frame, frame + n);
    return flush();
}

// Writes until wantsWrite() is false or the device would block. On would-block it returns true and
// keeps the rest for a later flush. On any other error, or a write of zero bytes, it returns
// false. Each accepted write refreshes lastTaken_.
bool Device::flush() {
    while (wantsWrite()) {
        const ssize_t w = ::write(fd_, queued_.data() + sent_, queued_.size() - sent_);
        if (w > 0) {
            sent_ += static_cast<std::size_t>(w);
            lastTaken_ = nowMs();
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        return w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    // All was sent: emptying the buffer here keeps it from growing across writes.
    queued_.clear();
    sent_ = 0;
    return true;
}

// Keeps only the first kKept bytes seen in total; later bytes are dropped.
void QmuxProbe::saw(const std::uint8_t *bytes, std::size_t n) {
    const std::size_t take = n < kKept - kept_ ? n : kKept - kept_;
    std::memcpy(bytes_ + kept_, bytes, take);
    kept_ += take;
}

// Only the first well-formed frame from the modem while active ends the probe; true comes back
// just that once.
bool QmuxProbe::frame(const qmux::Frame &f) {
    if (!active_ || f.control != qmux::kFromModem || f.malformed) return false;
    active_ = false;
    return true;
}

// The kept bytes escaped for a log line, or "nothing" when none were seen.
const char *QmuxProbe::sent(char *out, std::size_t room) const {
    if (kept_ == 0) {
        std::snprintf(out, room, "nothing");
        return out;
    }
    return escapeForLog(bytes_, kept_, out, room);
}

namespace {

// The number after the last '.' of an interface's name ("1-1:1.3" -> 3); -1 when none.
int interfaceNumber(const std::string &name) {
    // Needs a ':' before the last '.', as in "1-1:1.3"; a name such as "1-1.2" has no colon and
    // gives -1, so it is skipped.
    const std::size_t colon = name.find(':');
    const std::size_t dot = name.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) return -1;
    char *end = nullptr;
    const long v = std::strtol(name.c_str() + dot + 1, &end, 10);
    // Trailing non-digits ("1.3a") or values outside 0..255 give -1.
    return *end == '\0' && v >= 0 && v < 256 ? static_cast<int>(v) : -1;
}

// The first ttyUSB name in a directory, empty when none.
std::string ttyIn(const std::string &dir) {
    std::string found;
    if (DIR *d = opendir(dir.c_str())) {
        // Keeps the smallest name in string order, so ttyUSB10 wins over ttyUSB2.
        while (dirent *e = readdir(d)) {
            if (std::strncmp(e->d_name, "ttyUSB", 6) == 0 && (found.empty() || found > e->d_name)) found = e->d_name;
        }
        closedir(d);
    }
    return found;
}

} // namespace

SerialPorts findSerialPorts(const std::string &devicePath, const std::string &sysfsRoot) {
    SerialPorts ports;
    char real[PATH_MAX];
    // Resolving links gives the node's own name, whose usbmisc entry in sysfs links to its USB
    // interface.
    if (!realpath(devicePath.c_str(), real)) return ports;
    const char *base = std::strrchr(real, '/');
    base = base ? base + 1 : real;
    // The control device's interface, and the USB device above it.
    const std::string link = sysfsRoot + "/class/usbmisc/" + base + "/device";
    char iface[PATH_MAX];
    if (!realpath(link.c_str(), iface)) return ports;
    std::string usbDevice(iface);
    // Dropping the interface's last path component leaves the USB device directory that holds all
    // of its interfaces.
    const std::size_t slash = usbDevice.rfind('/');
    if (slash == std::string::npos) return ports;
    usbDevice.resize(slash);

    std::vector<std::pair<int, std::string>> ttys;
    if (DIR *d = opendir(usbDevice.c_str())) {
        while (dirent *e = readdir(d)) {
            const int number = interfaceNumber(e->d_name);
            if (number < 0) continue;
            const std::string tty = ttyIn(usbDevice + "/" + e->d_name);
            if (!tty.empty()) ttys.emplace_back(number, "/dev/" + tty);
        }
        closedir(d);
    }
    // After sorting by interface number, the lowest tty becomes dm, the next nmea and the third
    // at; fields with no tty stay empty.
    std::sort(ttys.begin(), ttys.end());
    if (ttys.size() > 0) ports.dm = ttys[0].second;
    if (ttys.size() > 1) ports.nmea = ttys[1].second;
    if (ttys.size() > 2) ports.at = ttys[2].second;
    return ports;
}

} // namespace modemd
