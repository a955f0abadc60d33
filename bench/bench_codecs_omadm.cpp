// ns per pack and per unpack of the OMA-DM messages: a session start on each service, the vendor
// settings with every TLV, and a session start refused by the device.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qaomadm.h"
#include "modemapi/qaomadmvendor.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackOmaDmStartSession(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiOmaDmStartSession(len, body, 1); });
}
BENCHMARK(BM_PackOmaDmStartSession);

void BM_PackNuvOmaDmSessionStart(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiNuvOmaDmSessionStart(len, body, 1); });
}
BENCHMARK(BM_PackNuvOmaDmSessionStart);

void BM_PackNuvOmaDmSetSettings(benchmark::State &state) {
    static BYTE autosdm = 1;
    static QmiNuvOmaDmSetSettingsReq req{1, &autosdm};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiNuvOmaDmSetSettings(len, body, &req); });
}
BENCHMARK(BM_PackNuvOmaDmSetSettings);

void BM_UnpackOmaDmStartSessionFailure(benchmark::State &state) {
    unpackLoop(state, {0x20, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x1A, 0x00}, [](BYTE *m) {
        QmiOmaDmStartSessionResp resp{};
        eQCWWANError rc = UpkQmiOmaDmStartSession(m, &resp);
        benchmark::DoNotOptimize(resp.results.DeviceError);
        return rc;
    });
}
BENCHMARK(BM_UnpackOmaDmStartSessionFailure);

} // namespace
