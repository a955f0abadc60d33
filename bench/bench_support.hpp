// Loops shared by the codec benchmarks: pack into a lent request buffer, unpack a fixed message.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "modemapi/qmcore.h"

// Under callgrind (bench/count_instructions.sh) instructions are collected only inside the
// measured operation; the count of operations is printed at exit, so that the instructions of
// one operation are a division that does not depend on the machine's load.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include <cstdio>

namespace benchcodec {

struct OperationCount {
    unsigned long long n = 0;
    ~OperationCount() {
        if (RUNNING_ON_VALGRIND) std::fprintf(stderr, "benchmark loop iterations: %llu\n", n);
    }
};
inline OperationCount operations;

// Runs op once, with instruction collection switched on around it alone.
template <class Op>
inline auto counted(Op &&op) {
    CALLGRIND_TOGGLE_COLLECT;
    auto rc = op();
    CALLGRIND_TOGGLE_COLLECT;
    ++operations.n;
    return rc;
}

constexpr unsigned kBodyOffset = 18;

template <class Packer>
void packLoop(benchmark::State &state, Packer packer) {
    BYTE *buf = qmgetreqbkp();
    WORD len = 0;
    for (auto _ : state) {
        eQCWWANError rc = counted([&] { return packer(&len, buf + kBodyOffset); });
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
        eQCWWANError rc = counted([&] { return unpacker(message); });
        benchmark::DoNotOptimize(rc);
    }
}

template <class Unpacker>
void unpackLoop(benchmark::State &state, const std::initializer_list<BYTE> received, Unpacker unpacker) {
    unpackLoop(state, received.begin(), received.size(), unpacker);
}

} // namespace benchcodec
