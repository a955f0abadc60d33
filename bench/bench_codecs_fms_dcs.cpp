// ns per pack and per unpack of typical messages of the SDK process's own services (FMS, DCS).
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qadcs.h"
#include "modemapi/qafms.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackFmsSetImagePath(benchmark::State &state) {
    // The path is a static writable array, so every iteration packs the same text without copying
    // it.
    static CHAR path[] = "/opt/firmware/9x15/";
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiFmsSetImagePath(len, body, path, 1, 0x0003); });
}
BENCHMARK(BM_PackFmsSetImagePath);

// An image entry with a 28-character build id.
void BM_PackFmsDeleteStoredImage(benchmark::State &state) {
    // The 16 identifier bytes run 0x30 to 0x3F, and the 28 matches the length of the build-id
    // string that follows.
    static ImageInfoEntry entry{0x01, {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C,
                                       0x3D, 0x3E, 0x3F},
                                28, "SWI9X15C_05.05.58.00_GENERIC"};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiFmsDeleteStoredImage(len, body, &entry); });
}
BENCHMARK(BM_PackFmsDeleteStoredImage);

void BM_PackDcsGetUsbPortNames(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDcsZEKAGetUsbPortNames(len, body); });
}
BENCHMARK(BM_PackDcsGetUsbPortNames);

void BM_PackDcsStartSrv(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDcsZEKAStartSrv(len, body, 1, 0x0F); });
}
BENCHMARK(BM_PackDcsStartSrv);

// Six package texts of a KEX image.
void BM_UnpackFmsKexSpkgsInfo(benchmark::State &state) {
    // Run length 0x3E = 62 is 7 for the result, plus 0x10 (6 characters, 9 bytes), 0x11 (14, 17),
    // 0x12 (7, 10), 0x13 (3, 6), 0x14 (7, 10) and 0x15, whose length is zero (3 bytes). The last
    // TLV lets the unpacker meet an empty value.
    unpackLoop(state, {0x01, 0x00, 0x3E, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x06, 0x00, 'M',  'C',
                       '7',  '3',  '5',  '4',  0x11, 0x0E, 0x00, 'S',  'W',  'I',  '9',  'X',  '1',  '5',  'C',  '_',
                       '0',  '5',  '.',  '0',  '5',  0x12, 0x07, 0x00, '1',  '1',  '0',  '2',  '0',  '2',  '9',  0x13,
                       0x03, 0x00, '0',  '0',  '7',  0x14, 0x07, 0x00, 'G',  'E',  'N',  'E',  'R',  'I',  'C',  0x15,
                       0x00, 0x00},
               [](BYTE *m) {
                   // The unpacker fills the nested kex_spkgs_rsp member of rec. Value-initialising
                   // rec each iteration is part of the measured cost.
                   qm_qmi_response_tlvs_values rec{};
                   eQCWWANError rc = UpkQmiGetKexSpkgsInfo(m, &rec);
                   benchmark::DoNotOptimize(rec.tlvvalues.qmfmstlvs.kex_spkgs_rsp.carrier_str[0]);
                   return rc;
               });
}
BENCHMARK(BM_UnpackFmsKexSpkgsInfo);

// Three port names.
void BM_UnpackDcsGetUsbPortNames(benchmark::State &state) {
    // Run length 0x34 = 52 is the result TLV plus three 12-character port names (0x10, 0x11, 0x12)
    // of 15 bytes each; none carries a terminator.
    unpackLoop(state, {0x05, 0x00, 0x34, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0C, 0x00,
                       '/',  'd',  'e',  'v',  '/',  't',  't',  'y',  'U',  'S',  'B',  '2',  0x11, 0x0C,
                       0x00, '/',  'd',  'e',  'v',  '/',  't',  't',  'y',  'U',  'S',  'B',  '1',  0x12,
                       0x0C, 0x00, '/',  'd',  'e',  'v',  '/',  't',  't',  'y',  'U',  'S',  'B',  '0'},
               [](BYTE *m) {
                   qm_qmi_response_tlvs_values rec{};
                   eQCWWANError rc = UpkQmiDcsZEKAGetUsbPortNames(m, &rec);
                   // The port text read back here is the one the unpacker wrote into portnames.
                   benchmark::DoNotOptimize(rec.tlvvalues.qmdcstlvs.portnames.usbportnames.DmPort[0]);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDcsGetUsbPortNames);

void BM_UnpackDcsGetDeviceMode(benchmark::State &state) {
    // Run length 11 is the result TLV plus TLV 0x10 holding the single mode byte 0x01.
    unpackLoop(state, {0x06, 0x00, 0x0B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x01},
               [](BYTE *m) {
                   qm_qmi_response_tlvs_values rec{};
                   eQCWWANError rc = UpkQmiDcsZEKAGetDeviceMode(m, &rec);
                   benchmark::DoNotOptimize(rec.tlvvalues.qmdcstlvs.devicestate.devstate);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDcsGetDeviceMode);

} // namespace
