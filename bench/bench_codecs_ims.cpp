// ns per pack and per unpack of typical IMS settings messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qaims.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// A 15-character domain name, sent bare.
void BM_PackImsZEKASetIMSUserConfig(benchmark::State &state) {
    // The length byte counts only the 15 characters; domain's terminating NUL is the sixteenth
    // byte and is not part of the value.
    static BYTE len = 15;
    static BYTE domain[] = "ims.example.com";
    static SetIMSUserConfigReq req{&len, domain};
    packLoop(state, [](WORD *l, BYTE *body) { return PkQmiImsZEKASetIMSUserConfig(l, body, &req); });
}
BENCHMARK(BM_PackImsZEKASetIMSUserConfig);

void BM_PackImsZEKAImsCfgIndRegister(benchmark::State &state) {
    static BYTE on = 1;
    // All five register flags point at the same byte, so each one is sent as 1.
    static imsCfgIndRegisterInfo req{&on, &on, &on, &on, &on};
    packLoop(state, [](WORD *l, BYTE *body) { return PkQmiImsZEKAImsCfgIndRegister(l, body, &req); });
}
BENCHMARK(BM_PackImsZEKAImsCfgIndRegister);

// Setting, port 5060, a 13-character port name and the test mode.
void BM_UnpackImsZEKAGetRegMgrConfig(benchmark::State &state) {
    // Run length 0x24 = 36 is 7 for the result, plus 0x10 (1 byte, 4), 0x11 (the port, 2 bytes,
    // 5), 0x12 (13 characters, 16) and 0x13 (1 byte, 4). The port bytes C4 13 are 0x13C4 = 5060 in
    // little-endian order.
    unpackLoop(state,
               {0x26, 0x00, 0x24, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00,
                0x01, 0x11, 0x02, 0x00, 0xC4, 0x13, 0x12, 0x0D, 0x00, 0x70, 0x63, 0x73, 0x63, 0x66,
                0x2E, 0x65, 0x78, 0x61, 0x6D, 0x70, 0x6C, 0x65, 0x13, 0x01, 0x00, 0x00},
               [](BYTE *m) {
                   // size starts at 32, the room in name, which holds the 13-character name with
                   // room to spare.
                   BYTE setting = 0, testMode = 0, size = 32, name[32];
                   WORD port = 0;
                   GetRegMgrConfigParams params{&setting, &port, &size, name, &testMode};
                   QmiImsZEKAGetRegMgrConfigResp resp{};
                   resp.pGetRegMgrConfigParams = &params;
                   eQCWWANError rc = UpkQmiImsZEKAGetRegMgrConfig(m, &resp);
                   benchmark::DoNotOptimize(name);
                   return rc;
               });
}
BENCHMARK(BM_UnpackImsZEKAGetRegMgrConfig);

void BM_UnpackImsZEKAGetIMSUserConfig(benchmark::State &state) {
    // Run length 0x1D = 29 is the result TLV, 0x10 (1 byte, 4) and 0x11 carrying 15 domain
    // characters (18).
    unpackLoop(state,
               {0x28, 0x00, 0x1D, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x00, 0x11,
                0x0F, 0x00, 0x69, 0x6D, 0x73, 0x2E, 0x65, 0x78, 0x61, 0x6D, 0x70, 0x6C, 0x65, 0x2E, 0x63, 0x6F, 0x6D},
               [](BYTE *m) {
                   // size gives the unpacker the 64 bytes of room in domain.
                   BYTE setting = 0, size = 64, domain[64];
                   GetIMSUserConfigParams params{&setting, &size, domain};
                   QmiImsZEKAGetIMSUserConfigResp resp{};
                   resp.pGetIMSUserConfigParams = &params;
                   eQCWWANError rc = UpkQmiImsZEKAGetIMSUserConfig(m, &resp);
                   benchmark::DoNotOptimize(domain);
                   return rc;
               });
}
BENCHMARK(BM_UnpackImsZEKAGetIMSUserConfig);

} // namespace
