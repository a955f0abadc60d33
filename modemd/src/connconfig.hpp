// A data connection's configuration: a plain key=value file (`modemd --connect FILE`, or each
// *.conf of a directory). Blank lines and lines starting with '#' are skipped; a key given twice, an
// unknown key or a value out of range refuses the file with its line number and the reason.
#pragma once

#include <cstdint>
#include <string>

namespace modemd {

enum class AuthKind : std::uint8_t { None, Pap, Chap, Both };
enum class DataFormat : std::uint8_t { RawIp, Ethernet };

struct ConnectionConfig {
    std::string name;          // the file's name without its directory and ".conf"
    std::string apn;
    bool hasApn = false;       // apn= given (possibly empty: the modem's default is cleared)
    std::string user;
    std::string password;      // never logged, never printed
    AuthKind auth = AuthKind::None;
    bool authGiven = false;
    bool ipv4 = true, ipv6 = false;
    int profile = 0;           // 3GPP profile index, 0 = none (the APN is used)
    std::string interface;     // "" = found through sysfs from the QMUX device
    DataFormat dataFormat = DataFormat::RawIp;
    bool defaultRoute = true;
    std::uint32_t routeMetric = 700;
    std::uint32_t mtu = 0;     // 0 = the modem's
    std::string dnsFile;       // "" = /run/modemd/IFACE/resolv.conf
    std::string hook;          // a program, run without a shell
    // Retries: the back-off's least and most wait, and the jitter added (percent of the wait).
    std::uint32_t retryMinS = 5, retryMaxS = 300, retryJitterPct = 20;
    // Stall: received bytes still for this long while transmitted ones grow re-dials; after this
    // many failed re-dials in a row the radio is cycled. Statistics are read this often.
    std::uint32_t stallS = 60, stallRedials = 3, statsIntervalS = 10;

    // The DNS file, with the default filled in for an interface.
    std::string dnsFileFor(const std::string &iface) const {
        return dnsFile.empty() ? "/run/modemd/" + iface + "/resolv.conf" : dnsFile;
    }
};

// Parses the text of a configuration file named `name`. False with "line N: reason" in *pWhy.
// password-file is read here (relative to baseDir when not absolute).
bool parseConnectionConfig(const std::string &text, const std::string &name, const std::string &baseDir,
                           ConnectionConfig *pOut, std::string *pWhy);
// Reads and parses the file at path; the name is its base name without ".conf".
bool loadConnectionConfig(const std::string &path, ConnectionConfig *pOut, std::string *pWhy);

// The configuration as key=value lines, password shown as "(set)": what --check-config prints.
std::string describeConnectionConfig(const ConnectionConfig &c);

} // namespace modemd
