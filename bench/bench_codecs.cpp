// ns per pack and per unpack of codec modules. Each codec family adds its messages below.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qasar.h"
#include "modemapi/qmcore.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackSarSetRfState(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiSarZEKASetRFState(len, body, 5); });
}
BENCHMARK(BM_PackSarSetRfState);

void BM_PackSarGetRfState(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiSarZEKARFGetState(len, body); });
}
BENCHMARK(BM_PackSarGetRfState);

void BM_UnpackSarGetRfState(benchmark::State &state) {
    unpackLoop(state, {0x02, 0x00, 0x0E, 0x00, 0x02, 0x04, 0x00, 0, 0, 0, 0, 0x10, 0x04, 0x00, 0x78, 0x56, 0x34, 0x12},
               [](BYTE *m) {
                   ULONG value = 0;
                   QmiSarZEKARFGetStateResp resp{};
                   resp.pRFSarState = &value;
                   eQCWWANError rc = UpkQmiSarZEKARFGetState(m, &resp);
                   benchmark::DoNotOptimize(value);
                   return rc;
               });
}
BENCHMARK(BM_UnpackSarGetRfState);

void BM_UnpackSarSetRfState(benchmark::State &state) {
    unpackLoop(state, {0x01, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0, 0, 0, 0}, [](BYTE *m) {
        QmiSarZEKASetRFStateResp resp{};
        return UpkQmiSarZEKASetRFState(m, &resp);
    });
}
BENCHMARK(BM_UnpackSarSetRfState);

// The loop alone: what every count above includes besides the codec (collection switched on and
// off, the call of the operation).
void BM_EmptyOperation(benchmark::State &state) {
    packLoop(state, [](WORD *, BYTE *) { return eQCWWAN_ERR_NONE; });
}
BENCHMARK(BM_EmptyOperation);

} // namespace

BENCHMARK_MAIN();
