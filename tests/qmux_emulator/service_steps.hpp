// A service's requests to the emulator as a table of steps run in order on one client: each step's
// request, the QMI error it must get and the TLVs its response must and must not carry. Later steps
// see what earlier ones set, so a table tells a whole story (set, read back, refuse, read again).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmuxhost.hpp"

namespace qmuxsteps {

using qmuxhost::Bytes;
using qmuxhost::Got;
using qmuxhost::Tlv;

// The emulator with a port open on its pseudo-terminal.
class Sim {
public:
    bool start() {
        if (!child_.start({QMUXSIM_PATH})) return false;
        std::string pty;
        return child_.readLine(&pty, 5000) && port_.open(pty);
    }
    std::uint8_t allocate(std::uint8_t service) {
        EXPECT_TRUE(port_.send(0x00, 0, ++ctl_, qmuxhost::message(0x0022, {{0x01, {service}}})));
        Got g;
        EXPECT_TRUE(port_.next(&g));
        const Bytes v = g.tlv(0x01);
        return v.size() == 2 && v[0] == service ? v[1] : 0;
    }
    // Sends a request (its message as given) and returns the response; indications are skipped.
    Got send(std::uint8_t service, std::uint8_t client, const Bytes &message) {
        const std::uint16_t t = ++transaction_;
        EXPECT_TRUE(port_.send(service, client, t, message));
        Got g;
        while (port_.next(&g)) {
            if (g.kind != qmux::Kind::Response) continue;
            EXPECT_EQ(g.transaction, t);
            EXPECT_EQ(g.service, service);
            EXPECT_EQ(g.client, client);
            return g;
        }
        ADD_FAILURE() << "no answer, transaction " << t;
        return Got{};
    }
    Got ask(std::uint8_t service, std::uint8_t client, std::uint16_t id, const std::vector<Tlv> &tlvs = {}) {
        return send(service, client, qmuxhost::message(id, tlvs));
    }

private:
    testchild::Child child_;
    qmuxhost::Port port_;
    std::uint8_t ctl_ = 0;
    std::uint16_t transaction_ = 0;
};

struct Step {
    const char *what;
    std::uint16_t id;
    std::vector<Tlv> request;
    std::uint16_t error;
    std::vector<Tlv> carries; // TLVs the response must carry, byte for byte
    std::vector<std::uint8_t> lacks = {}; // TLV types it must not carry
};

// Runs the steps in order on one client of `service` of a fresh emulator.
inline void runSteps(std::uint8_t service, const std::vector<Step> &steps) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t client = sim.allocate(service);
    ASSERT_NE(client, 0);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        const Got g = sim.ask(service, client, s.id, s.request);
        ASSERT_FALSE(g.message.empty());
        EXPECT_EQ(g.id(), s.id);
        EXPECT_EQ(g.error(), s.error);
        for (const Tlv &t : s.carries) {
            Bytes v;
            EXPECT_TRUE(g.tlv(t.type, &v)) << "no TLV " << int(t.type);
            EXPECT_EQ(v, t.value) << "TLV " << int(t.type);
        }
        for (const std::uint8_t type : s.lacks) {
            Bytes v;
            EXPECT_FALSE(g.tlv(type, &v)) << "TLV " << int(type) << " sent";
        }
    }
}

} // namespace qmuxsteps
