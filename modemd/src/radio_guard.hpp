// The band lock's rollback guard: it keeps the message that restores the modem's previous system
// selection preference and, when its time runs out, asks the modem for its serving system; without
// service it sends the restore message. It does no I/O: modemd's loop sends what it asks for and
// hands the answers back (like the session), so that tests drive it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace modemd {

class RadioGuard {
public:
    static constexpr std::size_t kRestoreRoom = 512;
    enum class Outcome : std::uint8_t { None = 0, Kept = 1, Restored = 2, RestoreFailed = 3, NotAsked = 4 };
    enum class State : std::uint8_t { Idle = 0, Armed = 1, Checking = 2 };

    // A request for the modem: NAS message bytes (id, length, TLVs), or nothing (length 0).
    struct Send {
        const std::uint8_t *message = nullptr;
        std::size_t length = 0;
    };

    // Arms the guard: restore (a NAS set system selection preference message) is kept unless the
    // guard already holds one (the preference before the first change stays the one restored).
    // False when the message is not such a message or too long.
    bool arm(const std::uint8_t *restore, std::size_t length, long long deadlineMs);
    bool disarm();
    // The time has come: the serving system request to send (once).
    Send tick(long long nowMs);
    long long nextDeadline() const;
    // The modem's answer to the serving system request (a response message; null: none came).
    // Returns the restore message to send when the modem has no service.
    Send servingSystem(const std::uint8_t *response, std::size_t length);
    // The modem's answer to the restore message (null: none came).
    void restored(const std::uint8_t *response, std::size_t length);

    State state() const { return state_; }
    long long deadline() const { return deadline_; }
    Outcome lastOutcome() const { return outcome_; }
    // What happened at the last check, in words (for the log and the status).
    const std::string &lastOutcomeText() const { return outcomeText_; }

private:
    void finish(Outcome o, std::string text);
    State state_ = State::Idle;
    long long deadline_ = 0;
    std::uint8_t restore_[kRestoreRoom] = {};
    std::size_t restoreLength_ = 0;
    bool waitingRestore_ = false;
    Outcome outcome_ = Outcome::None;
    std::string outcomeText_;
};

} // namespace modemd
