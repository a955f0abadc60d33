// The connection manager's protocol core: see connmgr.hpp.
#include "connmgr.hpp"

#include "modemapi/qawds.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace modemd {
namespace {

// Any action not listed, including unknown and back-off, ends up as BackOff, so an unfamiliar
// reason is retried with back-off rather than given up on.
EndClass fromAction(eQaWdsCallEndAction action) {
    switch (action) {
    case eQA_WDS_CALL_END_RETRY_AT_ONCE: return EndClass::AtOnce;
    case eQA_WDS_CALL_END_RETRY_WHEN_REGISTERED: return EndClass::WhenRegistered;
    case eQA_WDS_CALL_END_BAD_APN: return EndClass::BadApn;
    case eQA_WDS_CALL_END_AUTHENTICATION: return EndClass::Authentication;
    case eQA_WDS_CALL_END_SUBSCRIPTION: return EndClass::Subscription;
    case eQA_WDS_CALL_END_FAMILY: return EndClass::FamilyRefused;
    case eQA_WDS_CALL_END_LOCAL_POLICY: return EndClass::LocalPolicy;
    case eQA_WDS_CALL_END_CLIENT_END: return EndClass::ClientEnd;
    case eQA_WDS_CALL_END_UNKNOWN:
    case eQA_WDS_CALL_END_BACK_OFF: break;
    }
    return EndClass::BackOff;
}

// The library's entry for the reason: the verbose one when it knows it (the precise one), else the
// generic one; null when it knows neither.
const QaWdsCallEndReason *reasonEntry(const CallEnd &end) {
    // A verbose type of 0 means the modem gave no verbose reason, so only the generic one is
    // looked up.
    if (end.verboseType != 0)
        if (const QaWdsCallEndReason *r = QaWdsVerboseCallEndReason(end.verboseType, static_cast<int16_t>(end.verboseReason)))
            return r;
    return QaWdsGenericCallEndReason(end.generic);
}

const char *familyName(Family f) { return f == Family::V6 ? "IPv6" : "IPv4"; }

} // namespace

EndClass classifyCallEnd(const CallEnd &end) {
    const QaWdsCallEndReason *r = reasonEntry(end);
    // With no library entry the end is treated as temporary (BackOff), never as permanent.
    return r ? fromAction(r->action) : EndClass::BackOff;
}

const char *callEndName(const CallEnd &end) {
    const QaWdsCallEndReason *r = reasonEntry(end);
    return r && r->pName ? r->pName : "unknown";
}

const char *endClassName(EndClass c) {
    switch (c) {
    case EndClass::AtOnce: return "dropped";
    case EndClass::WhenRegistered: return "no service";
    case EndClass::BackOff: return "temporary failure";
    case EndClass::BadApn: return "unknown APN (permanent)";
    case EndClass::Authentication: return "authentication failed (permanent)";
    case EndClass::Subscription: return "not subscribed (permanent)";
    case EndClass::LocalPolicy: return "refused by the modem's settings (permanent)";
    case EndClass::FamilyRefused: return "IP family not offered (permanent)";
    case EndClass::ClientEnd: break;
    }
    return "ended by the host";
}

// failed() handles these apart: FamilyRefused stops that leg for good, while the other four wait
// the longest back-off before dialling again.
bool isPermanent(EndClass c) {
    return c == EndClass::BadApn || c == EndClass::Authentication || c == EndClass::Subscription ||
           c == EndClass::LocalPolicy || c == EndClass::FamilyRefused;
}

const char *connStateName(ConnState s) {
    switch (s) {
    case ConnState::Idle: return "idle";
    case ConnState::Connecting: return "connecting";
    case ConnState::Up: return "up";
    case ConnState::BackingOff: return "backing off";
    case ConnState::Failed: break;
    }
    return "failed";
}

ConnectionManager::ConnectionManager(const ConnectionConfig &config, std::uint32_t seed)
    : config_(config), random_(seed ? seed : 0x9E3779B9u) {
    // legs_ is indexed by the Family value: index 0 is IPv4 and index 1 is IPv6, as the
    // static_cast<Family>(i) loops below rely on.
    legs_[0].status.wanted = config.ipv4;
    legs_[1].status.wanted = config.ipv6;
}

// A ring of kMaxActions slots: the new slot is head_ + count_, taken modulo the size. Null when
// full, so every caller checks before filling the action, and the action is dropped.
Action *ConnectionManager::push(Action::Kind kind, Family f) {
    if (count_ == kMaxActions) {
        // The caller drains after every input; a full queue loses its oldest line of the log first.
        return nullptr;
    }
    Action &a = queue_[(head_ + count_++) % kMaxActions];
    // Reset so that fields left by the action that used this slot before do not carry over.
    a = Action{};
    a.kind = kind;
    a.family = f;
    return &a;
}

