// modemctl's WDS commands (wireless data): starting the packet data session and stopping it, its
// status, statistics, bearers, dormancy, addresses and current settings, the stored profiles and
// the default one, and the automatic connection setting; and the WDA commands (the data format of
// the network interface), which share the option reading.
#include <arpa/inet.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "modemapi/qawda.h"
#include "modemapi/qawds.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of WDS.
constexpr WORD kQmiServiceWds = eQMI_SVC_WDS;

// The runtime setting asked for: the addresses.
constexpr ULONG kRequestIpAddress = 0x0100;
// Every current setting.
constexpr ULONG kAllSettings = 0x7FFFF;

// These tables map the numbers the modem sends to the printed names; the number is printed beside
// the name.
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

// status starts at kNotSent, so if the unpacker writes nothing the field is left out instead of
// printing a stale value.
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

// Same pattern as packetStatus: the bearer is printed only when the modem sent it.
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

// The same three fields serve the current bearer and the last call's bearer; last only picks the
// keys and labels. The masks print as 8 hex digits.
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
    // bearerMask starts at 0, so nothing is printed unless the unpacker sets bit 0x01 (current
    // bearer) or bit 0x02 (last call's bearer).
    CurDataBearerInfo info{0, &current, &last};
    QmiWdsGetCurDataBearerTechnologyResp resp{};
    resp.pCurDataBearerInfo = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWds, PkQmiWdsGetCurDataBearerTechnology,
                                     [&](BYTE *r) { return UpkQmiWdsGetCurDataBearerTechnology(r, &resp); });
    // A QMI error such as OUT_OF_CALL does not return here: the bearers the modem did send are
    // printed, then rc is returned.
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    if (info.bearerMask & 0x01) addBearer(ctx.report, false, current);
    if (info.bearerMask & 0x02) addBearer(ctx.report, true, last);
    return rc;
}

// Same pattern as packetStatus, for the dormancy state.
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
    // mask asks the modem for the addresses only. v4 and prefix start at their not-sent values,
    // which tell whether each address arrived.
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
    // The prefix length is the sign that an IPv6 address came; the words in v6 alone do not say
    // it.
    if (prefix != kByteNotSent) {
        unsigned char bytes[16];
        for (int i = 0; i < 8; ++i) {
            // Each 16-bit word becomes two bytes, high byte first, the order inet_ntop expects:
            // word 0x2001 gives 0x20, 0x01.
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

// Both settings start at kByteNotSent, so each is printed only when the modem sent it.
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
    // ctx.args[0] and [1] are read without a size check here; parseNamed takes a name from the
    // table or a number up to 0xFF, e.g. "paused" or "2" both give 2.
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
    // The values printed are the ones sent in the request, once the modem accepted it.
    ctx.report.named("autoconnect", "Autoconnect", nameOf(kAutoconnectSettings, setting), setting);
    ctx.report.named("roaming", "Roaming", nameOf(kRoamingSettings, roaming), roaming);
    return rc;
}

// A packet data handle: decimal, or hexadecimal after 0x; never 0 (no session has it).
bool parseHandle(std::string_view s, unsigned long *pValue) {
    // "0x" followed by digits is read as hex. At most 8 hex digits keep the value within 32 bits,
    // so "0x1A" gives 26. "0x" alone has size 2 and goes to parseNumber instead.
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
    // A handle of 0 is refused even when it parsed, e.g. "0" or "0x0".
    return *pValue != 0;
}

// Shared by stop-network and disconnect. command only names the command in the usage error.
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
    // Printed only after the modem accepted the stop.
    ctx.report.number("stopped_handle", "Stopped packet data handle", handle);
    return rc;
}

eQCWWANError stopNetwork(Context &ctx) { return stopSession(ctx, "stop-network"); }
eQCWWANError disconnect(Context &ctx) { return stopSession(ctx, "disconnect"); }

// Tables for the connect and profile options. kIpFamilies maps "4", "6" and "4v6" to the values 4,
// 6 and 8 sent to the modem.
constexpr Name kAuthentications[] = {{0, "none"}, {1, "pap"}, {2, "chap"}, {3, "both"}};
constexpr Name kIpFamilies[] = {{4, "4"}, {6, "6"}, {8, "4v6"}};
constexpr Name kPdpTypes[] = {{0, "ipv4"}, {1, "ppp"}, {2, "ipv6"}, {3, "ipv4v6"}};
constexpr Name kIpFamilyNames[] = {{4, "ipv4"}, {6, "ipv6"}};

