// The NMEA link of modemd (--nmea-link PATH): a pseudo-terminal in raw mode whose slave a symbolic
// link at PATH names (made beside it and renamed over it, so a reader never finds it half made),
// for gpsd and other NMEA 0183 readers. Each sentence goes out as the modem sent it, one per line,
// checksum and CR LF kept. Writes never wait: a reader that does not read fills the terminal's
// buffer, and the sentences that do not fit are dropped and counted, never half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pty_line.hpp"

namespace modemd {

class NmeaLink {
public:
    NmeaLink() = default;
    ~NmeaLink() { close(); }
    NmeaLink(const NmeaLink &) = delete;
    NmeaLink &operator=(const NmeaLink &) = delete;

    // Creates the pseudo-terminal and points `link` at it; false (errno set) when either fails.
    bool open(const std::string &link);
    // Removes the link and closes the terminal.
    void close();
    bool isOpen() const { return line_.master >= 0; }
    const std::string &slavePath() const { return line_.path; }

    // Writes one sentence (n bytes, its line end included; one is added when it has none). The rest
    // of a sentence the terminal took only in part goes first, before any new one.
    void write(const char *sentence, std::size_t n);

    std::uint64_t written() const { return written_; }
    std::uint64_t dropped() const { return dropped_; }

private:
    // Writes what is left of the last sentence; true when nothing is left.
    bool flushRest();
    void drainInput();

    emulator::PtyLine line_;
    std::string link_;
    std::string rest_;
    std::uint64_t written_ = 0, dropped_ = 0;
};

} // namespace modemd