void ConnectionManager::log(int level, const char *format, ...) {
    Action *a = push(Action::Kind::Log, Family::V4);
    if (!a) return;
    a->level = level;
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer line to the size of text and keeps it terminated.
    std::vsnprintf(a->text, sizeof a->text, format, args);
    va_end(args);
}

// Pops in FIFO order, so actions are carried out in the order the manager queued them.
bool ConnectionManager::next(Action *pOut) {
    if (count_ == 0) return false;
    *pOut = queue_[head_];
    head_ = (head_ + 1) % kMaxActions;
    --count_;
    return true;
}

void ConnectionManager::request(Leg &l, Family f, Action::Kind kind, long long nowMs) {
    Action *a = push(kind, f);
    // Every request gets a new attempt number. The answer handlers compare it with l.attempt and
    // drop answers to earlier requests; tick() fails the leg once requestDeadline passes.
    ++l.attempt;
    l.requestDeadline = nowMs + kAnswerWaitMs;
    if (a) a->attempt = l.attempt;
}

bool ConnectionManager::anyUp() const {
    return legs_[0].status.state == LegState::Up || legs_[1].status.state == LegState::Up;
}

// Any wanted leg that is Up makes the connection Up. Otherwise connecting wins over backing off,
// which wins over failed. Example: IPv4 Waiting with 2 retries and a temporary end, IPv6 Failed,
// gives BackingOff. With no wanted leg at all it reads Connecting.
ConnState ConnectionManager::state() const {
    if (!wanted_) return ConnState::Idle;
    bool connecting = false, waiting = false, permanent = false;
    for (const Leg &l : legs_) {
        if (!l.status.wanted) continue;
        switch (l.status.state) {
        case LegState::Up: return ConnState::Up;
        case LegState::Failed: permanent = true; break;
        case LegState::Waiting:
            // A leg waiting out a permanent end (a bad APN waits retryMaxS) counts as failed, not
            // as backing off.
            if (l.status.hasEnd && isPermanent(l.status.lastClass)) permanent = true;
            else if (l.status.retries > 0) waiting = true;
            else connecting = true;
            break;
        default: connecting = true; break;
        }
    }
    if (connecting) return ConnState::Connecting;
    if (waiting) return ConnState::BackingOff;
    return permanent ? ConnState::Failed : ConnState::Connecting;
}

// A reason is kept only while the connection is wanted and no family is up. It comes from the
// first wanted leg that has a recorded end.
void ConnectionManager::updateReason(long long nowMs) {
    reason_[0] = 0;
    if (!wanted_ || anyUp()) return;
    if (!device_) {
        std::snprintf(reason_, sizeof reason_, "waiting for the device");
        return;
    }
    for (int i = 0; i < kFamilies; ++i) {
        const LegStatus &s = legs_[i].status;
        if (!s.wanted || !s.hasEnd) continue;
        if (s.state == LegState::Failed) {
            std::snprintf(reason_, sizeof reason_, "%s: %s, not retried", familyName(static_cast<Family>(i)),
                          endClassName(s.lastClass));
        } else if (s.state == LegState::Waiting && legs_[i].waitRegistered) {
            std::snprintf(reason_, sizeof reason_, "%s: %s, waiting for registration", familyName(static_cast<Family>(i)),
                          endClassName(s.lastClass));
        } else if (s.state == LegState::Waiting) {
            // Rounds up to whole seconds: 1500 ms left gives (1500 + 999) / 1000 = 2 s, and a
            // passed retry time gives 0.
            const long long left = s.retryAtMs > nowMs ? (s.retryAtMs - nowMs + 999) / 1000 : 0;
            std::snprintf(reason_, sizeof reason_, "%s: %s, next try in %lld s", familyName(static_cast<Family>(i)),
                          endClassName(s.lastClass), left);
        }
        // Stops at the first leg with an end even when none of the branches wrote, as for a leg
        // that is dialling, which leaves the reason empty.
        return;
    }
}

void ConnectionManager::up(long long nowMs) {
    // Repeated calls do nothing. Each leg restarts with no retries and no wait. Preparation starts
    // now only with the device present; otherwise deviceUp() starts it.
    if (wanted_) return;
    wanted_ = true;
    for (Leg &l : legs_) {
        l.status.state = l.status.wanted ? LegState::Waiting : LegState::Off;
        l.status.retries = 0;
        l.status.retryAtMs = 0;
        l.waitRegistered = false;
    }
    stallRedials_ = 0;
    log(5, "connection %s: bringing up (%s%s%s)", config_.name.c_str(), config_.ipv4 ? "IPv4" : "",
        config_.ipv4 && config_.ipv6 ? " and " : "", config_.ipv6 ? "IPv6" : "");
    if (device_) beginPrep(nowMs);
    updateReason(nowMs);
}

