// Link-time seams of the request path tests (the executable is linked with --wrap for each): they
// count request buffers taken and released, and can make the runtime's cursor functions
// misbehave so that the transaction header's size checks fire.
#pragma once

#include <atomic>

namespace wraps {

extern std::atomic<int> buffersTaken;    // buffers lent by qmgetreqbkp and qmgetreqbkpwithin
extern std::atomic<int> buffersReleased; // qmrelreqbkp calls
extern std::atomic<int> amHeaderSkew;    // added to the cursor advance of ambuildamheader
extern std::atomic<int> piget16Skew;     // added to the cursor advance of piget16
extern std::atomic<unsigned> lastAmHeaderLength; // the length handed to ambuildamheader
// pthread_cond_timedwait calls made by threads that set watchTimedWaits: a thread in such a wait
// has found what it waits for missing and started its clock before the call.
extern thread_local bool watchTimedWaits;
extern std::atomic<int> watchedTimedWaits;

// Buffers taken and released by what runs in its scope.
class BufferCount {
public:
    BufferCount() : taken0_(buffersTaken), released0_(buffersReleased) {}
    int taken() const { return buffersTaken - taken0_; }
    int released() const { return buffersReleased - released0_; }

private:
    int taken0_, released0_;
};

} // namespace wraps
