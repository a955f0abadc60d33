// ns per pack and per unpack of the radio control messages: a band lock, the preference read
// back, the cell list of a connected modem, the band capabilities.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qadms.h"
#include "modemapi/qanas.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// LTE 3, 7, 20 and NR n78, permanent: what `modemctl nas lock-bands` sends.
void BM_PackNasSetSystemSelectionPreference(benchmark::State &state) {
    // The lambda captures nothing, so each value whose address goes into the request is static: it
    // outlives the call and persists across iterations, and each iteration only rebuilds the
    // request and packs it.
    packLoop(state, [](WORD *len, BYTE *body) {
        static ULONGLONG lte = 0x80044;
        // The first word of the extended mask holds the same bits as the 64-bit LTE mask above, so
        // both forms of the LTE preference carry the same bands.
        static NasBandMask256 ext{{0x80044, 0, 0, 0}};
        static NasBandMask512 nr{{0, 0x2000, 0, 0, 0, 0, 0, 0}};
        static BYTE permanent = 1;
        // Value-initialised, so every pointer member not assigned below stays null.
        QmiNasSetSystemSelectionPreferenceReq r{};
        r.pLteBandPreference = &lte;
        r.pExtLteBandPreference = &ext;
        r.pNr5gSaBandPreference = &nr;
        // The SA and NSA fields point at the same mask, so both carry identical bits.
        r.pNr5gNsaBandPreference = &nr;
        r.pChangeDuration = &permanent;
        return PkQmiNasSetSystemSelectionPreference(len, body, &r);
    });
}
BENCHMARK(BM_PackNasSetSystemSelectionPreference);

// Modes, bands, LTE mask, selection mode and the three wide masks.
void BM_UnpackNasGetSystemSelectionPreference(benchmark::State &state) {
    // Sized as the sum of the blocks written below: 4 + 7 + 5 + 11 + 11 + 4 + 35 + 67 + 67 = 211
    // bytes. Being static, it starts all zero, and the skipped gaps rely on that.
    static BYTE message[4 + 7 + 5 + 11 + 11 + 4 + 35 + 67 + 67];
    // The message is built on the first run of this function only, and every later run and
    // iteration reuses it.
    static bool built = false;
    if (!built) {
        BYTE *p = message;
        const auto put = [&p](std::initializer_list<BYTE> b) {
            for (BYTE x : b) *p++ = x;
        };
        // The third byte is the length after the first four bytes: sizeof message - 4 = 207. It
        // fits in one byte only while the total stays at most 259.
        put({0x34, 0x00, sizeof message - 4, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00});
        put({0x11, 0x02, 0x00, 0x5C, 0x00});
        put({0x12, 0x08, 0x00, 0x80, 0x03, 0xE8, 0x04, 0x00, 0x00, 0x02, 0x00});
        put({0x15, 0x08, 0x00, 0xC5, 0x00, 0x08, 0x08, 0x20, 0x00, 0x00, 0x00});
        put({0x16, 0x01, 0x00, 0x00});
        // This writes 12 bytes of a 35-byte block. The skip below passes over the other 23, which
        // stay zero.
        put({0x23, 0x20, 0x00, 0xC5, 0x00, 0x08, 0x08, 0x20, 0x00, 0x00, 0x00, 0x02});
        p += 23;
        put({0x2C, 0x40, 0x00, 0x05, 0x00, 0x00, 0x08});
        // This skips the rest of the 67-byte block (7 written, 4 + 56 = 60 skipped). The last
        // block gets no skip, and its trailing 60 bytes are zero from the static initialisation.
        p += 4 + 56;
        put({0x2D, 0x40, 0x00, 0x05, 0x00, 0x00, 0x08});
        built = true;
    }
    unpackLoop(state, message, sizeof message, [](BYTE *m) {
        WORD modes = 0;
        ULONGLONG bands = 0, lte = 0;
        BYTE selection = 0;
        // Static, unlike the scalars above, so these wide masks are not re-zeroed each iteration
        // and keep their last contents between unpacks.
        static NasBandMask256 ext;
        static NasBandMask512 sa, nsa;
        QmiNasGetSystemSelectionPreferenceResp resp{};
        resp.pModePreference = &modes;
        resp.pBandPreference = &bands;
        resp.pLteBandPreference = &lte;
        resp.pNetworkSelectionMode = &selection;
        resp.pExtLteBandPreference = &ext;
        resp.pNr5gSaBandPreference = &sa;
        resp.pNr5gNsaBandPreference = &nsa;
        eQCWWANError rc = UpkQmiNasGetSystemSelectionPreference(m, &resp);
        // Reading a field that the unpack writes through the pointer keeps the compiler from
        // discarding the call.
        benchmark::DoNotOptimize(nsa.words[1]);
        return rc;
    });
}
BENCHMARK(BM_UnpackNasGetSystemSelectionPreference);