void ConnectionManager::down(long long nowMs) {
    if (!wanted_) return;
    wanted_ = false;
    log(5, "connection %s: taking down", config_.name.c_str());
    for (int i = 0; i < kFamilies; ++i) {
        const Family f = static_cast<Family>(i);
        unconfigure(f, "taken down");
        // The configuration is removed even without the device, but sessions are stopped only
        // while the device is there to take the request.
        if (device_) stopSession(f);
        legs_[i].status.state = LegState::Off;
    }
    if (linkUp_ && device_) {
        Action *a = push(Action::Kind::Link, Family::V4);
        if (a) a->flag = false;
    }
    linkUp_ = false;
    prep_ = Prep::None;
    radioCycle_ = 0;
    updateReason(nowMs);
}

void ConnectionManager::restart(long long nowMs) {
    down(nowMs);
    up(nowMs);
}

void ConnectionManager::deviceUp(long long nowMs) {
    if (device_) return;
    device_ = true;
    // -1 means the registration is unknown, so the first servingSystem() report counts as a change
    // whichever way it goes.
    registered_ = -1;
    if (wanted_) beginPrep(nowMs);
    updateReason(nowMs);
}

void ConnectionManager::deviceDown(long long nowMs) {
    if (!device_) return;
    device_ = false;
    // With the device gone, no stop answers will come, and sessions are taken as lost without any
    // StopNetwork.
    stopsOut_ = 0;
    radioCycle_ = 0;
    for (int i = 0; i < kFamilies; ++i) {
        const Family f = static_cast<Family>(i);
        unconfigure(f, "the device went away");
        Leg &l = legs_[i];
        l.hasSession = false;
        l.statsOut = false;
        // A leg that was dialling or up goes back to Waiting with its retryAtMs kept, so it is
        // dialled once the device and its preparation return.
        if (l.status.state != LegState::Off && l.status.state != LegState::Failed) l.status.state = LegState::Waiting;
    }
    if (linkUp_) {
        Action *a = push(Action::Kind::Link, Family::V4);
        if (a) a->flag = false;
    }
    linkUp_ = false;
    prep_ = Prep::None;
    updateReason(nowMs);
}

void ConnectionManager::servingSystem(bool registered, long long nowMs) {
    const int before = registered_;
    registered_ = registered ? 1 : 0;
    // Only changes act. Gaining registration releases the legs that wait for it. Losing it tears
    // down legs that are up or reading their settings.
    if (registered && before != 1) {
        for (Leg &l : legs_) {
            // A retry time of now lets dialReady() below dial the leg at once.
            if (l.waitRegistered && l.status.state == LegState::Waiting) l.status.retryAtMs = nowMs;
            l.waitRegistered = false;
        }
        dialReady(nowMs);
    } else if (!registered && before != 0) {
        for (int i = 0; i < kFamilies; ++i) {
            Leg &l = legs_[i];
            if (l.status.state != LegState::Up && l.status.state != LegState::Reading) continue;
            log(4, "connection %s: %s: the modem lost service; removing its configuration", config_.name.c_str(),
                familyName(static_cast<Family>(i)));
            unconfigure(static_cast<Family>(i), "no service");
            stopSession(static_cast<Family>(i));
            l.status.hasEnd = true;
            // The recorded end is classed WhenRegistered explicitly, so classifyCallEnd() is not
            // consulted for it.
            l.status.lastEnd = CallEnd{3, 0, 0};
            l.status.lastClass = EndClass::WhenRegistered;
            l.status.state = LegState::Waiting;
            l.waitRegistered = true;
        }
    }
    updateReason(nowMs);
}

void ConnectionManager::beginPrep(long long nowMs) {
    // Preparation runs Format, then RawIp, then Ready. Each step has prepDeadline_, and tick()
    // takes a missed deadline as a refused answer.
    prep_ = Prep::Format;
    prepDeadline_ = nowMs + kAnswerWaitMs;
    Action *a = push(Action::Kind::SetDataFormat, Family::V4);
    if (a) a->flag = config_.dataFormat == DataFormat::RawIp;
}

void ConnectionManager::dataFormatAnswer(bool ok, bool rawIp, long long nowMs) {
    // Outside the Format step, for example after tick() already timed it out, a late answer is
    // ignored.
    if (prep_ != Prep::Format) return;
    const bool wantRaw = config_.dataFormat == DataFormat::RawIp;
    // The modem's applied format rules the kernel's: a modem without WDA keeps what was asked.
    const bool raw = ok ? rawIp : wantRaw;
    if (!ok) log(4, "connection %s: the modem refused the data format; configuring the interface for %s",
                 config_.name.c_str(), raw ? "raw IP" : "802.3");
    else if (raw != wantRaw) log(4, "connection %s: the modem applied %s instead of %s", config_.name.c_str(),
                                 raw ? "raw IP" : "802.3", wantRaw ? "raw IP" : "802.3");
    prep_ = Prep::RawIp;
    prepDeadline_ = nowMs + kAnswerWaitMs;
    // The switch takes a value only while the link is down.
    if (linkUp_) {
        Action *down = push(Action::Kind::Link, Family::V4);
        if (down) down->flag = false;
        // Marked down so that apply() brings the link up again, with its MTU, after the switch.
        linkUp_ = false;
    }
    Action *a = push(Action::Kind::SetRawIp, Family::V4);
    if (a) a->flag = raw;
}

