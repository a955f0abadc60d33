// Test helpers for codec modules: lent request buffers, response messages written as TLV lists,
// and unpacking a received message exactly as the request path hands it over.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "modemapi/qmcore.h"

namespace qmtest {

using Bytes = std::vector<std::uint8_t>;

// Where codec tests put the body inside a lent buffer (past the IPC headers).
constexpr unsigned kBodyOffset = 18;

// A request buffer lent for the test's scope.
class LentBuffer {
public:
    LentBuffer() : buf_(qmgetreqbkp()) {}
    ~LentBuffer() { qmrelreqbkpbuf(buf_); }
    LentBuffer(const LentBuffer &) = delete;
    LentBuffer &operator=(const LentBuffer &) = delete;
    BYTE *base() const { return buf_; }
    BYTE *body() const { return buf_ + kBodyOffset; }

private:
    BYTE *buf_;
};

// Runs a packer into a fresh body area. Returns the whole message (header + TLVs) on success.
struct Packed {
    eQCWWANError rc;
    Bytes message; // empty unless rc == eQCWWAN_ERR_NONE
    WORD mlength;
};

inline Packed pack(const std::function<eQCWWANError(WORD *, BYTE *)> &packer) {
    LentBuffer buf;
    WORD mlength = 0xFFFF;
    eQCWWANError rc = packer(&mlength, buf.body());
    Packed out{rc, {}, mlength};
    if (rc == eQCWWAN_ERR_NONE) {
        const BYTE *b = buf.body();
        out.message.assign(b, b + QM_MSG_HEADER_SIZE + mlength);
    }
    return out;
}

// The TLV run of a packed message (without the 4-byte header).
inline Bytes tlvs(const Packed &p) {
    return p.message.size() < QM_MSG_HEADER_SIZE ? Bytes{} : Bytes(p.message.begin() + QM_MSG_HEADER_SIZE, p.message.end());
}

// Concatenation: a value or a message put together from its parts.
inline Bytes operator+(Bytes a, const Bytes &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One TLV: type, little-endian length, value.
inline Bytes tlv(std::uint8_t type, Bytes value) {
    Bytes out{type, static_cast<std::uint8_t>(value.size()), static_cast<std::uint8_t>(value.size() >> 8)};
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

// The result TLV: QMI result and error, little-endian words.
inline Bytes result(std::uint16_t qmiResult = 0, std::uint16_t qmiError = 0) {
    return tlv(0x02, {static_cast<std::uint8_t>(qmiResult), static_cast<std::uint8_t>(qmiResult >> 8),
                      static_cast<std::uint8_t>(qmiError), static_cast<std::uint8_t>(qmiError >> 8)});
}

// A message: id and TLV-run length (little-endian), then the TLVs in order.
template <class Parts>
inline Bytes message(std::uint16_t id, const Parts &parts) {
    Bytes run;
    for (const Bytes &p : parts) run.insert(run.end(), p.begin(), p.end());
    Bytes out{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(run.size()),
              static_cast<std::uint8_t>(run.size() >> 8)};
    out.insert(out.end(), run.begin(), run.end());
    return out;
}
inline Bytes message(std::uint16_t id, std::initializer_list<Bytes> parts) {
    return message<std::initializer_list<Bytes>>(id, parts);
}

// Hands a received message to an unpacker the way the receiving side does: in a buffer of exactly
// its size (so a sanitizer sees any read past it), after the receive check.
inline eQCWWANError unpack(const Bytes &received, const std::function<eQCWWANError(BYTE *)> &unpacker) {
    Bytes copy(received);
    eQCWWANError rc = qmQmiCheckRxMessage(copy.data(), static_cast<nuv_uint32>(copy.size()));
    if (rc != eQCWWAN_ERR_NONE) return rc;
    return unpacker(copy.data());
}

// A C string argument for packers that take CHAR * and only read it.
inline CHAR *cstr(const std::string &s) { return const_cast<CHAR *>(s.c_str()); }

// One request: the packer, the message id it must write, its result and, when it succeeds, the TLV
// run it must write (empty when the request carries none).
struct RequestCase {
    const char *name;
    std::function<eQCWWANError(WORD *, BYTE *)> packer;
    WORD id;
    eQCWWANError rc;
    Bytes tlvs;
};

inline void PrintTo(const RequestCase &c, std::ostream *os) { *os << c.name; }

// Packs the case and compares the result and, on success, the whole message: header and TLV run.
inline void expectRequest(const RequestCase &c) {
    Packed p = pack(c.packer);
    ASSERT_EQ(p.rc, c.rc);
    if (c.rc != eQCWWAN_ERR_NONE) return;
    EXPECT_EQ(p.message, message(c.id, {c.tlvs}));
    EXPECT_EQ(p.mlength, c.tlvs.size());
}

inline Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

inline Bytes le16(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }

// Bytes written as hexadecimal pairs, spaces between them ignored: "02 04 00 00".
inline Bytes hex(const char *text) {
    Bytes out;
    int high = -1;
    for (const char *c = text; *c; ++c) {
        const int d = *c >= '0' && *c <= '9' ? *c - '0' : *c >= 'a' && *c <= 'f' ? *c - 'a' + 10
                    : *c >= 'A' && *c <= 'F' ? *c - 'A' + 10 : -1;
        if (d < 0) continue;
        if (high < 0) {
            high = d;
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | d));
            high = -1;
        }
    }
    return out;
}

} // namespace qmtest
