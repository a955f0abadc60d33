// ns per pack and per unpack of typical QOS and QoS map messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qadcs.h"
#include "modemapi/qaqos.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// Three flows released.
void BM_PackQosRel(benchmark::State &state) {
    static ULONG ids[] = {1, 2, 3};
    // The count 3 matches the three entries of ids; both are static, so the pointer stays valid in
    // every iteration.
    static nuvQosIds req{3, ids};
    packLoop(state, [](WORD *l, BYTE *body) { return PkQmiQosRel(l, body, &req); });
}
BENCHMARK(BM_PackQosRel);

void BM_PackQosGetFlowStatus(benchmark::State &state) {
    packLoop(state, [](WORD *l, BYTE *body) { return PkQmiQosGetFlowStatus(l, body, 7); });
}
BENCHMARK(BM_PackQosGetFlowStatus);

void BM_PackDcsZEKAQosMap(benchmark::State &state) {
    // Both arguments are passed by value, so nothing is set up before the loop.
    packLoop(state, [](WORD *l, BYTE *body) { return PkQmiDcsZEKAQosMap(l, body, 0x2E, 7); });
}
BENCHMARK(BM_PackDcsZEKAQosMap);

void BM_UnpackQosGetFlowStatus(benchmark::State &state) {
    // Run length 11 is the result TLV plus TLV 0x01 holding the status byte 0x02.
    unpackLoop(state, {0x26, 0x00, 0x0B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x02},
               [](BYTE *m) {
                   BYTE status = 0;
                   QmiQosGetFlowStatusResp resp{};
                   resp.pStatus = &status;
                   eQCWWANError rc = UpkQmiQosGetFlowStatus(m, &resp);
                   benchmark::DoNotOptimize(status);
                   return rc;
               });
}
BENCHMARK(BM_UnpackQosGetFlowStatus);

// A full map: 8 entries.
void BM_UnpackDcsZEKAQosDumpMap(benchmark::State &state) {
    // Run length 0x3B = 59 is the result TLV plus TLV 0x10 of 0x31 = 49 bytes: a count of 8, then
    // eight 6-byte entries (0x20 0x10 00 00 00 01, 0x21 0x11 ..., up to 0x27 0x17).
    unpackLoop(state,
               {0x0D, 0x00, 0x3B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x31, 0x00, 0x08, 0x20,
                0x10, 0x00, 0x00, 0x00, 0x01, 0x21, 0x11, 0x00, 0x00, 0x00, 0x01, 0x22, 0x12, 0x00, 0x00, 0x00,
                0x01, 0x23, 0x13, 0x00, 0x00, 0x00, 0x01, 0x24, 0x14, 0x00, 0x00, 0x00, 0x01, 0x25, 0x15, 0x00,
                0x00, 0x00, 0x01, 0x26, 0x16, 0x00, 0x00, 0x00, 0x01, 0x27, 0x17, 0x00, 0x00, 0x00, 0x01},
               [](BYTE *m) {
                   qm_qmi_response_tlvs_values resp{};
                   eQCWWANError rc = UpkQmiDcsZEKAQosDumpMap(m, &resp);
                   // The whole response record is kept observable, so none of the eight unpacked
                   // entries can be dropped.
                   benchmark::DoNotOptimize(resp);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDcsZEKAQosDumpMap);

} // namespace
