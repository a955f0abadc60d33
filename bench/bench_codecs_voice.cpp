// ns per pack and per unpack of the voice service's typical messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qavoice.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackVoiceEndCall(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) {
        // A local is enough here: the pack reads it through the pointer within the same call, and
        // it is set back to 1 each iteration.
        BYTE callId = 1;
        return PkQmiVoiceZekaEndCall(len, body, &callId);
    });
}
BENCHMARK(BM_PackVoiceEndCall);

// Ten digits with pulse and inter-digit lengths.
void BM_PackVoiceBurstDTMF(benchmark::State &state) {
    // Static, like lengths and info, so the capture-less lambda can use them and the pointers held
    // in info stay valid across iterations.
    static BYTE callId = 1;
    static DTMFLengths lengths{1, 2};
    // Positional: the call id pointer, then 10 (the count of the ten digits that follow), then the
    // pointer to the pulse and inter-digit lengths. The count must change with the digits.
    static voiceBurstDTMFInfo info{{&callId, 10, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}}, &lengths};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiVoiceZekaBurstDTMF(len, body, &info); });
}
BENCHMARK(BM_PackVoiceBurstDTMF);

void BM_PackVoiceSendFlash(benchmark::State &state) {
    static BYTE callId = 1, type = 0;
    // An array initialised from a string literal: 11 characters plus a terminating zero. The
    // request receives it only as a pointer.
    static BYTE payload[] = "*72 5551234";
    // Positional: call id, payload, then type. The order must match the struct's members.
    static voiceFlashInfo info{&callId, payload, &type};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiVoiceZekaSendFlash(len, body, &info); });
}
BENCHMARK(BM_PackVoiceSendFlash);

void BM_UnpackVoiceAnswerCall(benchmark::State &state) {
    unpackLoop(state, {0x22, 0x00, 0x0B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x01},
               [](BYTE *m) {
                   BYTE callId = 0;
                   QmiVoiceZEKAAnswerCallResp resp{};
                   resp.pCallId = &callId;
                   eQCWWANError rc = UpkQmiVoiceZekaAnswerCall(m, &resp);
                   benchmark::DoNotOptimize(callId);
                   return rc;
               });
}
BENCHMARK(BM_UnpackVoiceAnswerCall);

// A refused supplementary-service action and its failure cause.
void BM_UnpackVoiceManageCalls(benchmark::State &state) {
    unpackLoop(state, {0x31, 0x00, 0x0C, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x5C, 0x00, 0x10, 0x02, 0x00, 0x10, 0x00},
               [](BYTE *m) {
                   WORD cause = 0;
                   // The inner response holds only the cause pointer, so the decoded failure cause
                   // lands in cause.
                   voiceManageCallsResp inner{&cause};
                   QmiVoiceManageCallsResp resp{};
                   resp.pVoiceManageCallsResp = &inner;
                   eQCWWANError rc = UpkQmiVoiceManageCalls(m, &resp);
                   benchmark::DoNotOptimize(cause);
                   return rc;
               });
}
BENCHMARK(BM_UnpackVoiceManageCalls);

void BM_PackVoiceOrigUSSDNoWait(benchmark::State &state) {
    // The 5 is the count of the five USSD characters after it, so the two must be changed
    // together.
    static voiceOrigUSSDNoWaitInfo info{{0x0F, 5, {'*', '1', '0', '0', '#'}}};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiVoiceZekaOrigUSSDNoWait(len, body, &info); });
}
BENCHMARK(BM_PackVoiceOrigUSSDNoWait);

// A full COLP answer: status, failure cause, a 9-character alpha identifier, call control result,
// call id and service type.
void BM_UnpackVoiceGetCOLP(benchmark::State &state) {
    unpackLoop(state, {0x4B, 0x00, 0x2C, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00, 0x01, 0x01,
                       0x11, 0x02, 0x00, 0x00, 0x00, 0x12, 0x0B, 0x00, 0x04, 0x09, 'O',  'p',  'e',  'r',  'a',  't',
                       'o',  'r',  '1',  0x13, 0x01, 0x00, 0x00, 0x14, 0x01, 0x00, 0x01, 0x15, 0x02, 0x00, 0x04, 0x01},
               [](BYTE *m) {
                   COLPResp status{};
                   WORD cause = 0;
                   alphaIDInfo alpha{};
                   BYTE ccResult = 0, callId = 0;
                   ccSUPSType sups{};
                   // Positional: six output pointers in the order of the fields listed above. The
                   // struct's member order must match, or values land in the wrong variables.
                   voiceGetCOLPResp inner{&status, &cause, &alpha, &ccResult, &callId, &sups};
                   QmiVoiceZEKAGetCOLPResp resp{};
                   resp.pVoiceGetCOLPResp = &inner;
                   eQCWWANError rc = UpkQmiVoiceZekaGetCOLP(m, &resp);
                   benchmark::DoNotOptimize(alpha.alphaLen);
                   return rc;
               });
}
BENCHMARK(BM_UnpackVoiceGetCOLP);

} // namespace
