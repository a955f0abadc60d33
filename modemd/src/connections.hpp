// The data connections modemd keeps up (`--connect FILE|DIR`): each one's manager core, its host
// side and its modem side, run from modemd's main loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "connection_host.hpp"
#include "connection_qmi.hpp"
#include "connmgr.hpp"
#include "proxy.hpp"

namespace modemd {

// Reads a configuration file, or every *.conf of a directory (in name order). False with the reason
// (the file, the line) when one does not parse or there is none.
bool loadConnectionConfigs(const std::string &path, std::vector<ConnectionConfig> *pOut, std::string *pWhy);

class Connections {
public:
    // Starts the connections of the configurations on the device: each one's interface is the one
    // configured or the device's own (found through sysfs). False with the reason when one has none.
    bool start(const std::vector<ConnectionConfig> &configs, Proxy &proxy, const std::string &devicePath,
               const std::string &sysfsRoot, ConnectionHost::LogFn log, void *logCtx, long long nowMs, std::string *pWhy);
    bool empty() const { return list_.empty(); }

    void deviceUp(long long nowMs);
    void deviceDown(long long nowMs);
    // Answers read, timers run, actions carried out.
    void service(long long nowMs);
    long long nextDeadline() const;
    // Takes every connection down (modemd stopping); stopping() until the modem confirmed the stops.
    void stop(long long nowMs);
    bool stopping() const;

    // A connection by name (first when name is empty); null when none.
    ConnectionManager *find(const std::string &name);
    std::size_t size() const { return list_.size(); }
    ConnectionManager &at(std::size_t i) { return *list_[i]->manager; }
    const ConnectionHost &hostAt(std::size_t i) const { return *list_[i]->host; }

private:
    struct Entry {
        std::unique_ptr<ConnectionManager> manager;
        std::unique_ptr<ConnectionQmi> qmi;
        std::unique_ptr<ConnectionHost> host;
    };
    std::vector<std::unique_ptr<Entry>> list_;
};

} // namespace modemd
