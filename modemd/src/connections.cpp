// The data connections of modemd: see connections.hpp.
#include "connections.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace modemd {

// Accepts either one file or a directory. A directory's files are sorted, so the load order, and
// with it which file is reported as holding a second connection of a name, does not depend on the
// order readdir returns them in.
bool loadConnectionConfigs(const std::string &path, std::vector<ConnectionConfig> *pOut, std::string *pWhy) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) {
        *pWhy = path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::string> files;
    if (S_ISDIR(st.st_mode)) {
        DIR *dir = ::opendir(path.c_str());
        if (!dir) {
            *pWhy = path + ": " + std::strerror(errno);
            return false;
        }
        while (const dirent *e = ::readdir(dir)) {
            const std::string name = e->d_name;
            // Keeps only names longer than ".conf", not starting with a dot and ending in ".conf":
            // "a.conf" passes, while ".conf" (too short) and ".a.conf" (hidden) do not.
            if (name.size() > 5 && name[0] != '.' && name.compare(name.size() - 5, 5, ".conf") == 0)
                files.push_back(path + "/" + name);
        }
        ::closedir(dir);
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            *pWhy = path + ": no *.conf file";
            return false;
        }
    } else {
        files.push_back(path);
    }
    std::vector<ConnectionConfig> configs;
    // The first file that fails stops the load: pWhy then holds that file's reason and *pOut is
    // left as it was.
    for (const std::string &file : files) {
        ConnectionConfig c;
        if (!loadConnectionConfig(file, &c, pWhy)) return false;
        // Names must be unique because find() returns the first connection with a name, so a
        // second one could never be reached.
        for (const ConnectionConfig &other : configs) {
            if (other.name == c.name) {
                *pWhy = file + ": a second connection named " + c.name;
                return false;
            }
        }
        configs.push_back(c);
    }
    *pOut = configs;
    return true;
}

bool Connections::start(const std::vector<ConnectionConfig> &configs, Proxy &proxy, const std::string &devicePath,
                        const std::string &sysfsRoot, ConnectionHost::LogFn log, void *logCtx, long long nowMs,
                        std::string *pWhy) {
    for (const ConnectionConfig &c : configs) {
        std::string iface = c.interface;
        // An empty interface= means the device's own network interface, looked up through sysfs
        // from the control device path.
        if (iface.empty()) iface = findNetworkInterface(devicePath, sysfsRoot);
        if (iface.empty()) {
            *pWhy = "connection " + c.name + ": no network interface found for " + devicePath +
                    " through sysfs; name it with interface=";
            return false;
        }
        auto e = std::make_unique<Entry>();
        // The jitter's seed differs between hosts and starts, so that routers do not retry in step.
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        // Mixing in the list's size gives two connections started within the same nanosecond
        // reading different seeds.
        e->manager = std::make_unique<ConnectionManager>(c, static_cast<std::uint32_t>(ts.tv_nsec) ^ static_cast<std::uint32_t>(list_.size()));
        // The manager is made first because the modem side and the host side keep references to
        // it. The host gets ConnectionQmi::send with this entry's modem side as context, so its
        // QMI actions reach this connection's client ids.
        e->qmi = std::make_unique<ConnectionQmi>(proxy, *e->manager, devicePath, log, logCtx);
        e->host = std::make_unique<ConnectionHost>(*e->manager, iface, sysfsRoot, log, ConnectionQmi::send, e->qmi.get());
        // up() only queues actions; drain() carries them out at once, so the first actions are not
        // left waiting until the next service().
        e->manager->up(nowMs);
        e->host->drain(nowMs);
        // Entries pushed before a later configuration fails stay in the list even though start()
        // returns false.
        list_.push_back(std::move(e));
    }
    return true;
}

void Connections::deviceUp(long long nowMs) {
    for (auto &e : list_) {
        // The modem side's device events can queue actions on the manager, so each one is drained
        // right after.
        e->qmi->deviceUp(nowMs);
        e->host->drain(nowMs);
    }
}

void Connections::deviceDown(long long nowMs) {
    for (auto &e : list_) {
        e->qmi->deviceDown(nowMs);
        e->host->drain(nowMs);
    }
}

void Connections::service(long long nowMs) {
    for (auto &e : list_) {
        // Order matters: answers are read first, then timers run on the updated state, then every
        // action both produced is carried out.
        e->qmi->pump(nowMs);
        e->manager->tick(nowMs);
        e->host->drain(nowMs);
    }
}

long long Connections::nextDeadline() const {
    // The largest long long stands for "no deadline", which is what every manager returns while it
    // is not wanted or has no device.
    long long next = 0x7FFFFFFFFFFFFFFFll;
    for (const auto &e : list_) next = std::min(next, e->manager->nextDeadline());
    return next;
}

void Connections::stop(long long nowMs) {
    for (auto &e : list_) {
        e->manager->down(nowMs);
        e->host->drain(nowMs);
    }
}

bool Connections::stopping() const {
    for (const auto &e : list_)
        if (e->manager->stopping() && e->qmi->ready()) return true;
    return false;
}

ConnectionManager *Connections::find(const std::string &name) {
    for (auto &e : list_)
        if (name.empty() || e->manager->config().name == name) return e->manager.get();
    return nullptr;
}

} // namespace modemd