// A call end reason by libqmi's name (the one qmicli prints), "unknown" when the library has none,
// with what a host does about it.
void addCallEndReasons(Report &report, WORD reason, WORD verboseType, int16_t verbose) {
    // 0xFFFF is the not-sent value the caller preset, so an absent reason prints nothing.
    if (reason != 0xFFFF) {
        const QaWdsCallEndReason *r = QaWdsGenericCallEndReason(reason);
        report.named("call_end_reason", "Call end reason", r ? r->pName : "unknown", reason);
    }
    if (verboseType == 0xFFFF) return;
    // Looked up by libqmi's names; a type or reason the library lacks prints "unknown" but keeps
    // its number.
    const CHAR *typeName = QaWdsVerboseCallEndTypeName(verboseType);
    report.named("verbose_call_end_reason_type", "Verbose call end reason type", typeName ? typeName : "unknown",
                 verboseType);
    const QaWdsCallEndReason *r = QaWdsVerboseCallEndReason(verboseType, verbose);
    report.text("verbose_call_end_reason_name", "Verbose call end reason name", r ? r->pName : "unknown");
    report.measure("verbose_call_end_reason", "Verbose call end reason", verbose, 0, "");
    // Without a verbose reason entry, the action is eQA_WDS_CALL_END_UNKNOWN, and its name and
    // permanence are printed from that.
    const eQaWdsCallEndAction action = r ? r->action : eQA_WDS_CALL_END_UNKNOWN;
    report.text("call_end_action", "What to do", QaWdsCallEndActionName(action));
    report.flag("call_end_permanent", "Permanent", QaWdsCallEndIsPermanent(action) != 0);
}

// The options of a command, checked against the names it takes; false with the usage error set.
struct Options {
    // Pairs of option name and value in the order given; a name may appear more than once.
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
    // Starts after the positional arguments, so modify-profile's index at args[0] is not taken for
    // an option.
    for (std::size_t i = positional; i < ctx.args.size(); ++i) {
        std::string_view word = ctx.args[i];
        const std::size_t eq = word.find('=');
        const std::string_view name = word.substr(0, eq);
        bool known = false;
        for (const std::string_view n : names) known = known || n == name;
        // The name must be in names and start with "--". An unknown name goes through optionName,
        // so a secret given in its place is not echoed.
        if (!known || name.substr(0, 2) != "--") {
            ctx.usageError = std::string("wds ") + command + ": unknown option " + optionName(name);
            return false;
        }
        const char *value = nullptr;
        // With "--apn=x" the value points into the same argument word just past '='; otherwise the
        // next word is consumed whatever it is, so "--apn --user" makes "--user" the APN.
        if (eq != std::string_view::npos) value = ctx.args[i] + eq + 1;
        else if (i + 1 < ctx.args.size()) value = ctx.args[++i];
        else {
            ctx.usageError = std::string("wds ") + command + ": option " + std::string(name) + " needs a value";
            return false;
        }
        // name is a view into ctx.args and value a pointer into it, so both live as long as
        // ctx.args.
        pOut->given.emplace_back(name, value);
    }
    return true;
}

// Always false; callers combine it with the comma operator to return kBadArguments.
bool badOption(Context &ctx, const char *command, const char *option, const char *value) {
    ctx.usageError = std::string("wds ") + command + ": bad " + option + " '" + printable(value) + "'";
    return false;
}

// A password: "-" reads one line from standard input (so that it stays out of the process list).
bool password(Context &ctx, const char *command, const char *value, std::string *pOut) {
    // Any value other than "-" is the password itself, taken from the command line.
    if (std::string_view(value) != "-") {
        *pOut = value;
        return true;
    }
    char line[256] = {};
    // The 256-byte buffer is copied into *pOut and wiped; on a failed read *pOut is left empty and
    // the usage error is set.
    const bool got = readSecretLine("password", line, sizeof line);
    pOut->assign(line);
    std::memset(line, 0, sizeof line);
    if (!got) ctx.usageError = std::string("wds ") + command + ": --password -: no line on standard input";
    return got;
}

// The texts and values the profile options give, kept alive for the request that points at them.
struct ProfileArgs {
    // The strings hold copies of the option values, and settings points into them. The object must
    // stay in place and alive until the request is packed: a moved string may not keep its c_str.
    std::string name, apn, user, password;
    BYTE pdp = 0, auth = 0;
    WdsProfileSettings settings{};
};