// The serving cell with one neighbour on its frequency, one other frequency, the timing advance.
void BM_UnpackNasGetCellLocationInfo(benchmark::State &state) {
    unpackLoop(state,
               {0x43, 0x00, 0x4D, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x13, 0x27, 0x00, 0x00, 0x62, 0xF2, 0x10, 0x34, 0x12, 0xC4, 0xB3, 0xA2, 0x01, 0x14, 0x05, 0x65, 0x00,
                0x05, 0x06, 0x04, 0x1F, 0x02, 0x65, 0x00, 0x9C, 0xFF, 0x4A, 0xFC, 0x76, 0xFD, 0x00, 0x00, 0x66, 0x00,
                0x74, 0xFF, 0xE6, 0xFB, 0x44, 0xFD, 0x00, 0x00,
                0x14, 0x12, 0x00, 0x01, 0x01, 0x9C, 0x18, 0x04, 0x0A, 0x06, 0x01, 0x2C, 0x01, 0x88, 0xFF, 0x0E, 0xFC,
                0x4E, 0xFD, 0x0C, 0x00,
                0x1E, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00},
               [](BYTE *m) {
                   static NasLteIntraFrequency intra;
                   static NasLteInterFrequency inter;
                   ULONG ta = 0;
                   QmiNasGetCellLocationInfoResp resp{};
                   resp.pLteIntra = &intra;
                   resp.pLteInter = &inter;
                   resp.pLteTimingAdvance = &ta;
                   eQCWWANError rc = UpkQmiNasGetCellLocationInfo(m, &resp);
                   // This observes the first cell of the first other-frequency entry, so the
                   // inter-frequency unpack work is kept.
                   benchmark::DoNotOptimize(inter.frequencies[0].cells[0].rsrp);
                   return rc;
               });
}
BENCHMARK(BM_UnpackNasGetCellLocationInfo);

void BM_UnpackDmsGetBandCapabilities(benchmark::State &state) {
    unpackLoop(state,
               {0x45, 0x00, 0x3B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x80, 0x03,
                0xE8, 0x04, 0x00, 0x00, 0x02, 0x00, 0x10, 0x08, 0x00, 0xC5, 0x00, 0x08, 0x08, 0x00, 0x00, 0x00, 0x00,
                0x12, 0x10, 0x00, 0x07, 0x00, 0x01, 0x00, 0x03, 0x00, 0x07, 0x00, 0x08, 0x00, 0x14, 0x00, 0x1C, 0x00,
                0x42, 0x00, 0x13, 0x08, 0x00, 0x03, 0x00, 0x01, 0x00, 0x03, 0x00, 0x4E, 0x00},
               [](BYTE *m) {
                   ULONGLONG caps = 0, lte = 0;
                   static DmsBandList ext, nr;
                   // Positional initialisation: the order must match the member order of the
                   // response struct, with the first member left empty and the four outputs after
                   // it.
                   QmiDmsGetBandCapabilitiesResp resp{{}, &caps, &lte, &ext, &nr};
                   eQCWWANError rc = UpkQmiDmsGetBandCapabilities(m, &resp);
                   benchmark::DoNotOptimize(nr.bands[2]);
                   return rc;
               });
}
BENCHMARK(BM_UnpackDmsGetBandCapabilities);

} // namespace
