// modemctl's SAR commands -> library -> modemd -> qmuxsim: the RF state read, set and read back
// through the whole chain; a state the modem refuses leaves it as it was.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

TEST_F(ModemdEndToEnd, SarRfStateThroughTheWholeChain) {
    startBoth();
    const std::string initial = std::to_string(profile::kInitialRfState);
    const std::string last = std::to_string(profile::kLargestRfState);
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
    } runs[] = {
        {{"sar", "rf-state"}, 0, "RF state: " + initial + "\n"},
        {{"sar", "set-rf-state", last}, 0, "RF state: " + last + "\n"},
        {{"--json", "sar", "rf-state"}, 0, "{\"rf_state\":" + last + "}\n"},
        {{"sar", "set-rf-state", std::to_string(profile::kLargestRfState + 1)}, 1, ""},
        {{"sar", "rf-state"}, 0, "RF state: " + last + "\n"},
    };
    for (const auto &run : runs) {
        const testchild::Result r = ctl(run.args);
        SCOPED_TRACE(run.args.back() + "\n" + r.out + r.err);
        EXPECT_EQ(r.exitCode, run.exitCode);
        EXPECT_EQ(r.out, run.out);
    }
}

} // namespace
