// The band lock's rollback guard on its own: what it asks of the modem and when, and what it makes
// of the answers (service kept, restored, refused, no answer), with hand-made messages.
#include <gtest/gtest.h>

#include <vector>

#include "radio_guard.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
using modemd::RadioGuard;

// A NAS set system selection preference message: LTE bands 1, 3, 7, permanent.
const Bytes kRestore = {0x33, 0x00, 0x0F, 0x00, 0x15, 0x08, 0x00, 0x45, 0, 0, 0, 0, 0, 0, 0, 0x17, 0x01, 0x00, 0x01};
// A second set-preference message that differs from kRestore, so the tests can tell which stored
// preference the guard sends back.
const Bytes kOther = {0x33, 0x00, 0x04, 0x00, 0x17, 0x01, 0x00, 0x00};

// Builds a serving-system answer whose registration byte is the only thing that varies: in
// TheAnswersDecide, 1 keeps the lock, while 2 and 0 lead the guard to send the stored preference.
Bytes servingSystem(std::uint8_t registration) {
    return {0x24, 0x00, 0x0F, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x00, registration, 1, 1, 2, 0};
}
// Success and failure answers differ only in the result TLV's value bytes.
const Bytes kSuccess = {0x33, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes kFailure = {0x33, 0x00, 0x07, 0x00, 0x02, 0x04, 0x00, 0x01, 0x00, 0x30, 0x00};

// A null message pointer in a Send means the guard has nothing to send, and it becomes an empty
// vector here.
Bytes bytes(const RadioGuard::Send &s) { return s.message ? Bytes(s.message, s.message + s.length) : Bytes{}; }

// The deadline given to arm is an absolute time: 1999 sends nothing, and 2000 sends a bare
// serving-system request with an empty TLV run.
TEST(RadioGuard, AsksForTheServingSystemOnceWhenTheTimeRunsOut) {
    RadioGuard g;
    EXPECT_TRUE(bytes(g.tick(0)).empty());
    ASSERT_TRUE(g.arm(kRestore.data(), kRestore.size(), 2000));
    EXPECT_EQ(g.nextDeadline(), 2000);
    EXPECT_TRUE(bytes(g.tick(1999)).empty());
    EXPECT_EQ(bytes(g.tick(2000)), (Bytes{0x24, 0x00, 0x00, 0x00}));
    EXPECT_EQ(g.state(), RadioGuard::State::Checking);
    // Once the guard is Checking, a later tick sends nothing more, so the request goes out only
    // once.
    EXPECT_TRUE(bytes(g.tick(5000)).empty()); // asked once
}

// Every path here, answered or not, ends in Idle with a non-empty outcome text.
TEST(RadioGuard, TheAnswersDecide) {
    struct Case {
        const char *name;
        Bytes serving;      // empty: no answer came
        bool restoreSent;
        Bytes restoreAnswer; // empty: no answer came
        RadioGuard::Outcome outcome;
    };
    const Case cases[] = {
        {"Registered", servingSystem(1), false, {}, RadioGuard::Outcome::Kept},
        {"SearchingRestored", servingSystem(2), true, kSuccess, RadioGuard::Outcome::Restored},
        {"NotRegisteredRestoreRefused", servingSystem(0), true, kFailure, RadioGuard::Outcome::RestoreFailed},
        {"NoRestoreAnswer", servingSystem(2), true, {}, RadioGuard::Outcome::RestoreFailed},
        {"NoServingSystemAnswer", {}, false, {}, RadioGuard::Outcome::NotAsked},
        {"ServingSystemRefused", kFailure, false, {}, RadioGuard::Outcome::NotAsked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RadioGuard g;
        ASSERT_TRUE(g.arm(kRestore.data(), kRestore.size(), 10));
        ASSERT_FALSE(bytes(g.tick(10)).empty());
        // A null pointer tells the guard that no serving-system answer came.
        const Bytes restore = bytes(g.servingSystem(c.serving.empty() ? nullptr : c.serving.data(), c.serving.size()));
        // kFailure also serves as a refused serving-system answer, and then nothing is restored
        // (NotAsked).
        EXPECT_EQ(restore, c.restoreSent ? kRestore : Bytes{});
        // restored is fed only when the guard actually sent the preference; a null pointer again
        // means no answer.
        if (c.restoreSent) g.restored(c.restoreAnswer.empty() ? nullptr : c.restoreAnswer.data(), c.restoreAnswer.size());
        EXPECT_EQ(g.lastOutcome(), c.outcome);
        EXPECT_EQ(g.state(), RadioGuard::State::Idle);
        EXPECT_FALSE(g.lastOutcomeText().empty());
    }
}

// A second lock keeps the preference from before the first; a disarmed guard ignores late answers.
TEST(RadioGuard, RearmKeepsTheFirstPreferenceAndDisarmForgetsIt) {
    RadioGuard g;
    // The second arm moves the deadline to 500 but keeps kRestore, so the tick at 100 sends
    // nothing.
    ASSERT_TRUE(g.arm(kRestore.data(), kRestore.size(), 100));
    ASSERT_TRUE(g.arm(kOther.data(), kOther.size(), 500));
    EXPECT_TRUE(bytes(g.tick(100)).empty());
    ASSERT_FALSE(bytes(g.tick(500)).empty());
    const Bytes searching = servingSystem(2);
    EXPECT_EQ(bytes(g.servingSystem(searching.data(), searching.size())), kRestore);

    RadioGuard h;
    // disarm reports false when nothing was armed.
    EXPECT_FALSE(h.disarm());
    ASSERT_TRUE(h.arm(kRestore.data(), kRestore.size(), 100));
    ASSERT_FALSE(bytes(h.tick(100)).empty());
    EXPECT_TRUE(h.disarm());
    // After disarm, a late answer produces nothing to send and leaves the outcome at None.
    EXPECT_TRUE(bytes(h.servingSystem(searching.data(), searching.size())).empty());
    EXPECT_EQ(h.lastOutcome(), RadioGuard::Outcome::None);
    ASSERT_TRUE(h.arm(kOther.data(), kOther.size(), 200)); // a fresh lock keeps its own preference
    ASSERT_FALSE(bytes(h.tick(200)).empty());
    EXPECT_EQ(bytes(h.servingSystem(searching.data(), searching.size())), kOther);
}

TEST(RadioGuard, RefusesWhatIsNoSetPreferenceMessage) {
    RadioGuard g;
    const Bytes servingRequest = {0x24, 0x00, 0x00, 0x00};
    const Bytes lying = {0x33, 0x00, 0x09, 0x00, 0x17, 0x01, 0x00, 0x00};
    // This header claims a 0x200-byte run, and exactly that many bytes follow.
    Bytes tooLong = {0x33, 0x00, 0x00, 0x02};
    tooLong.resize(4 + 0x200, 0);
    // The guard refuses a message with a different id, a run longer than the bytes present, the
    // 512-byte run and a null pointer, and stays Idle after each.
    EXPECT_FALSE(g.arm(servingRequest.data(), servingRequest.size(), 1));
    EXPECT_FALSE(g.arm(lying.data(), lying.size(), 1));
    EXPECT_FALSE(g.arm(tooLong.data(), tooLong.size(), 1));
    EXPECT_FALSE(g.arm(nullptr, 0, 1));
    EXPECT_EQ(g.state(), RadioGuard::State::Idle);
}

} // namespace
