// Text that came from outside modemd (a client's device path, bytes a device sent) made fit for one
// line of the log: a newline would start a line of its own (the journal would read a forged "<0>"
// priority from it), and ESC and the other control bytes would reach the operator's terminal.
#pragma once

#include <cstddef>

namespace modemd {

// Writes the n bytes at `bytes` into `out` (room bytes, NUL-terminated) with every byte outside
// printable ASCII as \xNN (\n, \r, \t by their names) and a backslash doubled, so that the text
// reads back unambiguously. What does not fit ends in "...". Returns `out`.
const char *escapeForLog(const void *bytes, std::size_t n, char *out, std::size_t room);

// The last guard of a whole log line: the same escapes for control and non-ASCII bytes, but a
// backslash stays (the line may hold text escaped already). Returns `out`.
const char *escapeLine(const char *line, char *out, std::size_t room);

} // namespace modemd

namespace modemd {

// The log's levels, numbered as syslog's priorities (the journal reads them from a line's prefix).
enum class LogLevel : int { Error = 3, Warning = 4, Notice = 5, Info = 6, Debug = 7 };

} // namespace modemd

namespace modemd {

// The lines of one cause (refused connections of one kind, ...) that any local user can provoke at
// will: at most kBurst per kWindowMs; the others are counted, and the count is told by the next line
// let through, or on a line of its own once the window is over (due).
class RateLimit {
public:
    static constexpr int kBurst = 5;
    static constexpr long long kWindowMs = 10000;

    // True when a line may be written now; *pSuppressed is then how many were held back before it.
    bool allow(long long nowMs, unsigned long long *pSuppressed);
    // True once a window with lines held back is over, with their count (the count starts again).
    bool due(long long nowMs, unsigned long long *pSuppressed);

private:
    long long windowStart_ = 0;
    bool started_ = false;
    int lines_ = 0;
    unsigned long long suppressed_ = 0;
};

} // namespace modemd
