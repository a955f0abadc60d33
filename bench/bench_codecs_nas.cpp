// ns per pack and per unpack of typical NAS messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qanas.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackNasInitiateNetworkRegistration(benchmark::State &state) {
    packLoop(state,
             [](WORD *len, BYTE *body) { return PkQmiNasInitiateNetworkRegistration(len, body, 2, 310, 410, 5); });
}
BENCHMARK(BM_PackNasInitiateNetworkRegistration);

void BM_PackNasSetACCOLC(benchmark::State &state) {
    static CHAR spc[] = "000000";
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiNasSetACCOLC(len, body, spc, 3); });
}
BENCHMARK(BM_PackNasSetACCOLC);

void BM_UnpackNasGetTechPref(benchmark::State &state) {
    unpackLoop(state,
               {0x2B, 0x00, 0x12, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0x02, 0x00, 0x01,
                0x10, 0x02, 0x00, 0x02, 0x00},
               [](BYTE *m) {
                   ULONG active = 0, duration = 0, persistent = 0;
                   QmiNasGetTechPrefResp resp{};
                   resp.pActiveTechPref = &active;
                   resp.pDuration = &duration;
                   resp.pPersistentTechPref = &persistent;
                   eQCWWANError rc = UpkQmiNasGetTechPref(m, &resp);
                   benchmark::DoNotOptimize(persistent);
                   return rc;
               });
}
BENCHMARK(BM_UnpackNasGetTechPref);

// A personality response with two personalities in the list.
void BM_UnpackNasZekaNuvGetHDRPersonality(benchmark::State &state) {
    BYTE message[4 + 7 + 5 + 3 + 1 + 2 * 24] = {0x58, 0x75, sizeof message - 4, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0x10, 0x02, 0x00, 0x01, 0x00, 0x11, 1 + 2 * 24, 0x00, 2};
    for (unsigned i = 20; i < sizeof message; ++i) message[i] = static_cast<BYTE>(i);
    unpackLoop(state, message, sizeof message, [](BYTE *m) {
        WORD current = 0;
        BYTE length = 0;
        static protocolSubtypeElement list[NAS_MAX_HDR_PERSONALITIES];
        HDRPersonalityResp box{&current, &length, list};
        QmiNasZekaNuvGetHDRPersonalityResp resp{};
        resp.pHDRPersonalityResp = &box;
        eQCWWANError rc = UpkQmiNasZekaNuvGetHDRPersonality(m, &resp);
        benchmark::DoNotOptimize(list[1].VirtStream);
        return rc;
    });
}
BENCHMARK(BM_UnpackNasZekaNuvGetHDRPersonality);

} // namespace
