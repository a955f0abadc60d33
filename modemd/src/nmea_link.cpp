// modemd's NMEA link: see nmea_link.hpp.
#include "nmea_link.hpp"

#include <unistd.h>

#include <cerrno>

namespace modemd {

// The terminal is made first, then the link is pointed at its slave; if linking fails, the
// terminal is closed again and errno is kept from the linking failure for the caller.
bool NmeaLink::open(const std::string &link) {
    if (!line_.open(true)) return false;
    if (!emulator::pointLink(link, line_.path, "modemd")) {
        const int why = errno;
        line_.close();
        errno = why;
        return false;
    }
    link_ = link;
    return true;
}

void NmeaLink::close() {
    // The link is removed only when open recorded one, so closing a link that was never opened
    // leaves any file at that path alone.
    if (!link_.empty()) (void)::unlink(link_.c_str());
    link_.clear();
    line_.close();
}

// What a reader writes to the terminal (gpsd's probes) is read and dropped, so it never piles up.
void NmeaLink::drainInput() {
    char sink[256];
    while (::read(line_.master, sink, sizeof sink) > 0) {
    }
}

bool NmeaLink::flushRest() {
    while (!rest_.empty()) {
        const ssize_t n = ::write(line_.master, rest_.data(), rest_.size());
        if (n > 0) {
            rest_.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// Any remainder of an earlier sentence must go out first; while it cannot, each new sentence is
// dropped and counted, and the remainder is kept for the next call.
void NmeaLink::write(const char *sentence, std::size_t n) {
    if (!isOpen()) return;
    drainInput();
    if (!flushRest()) {
        ++dropped_;
        return;
    }
    std::string line(sentence, n);
    // A sentence without a trailing newline gets CR LF, so "$GPGGA,...*47" gets CR LF appended;
    // one that already ends in "\n" is sent as it is.
    if (line.empty() || line.back() != '\n') line += "\r\n";
    const ssize_t w = ::write(line_.master, line.data(), line.size());
    if (w < 0) {
        ++dropped_;
        return;
    }
    ++written_;
    // A short write still counts as written; the unsent tail is kept in rest_ and goes out ahead
    // of the next sentence.
    if (static_cast<std::size_t>(w) < line.size()) rest_ = line.substr(static_cast<std::size_t>(w));
}

} // namespace modemd
