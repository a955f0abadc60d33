// ns per pack and per unpack of what a connection manager sends and reads: WDA data format, WDS
// current settings and default profile number.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qawda.h"
#include "modemapi/qawds.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

void BM_PackWdaSetDataFormat(benchmark::State &state) {
    // The link and aggregation values are static so their addresses stay valid while the lambda
    // runs in every iteration.
    static ULONG rawIp = QA_WDA_LINK_LAYER_RAW_IP, disabled = QA_WDA_AGGREGATION_DISABLED;
    packLoop(state, [](WORD *len, BYTE *body) {
        // Unlike the static requests in the other files, r is filled inside the lambda, so
        // building the request is part of each measured pack; value-initialising it leaves every
        // pointer not set below null.
        QmiWdaSetDataFormatReq r{};
        r.pLinkLayerProtocol = &rawIp;
        r.pUlAggregationProtocol = &disabled;
        r.pDlAggregationProtocol = &disabled;
        return PkQmiWdaSetDataFormat(len, body, &r);
    });
}
BENCHMARK(BM_PackWdaSetDataFormat);

// Raw IP, QMAP both ways with limits, as a modem answers a set.
template <eQCWWANError (*Upk)(BYTE *, QmiWdaDataFormatResp *), BYTE Id>
void unpackDataFormat(benchmark::State &state) {
    // The first byte is the template's Id, so the set and get benchmarks time the same body under
    // their own message ids. The run length 0x4E = 78 is the 7-byte result TLV, one one-byte TLV
    // (0x10, 4 bytes), nine four-byte TLVs (0x11 to 0x18 and 0x1A, 7 bytes each, 63 in all) and
    // one one-byte TLV (0x1B, 4 bytes); 0x19 is absent.
    unpackLoop(state,
               {Id,   0x00, 0x4E, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x00, 0x11, 0x04,
                0x00, 0x02, 0x00, 0x00, 0x00, 0x12, 0x04, 0x00, 0x05, 0x00, 0x00, 0x00, 0x13, 0x04, 0x00, 0x05, 0x00,
                0x00, 0x00, 0x14, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15, 0x04, 0x00, 0x20, 0x00, 0x00, 0x00, 0x16,
                0x04, 0x00, 0x00, 0x80, 0x00, 0x00, 0x17, 0x04, 0x00, 0x10, 0x00, 0x00, 0x00, 0x18, 0x04, 0x00, 0x00,
                0x20, 0x00, 0x00, 0x1A, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B, 0x01, 0x00, 0x00},
               [](BYTE *m) {
                   BYTE qos = 0, flow = 0;
                   ULONG v[10] = {};
                   // The initializer is positional, so the pointers bind in the struct's
                   // declaration order: the first {} is the leading member, then qos, nine ULONG
                   // outputs v[0] to v[8], and flow. Reordering them would change which variable
                   // gets which value.
                   QmiWdaDataFormatResp r{{}, &qos, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &flow};
                   eQCWWANError rc = Upk(m, &r);
                   // v[8] is the last ULONG output the unpacker is given; keeping it observable
                   // stops the unpack from being optimised away.
                   benchmark::DoNotOptimize(v[8]);
                   return rc;
               });
}
// One template instantiation per message: only the unpack function and the id byte (0x20 for set,
// 0x21 for get) differ.
void BM_UnpackWdaSetDataFormat(benchmark::State &state) { unpackDataFormat<UpkQmiWdaSetDataFormat, 0x20>(state); }
BENCHMARK(BM_UnpackWdaSetDataFormat);
void BM_UnpackWdaGetDataFormat(benchmark::State &state) { unpackDataFormat<UpkQmiWdaGetDataFormat, 0x21>(state); }
BENCHMARK(BM_UnpackWdaGetDataFormat);

