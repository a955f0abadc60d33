// The host side of a connection manager's actions: network changes through rtnetlink (each refusal
// handed back to the manager), qmi_wwan's raw-IP switch, the DNS file written atomically and the hook
// run with the event and the settings in its environment (no shell). The modem's side (QMI requests)
// goes to the caller.
#pragma once

#include <string>
#include <vector>

#include "connmgr.hpp"
#include "netlink.hpp"

namespace modemd {

class ConnectionHost {
public:
    using LogFn = void (*)(void *ctx, int level, const char *text);
    // The modem's requests: false when it could not be sent (the manager is then told it failed).
    using QmiFn = bool (*)(void *ctx, ConnectionManager &m, const Action &a);

    ConnectionHost(ConnectionManager &manager, std::string iface, std::string sysfsRoot, LogFn log, QmiFn qmi, void *ctx);
    ~ConnectionHost();

    // Carries out every action the manager has queued (and those they lead to).
    void drain(long long nowMs);
    // Reaps hooks that ended.
    void reap();
    const std::string &interface() const { return iface_; }
    const std::string &dnsFile() const { return dnsFile_; }

    // The DNS file's text for what is up: "nameserver ADDRESS" lines, IPv4 first.
    static std::string resolverText(const ConnectionManager &m);
    // The hook's environment for an event of a family.
    static std::vector<std::string> hookEnvironment(const ConnectionManager &m, const std::string &iface,
                                                    const char *event, Family f);

private:
    void carryOut(const Action &a, long long nowMs);
    void writeDns();
    void runHook(const Action &a);

    ConnectionManager &m_;
    std::string iface_, sysfsRoot_, dnsFile_;
    LogFn log_;
    QmiFn qmi_;
    void *ctx_;
    Netlink netlink_;
    std::vector<int> hooks_; // pids of hooks still running
};

} // namespace modemd
