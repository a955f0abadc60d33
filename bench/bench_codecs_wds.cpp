// ns per pack and per unpack of typical WDS messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qawds.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackWdsStopNetworkInterface(benchmark::State &state) {
    // Both arguments are passed by value, so nothing here needs static storage.
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiWdsStopNetworkInterface(len, body, 0x12345678, 1); });
}
BENCHMARK(BM_PackWdsStopNetworkInterface);

void BM_PackWdsGetRuntimeSettings(benchmark::State &state) {
    // Static because only its address goes to the pack, and the capture-less lambda can refer to a
    // variable only if it has static storage.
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
                   // Eight 16-bit words, the 128 bits of one IPv6 address.
                   WORD v6[8];
                   BYTE prefix = 0;
                   QmiWdsGetRuntimeSettingsResp resp{};
                   resp.pIPAddressV4 = &v4;
                   resp.pIPAddressV6 = v6;
                   resp.pIPv6PrefixLen = &prefix;
                   eQCWWANError rc = UpkQmiWdsGetRuntimeSettings(m, &resp);
                   // This observes the last of the eight words, the final part of the IPv6 address
                   // the unpack produces.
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
                   // Positional: a first member set to 0, then pointers to the current and last
                   // bearer. Both structs are value-initialised and filled through these pointers.
                   CurDataBearerInfo info{0, &current, &last};
                   QmiWdsGetCurDataBearerTechnologyResp resp{};
                   resp.pCurDataBearerInfo = &info;
                   eQCWWANError rc = UpkQmiWdsGetCurDataBearerTechnology(m, &resp);
                   // This observes bearerMask, a value member of info itself rather than an output
                   // reached through a pointer.
                   benchmark::DoNotOptimize(info.bearerMask);
                   return rc;
               });
}
BENCHMARK(BM_UnpackWdsGetCurDataBearerTechnology);

// Start network: APN, authentication, user name, password, IP family, 3GPP profile.
void BM_PackWdsStartNetwork(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) {
        // Static so that the pointers stored in the request stay valid across iterations. The
        // string fields point at literals, which already have static storage.
        static BYTE auth = 3, family = 4, profile = 1;
        // Value-initialised, so every optional field left unassigned is null.
        QmiWdsStartNetworkReq req{};
        req.pAPNName = "internet";
        req.pAuthentication = &auth;
        req.pUsername = "user";
        req.pPassword = "secret";
        req.pIPFamily = &family;
        req.pProfileId3GPP = &profile;
        return PkQmiWdsStartNetwork(len, body, &req);
    });
}
BENCHMARK(BM_PackWdsStartNetwork);

// Packet statistics: packets, 64-bit bytes, last call bytes and drops.
void BM_UnpackWdsGetPacketStatistics(benchmark::State &state) {
    unpackLoop(state,
               {0x24, 0x00, 0x4F, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x04, 0x00, 0xE8, 0x03, 0x00,
                0x00, 0x11, 0x04, 0x00, 0xD0, 0x07, 0x00, 0x00, 0x19, 0x08, 0x00, 0x89, 0x67, 0x45, 0x23, 0x01, 0x00,
                0x00, 0x00, 0x1A, 0x08, 0x00, 0x00, 0xE4, 0x0B, 0x54, 0x02, 0x00, 0x00, 0x00, 0x1B, 0x08, 0x00, 0x00,
                0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1C, 0x08, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x1D, 0x04, 0x00, 0x03, 0x00, 0x00, 0x00, 0x1E, 0x04, 0x00, 0x04, 0x00, 0x00, 0x00},
               [](BYTE *m) {
                   // Four 32-bit counters and four 64-bit byte totals. c holds tx and rx packets,
                   // then tx and rx drops. b holds tx and rx bytes, then the last call's tx and rx
                   // bytes.
                   ULONG c[4] = {};
                   ULONGLONG b[4] = {};
                   QmiWdsGetPacketStatisticsResp resp{};
                   resp.pTxPacketsOk = &c[0];
                   resp.pRxPacketsOk = &c[1];
                   resp.pTxBytesOk = &b[0];
                   resp.pRxBytesOk = &b[1];
                   resp.pLastCallTxBytesOk = &b[2];
                   resp.pLastCallRxBytesOk = &b[3];
                   resp.pTxPacketsDropped = &c[2];
                   resp.pRxPacketsDropped = &c[3];
                   eQCWWANError rc = UpkQmiWdsGetPacketStatistics(m, &resp);
                   // This observes the received byte total, one of the 64-bit fields.
                   benchmark::DoNotOptimize(b[1]);
                   return rc;
               });
}
BENCHMARK(BM_UnpackWdsGetPacketStatistics);

} // namespace
