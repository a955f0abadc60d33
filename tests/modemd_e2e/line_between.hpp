// A pseudo-terminal of the test's own between modemd and the emulator, so that the line can turn
// hostile: modemd opens our side (through a link), what it writes goes on to the emulator, and the
// emulator's frames come back whole; in between the test puts bytes of its own on modemd's side
// (frames with lying lengths, extra traffic), or stops taking what modemd writes (terminal flow
// control: its writes are refused as by a device that stopped accepting them).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qmuxframe.hpp"

namespace e2e {

class LineBetween {
public:
    using Bytes = std::vector<std::uint8_t>;

    LineBetween() = default;
    LineBetween(const LineBetween &) = delete;
    LineBetween &operator=(const LineBetween &) = delete;
    ~LineBetween() { stop(); }

    // Opens our pseudo-terminal with `link` pointing at it, and the emulator's line at `emulator`;
    // false when either fails.
    bool start(const std::string &link, const std::string &emulator) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        char name[128];
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0)
            return false;
        // A slave descriptor of ours holds the line (no hang-up while modemd reopens) and its flow.
        slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        emulator_ = ::open(emulator.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (slave_ < 0 || emulator_ < 0) return false;
        for (const int fd : {slave_, emulator_}) {
            termios t{};
            if (tcgetattr(fd, &t) == 0) {
                cfmakeraw(&t);
                tcsetattr(fd, TCSANOW, &t);
            }
        }
        unlink(link.c_str());
        if (symlink(name, link.c_str()) != 0) return false;
        running_ = true;
        thread_ = std::thread([this] { run(); });
        return true;
    }

    void stop() {
        if (running_.exchange(false)) thread_.join();
        for (int *fd : {&master_, &slave_, &emulator_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

    // Bytes for modemd, sent between two of the emulator's frames.
    void inject(const Bytes &bytes) {
        std::lock_guard<std::mutex> lock(m_);
        injected_.insert(injected_.end(), bytes.begin(), bytes.end());
    }

    // Stops (or resumes) taking what modemd writes.
    void acceptWrites(bool yes) { tcflow(slave_, yes ? TCOON : TCOOFF); }

private:
    // Writes n bytes, waiting for room a few seconds at most (nobody may be reading).
    static void writeAll(int fd, const std::uint8_t *bytes, std::size_t n) {
        for (int waits = 0; n > 0 && waits < 50;) {
            const ssize_t w = ::write(fd, bytes, n);
            if (w > 0) {
                bytes += w;
                n -= static_cast<std::size_t>(w);
            } else if (w < 0 && errno != EINTR && errno != EAGAIN) {
                return;
            } else {
                pollfd room{fd, POLLOUT, 0};
                poll(&room, 1, 100);
                ++waits;
            }
        }
    }

    void run() {
        static std::uint8_t frame[qmux::kLargestFrame];
        std::uint8_t buf[4096];
        while (running_) {
            {
                std::lock_guard<std::mutex> lock(m_);
                writeAll(master_, injected_.data(), injected_.size());
                injected_.clear();
            }
            pollfd p[2] = {{master_, POLLIN, 0}, {emulator_, POLLIN, 0}};
            if (poll(p, 2, 20) <= 0) continue;
            if (p[0].revents & POLLIN) {
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0) writeAll(emulator_, buf, static_cast<std::size_t>(n));
            }
            if (p[1].revents & POLLIN) {
                const ssize_t n = ::read(emulator_, reader_.space(), reader_.room());
                if (n > 0) reader_.received(static_cast<std::size_t>(n));
                qmux::Frame f;
                while (reader_.next(&f)) {
                    const std::size_t len = qmux::build(frame, sizeof frame, f.control, f.service, f.client, f.kind,
                                                        f.transaction, f.message, f.messageLength);
                    writeAll(master_, frame, len);
                }
            }
        }
    }

    int master_ = -1, slave_ = -1, emulator_ = -1;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex m_;
    Bytes injected_;
    qmux::Reader reader_;
};

} // namespace e2e
