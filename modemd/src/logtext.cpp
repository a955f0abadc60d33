// Log text from outside: see logtext.hpp.
#include "logtext.hpp"

#include <cstdint>
#include <cstring>

namespace modemd {

namespace {

// With room 0 nothing is written, not even a NUL.
const char *escape(const void *bytes, std::size_t n, char *out, std::size_t room, bool doubleBackslash) {
    if (room == 0) return out;
    static const char kHex[] = "0123456789abcdef";
    const auto *p = static_cast<const std::uint8_t *>(bytes);
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char piece[5];
        std::size_t len = 0;
        const std::uint8_t b = p[i];
        // A piece is at most 4 characters (\xNN), so piece[5] is enough.
        if (b == '\n' || b == '\r' || b == '\t') {
            piece[len++] = '\\';
            piece[len++] = b == '\n' ? 'n' : b == '\r' ? 'r' : 't';
        } else if (b == '\\' && doubleBackslash) {
            piece[len++] = '\\';
            piece[len++] = '\\';
        } else if (b < 0x20 || b >= 0x7F) {
            piece[len++] = '\\';
            piece[len++] = 'x';
            piece[len++] = kHex[b >> 4];
            piece[len++] = kHex[b & 0xF];
        } else {
            piece[len++] = static_cast<char>(b);
        }
        // Room for this piece, the "..." of a cut and the NUL, unless it is the last byte.
        const std::size_t reserve = i + 1 < n ? 4 : 1;
        // Room 10 and "abcdefghij": at 6 the piece plus a reserve of 4 exceeds 10, so "..."
        // follows and out is "abcdef..." with its NUL.
        if (at + len + reserve > room) {
            // Below 4 bytes of room no "..." fits: the text is just cut.
            if (room >= 4) {
                while (at + 4 > room) --at;
                std::memcpy(out + at, "...", 3);
                at += 3;
            }
            break;
        }
        std::memcpy(out + at, piece, len);
        at += len;
    }
    // The reserve keeps at below room, so the NUL always lands inside out.
    out[at < room ? at : room - 1] = '\0';
    return out;
}

} // namespace

const char *escapeForLog(const void *bytes, std::size_t n, char *out, std::size_t room) {
    return escape(bytes, n, out, room, true);
}

const char *escapeLine(const char *line, char *out, std::size_t room) {
    return escape(line, std::strlen(line), out, room, false);
}

} // namespace modemd

namespace modemd {

// Fixed windows that begin at the first line after the last one ran out, not sliding ones: the
// sixth line within 10 s is only counted. *pSuppressed is written only when the line is let
// through.
bool RateLimit::allow(long long nowMs, unsigned long long *pSuppressed) {
    if (!started_ || nowMs - windowStart_ >= kWindowMs) {
        started_ = true;
        windowStart_ = nowMs;
        lines_ = 0;
    }
    if (lines_ >= kBurst) {
        ++suppressed_;
        return false;
    }
    ++lines_;
    *pSuppressed = suppressed_;
    suppressed_ = 0;
    return true;
}

// The window restarts at nowMs, so lines after this report get a fresh burst of kBurst.
bool RateLimit::due(long long nowMs, unsigned long long *pSuppressed) {
    if (suppressed_ == 0 || nowMs - windowStart_ < kWindowMs) return false;
    *pSuppressed = suppressed_;
    suppressed_ = 0;
    windowStart_ = nowMs;
    lines_ = 0;
    return true;
}

} // namespace modemd
