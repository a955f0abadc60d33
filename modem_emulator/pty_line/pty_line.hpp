// The emulators' pseudo-terminal, and the symbolic link that gives it a stable name.
#pragma once

#include <string>

namespace emulator {

// A pseudo-terminal in raw mode. A slave descriptor of our own stays open, so that hosts may open
// and close the slave at will (a host's probe, then its session) without the master seeing a
// hang-up; it also holds the line in raw mode.
struct PtyLine {
    int master = -1;
    int holder = -1;
    std::string path; // the slave, e.g. /dev/pts/3

    // False (nothing left open) when no pseudo-terminal could be made.
    bool open(bool nonBlockingMaster);
    void close();
};

// Points link at target: a temporary link beside it (named after program and this process) is
// renamed over it, so that a host never finds the name missing or half made. False with errno set.
bool pointLink(const std::string &link, const std::string &target, const char *program);

} // namespace emulator
