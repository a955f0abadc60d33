// What the tests in the private network namespace share: the interface wwan0 as ip -j shows it
// (reduced by jq to what modemd sets), and files written by a hook, waited for.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace netns {

inline bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

// The output of a shell command (ip piped into jq), without the last newline.
inline std::string output(const std::string &command) {
    std::string out;
    if (FILE *p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// What ip shows of wwan0, reduced by jq to what the manager sets.
inline std::string globalAddresses() {
    return output("ip -j addr show dev wwan0 | jq -c '[.[0].addr_info[] | select(.scope==\"global\") | "
                  "{family,local,prefixlen}] | sort_by(.family)'");
}
inline std::string defaultRoutes() {
    return output("{ ip -j -4 route show default dev wwan0; ip -j -6 route show default dev wwan0; } | "
                  "jq -c -s 'add | map({dst,gateway,protocol,metric})'");
}
inline std::string linkState() {
    return output("ip -j link show wwan0 | jq -c '.[0] | {up: (.flags | index(\"UP\") != null), mtu}'");
}

inline std::string fileText(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits (bounded generously) for a file the hook writes.
inline std::string waitForFile(const std::string &path) {
    for (int i = 0; i < 400; ++i) {
        struct stat st{};
        if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
            usleep(20000);
            return fileText(path);
        }
        usleep(50000);
    }
    return "(no " + path + ")";
}

} // namespace netns
