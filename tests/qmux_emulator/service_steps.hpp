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

using Sim = qmuxhost::Emulator;

struct Step {
    const char *what;
    std::uint16_t id;
    std::vector<Tlv> request;
    std::uint16_t error;
    std::vector<Tlv> carries; // TLVs the response must carry, byte for byte
    std::vector<std::uint8_t> lacks = {}; // TLV types it must not carry
};

// Runs the steps in order on one client of `service` of a fresh emulator (started with `args`).
inline void runSteps(std::uint8_t service, const std::vector<Step> &steps, const std::vector<std::string> &args = {}) {
    Sim sim;
    ASSERT_TRUE(sim.start(args));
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