// A missing switch and a refused switch both still reach Ready: dialling never waits on the raw-IP
// setting.
void ConnectionManager::rawIpResult(bool ok, bool noSwitch, long long nowMs) {
    if (prep_ != Prep::RawIp) return;
    if (noSwitch) log(6, "connection %s: the interface has no raw-IP switch (not qmi_wwan); configured without it",
                      config_.name.c_str());
    else if (!ok) log(4, "connection %s: the raw-IP switch could not be set; going on", config_.name.c_str());
    prep_ = Prep::Ready;
    dialReady(nowMs);
}

void ConnectionManager::dialReady(long long nowMs) {
    // Nothing is dialled during a radio cycle. operatingModeAnswer() calls this again once the
    // radio is back online.
    if (!wanted_ || !device_ || prep_ != Prep::Ready || radioCycle_ != 0) return;
    for (int i = 0; i < kFamilies; ++i) {
        Leg &l = legs_[i];
        if (l.status.state != LegState::Waiting || nowMs < l.status.retryAtMs) continue;
        // A leg that is due but waits for registration stays Waiting. servingSystem() releases it
        // when registration comes.
        if (l.waitRegistered && registered_ != 1) continue;
        dial(static_cast<Family>(i), nowMs);
    }
}

void ConnectionManager::dial(Family f, long long nowMs) {
    Leg &l = leg_(f);
    l.status.state = LegState::SettingFamily;
    l.waitRegistered = false;
    log(6, "connection %s: %s: dialling%s", config_.name.c_str(), familyName(f), l.status.retries ? " again" : "");
    request(l, f, Action::Kind::SetIpFamily, nowMs);
}

void ConnectionManager::ipFamilyAnswer(Family f, std::uint32_t attempt, bool ok, long long nowMs) {
    Leg &l = leg_(f);
    // Answers for another state or an older attempt are dropped, so a late answer cannot move a
    // leg that has since failed or been redialled.
    if (l.status.state != LegState::SettingFamily || attempt != l.attempt) return;
    // A modem without Set IP Family serves IPv4 on every client: IPv4 goes on, IPv6 would not be one.
    if (!ok && f == Family::V6) {
        log(4, "connection %s: IPv6: the modem refused Set IP Family", config_.name.c_str());
        // An IPv4 refusal goes on to Start Network. For IPv6 the end is classed through
        // classifyCallEnd() like any modem-given end.
        failed(f, CallEnd{1014, 0, 0}, true, nowMs);
        return;
    }
    l.status.state = LegState::Starting;
    request(l, f, Action::Kind::StartNetwork, nowMs);
}

void ConnectionManager::startAnswer(Family f, std::uint32_t attempt, bool ok, bool noEffect, std::uint32_t handle,
                                    const CallEnd &end, long long nowMs) {
    Leg &l = leg_(f);
    // A "no effect" answer counts as success.
    if (l.status.state != LegState::Starting || attempt != l.attempt) return;
    if (!ok && !noEffect) {
        failed(f, end, true, nowMs);
        return;
    }
    // "No effect": the modem has this client's session up already; its settings are applied as usual.
    if (noEffect) log(6, "connection %s: %s: the session was up already", config_.name.c_str(), familyName(f));
    else l.handle = handle;
    // On "no effect" the handle kept from the earlier start stays in place, since only a fresh
    // start replaces it.
    l.hasSession = true;
    l.status.state = LegState::Reading;
    request(l, f, Action::Kind::GetSettings, nowMs);
}

void ConnectionManager::settingsAnswer(Family f, std::uint32_t attempt, bool ok, const SessionSettings &s, long long nowMs) {
    Leg &l = leg_(f);
    // Up is accepted too because settingsChanged() re-reads the settings of a leg that is already
    // up.
    if ((l.status.state != LegState::Reading && l.status.state != LegState::Up) || attempt != l.attempt) return;
    // The modem may answer with the other family's address. A mismatch is handled like unreadable
    // settings: the leg is torn down and retried with back-off.
    const bool familyMatches = s.address.family == familyNumber(f);
    if (!ok || !familyMatches) {
        log(4, "connection %s: %s: %s", config_.name.c_str(), familyName(f),
            ok ? "the settings carry no address of this family" : "the settings could not be read");
        unconfigure(f, "no settings");
        stopSession(f);
        failed(f, CallEnd{}, false, nowMs);
        return;
    }
    // Identical settings while up change nothing. Different ones are removed first and then
    // applied afresh.
    if (l.status.state == LegState::Up) {
        if (s.address == l.status.settings.address && s.gateway == l.status.settings.gateway &&
            s.mtu == l.status.settings.mtu && s.dns[0] == l.status.settings.dns[0] && s.dns[1] == l.status.settings.dns[1])
            return;
        log(5, "connection %s: %s: the settings changed; configuring them afresh", config_.name.c_str(), familyName(f));
        unconfigure(f, "settings changed");
    }
    l.status.settings = s;
    apply(f, nowMs);
}

