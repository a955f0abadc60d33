// The request path through the real socket: ZEKAGetRfSarState from the application to the
// SDK-process stand-in (serving in a thread of this process) and back.
//  - BM_RoundTrip: one caller; p50 and p99 of single round trips in microseconds.
//  - BM_Requests: requests per second with 1, 2 and 8 calling threads.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "modemapi/qaapi.h"
#include "modemrt/sdkserver.h"
#include "modemrt/runtime.h"

namespace {

// Answers a SAR get RF state with state 3.
sdkserver_action respond(void *, const sdkserver_request *, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
    static const BYTE answer[] = {0x02, 0x00, 0x0E, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x10, 0x04, 0x00, 0x03, 0x00, 0x00, 0x00};
    if (room < sizeof answer) return SDKSERVER_NO_REPLY;
    std::copy(std::begin(answer), std::end(answer), out);
    *pLength = sizeof answer;
    return SDKSERVER_REPLY;
}

void roundTrip(benchmark::State &state) {
    ULONG rf = 0;
    if (ZEKAGetRfSarState(&rf) != eQCWWAN_ERR_NONE || rf != 3) state.SkipWithError("request failed");
}

void BM_RoundTrip(benchmark::State &state) {
    std::vector<double> us;
    us.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        roundTrip(state);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
}
BENCHMARK(BM_RoundTrip)->UseRealTime();

void BM_Requests(benchmark::State &state) {
    for (auto _ : state) roundTrip(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Requests)->Threads(1)->Threads(2)->Threads(8)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    char dir[] = "/tmp/mapi-bench-XXXXXX";
    if (!mkdtemp(dir) || nuv_osipcsetdir(dir) != 0 || sdkserver_open() != 0) {
        std::fprintf(stderr, "cannot start the SDK stand-in\n");
        return 1;
    }
    std::thread sdk([] { sdkserver_serve(respond, nullptr); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sdkserver_stop();
    sdk.join();
    sdkserver_close();
    amresetchannels();
    rmdir(dir);
    return 0;
}
