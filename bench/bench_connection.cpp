// bench_connection: the connection manager's core through 1 000 drop/reconnect cycles, driven
// without I/O by a scripted modem (each cycle: the bearer drops, its configuration is removed, the
// re-dial a second later, Set IP Family, Start Network, Get Current Settings with a new address,
// the configuration applied), dual stack. Prints the time per cycle and the process's resident
// memory idle (after the first bring-up) and after 10, 100 and 1 000 cycles: it must stay flat.
// Exits 1 when a cycle does not come back up or the memory grows.
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "connmgr.hpp"

namespace {

long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::stol(line.substr(6));
    return -1;
}

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct Modem {
    modemd::ConnectionManager &m;
    std::uint8_t lastOctet = 10;
    unsigned long long actions = 0;

    void run(long long now) {
        modemd::Action a;
        while (m.next(&a)) {
            ++actions;
            using K = modemd::Action::Kind;
            switch (a.kind) {
            case K::SetDataFormat: m.dataFormatAnswer(true, a.flag, now); break;
            case K::SetRawIp: m.rawIpResult(true, false, now); break;
            case K::SetIpFamily: m.ipFamilyAnswer(a.family, a.attempt, true, now); break;
            case K::StartNetwork: m.startAnswer(a.family, a.attempt, true, false, 7, modemd::CallEnd{}, now); break;
            case K::GetSettings: {
                modemd::SessionSettings s;
                const bool v6 = a.family == modemd::Family::V6;
                (void)modemd::parseAddress(v6 ? "2001:db8:1:2::5" : "10.64.12.34", &s.address);
                (void)modemd::parseAddress(v6 ? "2001:db8:1:2::1" : "10.64.12.1", &s.gateway);
                s.address.bytes[v6 ? 15 : 3] = ++lastOctet; // a new address on each session
                s.address.prefix = v6 ? 64 : 24;
                s.mtu = 1430;
                m.settingsAnswer(a.family, a.attempt, true, s, now);
                break;
            }
            case K::StopNetwork: m.stopAnswer(a.family, now); break;
            default: break;
            }
        }
    }
};

} // namespace

int main() {
    modemd::ConnectionConfig config;
    config.name = "bench";
    config.apn = "internet.example";
    config.hasApn = true;
    config.ipv4 = config.ipv6 = true;
    config.retryMinS = 1;
    config.retryJitterPct = 0;
    modemd::ConnectionManager m(config, 1);
    Modem modem{m};
    long long now = 1000;
    m.deviceUp(now);
    m.up(now);
    modem.run(now);
    if (m.state() != modemd::ConnState::Up) {
        std::fprintf(stderr, "bench_connection: the first bring-up did not come up\n");
        return 1;
    }
    const long idle = residentKiB();
    std::printf("resident memory idle (up): %ld KiB\n", idle);
    long atHundred = 0;
    const long long started = nowNs();
    for (int cycle = 1; cycle <= 1000; ++cycle) {
        const modemd::Family f = cycle % 2 ? modemd::Family::V4 : modemd::Family::V6;
        // Up a minute, so that each drop is a first failure: retried after a second.
        now += 60000;
        m.tick(now);
        modem.run(now);
        m.packetStatus(f, false, modemd::CallEnd{1, 2, 204}, now);
        modem.run(now);
        now += modemd::ConnectionManager::kAtOnceMs;
        m.tick(now);
        modem.run(now);
        if (m.leg(f).state != modemd::LegState::Up) {
            std::fprintf(stderr, "bench_connection: cycle %d did not come back up\n", cycle);
            return 1;
        }
        if (cycle == 10 || cycle == 100 || cycle == 1000)
            std::printf("resident memory after %4d drop/reconnect cycles: %ld KiB\n", cycle, residentKiB());
        if (cycle == 100) atHundred = residentKiB();
    }
    const long long took = nowNs() - started;
    std::printf("%.2f us per drop/reconnect cycle (%llu actions in all)\n", took / 1000.0 / 1000, modem.actions);
    const long grown = residentKiB() - atHundred;
    if (grown > 64) {
        std::fprintf(stderr, "bench_connection: memory grew by %ld KiB from cycle 100 to 1000\n", grown);
        return 1;
    }
    return 0;
}
