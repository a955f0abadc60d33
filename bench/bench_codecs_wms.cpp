// ns per pack and per unpack of the typical WMS messages.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.hpp"
#include "modemapi/qawms.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// A stored SMS-SUBMIT PDU of 24 bytes.
void BM_PackSmsRawWrite(benchmark::State &state) {
    // Static so the capture-less lambda can use it. sizeof pdu (24) is passed as the PDU length,
    // so adding or removing bytes updates the length automatically.
    static BYTE pdu[] = {0x00, 0x01, 0x00, 0x0B, 0x91, 0x44, 0x77, 0x58, 0x10, 0x06, 0x50, 0xF0,
                         0x00, 0x00, 0x0A, 0xE8, 0x32, 0x9B, 0xFD, 0x46, 0x97, 0xD9, 0xEC, 0x37};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiSmsRawWrite(len, body, 1, 6, sizeof pdu, pdu); });
}
BENCHMARK(BM_PackSmsRawWrite);

void BM_PackSmsDelete(benchmark::State &state) {
    static ULONG index = 7;
    static BYTE mode = 1;
    // nullptr leaves the middle optional argument unset. index and mode are passed by address,
    // which is why they are static.
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiSmsDelete(len, body, 1, &index, nullptr, &mode); });
}
BENCHMARK(BM_PackSmsDelete);

void BM_PackSmsZEKASetRoutes(benchmark::State &state) {
    static BYTE transferStatusReport = 1;
    // Positional: 4 is the count of route entries that follow, then comes the pointer to the
    // status-report flag. The count must change with the entries.
    static smsSetRoutesReq req{4, {{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 2, 2, 1}, {0, 3, 1, 0}}, &transferStatusReport};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiSmsZEKASetRoutes(len, body, &req); });
}
BENCHMARK(BM_PackSmsZEKASetRoutes);

void BM_UnpackSmsGetSMSCAddress(benchmark::State &state) {
    unpackLoop(state,
               {0x34, 0x00, 0x1B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x11, 0x00, '1', '4', '5',
                0x0D, '+', '4', '4', '7', '7', '8', '5', '0', '1', '6', '0', '0', '5'},
               [](BYTE *m) {
                   CHAR type[4], address[21];
                   QmiSmsGetSMSCAddressResp resp{};
                   // address holds 21 characters, but the unpack is told only 20, which keeps one
                   // byte spare beyond what it may fill.
                   resp.addressSize = sizeof address - 1;
                   resp.pSMSCAddress = address;
                   resp.pSMSCType = type;
                   eQCWWANError rc = UpkQmiSmsGetSMSCAddress(m, &resp);
                   benchmark::DoNotOptimize(address[0]);
                   return rc;
               });
}
BENCHMARK(BM_UnpackSmsGetSMSCAddress);

// Voicemail and fax waiting.
void BM_UnpackSmsZEKAGetMessageWaiting(benchmark::State &state) {
    unpackLoop(state,
               {0x43, 0x00, 0x11, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00, 0x02, 0x00, 0x01,
                0x03, 0x01, 0x01, 0x01},
               [](BYTE *m) {
                   // Static, so the structure is not re-zeroed each iteration and keeps the
                   // previous unpack's contents.
                   static getMsgWaitingInfo info;
                   QmiSmsZEKAGetMessageWaitingResp resp{};
                   resp.pGetMsgWaitingResp = &info;
                   eQCWWANError rc = UpkQmiSmsZEKAGetMessageWaiting(m, &resp);
                   benchmark::DoNotOptimize(info.numInstances);
                   return rc;
               });
}
BENCHMARK(BM_UnpackSmsZEKAGetMessageWaiting);

void BM_UnpackSmsZEKAGetmaxStorageSize(benchmark::State &state) {
    unpackLoop(state,
               {0x36, 0x00, 0x15, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x04, 0x00, 0xFF, 0x00,
                0x00, 0x00, 0x10, 0x04, 0x00, 0x17, 0x00, 0x00, 0x00},
               [](BYTE *m) {
                   smsMaxStorageSizeResp sizes{};
                   QmiSmsZEKAGetMaxStorageSizeResp resp{};
                   resp.pMaxStorageSizeResp = &sizes;
                   eQCWWANError rc = UpkQmiSmsZEKAGetmaxStorageSize(m, &resp);
                   benchmark::DoNotOptimize(sizes.freeSlots);
                   return rc;
               });
}
BENCHMARK(BM_UnpackSmsZEKAGetmaxStorageSize);

// A stored SMS-DELIVER of 160 seven-bit characters: a 159-byte PDU (tag, format, length, message).
std::vector<BYTE> rawReadResponse() {
    // These are the first 27 bytes of the PDU; the loop below pads it to 159.
    std::vector<BYTE> pdu = {0x07, 0x91, 0x44, 0x77, 0x58, 0x10, 0x06, 0x50, 0x04, 0x0B, 0x91, 0x44, 0x77, 0x28,
                             0x30, 0x77, 0xF5, 0x00, 0x00, 0x62, 0x21, 0x71, 0x51, 0x44, 0x63, 0x80, 0xA0};
    while (pdu.size() < 159) pdu.push_back(static_cast<BYTE>(0x41 + pdu.size() % 26));
    // The value length is the 4 bytes inside the block before the PDU (the two single-byte fields
    // and the 2-byte PDU size) plus the PDU: 4 + 159 = 163.
    const WORD value = static_cast<WORD>(4 + pdu.size());
    // The length after the first four bytes is 7 bytes before the block, plus 3 for its type byte
    // and 2-byte length, plus the value: 7 + 3 + 163 = 173. It is stored low byte first, and the
    // whole message is 177 bytes.
    const WORD run = static_cast<WORD>(7 + 3 + value);
    std::vector<BYTE> m = {0x22, 0x00, static_cast<BYTE>(run), static_cast<BYTE>(run >> 8),
                           0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x01, static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                           0x01, 0x00, static_cast<BYTE>(pdu.size()), static_cast<BYTE>(pdu.size() >> 8)};
    m.insert(m.end(), pdu.begin(), pdu.end());
    return m;
}

void BM_UnpackSmsRawRead(benchmark::State &state) {
    // Built once per run of this function, outside the timed loop. The vector lives until the
    // function returns, so the pointer handed to unpackLoop stays valid throughout.
    const std::vector<BYTE> m = rawReadResponse();
    unpackLoop(state, m.data(), m.size(), [](BYTE *msg) {
        static BYTE message[255];
        BYTE tag = 0, format = 0;
        WORD size = 0;
        QmiSmsRawReadResp resp{};
        resp.pTag = &tag;
        resp.pFormat = &format;
        // The room is 255, the array's size, which is above the 159-byte PDU, so the whole message
        // fits.
        resp.messageRoom = sizeof message;
        resp.pMessageSize = &size;
        resp.pMessage = message;
        eQCWWANError rc = UpkQmiSmsRawRead(msg, &resp);
        benchmark::DoNotOptimize(size);
        return rc;
    });
}
BENCHMARK(BM_UnpackSmsRawRead);

} // namespace
