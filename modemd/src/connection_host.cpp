// The host side of the connection manager's actions: see connection_host.hpp.
#include "connection_host.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace modemd {
namespace {

// Creates the directories of path's parent, as mkdir -p.
void makeParents(const std::string &path) {
    // Creates each prefix that ends just before a '/', skipping the leading one.
    // "/run/modemd/wwan0/resolv.conf" makes /run, /run/modemd and /run/modemd/wwan0, but not the
    // file. Failures, including directories that already exist, are ignored; the later open
    // reports a real problem.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        (void)::mkdir(path.substr(0, at).c_str(), 0755);
}

// Any family but V6 gives "4"; the result is used in MODEMD_FAMILY and the hook's log line.
const char *familyWord(Family f) { return f == Family::V6 ? "6" : "4"; }

} // namespace

ConnectionHost::ConnectionHost(ConnectionManager &manager, std::string iface, std::string sysfsRoot, LogFn log, QmiFn qmi,
                               void *ctx)
    : m_(manager), iface_(std::move(iface)), sysfsRoot_(std::move(sysfsRoot)), log_(log), qmi_(qmi), ctx_(ctx) {
    // The DNS path is fixed here from the configuration and the interface name, and is not
    // recomputed later.
    dnsFile_ = manager.config().dnsFileFor(iface_);
}

// Only collects hooks that have already exited; one still running is neither waited for nor
// killed.
ConnectionHost::~ConnectionHost() { reap(); }

// Each action carried out can answer the manager at once, which may queue more actions. next()
// returns those too, so the loop ends only when the queue is empty.
void ConnectionHost::drain(long long nowMs) {
    Action a;
    while (m_.next(&a)) carryOut(a, nowMs);
    reap();
}

void ConnectionHost::carryOut(const Action &a, long long nowMs) {
    char text[256];
    switch (a.kind) {
    case Action::Kind::Log: log_(ctx_, a.level, a.text); return;
    case Action::Kind::SetRawIp: {
        std::string why;
        const RawIpResult r = setRawIp(sysfsRoot_, iface_, a.flag, &why);
        if (r == RawIpResult::Failed) {
            std::snprintf(text, sizeof text, "raw-IP switch of %s: %s", iface_.c_str(), why.c_str());
            log_(ctx_, 4, text);
        }
        // The manager hears every outcome; a failure is logged first, and "no switch" is passed
        // apart from success.
        m_.rawIpResult(r == RawIpResult::Set, r == RawIpResult::NoSwitch, nowMs);
        return;
    }
    case Action::Kind::Link:
    case Action::Kind::Address:
    case Action::Kind::Route: {
        // Looked up for each action, so an interface that came back under a new index is still
        // found; no index gives -ENODEV.
        const int index = interfaceIndex(iface_);
        int error = -ENODEV;
        if (index > 0) {
            if (a.kind == Action::Kind::Link) {
                error = netlink_.setLink(index, a.flag, a.value);
                // An MTU the kernel refuses (beyond the driver's limits) does not keep the link down.
                if (error != 0 && a.value != 0) {
                    std::snprintf(text, sizeof text, "the kernel refused MTU %u on %s (%s); the link's own is kept",
                                  a.value, iface_.c_str(), std::strerror(-error));
                    log_(ctx_, 4, text);
                    // The same change again with value 0, so only the MTU is dropped; the retry's
                    // error is what the manager hears.
                    error = netlink_.setLink(index, a.flag, 0);
                }
            }
            else if (a.kind == Action::Kind::Address) error = netlink_.changeAddress(a.flag, index, a.address);
            else error = netlink_.changeDefaultRoute(a.flag, index, a.address, a.value);
        }
        // Removing what is gone already (the interface went, the kernel dropped the route) is done.
        const bool gone = error == -ENODEV || error == -EADDRNOTAVAIL || error == -ESRCH || error == -ENOENT;
        // Errors while adding (flag set) always reach the manager. While removing, only the errors
        // that mean the thing is already gone are swallowed.
        if (error != 0 && !(gone && !a.flag)) m_.netlinkRefused(a, error, nowMs);
        return;
    }
    case Action::Kind::WriteDns: writeDns(); return;
    case Action::Kind::RemoveDns:
        if (::unlink(dnsFile_.c_str()) != 0 && errno != ENOENT) {
            std::snprintf(text, sizeof text, "cannot remove %s: %s", dnsFile_.c_str(), std::strerror(errno));
            log_(ctx_, 4, text);
        }
        return;
    case Action::Kind::Hook: runHook(a); return;
    default: break;
    }
    // Every other kind is a modem request, handed to the caller's function.
    if (qmi_(ctx_, m_, a)) return;
    // Not sent (the device is gone): the manager hears a failure at once instead of waiting.
    switch (a.kind) {
    // The failure answers carry empty settings, zero counters, a zero handle and no call end.
    case Action::Kind::SetDataFormat: m_.dataFormatAnswer(false, false, nowMs); break;
    case Action::Kind::SetIpFamily: m_.ipFamilyAnswer(a.family, a.attempt, false, nowMs); break;
    case Action::Kind::StartNetwork: m_.startAnswer(a.family, a.attempt, false, false, 0, CallEnd{}, nowMs); break;
    case Action::Kind::GetSettings: m_.settingsAnswer(a.family, a.attempt, false, SessionSettings{}, nowMs); break;
    case Action::Kind::GetStatistics: m_.statisticsAnswer(a.family, a.attempt, false, 0, 0, nowMs); break;
    case Action::Kind::SetOperatingMode: m_.operatingModeAnswer(false, nowMs); break;
    case Action::Kind::StopNetwork: m_.stopAnswer(a.family, nowMs); break;
    default: break;
    }
}

