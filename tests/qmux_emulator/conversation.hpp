// Conversations with the emulator over its pseudo-terminal: a client of one service sends requests
// in order and each answer must carry the expected error and TLV values, so that a table shows what
// the modem holds, what a setting changes and what it refuses (and that a refusal changes nothing).
// Each service's file instantiates the test with its own table:
// INSTANTIATE_TEST_SUITE_P(Service, Conversation, ::testing::ValuesIn(kCases), conversationName).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child.hpp"
#include "modem_profile.hpp"
#include "qmtest.hpp"
#include "qmuxhost.hpp"

namespace conversation {

using qmuxhost::Bytes;
using qmuxhost::Tlv;
using qmtest::operator+;

// The emulator and one open port on it.
class Line {
public:
    bool start() {
        if (!child_.start({QMUXSIM_PATH})) return false;
        std::string pty;
        return child_.readLine(&pty, 5000) && port_.open(pty);
    }
    std::uint8_t allocate(std::uint8_t service) {
        EXPECT_TRUE(port_.send(0x00, 0, ++ctl_, qmuxhost::message(0x0022, {{0x01, {service}}})));
        qmuxhost::Got g;
        EXPECT_TRUE(port_.next(&g));
        const Bytes v = g.tlv(0x01);
        return v.size() == 2 ? v[1] : 0;
    }
    // The response to a request message (indications before it are skipped).
    qmuxhost::Got ask(std::uint8_t service, std::uint8_t client, const Bytes &message) {
        const std::uint16_t t = ++transaction_;
        EXPECT_TRUE(port_.send(service, client, t, message));
        qmuxhost::Got g;
        while (port_.next(&g))
            if (g.kind == qmux::Kind::Response && g.transaction == t) return g;
        ADD_FAILURE() << "no answer to transaction " << t;
        return qmuxhost::Got{};
    }
    // The response message to a request the library packed.
    Bytes exchange(std::uint8_t service, std::uint8_t client, const qmtest::Packed &request) {
        EXPECT_EQ(request.rc, eQCWWAN_ERR_NONE);
        return ask(service, client, request.message).message;
    }

private:
    testchild::Child child_;
    qmuxhost::Port port_;
    std::uint8_t ctl_ = 0;
    std::uint16_t transaction_ = 0;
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
