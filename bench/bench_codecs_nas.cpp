// ns per pack and per unpack of typical NAS messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qanas.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackNasInitiateNetworkRegistration(benchmark::State &state) {
    // The four numbers are passed through as given; the lambda builds nothing else per iteration.
    packLoop(state,
             [](WORD *len, BYTE *body) { return PkQmiNasInitiateNetworkRegistration(len, body, 2, 310, 410, 5); });
}
BENCHMARK(BM_PackNasInitiateNetworkRegistration);

void BM_PackNasSetACCOLC(benchmark::State &state) {
    static CHAR spc[] = "000000";
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiNasSetACCOLC(len, body, spc, 3); });
}
BENCHMARK(BM_PackNasSetACCOLC);

void BM_UnpackNasGetTechPref(benchmark::State &state) {
    // Run length 0x12 = 18 is the result TLV, 0x01 with three bytes (02 00 01) and 0x10 with two
    // bytes (02 00).
    unpackLoop(state,
               {0x2B, 0x00, 0x12, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x00, 0x02, 0x00, 0x01,
                0x10, 0x02, 0x00, 0x02, 0x00},
               [](BYTE *m) {
                   // The three outputs are ULONG, although the message fields are narrower, so the
                   // unpacker has to widen what it reads.
                   ULONG active = 0, duration = 0, persistent = 0;
                   QmiNasGetTechPrefResp resp{};
                   resp.pActiveTechPref = &active;
                   resp.pDuration = &duration;
                   resp.pPersistentTechPref = &persistent;
                   eQCWWANError rc = UpkQmiNasGetTechPref(m, &resp);
                   benchmark::DoNotOptimize(persistent);
                   return rc;
               });
}
BENCHMARK(BM_UnpackNasGetTechPref);

// A personality response with two personalities in the list.
void BM_UnpackNasZekaNuvGetHDRPersonality(benchmark::State &state) {
    // The size is header 4 + result 7 + TLV 0x10 (3 + 2) + TLV 0x11 header 3 + count byte 1 + two
    // 24-byte entries = 68. The length byte is 68 - 4 = 64. TLV 0x11 has length 49 and count 2,
    // and the initializer ends at index 19.
    BYTE message[4 + 7 + 5 + 3 + 1 + 2 * 24] = {0x58, 0x75, sizeof message - 4, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0x10, 0x02, 0x00, 0x01, 0x00, 0x11, 1 + 2 * 24, 0x00, 2};
    // Fills the 48 entry bytes, indices 20 to 67, with their own index, so every entry byte is
    // distinct and nonzero.
    for (unsigned i = 20; i < sizeof message; ++i) message[i] = static_cast<BYTE>(i);
    unpackLoop(state, message, sizeof message, [](BYTE *m) {
        WORD current = 0;
        BYTE length = 0;
        // The list is static, so its NAS_MAX_HDR_PERSONALITIES entries are not zeroed each
        // iteration; only the unpack writes into them.
        static protocolSubtypeElement list[NAS_MAX_HDR_PERSONALITIES];
        HDRPersonalityResp box{&current, &length, list};
        QmiNasZekaNuvGetHDRPersonalityResp resp{};
        resp.pHDRPersonalityResp = &box;
        eQCWWANError rc = UpkQmiNasZekaNuvGetHDRPersonality(m, &resp);
        // list[1] is the second personality, the last one the message carries, so reading it shows
        // the whole list was unpacked.
        benchmark::DoNotOptimize(list[1].VirtStream);
        return rc;
    });
}
BENCHMARK(BM_UnpackNasZekaNuvGetHDRPersonality);