// Options not given leave their pointer null in the zeroed settings, so modify-profile changes
// only the settings that were named.
bool profileOptions(Context &ctx, const char *command, ProfileArgs *p, std::size_t positional) {
    Options o;
    if (!takeOptions(ctx, command, {"--name", "--apn", "--user", "--password", "--auth", "--pdp-type"}, &o, positional))
        return false;
    unsigned long v = 0;
    // The assignment stores the copy in p, then c_str points at that copy.
    if (const char *x = o.find("--name")) p->settings.pProfileName = (p->name = x).c_str();
    if (const char *x = o.find("--apn")) p->settings.pAPNName = (p->apn = x).c_str();
    if (const char *x = o.find("--user")) p->settings.pUsername = (p->user = x).c_str();
    if (const char *x = o.find("--password")) {
        if (!password(ctx, command, x, &p->password)) return false;
        p->settings.pPassword = p->password.c_str();
    }
    if (const char *x = o.find("--auth")) {
        // parseNamed with 3 takes a table name or a number up to 3: "chap" and "2" both give 2.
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
    // connect has no positional arguments, so every word must be one of these options.
    Options o;
    if (!takeOptions(ctx, "connect", {"--apn", "--user", "--password", "--auth", "--ip-family", "--profile"}, &o))
        return kBadArguments;
    QmiWdsStartNetworkReq req{};
    // These locals back the request's pointers and stay alive through transact.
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
        // x must equal a table name exactly, so "4v6" is accepted but "8" is not; parseNamed then
        // turns the name into its value.
        if (!known || !parseNamed(kIpFamilies, x, 0, &v)) return badOption(ctx, "connect", "--ip-family", x), kBadArguments;
        family = static_cast<BYTE>(v);
        req.pIPFamily = &family;
    }
    if (const char *x = o.find("--profile")) {
        // Profile index 1 to 255; 0 is refused.
        if (!parseNumber(x, 0xFF, &v) || v == 0) return badOption(ctx, "connect", "--profile", x), kBadArguments;
        profile = static_cast<BYTE>(v);
        req.pProfileId3GPP = &profile;
    }
    ULONG handle = kNotSent;
    // 0xFFFF marks a reason the modem did not send; addCallEndReasons checks for it.
    WORD reason = 0xFFFF, verboseType = 0xFFFF;
    int16_t verbose = 0;
    // The response's pointers aim at these locals in the order the response struct declares them.
    QmiWdsStartNetworkResp resp{{}, &handle, &reason, &verboseType, &verbose};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsStartNetwork(len, p, &req); },
        [&](BYTE *r) { return UpkQmiWdsStartNetwork(r, &resp); });
    // The password copy is wiped right after the exchange, before any return.
    std::fill(secret.begin(), secret.end(), '\0');
    // Only transport errors stop here: a refused call still prints the modem's call end reasons.
    if (rc != eQCWWAN_ERR_NONE && !isQmiError(rc)) return rc;
    // The handle is printed only on success, and only if the modem sent it.
    if (rc == eQCWWAN_ERR_NONE && handle != kNotSent) ctx.report.number("packet_data_handle", "Packet data handle", handle);
    addCallEndReasons(ctx.report, reason, verboseType, verbose);
    // NO_EFFECT on a start means a session is already up. The meaning is stored beside the error
    // so the message can explain it.
    if (rc == eQCWWAN_ERR_QMI_NO_EFFECT)
        ctx.qmiErrorMeaning = "a data session is already up (see it with 'modemctl wds packet-status' and "
                              "'modemctl wds current-settings')";
    return rc;
}

// Every counter; a 32-bit one the modem cannot tell (0xFFFFFFFF) is left out.
eQCWWANError stats(Context &ctx) {
    // c holds the eight 32-bit counters and b the four 64-bit byte counters. Each starts at its
    // not-sent value.
    ULONG c[8];
    ULONGLONG b[4];
    for (ULONG &x : c) x = kNotSent;
    for (ULONGLONG &x : b) x = ~0ull;
    // The aggregate order fixes the mapping: c[0..5] then b[0..3] then c[6], c[7]. kPackets lists
    // them in that index order, so its last two labels are the dropped counters.
    QmiWdsGetPacketStatisticsResp resp{{}, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &b[0], &b[1], &b[2], &b[3], &c[6], &c[7]};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsGetPacketStatistics(len, p, QA_WDS_STAT_ALL); },
        [&](BYTE *r) { return UpkQmiWdsGetPacketStatistics(r, &resp); });
    // A QMI error still goes on, printing the counters that did arrive.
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
    // Only counters the modem filled are printed; a 64-bit counter still at ~0 is left out too.
    for (int i = 0; i < 8; ++i)
        if (c[i] != kNotSent) ctx.report.number(kPackets[i].key, kPackets[i].label, c[i]);
    for (int i = 0; i < 4; ++i)
        if (b[i] != ~0ull) ctx.report.number(kBytes[i].key, kBytes[i].label, b[i]);
    return rc;
}

