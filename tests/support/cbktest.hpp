// Test helpers for indications: decoding a message into a record whose every byte was preset, so
// that what the decoder did not write is seen untouched, and names of table cases.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "qmtest.hpp"

namespace cbktest {

using qmtest::Bytes;
using qmtest::operator+;

// Every byte of a record before the decoder runs: untouched members read back as this.
constexpr std::uint8_t kUntouched = 0xA5;

// Test names from the cases' names.
struct ByName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P> &p) const {
        return p.param.name;
    }
};


inline Bytes repeat(std::size_t n, const Bytes &part) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) out = out + part;
    return out;
}

// One indication, the result the decoder must give and what it must change in the record: want
// starts as the untouched record; got is the decoded one (for pointers to a decoder's storage).
template <class R>
struct DecodeCase {
    const char *name;
    Bytes message;
    eQCWWANError rc;
    std::function<void(R &want, const R &got)> expect;
};

template <class R>
void PrintTo(const DecodeCase<R> &c, std::ostream *os) {
    *os << c.name;
}

// A record preset to kUntouched, on the heap (some records are large).
template <class R>
std::unique_ptr<R> untouched() {
    auto r = std::make_unique<R>();
    std::memset(static_cast<void *>(r.get()), kUntouched, sizeof(R));
    return r;
}

// Decodes the case's message with decode and compares the whole record, byte by byte.
template <class R>
void expectDecode(const DecodeCase<R> &c, eQCWWANError (*decode)(BYTE *, R *)) {
    auto got = untouched<R>();
    auto want = untouched<R>();
    EXPECT_EQ(qmtest::unpack(c.message, [&](BYTE *m) { return decode(m, got.get()); }), c.rc);
    c.expect(*want, *got);
    const auto *g = reinterpret_cast<const std::uint8_t *>(got.get());
    const auto *w = reinterpret_cast<const std::uint8_t *>(want.get());
    for (std::size_t i = 0; i < sizeof(R); ++i) {
        if (g[i] != w[i]) {
            ADD_FAILURE() << "record differs first at byte " << i << ": got " << int(g[i]) << ", want " << int(w[i]);
            return;
        }
    }
}

// A null body or record is refused with nothing decoded.
template <class R>
void expectNullsRefused(eQCWWANError (*decode)(BYTE *, R *), WORD id) {
    auto record = untouched<R>();
    Bytes m = qmtest::message(id, {});
    EXPECT_EQ(decode(nullptr, record.get()), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(decode(m.data(), nullptr), eQCWWAN_ERR_INVALID_ARG);
    auto fresh = untouched<R>();
    EXPECT_EQ(std::memcmp(record.get(), fresh.get(), sizeof(R)), 0);
}

} // namespace cbktest
