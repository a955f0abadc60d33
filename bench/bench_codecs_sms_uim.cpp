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

// The figures with goals: encode of a 300-character text (two parts), decode of a 160-character
// message (a DELIVER of the letters and digits of the encoder's part).
void BM_SmsPduEncode300(benchmark::State &state) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "The quick brown fox jumps over the lazy dog 0123456789"[i % 54];
    encodeLoop(state, text);
}
BENCHMARK(BM_SmsPduEncode300);

void BM_SmsPduDecode160(benchmark::State &state) {
    std::string text;
    for (int i = 0; i < 160; ++i) text += "The quick brown fox jumps over the lazy dog 0123456789"[i % 54];
    smsSubmitParams p{};
    p.pNumber = "+447700900123";
    p.pText = text.data();
    p.textLength = 160;
    static smsPduPart part;
    ULONG count = 0;
    if (smsPduEncodeSubmit(&p, &part, 1, &count, nullptr) != eSMS_PDU_OK) state.SkipWithError("encode failed");
    // The SUBMIT's user data (from its length octet on) behind a DELIVER's fields.
    BYTE raw[SMS_PDU_RAW_ROOM] = {0x00, 0x04, 0x0C, 0x91, 0x44, 0x77, 0x00, 0x09, 0x10, 0x32,
                                  0x00, 0x00, 0x42, 0x20, 0x92, 0x32, 0x95, 0x95, 0x80};
    const ULONG header = 19, udl = 13; // the SUBMIT: 00 01 00 0C 91 (6 digit octets) 00 00, then UDL
    ULONG length = header;
    for (ULONG i = udl; i < part.rawLength && length < sizeof raw; ++i) raw[length++] = part.raw[i];
    static smsPduMessage m;
    for (auto _ : state) {
        if (smsPduDecode(raw, length, &m) != eSMS_PDU_OK) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(m.text[0]);
    }
}
BENCHMARK(BM_SmsPduDecode160);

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