eQCWWANError profiles(Context &ctx) {
    // Static, so the 64 entries are not on the stack. count starts at 64 to tell the unpacker the
    // room, and comes back as the entries filled.
    static WdsProfileListEntry entries[64];
    // Only 3GPP profiles are listed.
    BYTE count = 64, type = QA_WDS_PROFILE_TYPE_3GPP;
    WORD extended = 0xFFFF;
    QmiWdsGetProfileListResp resp{{}, &count, entries, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsGetProfileList(len, p, &type); },
        [&](BYTE *r) { return UpkQmiWdsGetProfileList(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    std::vector<Report> list;
    // Each entry prints its index and name as a list item.
    for (BYTE i = 0; i < count; ++i) {
        Report e;
        e.number("index", "Index", entries[i].profileIndex);
        e.text("name", "Name", entries[i].profileName);
        list.push_back(e);
    }
    ctx.report.list("profiles", "Profiles (3GPP)", list);
    return rc;
}

// A profile index is 1 to 255; "0", "256" and non-numbers set the usage error.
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
    // Named extended errors; another code prints "unknown" through nameOf, with its number.
    static constexpr Name kExtended[] = {{1003, "context-not-defined"}, {1006, "out-of-profiles"},
                                         {5, "invalid-profile-number"}, {4, "invalid-profile-type"}};
    // 0xFFFF is the callers' preset for an extended error the modem did not send.
    if (extended != 0xFFFF) report.named("extended_error", "Extended error", nameOf(kExtended, extended), extended);
}

// The profile's settings; the password is never printed, only whether there is one.
eQCWWANError profile(Context &ctx) {
    BYTE index = 0;
    if (!parseIndex(ctx, "profile", ctx.args[0], &index)) return kBadArguments;
    // secret receives the stored password only so its presence can be told.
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
    // Tested and wiped before any return or output, so the password text never reaches the report.
    const bool hasPassword = secret[0] != '\0';
    std::memset(secret, 0, sizeof secret);
    // On failure, the extended error tells why, e.g. a profile that does not exist.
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
    // index stays kByteNotSent if the modem does not tell the new profile's number.
    BYTE type = kByteNotSent, index = kByteNotSent;
    WORD extended = 0xFFFF;
    QmiWdsCreateProfileResp resp{{}, &type, &index, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsCreateProfile(len, p, 0, &a.settings); },
        [&](BYTE *r) { return UpkQmiWdsCreateProfile(r, &resp); });
    // The password copy is wiped before any return; this also covers a password read from standard
    // input.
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
    // args[0] is the index, so the options are read from position 1.
    if (!parseIndex(ctx, "modify-profile", ctx.args[0], &index)) return kBadArguments;
    ProfileArgs a;
    if (!profileOptions(ctx, "modify-profile", &a, 1)) return kBadArguments;
    WORD extended = 0xFFFF;
    QmiWdsModifyProfileResp resp{{}, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds, [&](WORD *len, BYTE *p) { return PkQmiWdsModifyProfile(len, p, 0, index, &a.settings); },
        [&](BYTE *r) { return UpkQmiWdsModifyProfile(r, &resp); });
    // Wiped before any return, as in createProfile.
    std::fill(a.password.begin(), a.password.end(), '\0');
    if (rc != eQCWWAN_ERR_NONE) {
        addExtendedError(ctx.report, extended);
        return rc;
    }
    ctx.report.number("index", "Index", index);
    return rc;
}

std::string ipv4Text(ULONG v) {
    char text[INET_ADDRSTRLEN];
    std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", (v >> 24) & 0xFFul, (v >> 16) & 0xFFul, (v >> 8) & 0xFFul,
                  v & 0xFFul);
    return text;
}

// bytes must hold 16 bytes in network order; the text buffer is zeroed, so the string stays empty
// if inet_ntop fails.
std::string ipv6Text(const BYTE *bytes) {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, bytes, text, sizeof text);
    return text;
}

