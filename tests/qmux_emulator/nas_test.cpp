// qmuxsim's NAS over its pseudo-terminal: technology preference and access overload class set and
// read back, packet-service attach and detach, network registration, their refusals, and the
// library's own NAS packers and unpackers against it.
#include <gtest/gtest.h>

#include "modem_profile.hpp"
#include "modemapi/qanas.h"
#include "qmtest.hpp"
#include "conversation.hpp"
#include "service_steps.hpp"

namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;
using namespace qmuxsteps;

namespace {

// The service number every NAS client here is allocated on and every request is sent to.
constexpr std::uint8_t kNas = 0x03;

// The value of the access overload class request: the first 6 characters of code with no
// terminator, then the class byte. For example spc("000001", 3) gives 7 bytes ending in 3; code
// must hold at least 6 characters.
Bytes spc(const char *code, std::uint8_t accolc) {
    Bytes v(code, code + 6);
    v.push_back(accolc);
    return v;
}

// One named sequence of requests, all run by runSteps on one emulator in table order, so each step
// sees the state left by the earlier ones.
struct Story {
    const char *name;
    std::vector<Step> steps;
};

// Lets gtest print a story by its name rather than by its raw bytes.
void PrintTo(const Story &s, std::ostream *os) { *os << s.name; }

// Each story reads the state back after its refusals to show that a refused request changes
// nothing. A set request of the wrong length is answered kMalformedMessage, while one of the right
// length holding a value the modem does not accept is answered kInvalidArgument. In
// TechnologyPreference, duration 1 changes only the active value and duration 0 changes the
// persistent one too. Classes 16 and above are refused and 15 and 0 accepted. In AttachAndDetach
// the detach must come first, because attaching while attached is kNoEffect. Manual registration
// without the network TLV is kMissingArgument.
const Story kStories[] = {
    {"TechnologyPreference",
     {
         {"at start: 3GPP and LTE, permanent", 0x002B, {}, 0, {{0x01, {0x22, 0x00, 0x00}}, {0x10, {0x22, 0x00}}}},
         {"no TLV", 0x002A, {}, err::kMissingArgument, {}},
         {"2 bytes", 0x002A, {{0x01, {0x02, 0x00}}}, err::kMalformedMessage, {}},
         {"an unknown technology", 0x002A, {{0x01, {0x40, 0x00, 0x00}}}, err::kInvalidArgument, {}},
         {"an unknown technology in the high byte", 0x002A, {{0x01, {0x02, 0x01, 0x00}}}, err::kInvalidArgument, {}},
         {"an unknown duration", 0x002A, {{0x01, {0x02, 0x00, 0x02}}}, err::kInvalidArgument, {}},
         {"unchanged by refusals", 0x002B, {}, 0, {{0x01, {0x22, 0x00, 0x00}}, {0x10, {0x22, 0x00}}}},
         {"3GPP until power cycle", 0x002A, {{0x01, {0x02, 0x00, 0x01}}}, 0, {}},
         {"active changed, persistent not", 0x002B, {}, 0, {{0x01, {0x02, 0x00, 0x01}}, {0x10, {0x22, 0x00}}}},
         {"automatic for good", 0x002A, {{0x01, {0x00, 0x00, 0x00}}}, 0, {}},
         {"both changed", 0x002B, {}, 0, {{0x01, {0x00, 0x00, 0x00}}, {0x10, {0x00, 0x00}}}},
         {"every technology", 0x002A, {{0x01, {0x3F, 0x00, 0x00}}}, 0, {}},
         {"read back", 0x002B, {}, 0, {{0x01, {0x3F, 0x00, 0x00}}, {0x10, {0x3F, 0x00}}}},
     }},
    {"AccessOverloadClass",
     {
         {"at start", 0x002C, {}, 0, {{0x01, {profile::kInitialAccolc}}}},
         {"no TLV", 0x002D, {}, err::kMissingArgument, {}},
         {"no class", 0x002D, {{0x01, Bytes(profile::kSpc, profile::kSpc + 6)}}, err::kMalformedMessage, {}},
         {"wrong code", 0x002D, {{0x01, spc("000001", 3)}}, err::kAuthenticationFailed, {}},
         {"class 16", 0x002D, {{0x01, spc(profile::kSpc, 16)}}, err::kInvalidArgument, {}},
         {"unchanged by refusals", 0x002C, {}, 0, {{0x01, {profile::kInitialAccolc}}}},
         {"class 15", 0x002D, {{0x01, spc(profile::kSpc, 15)}}, 0, {}},
         {"read back", 0x002C, {}, 0, {{0x01, {15}}}},
         {"class 0", 0x002D, {{0x01, spc(profile::kSpc, 0)}}, 0, {}},
         {"read back again", 0x002C, {}, 0, {{0x01, {0}}}},
     }},
    {"AttachAndDetach",
     {
         {"no action", 0x0023, {}, err::kMissingArgument, {}},
         {"action 3", 0x0023, {{0x10, {3}}}, err::kInvalidArgument, {}},
         {"2-byte action", 0x0023, {{0x10, {1, 0}}}, err::kMalformedMessage, {}},
         {"attach when attached", 0x0023, {{0x10, {profile::kPsAttach}}}, err::kNoEffect, {}},
         {"detach", 0x0023, {{0x10, {profile::kPsDetach}}}, 0, {}},
         {"detach when detached", 0x0023, {{0x10, {profile::kPsDetach}}}, err::kNoEffect, {}},
         {"attach", 0x0023, {{0x10, {profile::kPsAttach}}}, 0, {}},
     }},
    {"NetworkRegistration",
     {
         {"no action", 0x0022, {}, err::kMissingArgument, {}},
         {"automatic", 0x0022, {{0x01, {profile::kRegisterAutomatic}}}, 0, {}},
         {"manual without the network", 0x0022, {{0x01, {profile::kRegisterManual}}}, err::kMissingArgument, {}},
         {"manual, network 4 bytes", 0x0022, {{0x01, {2}}, {0x10, {0x36, 0x01, 0x0F, 0x00}}}, err::kMalformedMessage,
          {}},
         {"manual on 310-15, LTE", 0x0022, {{0x01, {2}}, {0x10, {0x36, 0x01, 0x0F, 0x00, 0x08}}}, 0, {}},
         {"manual on MCC 1000", 0x0022, {{0x01, {2}}, {0x10, {0xE8, 0x03, 0x0F, 0x00, 0x08}}}, err::kInvalidArgument,
          {}},
         {"action 3", 0x0022, {{0x01, {3}}}, err::kInvalidArgument, {}},
         {"unknown message", 0x0099, {}, err::kInvalidQmiCommand, {}},
     }},
};

// Parameterised over kStories; each story is run with the NAS service number.
class NasStory : public testing::TestWithParam<Story> {};

TEST_P(NasStory, EachStepAnswered) { runSteps(kNas, GetParam().steps); }

// Test names come from each story's name, so every name must be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(QmuxSimNas, NasStory, testing::ValuesIn(kStories),
                         [](const testing::TestParamInfo<Story> &i) { return std::string(i.param.name); });

