// ns per pack and per unpack of the DMS card security messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qadmssim.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackDmsUIMVerifyPIN(benchmark::State &state) {
    // The PIN is a static, writable char array, so the capture-free lambda can pass it in every
    // iteration without rebuilding it.
    static CHAR pin[] = "1234";
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDmsUIMVerifyPIN(len, body, 1, pin); });
}
BENCHMARK(BM_PackDmsUIMVerifyPIN);

void BM_PackDmsUIMUnblockPIN(benchmark::State &state) {
    static CHAR puk[] = "12345678";
    static CHAR pin[] = "4321";
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDmsUIMUnblockPIN(len, body, 1, puk, pin); });
}
BENCHMARK(BM_PackDmsUIMUnblockPIN);

// A wrong PIN: the failure and the retries left.
void BM_UnpackDmsUIMVerifyPIN(benchmark::State &state) {
    // The result TLV reports a failure: result 0x0001 and error 0x000C. The run length 0x0C = 12
    // is those 7 bytes plus TLV 0x10, which holds the two bytes 2 and 10.
    unpackLoop(state, {0x28, 0x00, 0x0C, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x0C, 0x00, 0x10, 0x02, 0x00, 0x02, 0x0A},
               [](BYTE *m) {
                   ULONG verify = 0, unblock = 0;
                   QmiDmsUIMVerifyPINResp resp{};
                   resp.pVerifyRetriesLeft = &verify;
                   resp.pUnblockRetriesLeft = &unblock;
                   eQCWWANError rc = UpkQmiDmsUIMVerifyPIN(m, &resp);
                   // Only unblock is kept observable; that is enough to stop the compiler from
                   // dropping the unpack call.
                   benchmark::DoNotOptimize(unblock);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDmsUIMVerifyPIN);

void BM_UnpackDmsUIMGetCkStatus(benchmark::State &state) {
    // Run length 0x0D = 13 is the result TLV plus TLV 0x11, whose three bytes 1, 3 and 10 go into
    // three ULONG outputs.
    unpackLoop(state,
               {0x40, 0x00, 0x0D, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x03, 0x00, 0x01, 0x03, 0x0A},
               [](BYTE *m) {
                   ULONG status = 0, verify = 0, unblock = 0;
                   QmiDmsUIMGetCkStatusResp resp{};
                   resp.pFacilityStatus = &status;
                   resp.pVerifyRetriesLeft = &verify;
                   resp.pUnblockRetriesLeft = &unblock;
                   eQCWWANError rc = UpkQmiDmsUIMGetCkStatus(m, &resp);
                   benchmark::DoNotOptimize(unblock);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDmsUIMGetCkStatus);

void BM_UnpackDmsUIMGetState(benchmark::State &state) {
    // Run length 11 is the result TLV plus TLV 0x01 holding one byte, which the unpacker widens
    // into the ULONG cardState.
    unpackLoop(state, {0x44, 0x00, 0x0B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01},
               [](BYTE *m) {
                   ULONG cardState = 0;
                   QmiDmsUIMGetStateResp resp{};
                   resp.pUIMState = &cardState;
                   eQCWWANError rc = UpkQmiDmsUIMGetState(m, &resp);
                   benchmark::DoNotOptimize(cardState);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDmsUIMGetState);

} // namespace