void ConnectionManager::apply(Family f, long long nowMs) {
    Leg &l = leg_(f);
    const SessionSettings &s = l.status.settings;
    // A configured MTU overrides the modem's. Example: config 0, modem 1430, link up at 1500
    // queues a Link action with 1430. With 0 from both, the link is raised only when it is down,
    // and linkMtu_ keeps its value.
    const std::uint32_t mtu = config_.mtu ? config_.mtu : s.mtu;
    if (!linkUp_ || (mtu && mtu != linkMtu_)) {
        Action *a = push(Action::Kind::Link, f);
        if (a) {
            a->flag = true;
            a->value = mtu;
        }
        linkUp_ = true;
        if (mtu) linkMtu_ = mtu;
    }
    Action *addr = push(Action::Kind::Address, f);
    if (addr) {
        addr->flag = true;
        addr->address = s.address;
    }
    // These flags record what was added, so unconfigure() removes exactly these items.
    l.addressAdded = true;
    // The default route is added only when it is configured and the modem gave a valid gateway.
    if (config_.defaultRoute && s.gateway.valid()) {
        Action *route = push(Action::Kind::Route, f);
        if (route) {
            route->flag = true;
            route->address = s.gateway;
            route->value = config_.routeMetric;
        }
        l.routeAdded = true;
    }
    l.configured = true;
    const bool wasUp = l.status.state == LegState::Up;
    l.status.state = LegState::Up;
    // upSinceMs is kept across a settings change, so the stable-up time counts from the first up.
    if (!wasUp) l.status.upSinceMs = nowMs;
    l.nextStatsMs = nowMs + static_cast<long long>(config_.statsIntervalS) * 1000;
    // The stall clock starts at the moment the leg comes up.
    l.rxStillSinceMs = nowMs;
    l.statsOut = false;
    push(Action::Kind::WriteDns, f);
    Action *hook = push(Action::Kind::Hook, f);
    if (hook) hook->event = "up";
    log(5, "connection %s: %s up: %s/%u via %s, MTU %u", config_.name.c_str(), familyName(f), addressText(s.address).c_str(),
        s.address.prefix, s.gateway.valid() ? addressText(s.gateway).c_str() : "(none)", mtu);
    updateReason(nowMs);
}

void ConnectionManager::unconfigure(Family f, const char *why) {
    Leg &l = leg_(f);
    // Only configured legs are touched, so repeated calls from several teardown paths queue their
    // actions once.
    if (!l.configured) return;
    // Removed even when the device went away: a control device that comes back without its network
    // interface going (a modem reset behind a hub) leaves them; the host takes "gone" as done.
    if (l.routeAdded) {
        Action *a = push(Action::Kind::Route, f);
        if (a) {
            a->flag = false;
            a->address = l.status.settings.gateway;
            a->value = config_.routeMetric;
        }
    }
    if (l.addressAdded) {
        Action *a = push(Action::Kind::Address, f);
        if (a) {
            a->flag = false;
            a->address = l.status.settings.address;
        }
    }
    l.routeAdded = l.addressAdded = l.configured = false;
    // DNS is rewritten when the other family is still configured, so its servers remain. Otherwise
    // DNS is removed.
    const bool otherUp = leg_(f == Family::V4 ? Family::V6 : Family::V4).configured;
    push(otherUp ? Action::Kind::WriteDns : Action::Kind::RemoveDns, f);
    Action *hook = push(Action::Kind::Hook, f);
    if (hook) hook->event = "down";
    log(5, "connection %s: %s down (%s); its configuration removed", config_.name.c_str(), familyName(f), why);
}

void ConnectionManager::stopSession(Family f) {
    Leg &l = leg_(f);
    // Without a session nothing is sent, which keeps stopsOut_ from counting stops that never get
    // an answer.
    if (!l.hasSession) return;
    l.hasSession = false;
    Action *a = push(Action::Kind::StopNetwork, f);
    if (a) a->value = l.handle;
    l.handle = 0;
    // stopsOut_ counts StopNetwork requests still unanswered. stopAnswer() decrements it, and
    // deviceDown() clears it.
    ++stopsOut_;
}