// ---- The library's codecs against the emulator ----

constexpr eQCWWANError qmiError(std::uint16_t e) { return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + e); }

// Uses the library's packers and unpackers: an active preference set until power cycle must leave
// the persistent one at its start value, and an unknown technology must be refused with the
// library error for kInvalidArgument.
TEST(QmuxSimNasLibrary, TechnologyPreferenceSetThenGet) {
    conversation::ServiceLine line(kNas);
    ASSERT_TRUE(line.start());
    // Reads all three values through the caller's pointers; the sentinels of 99 set before the
    // first read show whether the unpacker wrote them.
    const auto get = [&](ULONG *pActive, ULONG *pDuration, ULONG *pPersistent) {
        QmiNasGetTechPrefResp r{};
        r.pActiveTechPref = pActive;
        r.pDuration = pDuration;
        r.pPersistentTechPref = pPersistent;
        EXPECT_EQ(line.exchange(PkQmiNasGetTechPref, [&](BYTE *m) { return UpkQmiNasGetTechPref(m, &r); }),
                  eQCWWAN_ERR_NONE);
    };
    ULONG active = 99, duration = 99, persistent = 99;
    get(&active, &duration, &persistent);
    EXPECT_EQ(active, profile::kInitialTechPref);
    EXPECT_EQ(duration, profile::kDurationPermanent);
    EXPECT_EQ(persistent, profile::kInitialTechPref);
    EXPECT_EQ(line.order(
                  [](WORD *n, BYTE *p) { return PkQmiNasSetTechPref(n, p, 0x0004, profile::kDurationPowerCycle); },
                  UpkQmiNasSetTechPref),
              eQCWWAN_ERR_NONE);
    get(&active, &duration, &persistent);
    EXPECT_EQ(active, 0x0004u);
    EXPECT_EQ(duration, profile::kDurationPowerCycle);
    EXPECT_EQ(persistent, profile::kInitialTechPref);
    // Duration 0 with an unknown technology bit; the refusal arrives as
    // qmiError(kInvalidArgument).
    EXPECT_EQ(line.order([](WORD *n, BYTE *p) { return PkQmiNasSetTechPref(n, p, 0x0080, 0); }, UpkQmiNasSetTechPref),
              qmiError(err::kInvalidArgument));
}