// Every setting of the session, as the modem tells it: the IPv4 values dotted, the IPv6 addresses
// with their prefix length, the names as lists.
eQCWWANError currentSettings(Context &ctx) {
    // Static buffers keep the stack small. The three strings are cleared on each call so a value
    // from an earlier call is never printed.
    static CHAR name[256], apn[256], user[256];
    static WdsName pcscfNames[16], domains[16];
    name[0] = apn[0] = user[0] = '\0';
    BYTE pdp = kByteNotSent, auth = kByteNotSent, type = kByteNotSent, index = kByteNotSent, family = kByteNotSent;
    // Each count starts at its array's room, 16, and the unpacker overwrites it with the number
    // filled.
    BYTE pcscfCount = 16, pcscfNameCount = 16, domainCount = 16, dns6[2][16];
    ULONG dns[2] = {kNotSent, kNotSent}, address = kNotSent, gateway = kNotSent, mask = kNotSent, mtu = kNotSent;
    ULONG pcscf[16];
    WORD technology = 0xFFFF;
    WdsIpv6Prefix address6{{}, kByteNotSent}, gateway6{{}, kByteNotSent};
    // An IPv6 DNS address still all zero after the call is treated as not sent.
    std::memset(dns6, 0, sizeof dns6);
    QmiWdsGetCurrentSettingsResp resp{};
    resp.pProfileName = name;
    resp.profileNameRoom = sizeof name;
    resp.pPDPType = &pdp;
    resp.pAPNName = apn;
    resp.apnNameRoom = sizeof apn;
    resp.pPrimaryDNSv4 = &dns[0];
    resp.pSecondaryDNSv4 = &dns[1];
    resp.pUsername = user;
    resp.usernameRoom = sizeof user;
    resp.pAuthentication = &auth;
    resp.pIPv4Address = &address;
    resp.pProfileType = &type;
    resp.pProfileIndex = &index;
    resp.pIPv4Gateway = &gateway;
    resp.pIPv4SubnetMask = &mask;
    resp.pPcscfAddressCount = &pcscfCount;
    resp.pPcscfAddresses = pcscf;
    resp.pPcscfNameCount = &pcscfNameCount;
    resp.pPcscfNames = pcscfNames;
    resp.pIPv6Address = &address6;
    resp.pIPv6Gateway = &gateway6;
    resp.pPrimaryDNSv6 = dns6[0];
    resp.pSecondaryDNSv6 = dns6[1];
    resp.pMtu = &mtu;
    resp.pDomainNameCount = &domainCount;
    resp.pDomainNames = domains;
    resp.pIPFamily = &family;
    resp.pExtTechnology = &technology;
    // The rooms are copied before transact overwrites the counts; comparing them afterwards tells
    // whether the list was sent.
    const BYTE pcscfRoom = pcscfCount, pcscfNameRoom = pcscfNameCount, domainRoom = domainCount;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds,
        [&](WORD *len, BYTE *p) { return PkQmiWdsGetCurrentSettings(len, p, kAllSettings); },
        [&](BYTE *r) { return UpkQmiWdsGetCurrentSettings(r, &resp); });
    // Unlike currentBearer, any error stops here, so out of a call nothing is printed.
    if (rc != eQCWWAN_ERR_NONE) return rc;
    Report &out = ctx.report;
    if (family != kByteNotSent) out.named("ip_family", "IP Family", nameOf(kIpFamilyNames, family), family);
    if (index != kByteNotSent) out.number("profile_index", "Profile index", index);
    if (name[0]) out.text("profile_name", "Profile name", name);
    if (pdp != kByteNotSent) out.named("pdp_type", "PDP type", nameOf(kPdpTypes, pdp), pdp);
    if (apn[0]) out.text("apn", "APN", apn);
    if (user[0]) out.text("user", "User", user);
    if (auth != kByteNotSent) out.named("authentication", "Authentication", nameOf(kAuthentications, auth), auth);
    if (address != kNotSent) out.text("ipv4_address", "IPv4 address", ipv4Text(address));
    if (mask != kNotSent) out.text("ipv4_subnet_mask", "IPv4 subnet mask", ipv4Text(mask));
    if (gateway != kNotSent) out.text("ipv4_gateway", "IPv4 gateway address", ipv4Text(gateway));
    if (dns[0] != kNotSent) out.text("ipv4_primary_dns", "IPv4 primary DNS", ipv4Text(dns[0]));
    if (dns[1] != kNotSent) out.text("ipv4_secondary_dns", "IPv4 secondary DNS", ipv4Text(dns[1]));
    // The prefix length marks the IPv6 address as sent, as in settings; the same holds for the
    // gateway below.
    if (address6.prefixLength != kByteNotSent) {
        out.text("ipv6_address", "IPv6 address", ipv6Text(address6.address));
        out.number("ipv6_prefix_length", "IPv6 prefix length", address6.prefixLength);
    }
    if (gateway6.prefixLength != kByteNotSent) {
        out.text("ipv6_gateway", "IPv6 gateway address", ipv6Text(gateway6.address));
        out.number("ipv6_gateway_prefix_length", "IPv6 gateway prefix length", gateway6.prefixLength);
    }
    static const BYTE kNone[16] = {};
    if (std::memcmp(dns6[0], kNone, 16) != 0) out.text("ipv6_primary_dns", "IPv6 primary DNS", ipv6Text(dns6[0]));
    if (std::memcmp(dns6[1], kNone, 16) != 0) out.text("ipv6_secondary_dns", "IPv6 secondary DNS", ipv6Text(dns6[1]));
    if (mtu != kNotSent) out.number("mtu", "MTU", mtu);
    // The extended technology is shown as 4 hex digits.
    if (technology != 0xFFFF) out.hex("extended_technology", "Extended technology", technology, 4);
    // Prints one list of names; list and count come from the unpacker, and room is the count
    // before transact.
    const auto names = [&](const char *key, const char *label, const WdsName *list, BYTE count, BYTE room) {
        if (count == room) return; // not sent: the count still holds the room
        std::vector<Report> entries;
        for (BYTE i = 0; i < count; ++i) {
            Report e;
            e.text("name", "Name", list[i].text);
            entries.push_back(e);
        }
        out.list(key, label, entries);
    };
    // P-CSCF addresses are IPv4 values in the same form as the other addresses, printed dotted.
    if (pcscfCount != pcscfRoom) {
        std::vector<Report> entries;
        for (BYTE i = 0; i < pcscfCount; ++i) {
            Report e;
            e.text("address", "Address", ipv4Text(pcscf[i]));
            entries.push_back(e);
        }
        out.list("pcscf_addresses", "P-CSCF addresses", entries);
    }
    names("pcscf_names", "P-CSCF names", pcscfNames, pcscfNameCount, pcscfNameRoom);
    names("domain_names", "Domain names", domains, domainCount, domainRoom);
    return rc;
}

