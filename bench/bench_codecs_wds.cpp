// ns per pack and per unpack of typical WDS messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qawds.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackWdsStopNetworkInterface(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiWdsStopNetworkInterface(len, body, 0x12345678, 1); });
}
BENCHMARK(BM_PackWdsStopNetworkInterface);

void BM_PackWdsGetRuntimeSettings(benchmark::State &state) {
    static ULONG mask = 0x2310;
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiWdsGetRuntimeSettings(len, body, &mask); });
}
BENCHMARK(BM_PackWdsGetRuntimeSettings);

// Both addresses: IPv4 192.168.0.1 and IPv6 2001:db8::1/64.
void BM_UnpackWdsGetRuntimeSettings(benchmark::State &state) {
    unpackLoop(state,
               {0x2D, 0x00, 0x22, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E, 0x04, 0x00, 0x01, 0x00, 0xA8,
                0xC0, 0x25, 0x11, 0x00, 0x20, 0x01, 0x0D, 0xB8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x00, 0x01, 0x40},
               [](BYTE *m) {
                   ULONG v4 = 0;
                   WORD v6[8];
                   BYTE prefix = 0;
                   QmiWdsGetRuntimeSettingsResp resp{};
                   resp.pIPAddressV4 = &v4;
                   resp.pIPAddressV6 = v6;
                   resp.pIPv6PrefixLen = &prefix;
                   eQCWWANError rc = UpkQmiWdsGetRuntimeSettings(m, &resp);
                   benchmark::DoNotOptimize(v6[7]);
                   return rc;
               });
}
BENCHMARK(BM_UnpackWdsGetRuntimeSettings);

void BM_UnpackWdsGetCurDataBearerTechnology(benchmark::State &state) {
    unpackLoop(state,
               {0x44, 0x00, 0x1F, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x09, 0x00, 0x02, 0x04,
                0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x80, 0x10, 0x09, 0x00, 0x01, 0x10, 0x32, 0x54, 0x76, 0x02,
                0x00, 0x00, 0x00},
               [](BYTE *m) {
                   DataBearerTechnology current{}, last{};
                   CurDataBearerInfo info{0, &current, &last};
                   QmiWdsGetCurDataBearerTechnologyResp resp{};
                   resp.pCurDataBearerInfo = &info;
                   eQCWWANError rc = UpkQmiWdsGetCurDataBearerTechnology(m, &resp);
                   benchmark::DoNotOptimize(info.bearerMask);
                   return rc;
               });
}
BENCHMARK(BM_UnpackWdsGetCurDataBearerTechnology);

} // namespace
