// modemctl's WDS commands (wireless data): starting the packet data session and stopping it, its
// status, statistics, bearers, dormancy and addresses, the stored profiles, and the automatic
// connection setting.
#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "modemapi/qawds.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of WDS.
constexpr WORD kQmiServiceWds = eQMI_SVC_WDS;

// The runtime setting asked for: the addresses.
constexpr ULONG kRequestIpAddress = 0x0100;

constexpr Name kConnectionStatuses[] = {{1, "disconnected"}, {2, "connected"}, {3, "suspended"}, {4, "authenticating"}};
constexpr Name kDormancyStates[] = {{1, "dormant"}, {2, "active"}};
constexpr Name kDataBearers[] = {
    {0x01, "cdma-1x"},    {0x02, "evdo-rev0"},  {0x03, "gsm"},        {0x04, "umts"},
    {0x05, "evdo-reva"},  {0x06, "edge"},       {0x07, "hsdpa"},      {0x08, "hsupa"},
    {0x09, "hsdpa-hsupa"}, {0x0A, "lte"},       {0x0B, "ehrpd"},      {0x0C, "hsdpa-plus"},
    {0x0D, "hsdpa-plus-hsupa"}, {0x0E, "dc-hsdpa-plus"}, {0x0F, "dc-hsdpa-plus-hsupa"}};
constexpr Name kNetworkTypes[] = {{0, "unknown"}, {1, "3gpp2"}, {2, "3gpp"}};
constexpr Name kAutoconnectSettings[] = {{0, "disabled"}, {1, "enabled"}, {2, "paused"}};
constexpr Name kRoamingSettings[] = {{0, "allowed"}, {1, "home-only"}};

