// Conversations with the emulator over its pseudo-terminal, as tables: a client of one service sends
// requests in order and each answer must carry the expected error and TLV values (run by
// service_steps.hpp), so that a table shows what the modem holds, what a setting changes and what
// it refuses (and that a refusal changes nothing). Each service's file instantiates the test with
// its own table:
// INSTANTIATE_TEST_SUITE_P(Service, Conversation, ::testing::ValuesIn(kCases), conversationName).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modem_profile.hpp"
#include "qmtest.hpp"
#include "service_steps.hpp"

namespace conversation {

using qmuxhost::Bytes;
using qmuxhost::Tlv;
using qmtest::operator+;
using Line = qmuxsteps::Sim;

// The response message to a request the library packed.
inline Bytes exchange(Line &line, std::uint8_t service, std::uint8_t client, const qmtest::Packed &request) {
    EXPECT_EQ(request.rc, eQCWWAN_ERR_NONE);
    return line.send(service, client, request.message).message;
}

// A client of one service on a fresh emulator, for the library's own codecs: the library packs, the
// emulator answers, the library unpacks.
class ServiceLine {
public:
    explicit ServiceLine(std::uint8_t service) : service_(service) {}
    bool start(const std::vector<std::string> &args = {}) {
        return line_.start(args) && (client_ = line_.allocate(service_)) != 0;
    }
    eQCWWANError exchange(const std::function<eQCWWANError(WORD *, BYTE *)> &pack,
                          const std::function<eQCWWANError(BYTE *)> &unpack) {
        return qmtest::unpack(conversation::exchange(line_, service_, client_, qmtest::pack(pack)), unpack);
    }
    // A request whose response is the result only.
    template <class Resp>
    eQCWWANError order(const std::function<eQCWWANError(WORD *, BYTE *)> &pack, eQCWWANError (*unpack)(BYTE *, Resp *)) {
        Resp r{};
        return exchange(pack, [&](BYTE *m) { return unpack(m, &r); });
    }

private:
    Line line_;
    std::uint8_t service_;
    std::uint8_t client_ = 0;
};

// One request and what its answer must hold: the QMI error and, for each TLV listed, that value.
struct Step {
    std::uint16_t id;
    std::vector<Tlv> request;
    std::uint16_t error;
    std::vector<Tlv> answer;
};

struct Case {
    const char *name;
    std::uint8_t service;
    std::vector<Step> steps;
};

inline void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }
inline std::string conversationName(const ::testing::TestParamInfo<Case> &c) { return c.param.name; }

class Conversation : public ::testing::TestWithParam<Case> {};

// A value of 4 bytes, least significant first.
inline Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

} // namespace conversation
