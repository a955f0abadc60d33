// ns per pack and per unpack of codec modules. Each codec family adds its messages below.
#include <benchmark/benchmark.h>

#include <cstring>

#include "modemapi/qasar.h"
#include "modemapi/qmcore.h"

namespace {

constexpr unsigned kBodyOffset = 18;

template <class Packer>
void packLoop(benchmark::State &state, Packer packer) {
    BYTE *buf = qmgetreqbkp();
    WORD len = 0;
    for (auto _ : state) {
        eQCWWANError rc = packer(&len, buf + kBodyOffset);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(buf[kBodyOffset + 4]);
    }
    qmrelreqbkp();
}

template <class Unpacker>
void unpackLoop(benchmark::State &state, const std::initializer_list<BYTE> received, Unpacker unpacker) {
    BYTE message[256];
    std::memcpy(message, received.begin(), received.size());
    if (qmQmiCheckRxMessage(message, static_cast<nuv_uint32>(received.size())) != eQCWWAN_ERR_NONE) {
        state.SkipWithError("bad fixture");
        return;
    }
    for (auto _ : state) {
        eQCWWANError rc = unpacker(message);
        benchmark::DoNotOptimize(rc);
    }
}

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

} // namespace

BENCHMARK_MAIN();