std::string ConnectionHost::resolverText(const ConnectionManager &m) {
    std::string text = "# written by modemd for connection " + m.config().name + "\n";
    for (Family f : {Family::V4, Family::V6}) {
        const LegStatus &s = m.leg(f);
        if (s.state != LegState::Up) continue;
        for (const IpAddress &dns : s.settings.dns)
            if (dns.valid()) text += "nameserver " + addressText(dns) + "\n";
    }
    return text;
}

void ConnectionHost::writeDns() {
    // Written beside and renamed over: a resolver never reads half a file.
    makeParents(dnsFile_);
    const std::string temporary = dnsFile_ + ".tmp";
    const std::string text = resolverText(m_);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The comma operator runs fsync first and folds its result into ok, then closes. The
    // descriptor is closed whether or not the write succeeded.
    if (fd >= 0) ok = ::fsync(fd) == 0 && ok, ::close(fd);
    // rename replaces the old file in one step, and only after the data was written and synced.
    if (ok) ok = ::rename(temporary.c_str(), dnsFile_.c_str()) == 0;
    // On any failure the temporary file is removed, and the previous DNS file, if there was one,
    // stays as it was.
    if (!ok) {
        char line[256];
        std::snprintf(line, sizeof line, "cannot write %s: %s", dnsFile_.c_str(), std::strerror(errno));
        log_(ctx_, 4, line);
        (void)::unlink(temporary.c_str());
    }
}

std::vector<std::string> ConnectionHost::hookEnvironment(const ConnectionManager &m, const std::string &iface,
                                                         const char *event, Family f) {
    const LegStatus &s = m.leg(f);
    // The environment is built from nothing: the hook inherits none of the daemon's variables, and
    // PATH is fixed.
    std::vector<std::string> env = {
        "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
        std::string("MODEMD_EVENT=") + event,
        "MODEMD_CONNECTION=" + m.config().name,
        "MODEMD_INTERFACE=" + iface,
        std::string("MODEMD_FAMILY=") + familyWord(f),
        std::string("MODEMD_STATE=") + connStateName(m.state()),
    };
    // A recover event carries no address details, and neither does a family without a valid
    // address.
    if (std::strcmp(event, "recover") != 0 && s.settings.address.valid()) {
        env.push_back("MODEMD_ADDRESS=" + addressText(s.settings.address));
        env.push_back("MODEMD_PREFIX=" + std::to_string(s.settings.address.prefix));
        if (s.settings.gateway.valid()) env.push_back("MODEMD_GATEWAY=" + addressText(s.settings.gateway));
        std::string dns;
        for (const IpAddress &d : s.settings.dns)
            if (d.valid()) {
                if (!dns.empty()) dns += ' ';
                dns += addressText(d);
            }
        // Addresses are separated by spaces; MODEMD_DNS is set even when it is empty.
        env.push_back("MODEMD_DNS=" + dns);
        // A configured MTU wins over the modem's; when both are 0, MODEMD_MTU is left out.
        const std::uint32_t mtu = m.config().mtu ? m.config().mtu : s.settings.mtu;
        if (mtu) env.push_back("MODEMD_MTU=" + std::to_string(mtu));
    }
    // Set for any event whenever the family has a recorded end.
    if (s.hasEnd) env.push_back(std::string("MODEMD_REASON=") + endClassName(s.lastClass));
    return env;
}

void ConnectionHost::runHook(const Action &a) {
    const std::string &hook = m_.config().hook;
    if (hook.empty()) return;
    // An "up" whose family went down before its turn (the kernel refused its route) is not told.
    if (std::strcmp(a.event, "up") == 0 && m_.leg(a.family).state != LegState::Up) return;
    const std::vector<std::string> env = hookEnvironment(m_, iface_, a.event, a.family);
    std::vector<char *> envp;
    // The pointers refer into env, which lives until posix_spawn returns; const_cast only
    // satisfies the char *const[] parameter.
    for (const std::string &e : env) envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    // argv[0] is the hook's path and argv[1] the event name, so a script sees the event as $1.
    char *argv[] = {const_cast<char *>(hook.c_str()), const_cast<char *>(a.event), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, hence strerror(error).
    const int error = ::posix_spawn(&pid, hook.c_str(), nullptr, nullptr, argv, envp.data());
    char line[300];
    if (error != 0) {
        std::snprintf(line, sizeof line, "hook %s %s: %s", hook.c_str(), a.event, std::strerror(error));
        log_(ctx_, 3, line);
        return;
    }
    std::snprintf(line, sizeof line, "hook %s run with event %s (IPv%s)", hook.c_str(), a.event, familyWord(a.family));
    log_(ctx_, 6, line);
    // Kept for reap(), which drain() calls after each batch.
    hooks_.push_back(pid);
}

void ConnectionHost::reap() {
    for (std::size_t i = 0; i < hooks_.size();) {
        int status = 0;
        // With WNOHANG, 0 means still running and the pid is kept. Any other result, an error
        // included, drops the pid.
        const pid_t r = ::waitpid(hooks_[i], &status, WNOHANG);
        if (r == 0) {
            ++i;
            continue;
        }
        // Exit 0 is not logged. A signal is reported shell-style: a hook killed by signal 15 shows
        // status 143.
        if (r > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            char line[200];
            std::snprintf(line, sizeof line, "hook %s ended with status %d", m_.config().hook.c_str(),
                          WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            log_(ctx_, 4, line);
        }
        // Erasing leaves i in place, so the next pid slides into it.
        hooks_.erase(hooks_.begin() + static_cast<long>(i));
    }
}

} // namespace modemd
