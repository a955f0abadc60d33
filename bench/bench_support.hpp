// Loops shared by the codec benchmarks: pack into a lent request buffer, unpack a fixed message.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "modemapi/qmcore.h"

namespace benchcodec {

constexpr unsigned kBodyOffset = 18;

template <class Packer>
void packLoop(benchmark::State &state, Packer packer) {
    BYTE *buf = qmgetreqbkp();
    WORD len = 0;
    for (auto _ : state) {
        eQCWWANError rc = packer(&len, buf + kBodyOffset);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(buf[kBodyOffset + 4]);
    }
    qmrelreqbkp();
}

template <class Unpacker>
void unpackLoop(benchmark::State &state, const BYTE *received, std::size_t size, Unpacker unpacker) {
    BYTE message[1024];
    if (size > sizeof message) {
        state.SkipWithError("fixture too large");
        return;
    }
    std::memcpy(message, received, size);
    if (qmQmiCheckRxMessage(message, static_cast<nuv_uint32>(size)) != eQCWWAN_ERR_NONE) {
        state.SkipWithError("bad fixture");
        return;
    }
    for (auto _ : state) {
        eQCWWANError rc = unpacker(message);
        benchmark::DoNotOptimize(rc);
    }
}

template <class Unpacker>
void unpackLoop(benchmark::State &state, const std::initializer_list<BYTE> received, Unpacker unpacker) {
    unpackLoop(state, received.begin(), received.size(), unpacker);
}

} // namespace benchcodec
