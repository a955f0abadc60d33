// modemctl's WDS commands (wireless data): the packet data session's status, bearers, dormancy and
// addresses, stopping it, and the automatic connection setting.
#include <arpa/inet.h>

#include <cstdio>
#include <string>
#include <string_view>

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

eQCWWANError stopNetwork(Context &ctx) {
    unsigned long handle = 0;
    if (!parseHandle(ctx.args[0], &handle)) {
        ctx.usageError = "wds stop-network: bad packet data handle '" + printable(ctx.args[0]) + "'";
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

constexpr Command kCommands[] = {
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
