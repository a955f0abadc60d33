// modemctl's SAR commands against the SDK-process stand-in: the request each sends and what each
// prints; a state that does not fit the 4 bytes it travels in is refused before anything is sent.
#include "modemctl_fixture.hpp"

using namespace modemctltest;

namespace {

constexpr BYTE kSar = 0x11;

const CommandCase kCases[] = {
    {"rf_state", {"sar", "rf-state"}, 0x02, {}, tlv(0x10, {0x08, 0x00, 0x00, 0x00}), "RF state: 8\n",
     R"({"rf_state":8})", kSar},
    {"rf_state_wide", {"sar", "rf-state"}, 0x02, {}, tlv(0x10, {0x04, 0x03, 0x02, 0x01}), "RF state: 16909060\n",
     R"({"rf_state":16909060})", kSar},
    // No state in the answer: nothing to print.
    {"rf_state_absent", {"sar", "rf-state"}, 0x02, {}, {}, "", "{}", kSar},
    {"set_rf_state", {"sar", "set-rf-state", "3"}, 0x01, tlv(0x01, {0x03, 0x00, 0x00, 0x00}), {}, "RF state: 3\n",
     R"({"rf_state":3})", kSar},
    {"set_rf_state_largest", {"sar", "set-rf-state", "4294967295"}, 0x01, tlv(0x01, {0xFF, 0xFF, 0xFF, 0xFF}), {},
     "RF state: 4294967295\n", R"({"rf_state":4294967295})", kSar},
};

INSTANTIATE_TEST_SUITE_P(Sar, CommandTest, ::testing::ValuesIn(kCases), caseName);

TEST(SarCommands, BadStatesAreRefusedBeforeAnythingIsSent) {
    for (const std::string state : {"4294967296", "1.5", "three", "0x3", ""}) {
        SCOPED_TRACE(state);
        SdkStandin sdk(answering(result(), {}));
        const testchild::Result r = modemctlAt(sdk, {"sar", "set-rf-state", state});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "modemctl: sar set-rf-state: bad state '" + state + "'\nTry 'modemctl sar set-rf-state --help'\n");
        EXPECT_TRUE(sdk.requests().empty());
    }
}

} // namespace