void ConnectionManager::stopAnswer(Family, long long) {
    if (stopsOut_ > 0) --stopsOut_;
}

// The wait doubles per failure from retryMinS up to retryMaxS, plus up to retryJitterPct of
// itself, capped at the most. Example: 5 s, 300 s, 10 %, 4 failures gives 40000 ms plus 0 to 4000
// ms.
long long ConnectionManager::backOff(std::uint32_t failures) {
    const long long least = static_cast<long long>(config_.retryMinS) * 1000;
    const long long most = static_cast<long long>(config_.retryMaxS) * 1000;
    long long wait = least;
    // Failures of 0 or 1 give the least wait; the loop also stops once the wait reaches the most.
    for (std::uint32_t i = 1; i < failures && wait < most; ++i) wait *= 2;
    if (wait > most) wait = most;
    // xorshift32: spreads the routers of one cell that lost it at the same moment.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    const long long spread = wait * config_.retryJitterPct / 100;
    // The modulus of spread + 1 makes the full spread reachable.
    if (spread > 0) wait += static_cast<long long>(random_ % static_cast<std::uint32_t>(spread + 1));
    return wait > most ? most : wait;
}

void ConnectionManager::schedule(Family f, long long delayMs, long long nowMs) {
    Leg &l = leg_(f);
    l.status.state = LegState::Waiting;
    l.status.retryAtMs = nowMs + delayMs;
}

void ConnectionManager::failed(Family f, const CallEnd &end, bool haveEnd, long long nowMs) {
    Leg &l = leg_(f);
    ++l.status.retries;
    // Without an end (no answer, no settings, kernel refusal) the failure is always classed
    // BackOff.
    const EndClass c = haveEnd ? classifyCallEnd(end) : EndClass::BackOff;
    l.status.hasEnd = haveEnd;
    l.status.lastEnd = end;
    l.status.lastClass = c;
    const char *name = config_.name.c_str();
    // A re-dial made for a stall that fails counts toward cycling the radio.
    if (stallRedials_ > 0) {
        if (stallRedials_ >= config_.stallRedials) {
            schedule(f, 0, nowMs);
            cycleRadio(nowMs);
            return;
        }
        ++stallRedials_;
    }
    switch (c) {
    case EndClass::FamilyRefused:
        // The leg stays Failed until down() and up() reset it, while the other family goes on.
        l.status.state = LegState::Failed;
        log(3, "connection %s: %s: %s (%s); not dialled again (the other family carries on)", name, familyName(f),
            endClassName(c), callEndName(end));
        break;
    case EndClass::BadApn:
    case EndClass::Authentication:
    case EndClass::Subscription:
    case EndClass::LocalPolicy:
        schedule(f, static_cast<long long>(config_.retryMaxS) * 1000, nowMs);
        log(3, "connection %s: %s: %s (%s); waiting the longest back-off, %u s, before trying again", name, familyName(f),
            endClassName(c), callEndName(end), config_.retryMaxS);
        break;
    case EndClass::WhenRegistered:
        schedule(f, backOff(l.status.retries), nowMs);
        // A leg waits for registration only while the modem is not registered; otherwise the
        // back-off alone gates it.
        l.waitRegistered = registered_ != 1;
        log(4, "connection %s: %s: %s; dialling when registered", name, familyName(f), endClassName(c));
        break;
    case EndClass::AtOnce:
    case EndClass::ClientEnd:
        // Only the first failure retries after kAtOnceMs. Later ones fall through to the back-off.
        if (l.status.retries == 1) {
            schedule(f, kAtOnceMs, nowMs);
            log(4, "connection %s: %s: %s (%s); dialling again at once", name, familyName(f), endClassName(c),
                callEndName(end));
            break;
        }
        [[fallthrough]];
    case EndClass::BackOff: {
        // After a drop's retry at once, the back-off starts at its least.
        const bool dropped = c == EndClass::AtOnce || c == EndClass::ClientEnd;
        // One less for drops, so the first back-off after the at-once retry is the least. Example:
        // retries 2 gives backOff(1) = retryMinS.
        const long long wait = backOff(dropped ? l.status.retries - 1 : l.status.retries);
        schedule(f, wait, nowMs);
        log(4, "connection %s: %s: %s (%s), failure %u; next try in %lld ms", name, familyName(f),
            haveEnd ? endClassName(c) : "failed", haveEnd ? callEndName(end) : "no answer or no settings", l.status.retries, wait);
        break;
    }
    }
    updateReason(nowMs);
}