eQCWWANError packetStatus(Context &ctx) {
    ULONG status = kNotSent;
    QmiWdsGetPktSrvcStatusResp resp{};
    resp.pConnectionStatus = &status;
    const eQCWWANError rc = transact(ctx, kQmiServiceWds, PkQmiWdsGetPktSrvcStatus,
                                     [&](BYTE *r) { return UpkQmiWdsGetPktSrvcStatus(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (status != kNotSent)
        ctx.report.named("connection_status", "Connection status", nameOf(kConnectionStatuses, status), status);
    return rc;
}

eQCWWANError dataBearer(Context &ctx) {
    ULONG bearer = kNotSent;
    QmiWdsGetDataBearerTechnologyResp resp{};
    resp.pDataBearer = &bearer;
    const eQCWWANError rc = transact(ctx, kQmiServiceWds, PkQmiWdsGetDataBearerTechnology,
                                     [&](BYTE *r) { return UpkQmiWdsGetDataBearerTechnology(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (bearer != kNotSent) ctx.report.named("data_bearer", "Data bearer", nameOf(kDataBearers, bearer), bearer);
    return rc;
}

void addBearer(Report &report, bool last, const DataBearerTechnology &b) {
    report.named(last ? "last_network_type" : "network_type", last ? "Last call network type" : "Network type",
                 nameOf(kNetworkTypes, b.currentNetwork), b.currentNetwork);
    report.hex(last ? "last_rat_mask" : "rat_mask",
               last ? "Last call radio access technologies" : "Radio access technologies", b.ratMask, 8);
    report.hex(last ? "last_so_mask" : "so_mask", last ? "Last call service options" : "Service options", b.soMask, 8);
}

// Out of a call the modem refuses with OUT_OF_CALL but may still tell the last call's bearer: it is
// printed with the error.
eQCWWANError currentBearer(Context &ctx) {
    DataBearerTechnology current{}, last{};
    CurDataBearerInfo info{0, &current, &last};
    QmiWdsGetCurDataBearerTechnologyResp resp{};
    resp.pCurDataBearerInfo = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWds, PkQmiWdsGetCurDataBearerTechnology,
                                     [&](BYTE *r) { return UpkQmiWdsGetCurDataBearerTechnology(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    if (info.bearerMask & 0x01) addBearer(ctx.report, false, current);
    if (info.bearerMask & 0x02) addBearer(ctx.report, true, last);
    return rc;
}

eQCWWANError dormancy(Context &ctx) {
    ULONG state = kNotSent;
    QmiWdsGetDormancyStateResp resp{};
    resp.pDormancyState = &state;
    const eQCWWANError rc = transact(ctx, kQmiServiceWds, PkQmiWdsGetDormancyState,
                                     [&](BYTE *r) { return UpkQmiWdsGetDormancyState(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (state != kNotSent) ctx.report.named("dormancy", "Dormancy", nameOf(kDormancyStates, state), state);
    return rc;
}

// The addresses of the session: IPv4 as a number whose most significant byte is the first of the
// dotted form, IPv6 as eight 16-bit words and the prefix length.
eQCWWANError settings(Context &ctx) {
    ULONG mask = kRequestIpAddress, v4 = kNotSent;
    WORD v6[8] = {};
    BYTE prefix = kByteNotSent;
    QmiWdsGetRuntimeSettingsResp resp{};
    resp.pIPAddressV4 = &v4;
    resp.pIPAddressV6 = v6;
    resp.pIPv6PrefixLen = &prefix;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsGetRuntimeSettings(len, p, &mask); },
        [&](BYTE *r) { return UpkQmiWdsGetRuntimeSettings(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (v4 != kNotSent) {
        char text[INET_ADDRSTRLEN];
        std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", (v4 >> 24) & 0xFFul, (v4 >> 16) & 0xFFul,
                      (v4 >> 8) & 0xFFul, v4 & 0xFFul);
        ctx.report.text("ipv4_address", "IPv4 address", text);
    }
    if (prefix != kByteNotSent) {
        unsigned char bytes[16];
        for (int i = 0; i < 8; ++i) {
            bytes[2 * i] = static_cast<unsigned char>(v6[i] >> 8);
            bytes[2 * i + 1] = static_cast<unsigned char>(v6[i]);
        }
        char text[INET6_ADDRSTRLEN] = {};
        inet_ntop(AF_INET6, bytes, text, sizeof text);
        ctx.report.text("ipv6_address", "IPv6 address", text);
        ctx.report.number("ipv6_prefix_length", "IPv6 prefix length", prefix);
    }
    return rc;
}

eQCWWANError autoconnect(Context &ctx) {
    QmiWdsZEKAGetAutoConnectResp resp{};
    resp.acSetting = kByteNotSent;
    resp.acRoamSetting = kByteNotSent;
    const eQCWWANError rc = transact(ctx, kQmiServiceWds, PkQmiWdsZEKAGetAutoConnect,
                                     [&](BYTE *r) { return UpkQmiWdsZEKAGetAutoConnect(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (resp.acSetting != kByteNotSent)
        ctx.report.named("autoconnect", "Autoconnect", nameOf(kAutoconnectSettings, resp.acSetting), resp.acSetting);
    if (resp.acRoamSetting != kByteNotSent)
        ctx.report.named("roaming", "Roaming", nameOf(kRoamingSettings, resp.acRoamSetting), resp.acRoamSetting);
    return rc;
}

eQCWWANError setAutoconnect(Context &ctx) {
    unsigned long setting = 0, roaming = 0;
    if (!parseNamed(kAutoconnectSettings, ctx.args[0], 0xFF, &setting)) {
        ctx.usageError = "wds set-autoconnect: bad setting '" + printable(ctx.args[0]) + "'";
        return kBadArguments;
    }
    if (!parseNamed(kRoamingSettings, ctx.args[1], 0xFF, &roaming)) {
        ctx.usageError = "wds set-autoconnect: bad roaming setting '" + printable(ctx.args[1]) + "'";
        return kBadArguments;
    }
    QmiWdsZEKASetAutoConnectResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds,
        [&](WORD *len, BYTE *p) {
            return PkQmiWdsZEKASetAutoConnect(len, p, static_cast<BYTE>(setting), static_cast<BYTE>(roaming));
        },
        [&](BYTE *r) { return UpkQmiWdsZEKASetAutoConnect(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("autoconnect", "Autoconnect", nameOf(kAutoconnectSettings, setting), setting);
    ctx.report.named("roaming", "Roaming", nameOf(kRoamingSettings, roaming), roaming);
    return rc;
}

// A packet data handle: decimal, or hexadecimal after 0x; never 0 (no session has it).
bool parseHandle(std::string_view s, unsigned long *pValue) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        if (s.size() > 8) return false;
        unsigned long v = 0;
        for (const char c : s) {
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return false;
            v = v << 4 | static_cast<unsigned long>(d);
        }
        *pValue = v;
    } else if (!parseNumber(s, 0xFFFFFFFFul, pValue)) {
        return false;
    }
    return *pValue != 0;
}

eQCWWANError stopSession(Context &ctx, const char *command) {
    unsigned long handle = 0;
    if (!parseHandle(ctx.args[0], &handle)) {
        ctx.usageError = std::string("wds ") + command + ": bad packet data handle '" + printable(ctx.args[0]) + "'";
        return kBadArguments;
    }
    QmiWdsStopNetworkInterfaceResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds,
        [&](WORD *len, BYTE *p) { return PkQmiWdsStopNetworkInterface(len, p, static_cast<ULONG>(handle), 0); },
        [&](BYTE *r) { return UpkQmiWdsStopNetworkInterface(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.number("stopped_handle", "Stopped packet data handle", handle);
    return rc;
}

eQCWWANError stopNetwork(Context &ctx) { return stopSession(ctx, "stop-network"); }
eQCWWANError disconnect(Context &ctx) { return stopSession(ctx, "disconnect"); }

constexpr Name kAuthentications[] = {{0, "none"}, {1, "pap"}, {2, "chap"}, {3, "both"}};
constexpr Name kIpFamilies[] = {{4, "4"}, {6, "6"}, {8, "4v6"}};
constexpr Name kPdpTypes[] = {{0, "ipv4"}, {1, "ppp"}, {2, "ipv6"}, {3, "ipv4v6"}};
constexpr Name kCallEndReasons[] = {{1, "unspecified"},       {2, "client-end"},         {3, "no-service"},
                                    {4, "fade"},              {5, "release-normal"},     {10, "authentication-failed"},
                                    {11, "internal-error"},   {1002, "no-service"},      {1003, "network-end"},
                                    {1012, "operator-barred"}, {1013, "unknown-apn"},   {1014, "unknown-pdp"},
                                    {1015, "ggsn-reject"},    {1016, "activation-reject"}, {1018, "option-unsubscribed"}};
constexpr Name kVerboseTypes[] = {{1, "mip"}, {2, "internal"}, {3, "cm"}, {6, "3gpp"}, {7, "ppp"}, {8, "ehrpd"}, {9, "ipv6"}};

// The options of a command, checked against the names it takes; false with the usage error set.
struct Options {
    std::vector<std::pair<std::string_view, const char *>> given;
    const char *find(std::string_view name) const {
        const char *value = nullptr;
        for (const auto &[n, v] : given)
            if (n == name) value = v; // the last one counts
        return value;
    }
};

// The command's words after its `positional` arguments, as options: --name VALUE or --name=VALUE,
// each name one of `names`; false with the usage error set.
bool takeOptions(Context &ctx, const char *command, std::initializer_list<std::string_view> names, Options *pOut,
                 std::size_t positional = 0) {
    for (std::size_t i = positional; i < ctx.args.size(); ++i) {
        std::string_view word = ctx.args[i];
        const std::size_t eq = word.find('=');
        const std::string_view name = word.substr(0, eq);
        bool known = false;
        for (const std::string_view n : names) known = known || n == name;
        if (!known || name.substr(0, 2) != "--") {
            ctx.usageError = std::string("wds ") + command + ": unknown option " + optionName(name);
            return false;
        }
        const char *value = nullptr;
        if (eq != std::string_view::npos) value = ctx.args[i] + eq + 1;
        else if (i + 1 < ctx.args.size()) value = ctx.args[++i];
        else {
            ctx.usageError = std::string("wds ") + command + ": option " + std::string(name) + " needs a value";
            return false;
        }
        pOut->given.emplace_back(name, value);
    }
    return true;
}

bool badOption(Context &ctx, const char *command, const char *option, const char *value) {
    ctx.usageError = std::string("wds ") + command + ": bad " + option + " '" + printable(value) + "'";
    return false;
}

// A password: "-" reads one line from standard input (so that it stays out of the process list).
bool password(Context &ctx, const char *command, const char *value, std::string *pOut) {
    if (std::string_view(value) != "-") {
        *pOut = value;
        return true;
    }
    char line[256] = {};
    const bool got = readSecretLine("password", line, sizeof line);
    pOut->assign(line);
    std::memset(line, 0, sizeof line);
    if (!got) ctx.usageError = std::string("wds ") + command + ": --password -: no line on standard input";
    return got;
}

// The texts and values the profile options give, kept alive for the request that points at them.
struct ProfileArgs {
    std::string name, apn, user, password;
    BYTE pdp = 0, auth = 0;
    WdsProfileSettings settings{};
};

bool profileOptions(Context &ctx, const char *command, ProfileArgs *p, std::size_t positional) {
    Options o;
    if (!takeOptions(ctx, command, {"--name", "--apn", "--user", "--password", "--auth", "--pdp-type"}, &o, positional))
        return false;
    unsigned long v = 0;
    if (const char *x = o.find("--name")) p->settings.pProfileName = (p->name = x).c_str();
    if (const char *x = o.find("--apn")) p->settings.pAPNName = (p->apn = x).c_str();
    if (const char *x = o.find("--user")) p->settings.pUsername = (p->user = x).c_str();
    if (const char *x = o.find("--password")) {
        if (!password(ctx, command, x, &p->password)) return false;
        p->settings.pPassword = p->password.c_str();
    }
    if (const char *x = o.find("--auth")) {
        if (!parseNamed(kAuthentications, x, 3, &v)) return badOption(ctx, command, "--auth", x);
        p->auth = static_cast<BYTE>(v);
        p->settings.pAuthentication = &p->auth;
    }
    if (const char *x = o.find("--pdp-type")) {
        if (!parseNamed(kPdpTypes, x, 3, &v)) return badOption(ctx, command, "--pdp-type", x);
        p->pdp = static_cast<BYTE>(v);
        p->settings.pPDPType = &p->pdp;
    }
    return true;
}

// Starts a session: the handle, or with a refused call the reasons the modem gives.
eQCWWANError connect(Context &ctx) {
    Options o;
    if (!takeOptions(ctx, "connect", {"--apn", "--user", "--password", "--auth", "--ip-family", "--profile"}, &o))
        return kBadArguments;
    QmiWdsStartNetworkReq req{};
    std::string apn, user, secret;
    BYTE auth = 0, family = 0, profile = 0;
    unsigned long v = 0;
    if (const char *x = o.find("--apn")) req.pAPNName = (apn = x).c_str();
    if (const char *x = o.find("--user")) req.pUsername = (user = x).c_str();
    if (const char *x = o.find("--password")) {
        if (!password(ctx, "connect", x, &secret)) return kBadArguments;
        req.pPassword = secret.c_str();
    }
    if (const char *x = o.find("--auth")) {
        if (!parseNamed(kAuthentications, x, 3, &v)) return badOption(ctx, "connect", "--auth", x), kBadArguments;
        auth = static_cast<BYTE>(v);
        req.pAuthentication = &auth;
    }
    if (const char *x = o.find("--ip-family")) {
        // Only the named families: a number would pass any byte.
        bool known = false;
        for (const Name &n : kIpFamilies) known = known || std::string_view(x) == n.name;
        if (!known || !parseNamed(kIpFamilies, x, 0, &v)) return badOption(ctx, "connect", "--ip-family", x), kBadArguments;
        family = static_cast<BYTE>(v);
        req.pIPFamily = &family;
    }
    if (const char *x = o.find("--profile")) {
        if (!parseNumber(x, 0xFF, &v) || v == 0) return badOption(ctx, "connect", "--profile", x), kBadArguments;
        profile = static_cast<BYTE>(v);
        req.pProfileId3GPP = &profile;
    }
    ULONG handle = kNotSent;
    WORD reason = 0xFFFF, verboseType = 0xFFFF;
    int16_t verbose = 0;
    QmiWdsStartNetworkResp resp{{}, &handle, &reason, &verboseType, &verbose};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsStartNetwork(len, p, &req); },
        [&](BYTE *r) { return UpkQmiWdsStartNetwork(r, &resp); });
    std::fill(secret.begin(), secret.end(), '\0');
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    if (rc == eQCWWAN_ERR_NONE && handle != kNotSent) ctx.report.number("packet_data_handle", "Packet data handle", handle);
    if (reason != 0xFFFF) ctx.report.named("call_end_reason", "Call end reason", nameOf(kCallEndReasons, reason), reason);
    if (verboseType != 0xFFFF) {
        ctx.report.named("verbose_call_end_reason_type", "Verbose call end reason type",
                         nameOf(kVerboseTypes, verboseType), verboseType);
        ctx.report.measure("verbose_call_end_reason", "Verbose call end reason", verbose, 0, "");
    }
    return rc;
}

// Every counter; a 32-bit one the modem cannot tell (0xFFFFFFFF) is left out.
eQCWWANError stats(Context &ctx) {
    ULONG c[8];
    ULONGLONG b[4];
    for (ULONG &x : c) x = kNotSent;
    for (ULONGLONG &x : b) x = ~0ull;
    QmiWdsGetPacketStatisticsResp resp{{}, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &b[0], &b[1], &b[2], &b[3], &c[6], &c[7]};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsGetPacketStatistics(len, p, QA_WDS_STAT_ALL); },
        [&](BYTE *r) { return UpkQmiWdsGetPacketStatistics(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    static constexpr struct {
        const char *key, *label;
    } kPackets[] = {{"tx_packets_ok", "TX packets OK"},         {"rx_packets_ok", "RX packets OK"},
                    {"tx_packets_error", "TX packets error"},   {"rx_packets_error", "RX packets error"},
                    {"tx_overflows", "TX overflows"},           {"rx_overflows", "RX overflows"},
                    {"tx_packets_dropped", "TX packets dropped"}, {"rx_packets_dropped", "RX packets dropped"}},
      kBytes[] = {{"tx_bytes_ok", "TX bytes OK"},
                  {"rx_bytes_ok", "RX bytes OK"},
                  {"last_call_tx_bytes_ok", "Last call TX bytes OK"},
                  {"last_call_rx_bytes_ok", "Last call RX bytes OK"}};
    for (int i = 0; i < 8; ++i)
        if (c[i] != kNotSent) ctx.report.number(kPackets[i].key, kPackets[i].label, c[i]);
    for (int i = 0; i < 4; ++i)
        if (b[i] != ~0ull) ctx.report.number(kBytes[i].key, kBytes[i].label, b[i]);
    return rc;
}

eQCWWANError profiles(Context &ctx) {
    static WdsProfileListEntry entries[64];
    BYTE count = 64, type = QA_WDS_PROFILE_TYPE_3GPP;
    WORD extended = 0xFFFF;
    QmiWdsGetProfileListResp resp{{}, &count, entries, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsGetProfileList(len, p, &type); },
        [&](BYTE *r) { return UpkQmiWdsGetProfileList(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    std::vector<Report> list;
    for (BYTE i = 0; i < count; ++i) {
        Report e;
        e.number("index", "Index", entries[i].profileIndex);
        e.text("name", "Name", entries[i].profileName);
        list.push_back(e);
    }
    ctx.report.list("profiles", "Profiles (3GPP)", list);
    return rc;
}

bool parseIndex(Context &ctx, const char *command, const char *arg, BYTE *pIndex) {
    unsigned long v = 0;
    if (!parseNumber(arg, 0xFF, &v) || v == 0) {
        ctx.usageError = std::string("wds ") + command + ": bad profile index '" + printable(arg) + "'";
        return false;
    }
    *pIndex = static_cast<BYTE>(v);
    return true;
}

// The extended error the modem gives with EXTENDED_INTERNAL (a profile that does not exist, ...).
void addExtendedError(Report &report, WORD extended) {
    static constexpr Name kExtended[] = {{1003, "context-not-defined"}, {1006, "out-of-profiles"}, {5, "invalid-profile-number"}};
    if (extended != 0xFFFF) report.named("extended_error", "Extended error", nameOf(kExtended, extended), extended);
}

// The profile's settings; the password is never printed, only whether there is one.
eQCWWANError profile(Context &ctx) {
    BYTE index = 0;
    if (!parseIndex(ctx, "profile", ctx.args[0], &index)) return kBadArguments;
    char name[256] = {}, apn[256] = {}, user[256] = {}, secret[256] = {};
    BYTE pdp = kByteNotSent, auth = kByteNotSent;
    WORD extended = 0xFFFF;
    QmiWdsGetProfileSettingsResp resp{};
    resp.pProfileName = name;
    resp.profileNameRoom = sizeof name;
    resp.pPDPType = &pdp;
    resp.pAPNName = apn;
    resp.apnNameRoom = sizeof apn;
    resp.pUsername = user;
    resp.usernameRoom = sizeof user;
    resp.pPassword = secret;
    resp.passwordRoom = sizeof secret;
    resp.pAuthentication = &auth;
    resp.pExtendedErrorCode = &extended;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsGetProfileSettings(len, p, 0, index); },
        [&](BYTE *r) { return UpkQmiWdsGetProfileSettings(r, &resp); });
    const bool hasPassword = secret[0] != '\0';
    std::memset(secret, 0, sizeof secret);
    if (rc != eQCWWAN_ERR_NONE) {
        addExtendedError(ctx.report, extended);
        return rc;
    }
    ctx.report.number("index", "Index", index);
    ctx.report.text("name", "Name", name);
    if (pdp != kByteNotSent) ctx.report.named("pdp_type", "PDP type", nameOf(kPdpTypes, pdp), pdp);
    ctx.report.text("apn", "APN", apn);
    ctx.report.text("user", "User", user);
    ctx.report.flag("password_set", "Password set", hasPassword);
    if (auth != kByteNotSent) ctx.report.named("authentication", "Authentication", nameOf(kAuthentications, auth), auth);
    return rc;
}

eQCWWANError createProfile(Context &ctx) {
    ProfileArgs a;
    if (!profileOptions(ctx, "create-profile", &a, 0)) return kBadArguments;
    BYTE type = kByteNotSent, index = kByteNotSent;
    WORD extended = 0xFFFF;
    QmiWdsCreateProfileResp resp{{}, &type, &index, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsCreateProfile(len, p, 0, &a.settings); },
        [&](BYTE *r) { return UpkQmiWdsCreateProfile(r, &resp); });
    std::fill(a.password.begin(), a.password.end(), '\0');
    if (rc != eQCWWAN_ERR_NONE) {
        addExtendedError(ctx.report, extended);
        return rc;
    }
    if (index != kByteNotSent) ctx.report.number("index", "Index", index);
    return rc;
}

eQCWWANError modifyProfile(Context &ctx) {
    BYTE index = 0;
    if (!parseIndex(ctx, "modify-profile", ctx.args[0], &index)) return kBadArguments;
    ProfileArgs a;
    if (!profileOptions(ctx, "modify-profile", &a, 1)) return kBadArguments;
    WORD extended = 0xFFFF;
    QmiWdsModifyProfileResp resp{{}, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsModifyProfile(len, p, 0, index, &a.settings); },
        [&](BYTE *r) { return UpkQmiWdsModifyProfile(r, &resp); });
    std::fill(a.password.begin(), a.password.end(), '\0');
    if (rc != eQCWWAN_ERR_NONE) {
        addExtendedError(ctx.report, extended);
        return rc;
    }
    ctx.report.number("index", "Index", index);
    return rc;
}

constexpr char kProfileOptionsHelp[] =
    "Options: --name NAME, --apn APN, --user USER, --password PASSWORD (- reads one line from standard\n"
    "input; never printed), --auth none|pap|chap|both, --pdp-type ipv4|ppp|ipv6|ipv4v6. 3GPP profiles.\n";

constexpr Command kCommands[] = {
    {"connect", 0, "[--apn APN] [--user U] [--password -|P] [--auth none|pap|chap|both] [--ip-family 4|6|4v6] [--profile N]",
     "starts a packet data session and prints its handle",
     "--password - reads the password as one line from standard input (it is never printed);\n"
     "--ip-family 4v6 leaves the family to the modem; --profile is the 3GPP profile index. A refused\n"
     "call prints the modem's call end reasons with the QMI error (exit status 1).\n",
     connect, 12},
    {"disconnect", 1, "HANDLE", "stops the packet data session of that handle (as stop-network)",
     "HANDLE is the packet data handle connect printed: decimal, or hexadecimal after 0x.\n", disconnect},
    {"stats", 0, "", "the session's packet and byte counters (bytes of the last call too)", "", stats},
    {"profiles", 0, "", "the stored 3GPP profiles: index and name", "", profiles},
    {"profile", 1, "N", "the settings of 3GPP profile N (the password only as set or not)", "", profile},
    {"create-profile", 0, "[--name NAME] [--apn APN] [--user U] [--password -|P] [--auth A] [--pdp-type T]",
     "stores a new 3GPP profile and prints its index", kProfileOptionsHelp, createProfile, 12},
    {"modify-profile", 1, "N [--name NAME] [--apn APN] [--user U] [--password -|P] [--auth A] [--pdp-type T]",
     "changes the given settings of 3GPP profile N", kProfileOptionsHelp, modifyProfile, 13},
    {"packet-status", 0, "", "the packet data connection's status", "", packetStatus},
    {"data-bearer", 0, "", "the data bearer technology of the call", "", dataBearer},
    {"current-bearer", 0, "", "the current and the last call's bearer: network type, technologies, options",
     "Out of a call the modem answers OUT_OF_CALL (exit status 1); the last call's bearer is still\n"
     "printed when it tells it.\n",
     currentBearer},
    {"dormancy", 0, "", "whether the call's traffic channel is dormant or active", "", dormancy},
    {"settings", 0, "", "the session's IPv4 and IPv6 addresses", "", settings},
    {"autoconnect", 0, "", "the automatic connection setting and its roaming setting", "", autoconnect},
    {"set-autoconnect", 2, "SETTING ROAMING", "changes the automatic connection setting",
     "SETTING is disabled, enabled or paused (0 to 2); ROAMING is allowed or home-only (0, 1);\n"
     "either may also be a number up to 255.\n",
     setAutoconnect},
    {"stop-network", 1, "HANDLE", "stops the packet data session of that handle",
     "HANDLE is the packet data handle the session was started with: decimal, or hexadecimal\n"
     "after 0x; not 0.\n",
     stopNetwork},
};

} // namespace

std::span<const Command> wdsCommands() { return kCommands; }

} // namespace modemctl
