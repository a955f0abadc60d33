// ns per pack and per unpack of typical audio and M2M audio messages.
#include <benchmark/benchmark.h>

#include "bench_support.hpp"
#include "modemapi/qaaudio.h"
#include "modemapi/qam2maudio.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// The request is static, so it is built once outside the timed loop and the capture-free lambda
// can still reach it; each iteration then measures only the pack call.
void BM_PackAudioZEKASetAudioProfile(benchmark::State &state) {
    static SetAudioProfileReq req{1, 0, 1, 2, 5};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiAudioZEKASetAudioProfile(len, body, &req); });
}
BENCHMARK(BM_PackAudioZEKASetAudioProfile);

// 64 PCM parameter bytes: the longest value of these services.
void BM_PackAudioZEKASetM2MAudioAVCFG(benchmark::State &state) {
    // The 64 matches the parameter length named above, and the empty braces leave every parameter
    // byte zero.
    static M2MAudioPCMParams pcm{64, {}};
    // req keeps a pointer to pcm; both are static, so that pointer stays valid in every iteration
    // of the loop.
    static SetM2MAudioAVCFGReq req{1, 2, 3, &pcm};
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiAudioZEKASetM2MAudioAVCFG(len, body, &req); });
}
BENCHMARK(BM_PackAudioZEKASetM2MAudioAVCFG);

void BM_UnpackAudioZEKAGetAudioProfile(benchmark::State &state) {
    // Layout: id 0x0060, then TLV-run length 0x17 = 23, which is the 7-byte result TLV plus four
    // one-byte TLVs of 4 bytes each (0x10, 0x11, 0x12, 0x14); TLV 0x13 is absent from the run.
    unpackLoop(state,
               {0x60, 0x00, 0x17, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x01, 0x11, 0x01,
                0x00, 0x00, 0x12, 0x01, 0x00, 0x01, 0x14, 0x01, 0x00, 0x05},
               [](BYTE *m) {
                   GetAudioProfileResp dest{};
                   QmiAudioZEKAGetProfileResp resp{};
                   // The unpacker writes through resp into dest; without this pointer it would
                   // have nowhere to put the profile values.
                   resp.pGetAudioProfileResp = &dest;
                   eQCWWANError rc = UpkQmiAudioZEKAGetAudioProfile(m, &resp);
                   // Keeps the writes into dest from being dropped as dead stores, so the unpack
                   // cost is really counted.
                   benchmark::DoNotOptimize(dest);
                   return rc;
               });
}
BENCHMARK(BM_UnpackAudioZEKAGetAudioProfile);

// Get mute: the result in 0x04, the three mutes in 0x01 to 0x03.
void BM_UnpackAudioZEKAGetM2MAVMute(benchmark::State &state) {
    // TLV-run length 0x13 = 19, which is the 7-byte result TLV plus three one-byte TLVs of 4 bytes
    // each.
    unpackLoop(state,
               {0x1C, 0x00, 0x13, 0x00, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01, 0x02, 0x01,
                0x00, 0x00, 0x03, 0x01, 0x00, 0x01},
               [](BYTE *m) {
                   GetM2MAVMuteResp dest{};
                   QmiAudioZEKAGetM2MAVMuteResp resp{};
                   resp.pGetM2MAVMuteResp = &dest;
                   eQCWWANError rc = UpkQmiAudioZEKAGetM2MAVMute(m, &resp);
                   benchmark::DoNotOptimize(dest);
                   return rc;
               });
}
BENCHMARK(BM_UnpackAudioZEKAGetM2MAVMute);

} // namespace
