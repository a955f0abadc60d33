// ns per SMS PDU encode and decode (a single message, a two-part text, the textbook DELIVER), and per
// unpack of the WMS store and UIM card messages.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.hpp"
#include "modemapi/qauim.h"
#include "modemapi/qawms.h"
#include "modemapi/smspdu.h"

namespace {

using benchcodec::unpackLoop;

void encodeLoop(benchmark::State &state, const std::string &text) {
    static smsPduPart parts[4];
    smsSubmitParams p{};
    p.pNumber = "+447700900123";
    p.pText = text.data();
    p.textLength = static_cast<ULONG>(text.size());
    for (auto _ : state) {
        ULONG count = 0;
        if (smsPduEncodeSubmit(&p, parts, 4, &count, nullptr) != eSMS_PDU_OK) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(parts[0].raw[0]);
    }
}

void BM_SmsPduEncodeShort(benchmark::State &state) { encodeLoop(state, "hellohello"); }
BENCHMARK(BM_SmsPduEncodeShort);

void BM_SmsPduEncodeTwoParts(benchmark::State &state) { encodeLoop(state, std::string(200, 'x')); }
BENCHMARK(BM_SmsPduEncodeTwoParts);

void BM_SmsPduDecodeDeliver(benchmark::State &state) {
    static const BYTE raw[] = {0x07, 0x91, 0x72, 0x83, 0x01, 0x00, 0x10, 0xF5, 0x04, 0x0B, 0xC8, 0x72,
                               0x38, 0x88, 0x09, 0x00, 0xF1, 0x00, 0x00, 0x99, 0x30, 0x92, 0x51, 0x61,
                               0x95, 0x80, 0x0A, 0xE8, 0x32, 0x9B, 0xFD, 0x46, 0x97, 0xD9, 0xEC, 0x37};
    static smsPduMessage m;
    for (auto _ : state) {
        if (smsPduDecode(raw, sizeof raw, &m) != eSMS_PDU_OK) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(m.text[0]);
    }
}
BENCHMARK(BM_SmsPduDecodeDeliver);

// Two stored messages.
void BM_UnpackSmsListMessages(benchmark::State &state) {
    unpackLoop(state,
               {0x31, 0x00, 0x18, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x0E, 0x00, 0x02, 0x00, 0x00,
                0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00, 0x00, 0x00, 0x00},
               [](BYTE *m) {
                   smsListEntry list[8];
                   ULONG count = 0;
                   QmiSmsListMessagesResp resp{};
                   resp.pCount = &count;
                   resp.listRoom = 8;
                   resp.pList = list;
                   eQCWWANError rc = UpkQmiSmsListMessages(m, &resp);
                   benchmark::DoNotOptimize(list[0].tag);
                   return rc;
               });
}
BENCHMARK(BM_UnpackSmsListMessages);

// A failed verification: retries left and the card's status word.
void BM_UnpackUimVerifyPin(benchmark::State &state) {
    unpackLoop(state,
               {0x26, 0x00, 0x11, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x0C, 0x00, 0x10, 0x02, 0x00, 0x02, 0x0A, 0x13,
                0x02, 0x00, 0x63, 0xC2},
               [](BYTE *m) {
                   remainingRetries left{};
                   UIMCardResult sw{};
                   QmiUimPinOperationResp resp{};
                   resp.pRetriesLeft = &left;
                   resp.pCardResult = &sw;
                   eQCWWANError rc = UpkQmiUimVerifyPin(m, &resp);
                   benchmark::DoNotOptimize(left.verifyLeft);
                   return rc;
               });
}
BENCHMARK(BM_UnpackUimVerifyPin);

} // namespace
