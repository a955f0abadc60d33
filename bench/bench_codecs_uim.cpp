// ns per pack and per unpack of the typical UIM messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qauim.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// A USIM application identifier of 16 bytes.
UIMRefreshOKReq refreshOk() {
    // The AID is sixteen bytes, so the length set below is 16. The loop copies them into the
    // request's fixed array, which must hold at least that many.
    static const BYTE aid[] = {0xA0, 0x00, 0x00, 0x00, 0x87, 0x10, 0x02, 0xFF,
                               0x86, 0xFF, 0x03, 0x89, 0xFF, 0xFF, 0xFF, 0xFF};
    // Value-initialised, so every field not set below is zero.
    UIMRefreshOKReq req{};
    req.sessionInfo.sessionType = 0;
    req.sessionInfo.aidLength = sizeof aid;
    for (unsigned i = 0; i < sizeof aid; ++i) req.sessionInfo.aid[i] = aid[i];
    req.OKtoRefresh = 1;
    return req;
}

void BM_PackUimZekaRefreshOK(benchmark::State &state) {
    // Static and initialised from refreshOk() on the first call only, so building the AID stays
    // out of the timed loop. Static storage also lets the capture-less lambda use it.
    static UIMRefreshOKReq req = refreshOk();
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiUimZekaRefreshOK(len, body, &req); });
}
BENCHMARK(BM_PackUimZekaRefreshOK);

void BM_PackUimZekaDepersonalization(benchmark::State &state) {
    // Positional initialisation: the third value, 8, is the count of the eight key characters
    // after it and must change with them.
    static UIMDepersonalizationReq req{{0, 0, 8, {'1', '2', '3', '4', '5', '6', '7', '8'}}};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiUimZekaDepersonalization(len, body, &req); });
}
BENCHMARK(BM_PackUimZekaDepersonalization);

void BM_PackUimZekaEventRegister(benchmark::State &state) {
    // Static so that the capture-less lambda can pass its address on each iteration.
    static UIMEventRegisterReqResp req{0x00000001};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiUimZekaEventRegister(len, body, &req); });
}
BENCHMARK(BM_PackUimZekaEventRegister);

// A wrong control key: the failure and the retries left.
void BM_UnpackUimZekaDepersonalization(benchmark::State &state) {
    unpackLoop(state, {0x29, 0x00, 0x0C, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x0C, 0x00, 0x10, 0x02, 0x00, 0x02, 0x0A},
               [](BYTE *m) {
                   remainingRetries retries{};
                   // The inner response holds only a pointer to retries, so the decoded counts
                   // land there, which is the value observed below.
                   UIMDepersonalizationResp dp{&retries};
                   QmiUimZEKADepersonalizationResp resp{};
                   resp.pUIMDepersonalizationResp = &dp;
                   eQCWWANError rc = UpkQmiUimZekaDepersonalization(m, &resp);
                   benchmark::DoNotOptimize(retries.unblockLeft);
                   return rc;
               });
}
BENCHMARK(BM_UnpackUimZekaDepersonalization);

void BM_UnpackUimZekaEventRegister(benchmark::State &state) {
    unpackLoop(state,
               {0x2E, 0x00, 0x0E, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x04, 0x00, 0x01, 0x00, 0x00,
                0x00},
               [](BYTE *m) {
                   // No output pointer is set here: the event mask comes back in a value member of
                   // the response itself, which DoNotOptimize then reads.
                   QmiUimZEKAEventRegisterResp resp{};
                   eQCWWANError rc = UpkQmiUimZekaEventRegister(m, &resp);
                   benchmark::DoNotOptimize(resp.eventMask);
                   return rc;
               });
}
BENCHMARK(BM_UnpackUimZekaEventRegister);

// Two cards, each with a USIM application of a 16-byte AID, PIN1 enabled and verified.
void BM_UnpackUimGetCardStatusTwoCards(benchmark::State &state) {
    unpackLoop(state,
               {0x2F, 0x00, 0x5B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x51, 0x00, 0x00, 0x00, 0xFF,
                0xFF, 0x00, 0x01, 0xFF, 0xFF, 0x02,
                // card 1
                0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x07, 0x02, 0x0B, 0x00, 0x00, 0x10, 0xA0, 0x00, 0x00, 0x00,
                0x87, 0x10, 0x02, 0xFF, 0x86, 0xFF, 0x03, 0x89, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x03, 0x0A, 0x01,
                0x03, 0x0A,
                // card 2
                0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x07, 0x02, 0x0B, 0x00, 0x00, 0x10, 0xA0, 0x00, 0x00, 0x00,
                0x87, 0x10, 0x02, 0xFF, 0x44, 0xFF, 0x01, 0x89, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x03, 0x0A, 0x01,
                0x03, 0x0A},
               [](BYTE *m) {
                   // Static, so the two card records are not rebuilt each iteration. cardRoom
                   // below tells the unpack how many entries the array holds and must not exceed
                   // its length of 2.
                   static UIMCard cards[2];
                   UIMCardStatusInfo status{};
                   status.cardRoom = 2;
                   status.pCards = cards;
                   QmiUimGetCardStatusResp resp{};
                   resp.pCardStatus = &status;
                   eQCWWANError rc = UpkQmiUimGetCardStatus(m, &resp);
                   // This observes a field of the second card's first application, so the work of
                   // parsing the second card is kept.
                   benchmark::DoNotOptimize(cards[1].apps[0].pin1Retries);
                   return rc;
               });
}
BENCHMARK(BM_UnpackUimGetCardStatusTwoCards);

} // namespace