// A wrong service programming code is refused with kAuthenticationFailed and leaves the class at
// its start value; the profile's code then sets class 9, which is read back.
TEST(QmuxSimNasLibrary, AccessOverloadClassSetThenGet) {
    conversation::ServiceLine line(kNas);
    ASSERT_TRUE(line.start());
    // Starts from 99 each call, so a read whose unpacker does not write the class shows 99.
    const auto get = [&] {
        BYTE accolc = 99;
        QmiNasGetACCOLCResp r{};
        r.pAccolc = &accolc;
        EXPECT_EQ(line.exchange(PkQmiNasGetACCOLC, [&](BYTE *m) { return UpkQmiNasGetACCOLC(m, &r); }),
                  eQCWWAN_ERR_NONE);
        return accolc;
    };
    EXPECT_EQ(get(), profile::kInitialAccolc);
    EXPECT_EQ(line.order([](WORD *n, BYTE *p) { return PkQmiNasSetACCOLC(n, p, qmtest::cstr("123456"), 9); },
                         UpkQmiNasSetACCOLC),
              qmiError(err::kAuthenticationFailed));
    EXPECT_EQ(get(), profile::kInitialAccolc);
    EXPECT_EQ(line.order([](WORD *n, BYTE *p) { return PkQmiNasSetACCOLC(n, p, qmtest::cstr(profile::kSpc), 9); },
                         UpkQmiNasSetACCOLC),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(get(), 9);
}

// Both tables run in order on one emulator: attaching while already attached is kNoEffect, then
// detach and attach succeed. Registration is automatic first (MCC and MNC unused, passed as 0),
// then manual on 310-15, and MCC 1000 is refused as kInvalidArgument.
TEST(QmuxSimNasLibrary, AttachDetachAndRegistration) {
    conversation::ServiceLine line(kNas);
    ASSERT_TRUE(line.start());
    const struct {
        ULONG action;
        eQCWWANError rc;
    } attach[] = {{profile::kPsAttach, qmiError(err::kNoEffect)}, {profile::kPsDetach, eQCWWAN_ERR_NONE},
                  {profile::kPsAttach, eQCWWAN_ERR_NONE}};
    for (const auto &a : attach) {
        EXPECT_EQ(line.order([&](WORD *n, BYTE *p) { return PkQmiNasInitiateAttach(n, p, a.action); },
                             UpkQmiNasInitiateAttach),
                  a.rc)
            << a.action;
    }
    const struct {
        ULONG action;
        WORD mcc, mnc;
        eQCWWANError rc;
    } registration[] = {{profile::kRegisterAutomatic, 0, 0, eQCWWAN_ERR_NONE},
                        {profile::kRegisterManual, 310, 15, eQCWWAN_ERR_NONE},
                        {profile::kRegisterManual, 1000, 15, qmiError(err::kInvalidArgument)}};
    for (const auto &r : registration) {
        EXPECT_EQ(line.order([&](WORD *n, BYTE *p) {
            return PkQmiNasInitiateNetworkRegistration(n, p, r.action, r.mcc, r.mnc, 8);
        }, UpkQmiNasInitiateNetworkRegistration),
                  r.rc)
            << r.action << " " << r.mcc;
    }
}

} // namespace
