// Bytes per second of the library's CRC-16 routines set against memtrawl's on the same data, and of
// an HDLC packet's round trip: hdTxPacket, framing by the engine, hdRxPacket back to the packet.
// memtrawl's routines (16-bit bit counts, C++ linkage) and the library's (32-bit, C linkage) share
// their names; each side is picked by its exact type.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "crc.h" // memtrawl
#include "modemapi/hdlc.h"
#include "modemapi/imcrc.h"
#include "modemrt/hdengine.h"

namespace {

using MemtrawlCrc = uint16 (*)(const uint8 *, uint16);
using LibraryCrc = nuv_uint16 (*)(nuv_uint8 *, nuv_uint32);

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    std::uint32_t x = 0x9E3779B9;
    for (auto &b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<std::uint8_t>(x);
    }
    return out;
}

// 8191 bytes is the longest run memtrawl's 16-bit bit count holds.
void crcSizes(benchmark::internal::Benchmark *b) {
    for (int n : {16, 1024, 8191}) b->Arg(n);
}

template <class Crc, class Len>
void crcLoop(benchmark::State &state, Crc crc) {
    auto data = pattern(static_cast<std::size_t>(state.range(0)));
    const auto bits = static_cast<Len>(data.size() * 8);
    for (auto _ : state) {
        auto v = crc(data.data(), bits);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_CrcX25Library(benchmark::State &state) {
    crcLoop<LibraryCrc, nuv_uint32>(state, static_cast<LibraryCrc>(crc_16_l_calc));
}
void BM_CrcX25Memtrawl(benchmark::State &state) {
    crcLoop<MemtrawlCrc, uint16>(state, static_cast<MemtrawlCrc>(crc_16_l_calc));
}
void BM_CrcGenibusLibrary(benchmark::State &state) {
    crcLoop<LibraryCrc, nuv_uint32>(state, static_cast<LibraryCrc>(crc_16_calc));
}
void BM_CrcGenibusMemtrawl(benchmark::State &state) {
    crcLoop<MemtrawlCrc, uint16>(state, static_cast<MemtrawlCrc>(crc_16_calc));
}
BENCHMARK(BM_CrcX25Library)->Apply(crcSizes);
BENCHMARK(BM_CrcX25Memtrawl)->Apply(crcSizes);
BENCHMARK(BM_CrcGenibusLibrary)->Apply(crcSizes);
BENCHMARK(BM_CrcGenibusMemtrawl)->Apply(crcSizes);

std::uint64_t deliveredBytes;
void countDelivery(nuv_uint32, nuv_uint8 *, nuv_uint16 length, int) { deliveredBytes += length; }

// One packet of the given size (at most 1024 bytes, the receive limit) per iteration: queued,
// framed into a wire buffer, fed back and delivered. Bytes per second count the packet's bytes.
void BM_HdlcRoundTrip(benchmark::State &state) {
    hdinit(0);
    auto packet = pattern(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> wire(HD_FRAMED_MAX(packet.size()));
    deliveredBytes = 0;
    for (auto _ : state) {
        hdTxPacket(hdtxaddrlo(packet.data()), static_cast<nuv_uint16>(packet.size()), hdtxaddrhi(packet.data()), 0, 0,
                   0);
        const nuv_uint32 n = hdtxtake(wire.data(), static_cast<nuv_uint32>(wire.size()));
        hdRxPacket(wire.data(), static_cast<nuv_uint16>(n), countDelivery);
    }
    if (deliveredBytes != static_cast<std::uint64_t>(state.iterations() * state.range(0)))
        state.SkipWithError("a packet did not come back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_HdlcRoundTrip)->Arg(16)->Arg(256)->Arg(1024);

} // namespace

BENCHMARK_MAIN();
