// The modem's QMUX control device: opened raw and non-blocking, read into the frame reader,
// written a frame at a time; and what DCS tells about it (node, key, serial ports).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
    // Writes a whole frame, waiting at most a second for room; false when the device failed.
    bool write(const std::uint8_t *frame, std::size_t n);

private:
    std::string path_;
    int fd_ = -1;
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
