// Log and abort of the operating-system layer. The log is the process's standard error stream,
// written in one call per text so that lines of several threads do not interleave.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "modemapi/osapi.h"

namespace {
void writeAll(const char *text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}
} // namespace

extern "C" void nuv_osapilog(const char *text) {
    if (text) writeAll(text);
}

extern "C" void nuv_ossdkabort(const char *text) {
    if (text) writeAll(text);
    std::abort();
}
