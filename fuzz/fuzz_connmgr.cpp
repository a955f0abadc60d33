// Drives modemd's connection manager core with any order of events a modem, the kernel and a user
// could produce: each input byte picks an event (answers right or wrong, stale attempts, drops with
// any reason, service lost and back, the device coming and going, commands, time passing), the
// bytes after it give its values. Checked against a model of the interface: an address or default
// route is never added twice nor removed when absent (a device gone takes them with it), and every
// action is one of its kinds.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "connmgr.hpp"

namespace {

struct Input {
    const std::uint8_t *p;
    std::size_t n;
    std::uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
};

struct Attempts {
    std::uint32_t of[2][16] = {};
};
struct Model {
    Attempts attempts;
    bool address[2] = {false, false};
    bool route[2] = {false, false};
};

modemd::SessionSettings settingsFor(int family, Input &in) {
    modemd::SessionSettings s;
    const bool wrongFamily = (in.byte() & 7) == 0;
    s.address.family = static_cast<std::uint8_t>((family == 1) != wrongFamily ? 6 : 4);
    s.address.prefix = static_cast<std::uint8_t>(in.byte() % 129);
    s.address.bytes[0] = 10;
    s.address.bytes[3] = in.byte();
    if (in.byte() & 1) {
        s.gateway = s.address;
        s.gateway.bytes[3] ^= 1;
    }
    s.dns[0] = s.address;
    s.mtu = in.word();
    return s;
}

void check(modemd::ConnectionManager &m, Model &model) {
    modemd::Action a;
    while (m.next(&a)) {
        const int f = static_cast<int>(a.family);
        if (f > 1) std::abort();
        switch (a.kind) {
        case modemd::Action::Kind::Address:
            if (a.flag == model.address[f]) std::abort();
            model.address[f] = a.flag;
            break;
        case modemd::Action::Kind::Route:
            if (a.flag == model.route[f]) std::abort();
            model.route[f] = a.flag;
            break;
        case modemd::Action::Kind::Log:
            if (std::memchr(a.text, 0, sizeof a.text) == nullptr) std::abort();
            break;
        default:
            if (static_cast<int>(a.kind) > static_cast<int>(modemd::Action::Kind::Log)) std::abort();
            if (a.attempt) model.attempts.of[f][static_cast<int>(a.kind)] = a.attempt;
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Input in{data, size};
    modemd::ConnectionConfig config;
    config.name = "fuzz";
    config.hasApn = true;
    const std::uint8_t setup = in.byte();
    config.ipv4 = (setup & 3) != 2;
    config.ipv6 = (setup & 3) != 1;
    config.retryMinS = 1 + (setup >> 2 & 3);
    config.retryMaxS = 60;
    config.retryJitterPct = setup & 0x40 ? 20 : 0;
    config.stallS = setup & 0x80 ? 20 : 0;
    config.stallRedials = 2;
    config.statsIntervalS = 5;
    modemd::ConnectionManager m(config, 1u + setup);
    Model model;
    long long now = 1000;
    using K = modemd::Action::Kind;
    while (in.n > 0) {
        const std::uint8_t op = in.byte();
        const modemd::Family f = op & 0x80 ? modemd::Family::V6 : modemd::Family::V4;
        const int fi = static_cast<int>(f);
        auto attempt = [&](K k) {
            const std::uint32_t a = model.attempts.of[fi][static_cast<int>(k)];
            return in.byte() & 1 ? a : a + 1; // mostly the one asked, sometimes a stale one
        };
        switch (op & 0x1F) {
        case 0: m.up(now); break;
        case 1: m.down(now); break;
        case 2: m.restart(now); break;
        case 3: m.deviceUp(now); break;
        case 4:
            m.deviceDown(now);
            check(m, model);
            // The interface went with the device, and what was on it.
            model = Model{model.attempts, {false, false}, {false, false}};
            break;
        case 5: m.servingSystem(in.byte() & 1, now); break;
        case 6: m.dataFormatAnswer(in.byte() & 1, in.byte() & 1, now); break;
        case 7: m.rawIpResult(in.byte() & 1, in.byte() & 1, now); break;
        case 8: m.ipFamilyAnswer(f, attempt(K::SetIpFamily), in.byte() & 1, now); break;
        case 9: {
            const std::uint32_t a = attempt(K::StartNetwork);
            const std::uint8_t how = in.byte();
            modemd::CallEnd end{in.word(), static_cast<std::uint16_t>(in.byte() % 10), in.word()};
            m.startAnswer(f, a, how % 3 == 0, how % 3 == 1, in.word(), end, now);
            break;
        }
        case 10: {
            const std::uint32_t a = attempt(K::GetSettings);
            const bool ok = in.byte() & 1;
            m.settingsAnswer(f, a, ok, settingsFor(fi, in), now);
            break;
        }
        case 11: {
            const std::uint32_t a = attempt(K::GetStatistics);
            const bool ok = in.byte() & 1;
            const std::uint64_t rx = in.word(), tx = in.word();
            m.statisticsAnswer(f, a, ok, rx, tx, now);
            break;
        }
        case 12: m.operatingModeAnswer(in.byte() & 1, now); break;
        case 13: m.stopAnswer(f, now); break;
        case 14: {
            modemd::CallEnd end{in.word(), static_cast<std::uint16_t>(in.byte() % 10), in.word()};
            m.packetStatus(f, in.byte() & 1, end, now);
            break;
        }
        case 15: m.settingsChanged(f, now); break;
        case 16: {
            modemd::Action refused;
            refused.kind = in.byte() & 1 ? K::Address : K::Route;
            refused.family = f;
            refused.flag = in.byte() & 1;
            // Only what the kernel could refuse: a change that the model holds as done.
            bool &held = refused.kind == K::Address ? model.address[fi] : model.route[fi];
            if (refused.flag && held) {
                held = false; // the kernel did not take it
                m.netlinkRefused(refused, -17, now);
                check(m, model);
            }
            break;
        }
        default: {
            now += static_cast<long long>(in.word()) * 50;
            m.tick(now);
            break;
        }
        }
        check(m, model);
        (void)m.state();
        (void)m.nextDeadline();
    }
    return 0;
}