// Serving system: registration, roaming, capabilities, PLMN, LAC, cell id, TAC.
void BM_UnpackNasGetServingSystem(benchmark::State &state) {
    // Run length 0x3F = 63 is 7 for the result, plus 0x01 (7 bytes, 10), 0x10 (1, 4), 0x11 (3, 6),
    // 0x12 (16, 19), 0x1C (2, 5), 0x1D (4, 7) and 0x24 (2, 5). Inside 0x12 are two words, a length
    // byte 0x0B and an 11-character name. Cell id 67 45 23 01 reads as 0x01234567.
    unpackLoop(state,
               {0x24, 0x00, 0x3F, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x07, 0x00, 0x01, 0x01, 0x01,
                0x02, 0x02, 0x08, 0x05, 0x10, 0x01, 0x00, 0x01, 0x11, 0x03, 0x00, 0x02, 0x0B, 0x05, 0x12, 0x10, 0x00,
                0xEA, 0x00, 0x0F, 0x00, 0x0B, 0x45, 0x78, 0x61, 0x6D, 0x70, 0x6C, 0x65, 0x20, 0x4E, 0x65, 0x74, 0x1C,
                0x02, 0x00, 0x2B, 0x1A, 0x1D, 0x04, 0x00, 0x67, 0x45, 0x23, 0x01, 0x24, 0x02, 0x00, 0x44, 0x33},
               [](BYTE *m) {
                   // The structures are static, so they are not rebuilt on each iteration; each
                   // unpack overwrites them.
                   static NasServingSystem ss;
                   static NasByteList caps;
                   static NasPlmn plmn;
                   BYTE roaming = 0;
                   WORD lac = 0, tac = 0;
                   ULONG cid = 0;
                   QmiNasGetServingSystemResp resp{};
                   resp.pServingSystem = &ss;
                   resp.pRoamingIndicator = &roaming;
                   resp.pDataCapabilities = &caps;
                   resp.pCurrentPlmn = &plmn;
                   resp.pLac = &lac;
                   resp.pCellId = &cid;
                   resp.pLteTac = &tac;
                   eQCWWANError rc = UpkQmiNasGetServingSystem(m, &resp);
                   benchmark::DoNotOptimize(cid);
                   return rc;
               });
}
BENCHMARK(BM_UnpackNasGetServingSystem);

// An LTE modem's answer: the current strength, three lists of two entries, RSRQ, SNR and RSRP.
void BM_UnpackNasGetSignalStrength(benchmark::State &state) {
    // Run length 0x36 = 54 is 7 for the result, plus 0x01 (2 bytes, 5), three list TLVs 0x10 to
    // 0x12 of 6 bytes each (a 2-byte count of 2 and two 2-byte entries, 9 each) and 0x16 to 0x18
    // (2 bytes, 5 each). The RSRP bytes 9E FF are -98 as a signed 16-bit value.
    unpackLoop(state,
               {0x20, 0x00, 0x36, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0xB9, 0x08,
                0x10, 0x06, 0x00, 0x02, 0x00, 0xB9, 0x08, 0xAB, 0x05, 0x11, 0x06, 0x00, 0x02, 0x00, 0x47, 0x08,
                0x55, 0x05, 0x12, 0x06, 0x00, 0x02, 0x00, 0x0E, 0x05, 0x10, 0x08, 0x16, 0x02, 0x00, 0xF7, 0x08,
                0x17, 0x02, 0x00, 0x7D, 0x00, 0x18, 0x02, 0x00, 0x9E, 0xFF},
               [](BYTE *m) {
                   NasRadioValue current{}, strengths[4]{}, rssi[4]{}, ecio[4]{}, rsrq{};
                   // Each count starts at 4, the room in its array; the message's lists carry only
                   // 2 entries each.
                   WORD nStrengths = 4, nRssi = 4, nEcio = 4;
                   int16_t snr = 0, rsrp = 0;
                   QmiNasGetSignalStrengthResp resp{};
                   resp.pSignalStrength = &current;
                   resp.pNumStrengths = &nStrengths;
                   resp.pStrengths = strengths;
                   resp.pNumRssi = &nRssi;
                   resp.pRssi = rssi;
                   resp.pNumEcio = &nEcio;
                   resp.pEcio = ecio;
                   resp.pRsrq = &rsrq;
                   resp.pLteSnr = &snr;
                   resp.pLteRsrp = &rsrp;
                   eQCWWANError rc = UpkQmiNasGetSignalStrength(m, &resp);
                   benchmark::DoNotOptimize(rsrp);
                   // ecio[1] is the second entry of the last list, showing the list was unpacked
                   // past its first element.
                   benchmark::DoNotOptimize(ecio[1].value);
                   return rc;
               });
}
BENCHMARK(BM_UnpackNasGetSignalStrength);

} // namespace