void BM_PackWdsGetCurrentSettings(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiWdsGetCurrentSettings(len, body, QA_WDS_SETTINGS_CONNECTION); });
}
BENCHMARK(BM_PackWdsGetCurrentSettings);

// An IPv4 session: profile, APN, DNS, address, gateway, mask, MTU, family, technology.
void BM_UnpackWdsGetCurrentSettings(benchmark::State &state) {
    // Run length 0x52 = 82 is the 7-byte result TLV, 0x1F (2 bytes, 5 in all), the 16-character
    // APN 0x14 with no terminator (19), six four-byte TLVs 0x15, 0x16, 0x1E, 0x20, 0x21 and 0x29
    // (7 each, 42), 0x2B (1 byte, 4) and 0x2D (2 bytes, 5).
    unpackLoop(state,
               {0x2D, 0x00, 0x52, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F, 0x02, 0x00, 0x00, 0x01, 0x14,
                0x10, 0x00, 'i',  'n',  't',  'e',  'r',  'n',  'e',  't',  '.',  'e',  'x',  'a',  'm',  'p',  'l',
                'e',  0x15, 0x04, 0x00, 0x01, 0x00, 0x40, 0x0A, 0x16, 0x04, 0x00, 0x02, 0x00, 0x40, 0x0A, 0x1E, 0x04,
                0x00, 0x22, 0x0C, 0x40, 0x0A, 0x20, 0x04, 0x00, 0x21, 0x0C, 0x40, 0x0A, 0x21, 0x04, 0x00, 0xFC, 0xFF,
                0xFF, 0xFF, 0x29, 0x04, 0x00, 0x96, 0x05, 0x00, 0x00, 0x2B, 0x01, 0x00, 0x04, 0x2D, 0x02, 0x00, 0x80,
                0x88},
               [](BYTE *m) {
                   CHAR apn[64];
                   BYTE type = 0, index = 0, family = 0;
                   ULONG dns1 = 0, dns2 = 0, address = 0, gateway = 0, mask = 0, mtu = 0;
                   WORD tech = 0;
                   QmiWdsGetCurrentSettingsResp r{};
                   r.pAPNName = apn;
                   // apnNameRoom tells the unpacker the room in apn: 64 bytes for a 16-character
                   // APN.
                   r.apnNameRoom = sizeof apn;
                   r.pPrimaryDNSv4 = &dns1;
                   r.pSecondaryDNSv4 = &dns2;
                   r.pIPv4Address = &address;
                   r.pProfileType = &type;
                   r.pProfileIndex = &index;
                   r.pIPv4Gateway = &gateway;
                   r.pIPv4SubnetMask = &mask;
                   r.pMtu = &mtu;
                   r.pIPFamily = &family;
                   r.pExtTechnology = &tech;
                   eQCWWANError rc = UpkQmiWdsGetCurrentSettings(m, &r);
                   // mtu comes from TLV 0x29 (bytes 96 05 00 00, 0x596 = 1430 little-endian);
                   // reading it keeps the whole unpack live.
                   benchmark::DoNotOptimize(mtu);
                   return rc;
               });
}
BENCHMARK(BM_UnpackWdsGetCurrentSettings);

void BM_UnpackWdsGetDefaultProfileNumber(benchmark::State &state) {
    // Run length 0x0B = 11 is the 7-byte result TLV plus TLV 0x01 carrying one byte.
    unpackLoop(state, {0x49, 0x00, 0x0B, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01},
               [](BYTE *m) {
                   BYTE index = 0;
                   // Positional initializer: the leading member is empty, the first output is
                   // &index, and the second output pointer is left null.
                   QmiWdsGetDefaultProfileNumberResp r{{}, &index, nullptr};
                   eQCWWANError rc = UpkQmiWdsGetDefaultProfileNumber(m, &r);
                   benchmark::DoNotOptimize(index);
                   return rc;
               });
}
BENCHMARK(BM_UnpackWdsGetDefaultProfileNumber);

} // namespace