void ConnectionManager::packetStatus(Family f, bool connected, const CallEnd &end, long long nowMs) {
    Leg &l = leg_(f);
    // Only disconnections act, and only on legs that are up or reading their settings.
    if (connected) return;
    if (l.status.state != LegState::Up && l.status.state != LegState::Reading) return;
    // The modem ended the session itself, so no StopNetwork is sent for it.
    l.hasSession = false;
    unconfigure(f, "the session ended");
    // A drop after a while up starts afresh: the first retry is at once.
    if (nowMs - l.status.upSinceMs >= kStableUpMs) l.status.retries = 0;
    failed(f, end, true, nowMs);
}

void ConnectionManager::settingsChanged(Family f, long long nowMs) {
    Leg &l = leg_(f);
    if (l.status.state != LegState::Up) return;
    // The answer goes to settingsAnswer(), which compares it with the applied settings.
    request(l, f, Action::Kind::GetSettings, nowMs);
}

void ConnectionManager::netlinkRefused(const Action &a, int error, long long nowMs) {
    // Only refused additions of an address or route take a leg down. Refused removals and link
    // changes are logged only.
    const bool adding = a.flag && (a.kind == Action::Kind::Address || a.kind == Action::Kind::Route);
    log(3, "connection %s: the kernel refused %s %s: %s", config_.name.c_str(), a.flag ? "adding" : "removing",
        a.kind == Action::Kind::Address ? "the address" : a.kind == Action::Kind::Route ? "the default route" : "the link change",
        std::strerror(-error));
    if (!adding) return;
    // A family whose address or route cannot be set is not up: removed, and dialled again later.
    Leg &l = leg_(a.family);
    if (l.status.state != LegState::Up) return;
    // The refused item's flag is cleared so that unconfigure() does not try to remove what was
    // never added.
    if (a.kind == Action::Kind::Address) l.addressAdded = false;
    else l.routeAdded = false;
    unconfigure(a.family, "the kernel refused its configuration");
    stopSession(a.family);
    failed(a.family, CallEnd{}, false, nowMs);
}

void ConnectionManager::statisticsAnswer(Family f, std::uint32_t attempt, bool ok, std::uint64_t rx, std::uint64_t tx,
                                         long long nowMs) {
    Leg &l = leg_(f);
    // Only the answer to the outstanding request of this attempt, on a leg still up, counts.
    if (!l.statsOut || attempt != l.attempt || l.status.state != LegState::Up) return;
    l.statsOut = false;
    if (!ok) return;
    // A change in rx, or tx going below what was read before (the counters restarted), restarts
    // the stall clock and the tx baseline.
    if (rx != l.status.rxBytes || tx < l.status.txBytes) {
        // Something came (or the counters started afresh): no stall, and a stall recovery worked.
        l.rxStillSinceMs = nowMs;
        l.txAtStill = tx;
        // Only received data ends a stall recovery.
        if (rx > l.status.rxBytes && stallRedials_ > 0) {
            log(6, "connection %s: %s: data flows again", config_.name.c_str(), familyName(f));
            stallRedials_ = 0;
        }
    }
    l.status.rxBytes = rx;
    l.status.txBytes = tx;
    if (config_.stallS == 0) return;
    // A stall needs both a still rx for stallS and sent data since the baseline. Example: stallS
    // 60, rx unchanged for 61 s and tx above txAtStill calls stall(). An idle link is never called
    // stalled.
    if (nowMs - l.rxStillSinceMs >= static_cast<long long>(config_.stallS) * 1000 && tx > l.txAtStill) stall(f, nowMs);
}

void ConnectionManager::stall(Family f, long long nowMs) {
    Leg &l = leg_(f);
    log(4, "connection %s: %s: stalled: nothing received for %lld s while %llu bytes were sent; re-dialling",
        config_.name.c_str(), familyName(f), (nowMs - l.rxStillSinceMs) / 1000,
        static_cast<unsigned long long>(l.status.txBytes - l.txAtStill));
    unconfigure(f, "stalled");
    stopSession(f);
    // Re-dials are counted in stallRedials_. Once the limit is reached, the leg is scheduled at
    // once and the radio is cycled.
    if (stallRedials_ >= config_.stallRedials) {
        schedule(f, 0, nowMs);
        cycleRadio(nowMs);
        return;
    }
    ++stallRedials_;
    schedule(f, kAtOnceMs, nowMs);
    updateReason(nowMs);
}

void ConnectionManager::cycleRadio(long long nowMs) {
    // radioCycle_ is 1 while low power is asked for, 2 while online is asked for, and 0 otherwise.
    // A second call during a cycle does nothing.
    if (radioCycle_ != 0) return;
    log(3, "connection %s: %u re-dials did not bring data back; cycling the radio (low power, then online)",
        config_.name.c_str(), stallRedials_);
    for (int i = 0; i < kFamilies; ++i) {
        unconfigure(static_cast<Family>(i), "radio cycled");
        stopSession(static_cast<Family>(i));
        Leg &l = legs_[i];
        // Every live leg is put back to Waiting with no delay, so dialReady() dials it as soon as
        // the cycle ends.
        if (l.status.state != LegState::Off && l.status.state != LegState::Failed) schedule(static_cast<Family>(i), 0, nowMs);
    }
    radioCycle_ = 1;
    // prepDeadline_ is shared with preparation. tick() takes its passing as a refused answer and
    // moves the cycle on.
    prepDeadline_ = nowMs + kAnswerWaitMs;
    Action *a = push(Action::Kind::SetOperatingMode, Family::V4);
    if (a) a->flag = false;
}

