// The modem's QMUX control device: opened raw and non-blocking, read into the frame reader, written
// through a queue that never makes the caller wait; and what DCS tells about it (node, key, serial
// ports).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qmuxframe.hpp"

namespace modemd {

class Device {
public:
    explicit Device(std::string path) : path_(std::move(path)) {}
    ~Device() { close(); }
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    // Opens the device (O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY; a terminal is put in raw
    // mode). False, with the reason in *pWhy, when it cannot.
    bool open(std::string *pWhy);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string &path() const { return path_; }

    enum class ReadResult { Data, Nothing, Gone };
    // Reads what is waiting into `reader`; Gone (with the reason) when the device went away.
    ReadResult read(qmux::Reader &reader, std::string *pWhy);
    // Queues a whole frame and writes what the device takes now, without waiting; false when the
    // device failed or the queue has no room for the frame (then nothing of it is queued). With
    // keepFree, that much of the room must stay free after the frame (the share of others).
    bool write(const std::uint8_t *frame, std::size_t n, std::size_t keepFree = 0);
    // Frames wait in the queue: watch the device for room (POLLOUT), then flush.
    bool wantsWrite() const { return sent_ < queued_.size(); }
    // Writes what the device takes now; false when it failed.
    bool flush();
    // True when frames have waited limitMs with no byte taken by the device: a device that stopped
    // accepting writes.
    bool writeStalled(long long nowMs, long long limitMs) const { return wantsWrite() && nowMs - lastTaken_ >= limitMs; }

    // The most bytes that wait for the device: every request modemd may have waiting, and more.
    static constexpr std::size_t kQueueRoom = 512 * 1024;
    // Bytes the queue holds, written already or not (its memory).
    std::size_t held() const { return queued_.size(); }

private:
    std::string path_;
    int fd_ = -1;
    std::vector<std::uint8_t> queued_;
    std::size_t sent_ = 0;        // bytes of queued_ already written
    long long lastTaken_ = 0;     // when the device last took bytes, or the queue last began to fill
};

// Whether an opened device speaks QMUX: after the open a control request goes out, and the device
// must answer with a frame of a modem within kProbeMs (an AT-command tty echoes the request, which
// is the host's frame, and answers text; /dev/null and a regular file reach their end). The first
// bytes it sent meanwhile are kept for the log.
class QmuxProbe {
public:
    static constexpr long long kProbeMs = 5000;
    static constexpr std::size_t kKept = 48;

    void start(long long nowMs) {
        active_ = true;
        since_ = nowMs;
        kept_ = 0;
    }
    void stop() { active_ = false; }
    bool active() const { return active_; }
    // Bytes read from the device while probing.
    void saw(const std::uint8_t *bytes, std::size_t n);
    // A frame read while probing: true when it is a modem's, and the probe is over.
    bool frame(const qmux::Frame &f);
    bool expired(long long nowMs) const { return active_ && nowMs - since_ >= kProbeMs; }
    long long deadline() const { return active_ ? since_ + kProbeMs : 1LL << 62; }
    // What the device sent, escaped for the log; "nothing" when it sent nothing.
    const char *sent(char *out, std::size_t room) const;

private:
    bool active_ = false;
    long long since_ = 0;
    std::size_t kept_ = 0;
    std::uint8_t bytes_[kKept];
};

// The serial ports of the USB modem whose QMUX control device is `devicePath`, found through sysfs
// (under sysfsRoot, normally "/sys"): the ttyUSB ports of its interfaces in interface order are the
// diagnostic (DM), NMEA and AT command ports, the usual layout of such modems. Empty where none is
// found (a pseudo-terminal has none).
struct SerialPorts {
    std::string dm, nmea, at;
};
SerialPorts findSerialPorts(const std::string &devicePath, const std::string &sysfsRoot);

} // namespace modemd