// Names for defaultProfile's optional arguments. Value 0 is the default of each: 3gpp and
// embedded.
constexpr Name kProfileTypes[] = {{0, "3gpp"}, {1, "3gpp2"}};
constexpr Name kProfileFamilies[] = {{0, "embedded"}, {1, "tethered"}};

// The default profile of a type (3gpp when not given) and family (embedded when not given).
eQCWWANError defaultProfile(Context &ctx) {
    unsigned long type = 0, family = 0;
    // A missing argument keeps 0; a given one must parse or the command is refused.
    if (ctx.args.size() > 0 && !parseNamed(kProfileTypes, ctx.args[0], 0, &type)) {
        ctx.usageError = "wds default-profile: bad profile type '" + printable(ctx.args[0]) + "'";
        return kBadArguments;
    }
    if (ctx.args.size() > 1 && !parseNamed(kProfileFamilies, ctx.args[1], 0, &family)) {
        ctx.usageError = "wds default-profile: bad profile family '" + printable(ctx.args[1]) + "'";
        return kBadArguments;
    }
    BYTE index = kByteNotSent;
    WORD extended = 0xFFFF;
    QmiWdsGetDefaultProfileNumberResp resp{{}, &index, &extended};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWds,
        [&](WORD *len, BYTE *p) {
            return PkQmiWdsGetDefaultProfileNumber(len, p, static_cast<BYTE>(type), static_cast<BYTE>(family));
        },
        [&](BYTE *r) { return UpkQmiWdsGetDefaultProfileNumber(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) {
        addExtendedError(ctx.report, extended);
        return rc;
    }
    // Type and family are printed from what was asked, the index only if the modem sent it.
    ctx.report.named("profile_type", "Profile type", nameOf(kProfileTypes, type), type);
    ctx.report.named("profile_family", "Profile family", nameOf(kProfileFamilies, family), family);
    if (index != kByteNotSent) ctx.report.number("default_profile", "Default profile number", index);
    return rc;
}

// Help shared by create-profile and modify-profile.
constexpr char kProfileOptionsHelp[] =
    "Options: --name NAME, --apn APN, --user USER, --password PASSWORD (- reads one line from standard\n"
    "input; never printed), --auth none|pap|chap|both, --pdp-type ipv4|ppp|ipv6|ipv4v6. 3GPP profiles.\n";

// The rows of the WDS commands. The extra number on some rows matches the most words their options
// take, e.g. connect's six options with a value each make 12.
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
    {"current-settings", 0, "", "the session's settings: addresses, gateways, DNS, MTU, IP family, APN, ...",
     "Out of a call the modem answers OUT_OF_CALL (exit status 1).\n", currentSettings},
    {"default-profile", 0, "[3gpp|3gpp2] [embedded|tethered]", "the number of the default profile",
     "The profile type (default 3gpp) and family (default embedded).\n", defaultProfile, 2},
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

// ---- WDA ----

constexpr WORD kQmiServiceWda = eQMI_SVC_WDA;
// Names for the WDA format values; set-data-format also takes a number in place of a name.
constexpr Name kLinkLayers[] = {{0, "unknown"}, {1, "802-3"}, {2, "raw-ip"}};
constexpr Name kAggregations[] = {{0, "disabled"}, {1, "tlp"},    {2, "qc-ncm"}, {3, "mbim"},   {4, "rndis"},
                                  {5, "qmap"},     {6, "qmapv2"}, {7, "qmapv3"}, {8, "qmapv4"}, {9, "qmapv5"}};
constexpr Name kYesNo[] = {{0, "no"}, {1, "yes"}};

// The format in force, as both WDA messages answer it.
struct DataFormat {
    // Every field starts at its not-sent value, so report prints only what the modem sent.
    BYTE qos = kByteNotSent, flow = kByteNotSent;
    ULONG link = kNotSent, ul = kNotSent, dl = kNotSent, ndp = kNotSent, dlDatagrams = kNotSent, dlSize = kNotSent,
          ulDatagrams = kNotSent, ulSize = kNotSent, padding = kNotSent;
    // The returned response points at this object's fields, so the DataFormat must outlive the
    // transact that fills them.
    QmiWdaDataFormatResp resp() {
        return {{}, &qos, &link, &ul, &dl, &ndp, &dlDatagrams, &dlSize, &ulDatagrams, &ulSize, &padding, &flow};
    }
    // Prints only the fields the modem sent; QoS is shown as a flag that is true for any nonzero
    // byte.
    void report(Report &out) const {
        if (qos != kByteNotSent) out.flag("qos_flow_header", "QoS flow header", qos != 0);
        if (link != kNotSent) out.named("link_layer_protocol", "Link layer protocol", nameOf(kLinkLayers, link), link);
        if (ul != kNotSent) out.named("ul_protocol", "Uplink data aggregation protocol", nameOf(kAggregations, ul), ul);
        if (dl != kNotSent) out.named("dl_protocol", "Downlink data aggregation protocol", nameOf(kAggregations, dl), dl);
        if (ndp != kNotSent) out.number("ndp_signature", "NDP signature", ndp);
        if (dlDatagrams != kNotSent) out.number("dl_max_datagrams", "Downlink data aggregation max datagrams", dlDatagrams);
        if (dlSize != kNotSent) out.number("dl_max_size", "Downlink data aggregation max size", dlSize);
        if (ulDatagrams != kNotSent) out.number("ul_max_datagrams", "Uplink data aggregation max datagrams", ulDatagrams);
        if (ulSize != kNotSent) out.number("ul_max_size", "Uplink data aggregation max size", ulSize);
        if (padding != kNotSent) out.number("dl_min_padding", "Download minimum padding", padding);
        if (flow != kByteNotSent) out.number("flow_control", "Flow control", flow);
    }
};

// The get request sends no option, hence the nullptr.
eQCWWANError dataFormat(Context &ctx) {
    DataFormat f;
    QmiWdaDataFormatResp resp = f.resp();
    const eQCWWANError rc = transact(ctx, kQmiServiceWda,
                                     [](WORD *len, BYTE *p) { return PkQmiWdaGetDataFormat(len, p, nullptr); },
                                     [&](BYTE *r) { return UpkQmiWdaGetDataFormat(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    f.report(ctx.report);
    return rc;
}

// The options given, then the format the modem applied (which may differ from the one asked for).
eQCWWANError setDataFormat(Context &ctx) {
    // Used in every usage error this command sets.
    const char *command = "set-data-format";
    // The option readers speak of "wds COMMAND": this command is WDA's.
    const auto refused = [&] {
        // Replaces the three letters of "wds" and keeps the space: "wds set-data-format: ..."
        // becomes "wda set-data-format: ...".
        if (ctx.usageError.rfind("wds ", 0) == 0) ctx.usageError.replace(0, 3, "wda");
        return kBadArguments;
    };
    Options o;
    if (!takeOptions(ctx, command,
                     {"--link-layer", "--ul-protocol", "--dl-protocol", "--dl-max-datagrams", "--dl-max-size",
                      "--ul-max-datagrams", "--ul-max-size", "--qos"},
                     &o))
        return refused();
    QmiWdaSetDataFormatReq req{};
    BYTE qos = 0;
    // One slot for each entry of settings below, in the same order; the request points at its
    // slot.
    ULONG values[7] = {};
    struct Setting {
        const char *option;
        // A pointer to the request member that receives a pointer to the parsed value.
        ULONG *QmiWdaSetDataFormatReq::*member;
        const Name *names;
        std::size_t count;
    };
    // The first three options take a name from their table or a number; the rest take only numbers
    // (names null, count 0).
    const Setting settings[] = {
        {"--link-layer", &QmiWdaSetDataFormatReq::pLinkLayerProtocol, kLinkLayers, std::size(kLinkLayers)},
        {"--ul-protocol", &QmiWdaSetDataFormatReq::pUlAggregationProtocol, kAggregations, std::size(kAggregations)},
        {"--dl-protocol", &QmiWdaSetDataFormatReq::pDlAggregationProtocol, kAggregations, std::size(kAggregations)},
        {"--dl-max-datagrams", &QmiWdaSetDataFormatReq::pDlMaxDatagrams, nullptr, 0},
        {"--dl-max-size", &QmiWdaSetDataFormatReq::pDlMaxSize, nullptr, 0},
        {"--ul-max-datagrams", &QmiWdaSetDataFormatReq::pUlMaxDatagrams, nullptr, 0},
        {"--ul-max-size", &QmiWdaSetDataFormatReq::pUlMaxSize, nullptr, 0},
    };
    // Options not given leave their request member null, so the modem is asked to change only what
    // was named.
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        const char *x = o.find(settings[i].option);
        if (!x) continue;
        unsigned long v = 0;
        bool ok = false;
        // A table name is tried first, then any number up to 0xFFFFFFFF: "--dl-protocol qmap"
        // gives 5, and "--dl-max-size 32768" gives 32768.
        for (std::size_t n = 0; n < settings[i].count && !ok; ++n)
            if (std::string_view(x) == settings[i].names[n].name) ok = true, v = settings[i].names[n].value;
        if (!ok && !parseNumber(x, 0xFFFFFFFFul, &v)) return badOption(ctx, command, settings[i].option, x), refused();
        values[i] = static_cast<ULONG>(v);
        req.*settings[i].member = &values[i];
    }
    if (const char *x = o.find("--qos")) {
        unsigned long v = 0;
        // --qos takes "yes", "no", 1 or 0.
        if (!parseNamed(kYesNo, x, 1, &v)) return badOption(ctx, command, "--qos", x), refused();
        qos = static_cast<BYTE>(v);
        req.pQosFormat = &qos;
    }
    // The response fills a fresh DataFormat, so what is printed is the format the modem applied,
    // which may differ from the request.
    DataFormat f;
    QmiWdaDataFormatResp resp = f.resp();
    const eQCWWANError rc = transact(ctx, kQmiServiceWda,
                                     [&](WORD *len, BYTE *p) { return PkQmiWdaSetDataFormat(len, p, &req); },
                                     [&](BYTE *r) { return UpkQmiWdaSetDataFormat(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    f.report(ctx.report);
    return rc;
}

// The WDA rows, which share the WDS option reading; set-data-format's 16 matches its eight options
// with a value each.
constexpr Command kWdaCommands[] = {
    {"data-format", 0, "", "the data format of the network interface: link layer, aggregation and its limits", "",
     dataFormat},
    {"set-data-format", 0,
     "[--link-layer 802-3|raw-ip] [--ul-protocol P] [--dl-protocol P] [--dl-max-datagrams N] [--dl-max-size N] "
     "[--ul-max-datagrams N] [--ul-max-size N] [--qos yes|no]",
     "changes the data format and prints the one the modem applied",
     "P is disabled, tlp, qc-ncm, mbim, rndis, qmap or qmapv2 to qmapv5 (or its number). The modem may\n"
     "apply other values than asked: the host configures its side from what is printed.\n",
     setDataFormat, 16},
};

} // namespace

// The command tables are exported as spans over the constant arrays.
std::span<const Command> wdsCommands() { return kCommands; }
std::span<const Command> wdaCommands() { return kWdaCommands; }

} // namespace modemctl