void ConnectionManager::operatingModeAnswer(bool ok, long long nowMs) {
    // A refusal or a timeout does not stop the cycle; it is logged and the next step goes ahead.
    if (radioCycle_ == 1) {
        if (!ok) log(4, "connection %s: the modem refused low power", config_.name.c_str());
        radioCycle_ = 2;
        prepDeadline_ = nowMs + kAnswerWaitMs;
        Action *a = push(Action::Kind::SetOperatingMode, Family::V4);
        if (a) a->flag = true;
    } else if (radioCycle_ == 2) {
        if (!ok) log(4, "connection %s: the modem refused online", config_.name.c_str());
        radioCycle_ = 0;
        stallRedials_ = 0;
        ++recoveries_;
        Action *hook = push(Action::Kind::Hook, Family::V4);
        if (hook) hook->event = "recover";
        log(5, "connection %s: radio cycled; hook run with event recover; dialling again", config_.name.c_str());
        dialReady(nowMs);
    }
}

void ConnectionManager::tick(long long nowMs) {
    if (!wanted_ || !device_) return;
    // A missed preparation deadline is handled like a refused answer, so preparation always
    // reaches Ready.
    if ((prep_ == Prep::Format || prep_ == Prep::RawIp) && nowMs >= prepDeadline_) {
        // The modem never answered the data format: it is configured as asked.
        if (prep_ == Prep::Format) dataFormatAnswer(false, false, nowMs);
        else rawIpResult(false, false, nowMs);
    }
    if (radioCycle_ != 0 && nowMs >= prepDeadline_) operatingModeAnswer(false, nowMs);
    for (int i = 0; i < kFamilies; ++i) {
        const Family f = static_cast<Family>(i);
        Leg &l = legs_[i];
        switch (l.status.state) {
        case LegState::SettingFamily:
        case LegState::Starting:
        case LegState::Reading:
            if (nowMs >= l.requestDeadline) {
                log(4, "connection %s: %s: the modem did not answer", config_.name.c_str(), familyName(f));
                // A leg reading its settings already has a session and may have an old
                // configuration, so both are removed before the failure.
                if (l.status.state == LegState::Reading) {
                    unconfigure(f, "no answer");
                    stopSession(f);
                }
                failed(f, CallEnd{}, false, nowMs);
            }
            break;
        case LegState::Up:
            // Once up for kStableUpMs, the retries are cleared, so a later drop starts with an
            // at-once retry.
            if (l.status.retries && nowMs - l.status.upSinceMs >= kStableUpMs) l.status.retries = 0;
            // A lost statistics answer is given up on at its deadline, so the next poll can go
            // out.
            if (l.statsOut && nowMs >= l.requestDeadline) l.statsOut = false;
            if (!l.statsOut && nowMs >= l.nextStatsMs) {
                l.nextStatsMs = nowMs + static_cast<long long>(config_.statsIntervalS) * 1000;
                l.statsOut = true;
                request(l, f, Action::Kind::GetStatistics, nowMs);
            }
            break;
        default: break;
        }
    }
    // Legs whose retry time has passed are dialled here.
    dialReady(nowMs);
    updateReason(nowMs);
}

// Mirrors tick(): only times on which tick() acts are reported. A leg that is waiting for
// registration, or waiting while preparation is unfinished, adds none.
long long ConnectionManager::nextDeadline() const {
    long long next = 0x7FFFFFFFFFFFFFFFll;
    if (!wanted_ || !device_) return next;
    auto sooner = [&next](long long t) {
        if (t < next) next = t;
    };
    if (prep_ == Prep::Format || prep_ == Prep::RawIp || radioCycle_ != 0) sooner(prepDeadline_);
    for (const Leg &l : legs_) {
        switch (l.status.state) {
        case LegState::Waiting:
            if (!l.waitRegistered && prep_ == Prep::Ready) sooner(l.status.retryAtMs);
            break;
        case LegState::SettingFamily:
        case LegState::Starting:
        case LegState::Reading: sooner(l.requestDeadline); break;
        case LegState::Up:
            sooner(l.statsOut ? l.requestDeadline : l.nextStatsMs);
            if (l.status.retries) sooner(l.status.upSinceMs + kStableUpMs);
            break;
        default: break;
        }
    }
    return next;
}

} // namespace modemd
