// Shared by the tests of the SDK process's own services (FMS, DCS): responses unpacked into the
// shared response record, which starts filled with a marker so that untouched members show.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "modemapi/qmsdksvc.h"
#include "qmtest.hpp"

namespace sdksvctest {

using qmtest::Bytes;

inline Bytes chars(const std::string &s) { return Bytes(s.begin(), s.end()); }

using qmtest::operator+;

// The 8 bytes of a connect value.
inline Bytes le64(std::uint64_t v) { return qmtest::le32(static_cast<std::uint32_t>(v)) + qmtest::le32(v >> 32); }

constexpr BYTE kMarker = 0x5A;

// A record whose every byte is kMarker.
struct MarkedRecord {
    MarkedRecord() { std::memset(&rec, kMarker, sizeof rec); }
    qm_qmi_response_tlvs_values rec;
};

using SdkUnpacker = eQCWWANError (*)(BYTE *, qm_qmi_response_tlvs_values *);

// One response: the unpacker, the message received, its result, and what the record must hold.
struct SdkUnpackCase {
    const char *name;
    SdkUnpacker unpacker;
    Bytes received;
    eQCWWANError rc;
    std::function<void(const qm_qmi_response_tlvs_values &)> expect;
};
inline void PrintTo(const SdkUnpackCase &c, std::ostream *os) { *os << c.name; }

inline void expectUnpack(const SdkUnpackCase &c) {
    MarkedRecord r;
    EXPECT_EQ(qmtest::unpack(c.received, [&](BYTE *m) { return c.unpacker(m, &r.rec); }), c.rc);
    if (c.expect) c.expect(r.rec);
}

// The result as the record holds it: read, QMI result and error.
inline void expectResult(const qm_qmi_response_tlvs_values &r, WORD result, WORD error) {
    EXPECT_EQ(r.qmiresult.validresponse, 1u);
    EXPECT_EQ(r.qmiresult.result, result);
    EXPECT_EQ(r.qmiresult.error, error);
}

// A text field as NUL-terminated text.
template <std::size_t N>
std::string text(const nuv_char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

} // namespace sdksvctest
