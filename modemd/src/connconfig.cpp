// A data connection's configuration file: see connconfig.hpp.
#include "connconfig.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace modemd {
namespace {

// Strips spaces, tabs and carriage returns from both ends, so a file with CRLF line ends parses
// like one with LF. An all-blank string gives "".
std::string trim(const std::string &s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

bool number(const std::string &v, std::uint32_t least, std::uint32_t most, std::uint32_t *pOut) {
    // Accepts only 1 to 10 decimal digits, so there is no sign, no blank and no overflow, because
    // ten digits stay well inside unsigned long long. Leading zeros pass: "0060" reads as 60.
    if (v.empty() || v.size() > 10) return false;
    for (char c : v)
        if (c < '0' || c > '9') return false;
    const unsigned long long n = std::strtoull(v.c_str(), nullptr, 10);
    // Both bounds are inclusive, and *pOut is written only on success. Example: "4294967295"
    // passes with most 0xFFFFFFFF, while "4294967296", also ten digits, fails here.
    if (n < least || n > most) return false;
    *pOut = static_cast<std::uint32_t>(n);
    return true;
}

// Three spellings are accepted each way. Any other word, "Yes" included, fails and leaves *pOut
// untouched.
bool yesNo(const std::string &v, bool *pOut) {
    if (v == "yes" || v == "true" || v == "1") *pOut = true;
    else if (v == "no" || v == "false" || v == "0") *pOut = false;
    else return false;
    return true;
}

// A file's whole content, at most `most` bytes; false with the reason.
bool readSmallFile(const std::string &path, std::size_t most, std::string *pText, std::string *pWhy) {
    // O_CLOEXEC keeps the descriptor from being inherited across exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *pWhy = path + ": " + std::strerror(errno);
        return false;
    }
    // Collected locally; *pText is written only when the whole file was read, and every failing
    // path closes the descriptor first.
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal is retried rather than reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *pWhy = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        // Checked after each chunk. A file of exactly `most` bytes is accepted; one byte more
        // refuses it.
        if (text.size() > most) {
            *pWhy = path + ": larger than " + std::to_string(most) + " bytes";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    *pText = text;
    return true;
}

// Limit on apn, user and the password, whether the password is given inline or read from
// password-file.
constexpr std::size_t kLongestText = 127; // APN, user and password as the modem takes them

} // namespace

// Walks the text line by line into a local ConnectionConfig, which reaches *pOut only after every
// line and the checks across keys pass. A refused file therefore leaves *pOut as it was. Keys may
// come in any order, which is why the checks joining several keys run after the loop.
bool parseConnectionConfig(const std::string &text, const std::string &name, const std::string &baseDir,
                           ConnectionConfig *pOut, std::string *pWhy) {
    ConnectionConfig c;
    c.name = name;
    // Keys already seen, kept as ",apn,user,". Searching for ",key," cannot match a key that is
    // only part of another.
    std::string seen = ",";
    // Set by either password or password-file, so the two exclude each other; `seen` alone would
    // let one of each through.
    bool passwordGiven = false;
    std::size_t at = 0;
    // `line` counts from 1 for the messages. The last line needs no newline, and `at` moving past
    // text.size() ends the loop.
    for (int line = 1; at < text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string raw = trim(text.substr(at, end - at));
        at = end + 1;
        // Builds "line N: reason" for the current line; each refusal returns its result directly.
        auto refuse = [&](const std::string &why) {
            *pWhy = "line " + std::to_string(line) + ": " + why;
            return false;
        };
        // Comments are recognised only after trimming, so "  # x" is skipped too; a '#' later in a
        // line is part of the value.
        if (raw.empty() || raw[0] == '#') continue;
        const std::size_t eq = raw.find('=');
        if (eq == std::string::npos) return refuse("not key=value");
        // Only the first '=' splits, so a value may hold '='. "=x" gives the empty key, which is
        // refused below as unknown.
        const std::string key = trim(raw.substr(0, eq)), value = trim(raw.substr(eq + 1));
        if (seen.find("," + key + ",") != std::string::npos) return refuse(key + " given twice");
        seen += key + ",";
        std::uint32_t n = 0;
        // An empty value is kept: "apn=" still sets hasApn, which then satisfies the
        // apn-or-profile check.
        if (key == "apn" || key == "user") {
            if (value.size() > kLongestText) return refuse(key + " longer than " + std::to_string(kLongestText) + " bytes");
            (key == "apn" ? c.apn : c.user) = value;
            if (key == "apn") c.hasApn = true;
        } else if (key == "password" || key == "password-file") {
            if (passwordGiven) return refuse("password and password-file both given");
            passwordGiven = true;
            std::string secret = value, why;
            if (key == "password-file") {
                // A relative path is taken from baseDir, the directory the configuration file was
                // loaded from.
                const std::string path = !value.empty() && value[0] == '/' ? value : baseDir + "/" + value;
                // Only trailing LF and CR are stripped from the file's secret afterwards, so
                // spaces and inner line breaks stay part of it.
                if (value.empty() || !readSmallFile(path, 4096, &secret, &why)) return refuse("password-file: " + (value.empty() ? "empty" : why));
                while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
            }
            // The reason never quotes the secret.
            if (secret.size() > kLongestText) return refuse(key + ": longer than " + std::to_string(kLongestText) + " bytes");
            c.password = secret;
        } else if (key == "auth") {
            if (value == "none") c.auth = AuthKind::None;
            else if (value == "pap") c.auth = AuthKind::Pap;
            else if (value == "chap") c.auth = AuthKind::Chap;
            else if (value == "both") c.auth = AuthKind::Both;
            else return refuse("auth must be none, pap, chap or both");
            // Recorded so that the default to Both at the end applies only when auth is absent.
            c.authGiven = true;
        } else if (key == "ip-family") {
            if (value == "4") c.ipv4 = true, c.ipv6 = false;
            else if (value == "6") c.ipv4 = false, c.ipv6 = true;
            else if (value == "4v6") c.ipv4 = c.ipv6 = true;
            else return refuse("ip-family must be 4, 6 or 4v6");
        } else if (key == "profile") {
            // 0 cannot be given, because 0 is the field's "none" and means the APN is used.
            if (!number(value, 1, 255, &n)) return refuse("profile must be a profile index, 1 to 255");
            c.profile = static_cast<int>(n);
        } else if (key == "interface") {
            // 15 is one less than Linux's 16-byte interface name buffer with its terminating NUL.
            if (value.empty() || value.size() > 15 || value.find('/') != std::string::npos || value == "." || value == "..")
                return refuse("interface must be a network interface name of 1 to 15 characters");
            c.interface = value;
        } else if (key == "data-format") {
            if (value == "raw-ip") c.dataFormat = DataFormat::RawIp;
            else if (value == "802.3") c.dataFormat = DataFormat::Ethernet;
            else return refuse("data-format must be raw-ip or 802.3");
        } else if (key == "default-route") {
            if (!yesNo(value, &c.defaultRoute)) return refuse("default-route must be yes or no");
        } else if (key == "route-metric") {
            if (!number(value, 0, 0xFFFFFFFFu, &c.routeMetric)) return refuse("route-metric must be a number");
        } else if (key == "mtu") {
            // There is no way to write 0 here; the modem's MTU is had by leaving mtu out.
            if (!number(value, 576, 65535, &c.mtu)) return refuse("mtu must be 576 to 65535");
        } else if (key == "dns-file") {
            if (value.empty() || value[0] != '/') return refuse("dns-file must be an absolute path");
            c.dnsFile = value;
        } else if (key == "hook") {
            if (value.empty() || value[0] != '/') return refuse("hook must be an absolute path");
            // The hook must already be executable when the file is parsed, and the refusal carries
            // the system's reason for it.
            if (::access(value.c_str(), X_OK) != 0) return refuse("hook " + value + ": " + std::strerror(errno));
            c.hook = value;
        } else if (key == "retry-min") {
            if (!number(value, 1, 86400, &c.retryMinS)) return refuse("retry-min must be 1 to 86400 seconds");
        } else if (key == "retry-max") {
            if (!number(value, 1, 86400, &c.retryMaxS)) return refuse("retry-max must be 1 to 86400 seconds");
        } else if (key == "retry-jitter") {
            if (!number(value, 0, 100, &c.retryJitterPct)) return refuse("retry-jitter must be 0 to 100 percent");
        } else if (key == "stall-time") {
            // 0 is accepted and, as the message says, turns stall detection off.
            if (!number(value, 0, 86400, &c.stallS)) return refuse("stall-time must be 0 (off) to 86400 seconds");
        } else if (key == "stall-redials") {
            if (!number(value, 1, 100, &c.stallRedials)) return refuse("stall-redials must be 1 to 100");
        } else if (key == "stats-interval") {
            if (!number(value, 1, 3600, &c.statsIntervalS)) return refuse("stats-interval must be 1 to 3600 seconds");
        } else {
            return refuse("unknown key " + key);
        }
    }
    // Checked after the loop because retry-min and retry-max may come in either order. With both
    // left out, 5 and 300 pass.
    if (c.retryMinS > c.retryMaxS) {
        *pWhy = "retry-min is larger than retry-max";
        return false;
    }
    // hasApn counts even an empty apn.
    if (!c.hasApn && c.profile == 0) {
        *pWhy = "neither apn nor profile given";
        return false;
    }
    // Giving auth=none skips this check; any other kind needs at least a user or a password. The
    // default to Both below runs afterwards, so it never trips this check.
    if ((c.auth != AuthKind::None) && c.user.empty() && c.password.empty()) {
        *pWhy = "auth without user or password";
        return false;
    }
    // Credentials without auth: the modem is told to try both, as other tools do.
    if (!c.authGiven && (!c.user.empty() || !c.password.empty())) c.auth = AuthKind::Both;
    *pOut = c;
    return true;
}

bool loadConnectionConfig(const std::string &path, ConnectionConfig *pOut, std::string *pWhy) {
    std::string text, why;
    if (!readSmallFile(path, 64 * 1024, &text, &why)) {
        *pWhy = why;
        return false;
    }
    // Example: "/etc/modemd/lte.conf" gives the name "lte" and the base directory "/etc/modemd";
    // "lte.conf" gives "lte" and "."; "/lte.conf" gives "lte" and "/". A file named just ".conf"
    // keeps that name, since only names longer than five bytes lose the suffix. Read errors
    // already begin with the path; parse errors get it prefixed below.
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".conf") == 0) name.resize(name.size() - 5);
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!parseConnectionConfig(text, name, dir, pOut, &why)) {
        *pWhy = path + ": " + why;
        return false;
    }
    return true;
}

