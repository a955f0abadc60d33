// ns per pack and per unpack of the PDS messages: a tracking session start, an assisted-GPS
// configuration with server, URL and mode, absolute time injection, and the two value responses of
// service state and default session.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qapds.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackPdsStartTrackingSession(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) {
        // All eight session arguments are constants, so each iteration packs the same request.
        return PkQmiPdsStartTrackingSession(len, body, 0, 1, 1, 0, 30, 1, 1000, 50);
    });
}
BENCHMARK(BM_PackPdsStartTrackingSession);

void BM_PackPdsSetAGPSConfig(benchmark::State &state) {
    static ULONG address = 0xC0A80001, port = 7275;
    // The URL has no terminating NUL; urlLength = sizeof url = 16 carries its length instead.
    static BYTE url[] = {'s', 'u', 'p', 'l', '.', 'e', 'x', 'a', 'm', 'p', 'l', 'e', '.', 'n', 'e', 't'};
    static BYTE urlLength = sizeof url, mode = 1;
    packLoop(state, [](WORD *len, BYTE *body) {
        // Every optional value is passed as a pointer to a static, so the pointers stay valid in
        // each iteration.
        return PkQmiPdsSetAGPSConfig(len, body, &address, &port, url, &urlLength, &mode);
    });
}
BENCHMARK(BM_PackPdsSetAGPSConfig);

void BM_PackPdsInjectAbsoluteTimeRef(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) {
        // The ULL suffix keeps the time reference a 64-bit constant.
        return PkQmiPdsInjectAbsoluteTimeRef(len, body, 0x0000018C5F3A2B10ULL, 500, 0, 0);
    });
}
BENCHMARK(BM_PackPdsInjectAbsoluteTimeRef);

void BM_UnpackPdsGetServiceState(benchmark::State &state) {
    // Run length 0x0C = 12 is the result TLV plus TLV 0x01 holding two bytes, each 1, unpacked
    // into two ULONG outputs.
    unpackLoop(state, {0x20, 0x00, 0x0C, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01, 0x01},
               [](BYTE *m) {
                   ULONG enabled = 0, tracking = 0;
                   QmiPdsGetServiceStateResp resp{};
                   resp.pEnabledStatus = &enabled;
                   resp.pTrackingStatus = &tracking;
                   eQCWWANError rc = UpkQmiPdsGetServiceState(m, &resp);
                   benchmark::DoNotOptimize(tracking);
                   return rc;
               });
}
BENCHMARK(BM_UnpackPdsGetServiceState);

void BM_UnpackPdsGetDefaultTrackingSession(benchmark::State &state) {
    // Run length 0x14 = 20 is the result TLV plus TLV 0x01 of 10 bytes: 0x01 and 0x1E = 30 as
    // single bytes, then E8 03 00 00 = 1000 and 32 00 00 00 = 50 as little-endian 32-bit words.
    unpackLoop(state,
               {0x29, 0x00, 0x14, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x0A, 0x00, 0x01, 0x1E,
                0xE8, 0x03, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00},
               [](BYTE *m) {
                   // The four output widths (ULONG, BYTE, ULONG, ULONG) follow the 1, 1, 4, 4 byte
                   // layout of the value only in part, so the unpacker has to widen some fields.
                   ULONG operation = 0, interval = 0, accuracy = 0;
                   BYTE timeout = 0;
                   QmiPdsGetDefaultTrackingSessionResp resp{};
                   resp.pSessionOperation = &operation;
                   resp.pFixTimeout = &timeout;
                   resp.pFixInterval = &interval;
                   resp.pFixAccuracy = &accuracy;
                   eQCWWANError rc = UpkQmiPdsGetDefaultTrackingSession(m, &resp);
                   benchmark::DoNotOptimize(accuracy);
                   return rc;
               });
}
BENCHMARK(BM_UnpackPdsGetDefaultTrackingSession);

} // namespace
