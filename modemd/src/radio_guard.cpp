// The band lock's rollback guard: see radio_guard.hpp.
#include "radio_guard.hpp"

#include <cstring>
#include <utility>

#include "qmuxframe.hpp"

namespace modemd {

namespace {

// The message id a restore message must carry for arm to take it.
constexpr std::uint16_t kSetSystemSelection = 0x0033;
constexpr std::uint8_t kServingSystemRequest[] = {0x24, 0x00, 0x00, 0x00};
// Compared with the first byte of the serving-system TLV 0x01.
constexpr std::uint8_t kRegistered = 1;

std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The QMI error of a response (0 success), or -1 when it has no well-formed result.
int responseError(const std::uint8_t *m, std::size_t n) {
    if (!m || !qmux::wellFormedMessage(m, n)) return -1;
    std::uint16_t len = 0;
    const std::uint8_t *v = qmux::findTlv(m, n, 0x02, &len);
    if (!v || len != 4) return -1;
    // TLV 0x02 holds a status and an error, each 16 bits little-endian: status 0 gives 0, else the
    // error, e.g. status 1 with error 0x0005 gives 5.
    return le16(v) == 0 ? 0 : le16(v + 2);
}

} // namespace

bool RadioGuard::arm(const std::uint8_t *restore, std::size_t length, long long deadlineMs) {
    if (!restore || length > kRestoreRoom || !qmux::wellFormedMessage(restore, length) ||
        le16(restore) != kSetSystemSelection)
        return false;
    // Only an arm from Idle saves the restore message: arming again keeps the preference from
    // before the first change and just moves the deadline.
    if (state_ == State::Idle) {
        std::memcpy(restore_, restore, length);
        restoreLength_ = length;
    }
    // While the check is under way, a new arm only sets the deadline, and the state stays
    // Checking.
    if (state_ != State::Checking) state_ = State::Armed;
    deadline_ = deadlineMs;
    return true;
}

bool RadioGuard::disarm() {
    if (state_ == State::Idle) return false;
    state_ = State::Idle; // an answer still due is ignored
    waitingRestore_ = false;
    restoreLength_ = 0;
    return true;
}

RadioGuard::Send RadioGuard::tick(long long nowMs) {
    // Returns nothing until the deadline passes; then, once, the serving-system request the caller
    // is to send.
    if (state_ != State::Armed || nowMs < deadline_) return {};
    state_ = State::Checking;
    waitingRestore_ = false;
    return {kServingSystemRequest, sizeof kServingSystemRequest};
}

// The largest long long when not armed, so it never wins a minimum over deadlines.
long long RadioGuard::nextDeadline() const { return state_ == State::Armed ? deadline_ : 0x7FFFFFFFFFFFFFFFll; }

RadioGuard::Send RadioGuard::servingSystem(const std::uint8_t *response, std::size_t length) {
    if (state_ != State::Checking || waitingRestore_) return {};
    if (responseError(response, length) != 0) {
        finish(Outcome::NotAsked, "the modem did not tell its serving system: the preference was left as it is");
        return {};
    }
    std::uint16_t len = 0;
    const std::uint8_t *ss = qmux::findTlv(response, length, 0x01, &len);
    // Registered: the new preference stays; any other state sends the saved restore message and
    // waits for restored().
    if (ss && len >= 1 && ss[0] == kRegistered) {
        finish(Outcome::Kept, "the modem has service: the new preference is kept");
        return {};
    }
    waitingRestore_ = true;
    return {restore_, restoreLength_};
}

void RadioGuard::restored(const std::uint8_t *response, std::size_t length) {
    // Ignored unless a restore is awaited, so a late answer after disarm or finish changes
    // nothing.
    if (state_ != State::Checking || !waitingRestore_) return;
    if (responseError(response, length) == 0)
        finish(Outcome::Restored, "no service when the time ran out: the previous preference was restored");
    else
        finish(Outcome::RestoreFailed, "no service when the time ran out, and the modem refused the previous preference");
}

void RadioGuard::finish(Outcome o, std::string text) {
    state_ = State::Idle;
    waitingRestore_ = false;
    restoreLength_ = 0;
    outcome_ = o;
    outcomeText_ = std::move(text);
}

} // namespace modemd