// Produces one key=value line per field in a fixed order. The password's value never appears, only
// "(set)" when it is non-empty.
std::string describeConnectionConfig(const ConnectionConfig &c) {
    // Indexed by the AuthKind value, so its order must match the enum's: None, Pap, Chap, Both.
    static const char *const kAuth[] = {"none", "pap", "chap", "both"};
    std::string s = "name=" + c.name + "\n";
    if (c.hasApn) s += "apn=" + c.apn + "\n";
    // Profile 0 means none and is left out.
    if (c.profile) s += "profile=" + std::to_string(c.profile) + "\n";
    if (!c.user.empty()) s += "user=" + c.user + "\n";
    if (!c.password.empty()) s += "password=(set)\n";
    s += std::string("auth=") + kAuth[static_cast<int>(c.auth)] + "\n";
    s += std::string("ip-family=") + (c.ipv4 && c.ipv6 ? "4v6" : c.ipv6 ? "6" : "4") + "\n";
    s += "interface=" + (c.interface.empty() ? std::string("(from the device)") : c.interface) + "\n";
    s += std::string("data-format=") + (c.dataFormat == DataFormat::RawIp ? "raw-ip" : "802.3") + "\n";
    s += std::string("default-route=") + (c.defaultRoute ? "yes" : "no") + "\n";
    s += "route-metric=" + std::to_string(c.routeMetric) + "\n";
    s += "mtu=" + (c.mtu ? std::to_string(c.mtu) : std::string("(the modem's)")) + "\n";
    // The default is shown with the literal word IFACE where dnsFileFor would put the interface's
    // name.
    s += "dns-file=" + (c.dnsFile.empty() ? std::string("/run/modemd/IFACE/resolv.conf") : c.dnsFile) + "\n";
    if (!c.hook.empty()) s += "hook=" + c.hook + "\n";
    s += "retry-min=" + std::to_string(c.retryMinS) + "\nretry-max=" + std::to_string(c.retryMaxS) +
         "\nretry-jitter=" + std::to_string(c.retryJitterPct) + "\nstall-time=" + std::to_string(c.stallS) +
         "\nstall-redials=" + std::to_string(c.stallRedials) + "\nstats-interval=" + std::to_string(c.statsIntervalS) + "\n";
    return s;
}

} // namespace modemd
