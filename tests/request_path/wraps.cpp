/*
 * Linker --wrap definitions for the request path tests: each __wrap_ function records or counts
 * what it sees, then calls the matching __real_ function. The skew counters start at 0, so cursors
 * advance normally until a test sets them.
 */
#include "wraps.hpp"

#include <pthread.h>

#include <cstdio>

#include "modemapi/byteorder.h"
#include "modemapi/er_sdk.h"
#include "modemapi/qmcore.h"

namespace wraps {
std::atomic<int> buffersTaken{0};
std::atomic<int> buffersReleased{0};
std::atomic<int> amHeaderSkew{0};
std::atomic<int> piget16Skew{0};
std::atomic<unsigned> lastAmHeaderLength{0};
thread_local bool watchTimedWaits = false;
std::atomic<int> watchedTimedWaits{0};
} // namespace wraps

extern "C" {

BYTE *__real_qmgetreqbkp(void);
BYTE *__real_qmgetreqbkpwithin(nuv_uint32 *pMsLeft);
void __real_qmrelreqbkp(void);
void __real_ambuildamheader(WORD packettype, WORD reserved, nuv_uint32 parm, WORD length, BYTE **cursor);
WORD __real_piget16(BYTE **cursor);
[[noreturn]] void __real_erAbort(char *stringp, nuv_ulong data);
int __real_pthread_cond_timedwait(pthread_cond_t *cond, pthread_mutex_t *mutex, const struct timespec *abstime);

BYTE *__wrap_qmgetreqbkp(void) {
    ++wraps::buffersTaken;
    return __real_qmgetreqbkp();
}

BYTE *__wrap_qmgetreqbkpwithin(nuv_uint32 *pMsLeft) {
    BYTE *buf = __real_qmgetreqbkpwithin(pMsLeft);
    // A null return is not counted, so a timed-out wait for a buffer leaves buffersTaken
    // unchanged.
    if (buf) ++wraps::buffersTaken;
    return buf;
}

void __wrap_qmrelreqbkp(void) {
    ++wraps::buffersReleased;
    __real_qmrelreqbkp();
}

void __wrap_ambuildamheader(WORD packettype, WORD reserved, nuv_uint32 parm, WORD length, BYTE **cursor) {
    // Records the length as handed over, for example 0x1234 + 8 from ambuildqmixactionheader.
    wraps::lastAmHeaderLength = length;
    __real_ambuildamheader(packettype, reserved, parm, length, cursor);
    *cursor += wraps::amHeaderSkew.load();
}

WORD __wrap_piget16(BYTE **cursor) {
    // The value read is unaffected; only the cursor's advance is shifted by piget16Skew.
    const WORD v = __real_piget16(cursor);
    *cursor += wraps::piget16Skew.load();
    return v;
}

int __wrap_pthread_cond_timedwait(pthread_cond_t *cond, pthread_mutex_t *mutex, const struct timespec *abstime) {
    // watchTimedWaits is thread_local, so only waits on threads that set it are counted.
    if (wraps::watchTimedWaits) ++wraps::watchedTimedWaits;
    return __real_pthread_cond_timedwait(cond, mutex, abstime);
}

// The report is cut to 80 characters; the data goes to the log first so that tests can see it.
[[noreturn]] void __wrap_erAbort(char *stringp, nuv_ulong data) {
    // The flush comes before the real erAbort ends the process, so a death test sees this line
    // first.
    std::fprintf(stderr, "erAbort data %u\n", static_cast<unsigned>(data));
    std::fflush(stderr);
    __real_erAbort(stringp, data);
}

} // extern "C"
