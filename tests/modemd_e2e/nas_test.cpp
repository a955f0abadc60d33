// NAS through the whole chain: modemctl -> library -> modemd -> qmuxsim, the settings set and read
// back, the modem's refusals reported, attach/detach and registration requests answered.
#include "e2e_fixture.hpp"

namespace {

using namespace e2e;

// Runs every step through modemctl against one emulator, in order, so later steps read back what
// earlier ones set: set-technology-preference amps-or-gsm power-cycle makes the active preference
// 4, while the persistent one stays 3gpp+lte (34).
TEST_F(ModemdEndToEnd, NasSettingsSetThenGet) {
    startBoth();
    // One modemctl run, with the exit status and the exact standard output it must give.
    struct Step {
        std::vector<std::string> args;
        int exitCode;
        std::string out;
        std::string err; // a part of standard error, "" when it must be empty
    };
    // Steps with exit status 1 expect an empty standard output and a modem error name such as
    // INVALID_ARG or NO_EFFECT in standard error; the refused set-accolc must leave the class at
    // 7.
    const Step steps[] = {
        {{"nas", "technology-preference"}, 0,
         "Active preference: 3gpp+lte (34)\nDuration: permanent (0)\nPersistent preference: 3gpp+lte (34)\n", ""},
        {{"nas", "set-technology-preference", "amps-or-gsm", "power-cycle"}, 0,
         "Active preference: amps-or-gsm (4)\nDuration: power-cycle (1)\n", ""},
        {{"nas", "technology-preference"}, 0,
         "Active preference: amps-or-gsm (4)\nDuration: power-cycle (1)\nPersistent preference: 3gpp+lte (34)\n", ""},
        {{"nas", "set-technology-preference", "128", "permanent"}, 1, "", "INVALID_ARG"},
        {{"nas", "set-technology-preference", "automatic", "permanent"}, 0,
         "Active preference: automatic (0)\nDuration: permanent (0)\n", ""},
        {{"--json", "nas", "technology-preference"}, 0,
         R"({"active":"automatic","active_code":0,"duration":"permanent","duration_code":0,)"
         R"("persistent":"automatic","persistent_code":0})"
         "\n",
         ""},
        {{"nas", "accolc"}, 0, "Access overload class: 7\n", ""},
        {{"nas", "set-accolc", "123456", "2"}, 1, "", "AUTHENTICATION_FAILED"},
        {{"nas", "accolc"}, 0, "Access overload class: 7\n", ""},
        {{"nas", "set-accolc", profile::kSpc, "2"}, 0, "Access overload class: 2\n", ""},
        {{"nas", "accolc"}, 0, "Access overload class: 2\n", ""},
        {{"nas", "attach"}, 1, "", "NO_EFFECT"},
        {{"nas", "detach"}, 0, "Packet service: detach (2)\n", ""},
        {{"nas", "detach"}, 1, "", "NO_EFFECT"},
        {{"nas", "attach"}, 0, "Packet service: attach (1)\n", ""},
        {{"nas", "register-automatic"}, 0, "Registration: automatic (1)\n", ""},
        {{"nas", "register-manual", "310", "15", "lte"}, 0,
         "Registration: manual (2)\nMCC: 310\nMNC: 15\nRadio access technology: lte (8)\n", ""},
    };
    for (const Step &s : steps) {
        const testchild::Result r = ctl(s.args);
        std::string what;
        // Joins the arguments, each followed by a space, so a failure names the step that produced
        // it.
        for (const std::string &a : s.args) what += a + " ";
        SCOPED_TRACE(what);
        EXPECT_EQ(r.exitCode, s.exitCode) << r.err;
        EXPECT_EQ(r.out, s.out);
        // An empty expected error means standard error must be empty; otherwise the expected part
        // only has to appear somewhere in it.
        if (s.err.empty()) EXPECT_EQ(r.err, "");
        else EXPECT_TRUE(contains(r.err, s.err)) << r.err;
    }
}

} // namespace
