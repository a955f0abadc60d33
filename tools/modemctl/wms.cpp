// modemctl's WMS commands (short messages): the SMS centre's address, the message protocol, the
// sizes of the message stores, the messages waiting, the transport over IP, the route of received
// messages and the indication registration.
#include <cstring>
#include <string_view>

#include "modemapi/qawms.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of WMS.
constexpr WORD kQmiServiceWms = eQMI_SVC_WMS;

constexpr Name kProtocols[] = {{0, "cdma"}, {1, "wcdma"}};
constexpr Name kStorages[] = {{0, "uim"}, {1, "nv"}};
constexpr Name kSwitch[] = {{0, "off"}, {1, "on"}};
constexpr Name kWaitingTypes[] = {{0, "voicemail"}, {1, "fax"}, {2, "email"}, {3, "other"}, {4, "videomail"}};
constexpr Name kTransportTypes[] = {{0, "ims"}};
constexpr Name kTransportCapabilities[] = {{0, "cdma"}, {1, "gw"}};
constexpr Name kRegistrations[] = {
    {0, "no-service"}, {1, "in-progress"}, {2, "failed"}, {3, "limited-service"}, {4, "full-service"}};
constexpr Name kRouteStorages[] = {{0, "uim"}, {1, "nv"}, {0xFF, "none"}};
constexpr Name kReceiptActions[] = {
    {0, "discard"}, {1, "store-and-notify"}, {2, "transfer-only"}, {3, "transfer-and-ack"}};

eQCWWANError bad(Context &ctx, const char *command, const char *what, std::string_view arg) {
    ctx.usageError = std::string("wms ") + command + ": bad " + what + " '" + printable(arg) + "'";
    return kBadArguments;
}

eQCWWANError protocol(Context &ctx) {
    BYTE value = kByteNotSent;
    QmiSmsZEKAGetMessageProtocolResp resp{};
    resp.pMessageProtocol = &value;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetMessageProtocol,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAMessageProtocol(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE && value != kByteNotSent)
        ctx.report.named("message_protocol", "Message protocol", nameOf(kProtocols, value), value);
    return rc;
}

eQCWWANError smsc(Context &ctx) {
    CHAR address[256] = {}, type[4] = {};
    QmiSmsGetSMSCAddressResp resp{};
    resp.addressSize = sizeof address - 1;
    resp.pSMSCAddress = address;
    resp.pSMSCType = type;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsGetSMSCAddress,
                                     [&](BYTE *r) { return UpkQmiSmsGetSMSCAddress(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (address[0]) ctx.report.text("smsc_address", "SMSC address", address);
    if (type[0]) ctx.report.numeral("smsc_type", "SMSC address type", type);
    return rc;
}

// An SMS centre's number: an optional '+' and 1 to 20 digits. Its type follows from its form: 145
// (international) with the '+', 129 (unknown) without.
eQCWWANError setSmsc(Context &ctx) {
    const std::string_view arg = ctx.args[0];
    const std::string_view number = arg.substr(!arg.empty() && arg[0] == '+' ? 1 : 0);
    bool valid = !number.empty() && number.size() <= 20;
    for (const char c : number) valid = valid && c >= '0' && c <= '9';
    if (!valid) return bad(ctx, "set-smsc", "address", arg);
    CHAR address[22] = {};
    std::memcpy(address, arg.data(), arg.size());
    CHAR type[4] = {};
    std::memcpy(type, number.size() != arg.size() ? "145" : "129", 3);
    QmiSmsSetSMSCAddressResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsSetSMSCAddress(len, p, address, type); },
        [&](BYTE *r) { return UpkQmiSmsSetSMSCAddress(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.text("smsc_address", "SMSC address", address);
    ctx.report.numeral("smsc_type", "SMSC address type", type);
    return rc;
}

eQCWWANError storageSize(Context &ctx) {
    unsigned long storage = 0;
    if (!parseNamed(kStorages, ctx.args[0], 0xFF, &storage)) return bad(ctx, "storage-size", "storage", ctx.args[0]);
    smsMaxStorageSizeReq req{};
    req.storageType = static_cast<BYTE>(storage);
    smsMaxStorageSizeResp sizes{kNotSent, kNotSent};
    QmiSmsZEKAGetMaxStorageSizeResp resp{};
    resp.pMaxStorageSizeResp = &sizes;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsZEKAGetMaxStorageSize(len, p, &req); },
        [&](BYTE *r) { return UpkQmiSmsZEKAGetmaxStorageSize(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("storage", "Storage", nameOf(kStorages, storage), storage);
    if (sizes.maxStorageSize != kNotSent) ctx.report.number("maximum", "Maximum messages", sizes.maxStorageSize);
    if (sizes.freeSlots != kNotSent) ctx.report.number("free_slots", "Free slots", sizes.freeSlots);
    return rc;
}

// Per kind of message: whether its indication is on and how many wait ("type_N" for a kind not
// known here). A kind the modem lists twice is shown once, as it first came, so that the JSON keys
// stay unique.
eQCWWANError messageWaiting(Context &ctx) {
    getMsgWaitingInfo info{};
    QmiSmsZEKAGetMessageWaitingResp resp{};
    resp.pGetMsgWaitingResp = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetMessageWaiting,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetMessageWaiting(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    bool shown[256] = {};
    for (BYTE i = 0; i < info.numInstances; ++i) {
        const messageWaitingInfoContent &w = info.msgWaitInfo[i];
        if (shown[w.msgType]) continue;
        shown[w.msgType] = true;
        const char *named = nameOf(kWaitingTypes, w.msgType);
        const std::string kind = std::strcmp(named, "unknown") ? named : "type_" + std::to_string(w.msgType);
        std::string label = kind;
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        ctx.report.flag((kind + "_waiting").c_str(), (label + " waiting").c_str(), w.activeInd != 0);
        ctx.report.number((kind + "_count").c_str(), (label + " messages").c_str(), w.msgCount);
    }
    return rc;
}

eQCWWANError transport(Context &ctx) {
    BYTE registered = kByteNotSent;
    smsTransLayerInfo layer{kByteNotSent, kByteNotSent};
    smsTransLayerInfoResp info{&registered, &layer};
    QmiSmsZEKAGetTransLayerInfoResp resp{};
    resp.pTransLayerInfoResp = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetTransLayerInfo,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetTransLayerInfo(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (registered != kByteNotSent) ctx.report.flag("registered", "Transport registered", registered != 0);
    if (layer.transType != kByteNotSent) {
        ctx.report.named("transport_type", "Transport type", nameOf(kTransportTypes, layer.transType),
                         layer.transType);
        ctx.report.named("transport_capability", "Transport capability",
                         nameOf(kTransportCapabilities, layer.transCap), layer.transCap);
    }
    return rc;
}

eQCWWANError transportRegistration(Context &ctx) {
    BYTE status = kByteNotSent;
    smsTransNWRegInfoResp info{&status};
    QmiSmsZEKAGetTransNWRegInfoResp resp{};
    resp.pTransNWRegInfoResp = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetTransNWRegInfo,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetTransNWRegInfo(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE && status != kByteNotSent)
        ctx.report.named("registration", "Transport network registration", nameOf(kRegistrations, status), status);
    return rc;
}

// One route for point-to-point messages of a class; the modem's list becomes this one route.
eQCWWANError setRoute(Context &ctx) {
    unsigned long messageClass = 0, storage = 0, action = 0;
    if (!parseNumber(ctx.args[0], 0xFF, &messageClass)) return bad(ctx, "set-route", "class", ctx.args[0]);
    if (!parseNamed(kRouteStorages, ctx.args[1], 0xFF, &storage)) return bad(ctx, "set-route", "storage", ctx.args[1]);
    if (!parseNamed(kReceiptActions, ctx.args[2], 0xFF, &action)) return bad(ctx, "set-route", "action", ctx.args[2]);
    smsSetRoutesReq req{};
    req.numOfRoutes = 1;
    req.routeList[0] = smsRouteEntry{0, static_cast<BYTE>(messageClass), static_cast<BYTE>(storage),
                                     static_cast<BYTE>(action)};
    QmiSmsZEKASetRoutesResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsZEKASetRoutes(len, p, &req); },
        [&](BYTE *r) { return UpkQmiSmsZEKASetRoutes(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.number("message_class", "Message class", messageClass);
    ctx.report.named("storage", "Storage", nameOf(kRouteStorages, storage), storage);
    ctx.report.named("receipt_action", "Receipt action", nameOf(kReceiptActions, action), action);
    return rc;
}

// The indication kinds, in the order of the command's arguments.
struct Kind {
    const char *key, *label;
    BYTE *smsIndicationRegInfo::*member;
};
constexpr Kind kKinds[] = {
    {"transport_layer_info", "Transport layer information events", &smsIndicationRegInfo::pRegTransLayerInfoEvt},
    {"transport_network_registration", "Transport network registration events",
     &smsIndicationRegInfo::pRegTransNWRegInfoEvt},
    {"call_status", "Call status events", &smsIndicationRegInfo::pRegCallStatusInfoEvt},
};

void addIndications(Report &report, const BYTE (&values)[3]) {
    for (std::size_t i = 0; i < 3; ++i)
        if (values[i] != kByteNotSent) report.flag(kKinds[i].key, kKinds[i].label, values[i] != 0);
}

eQCWWANError indications(Context &ctx) {
    BYTE values[3] = {kByteNotSent, kByteNotSent, kByteNotSent};
    smsIndicationRegInfo info{};
    for (std::size_t i = 0; i < 3; ++i) info.*kKinds[i].member = &values[i];
    QmiSmsZEKAGetIndicationRegResp resp{};
    resp.pIndicationRegInfo = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetIndicationReg,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetIndicationReg(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) addIndications(ctx.report, values);
    return rc;
}

eQCWWANError setIndications(Context &ctx) {
    BYTE values[3] = {};
    smsIndicationRegInfo info{};
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned long on = 0;
        if (!parseNamed(kSwitch, ctx.args[i], 1, &on)) return bad(ctx, "set-indications", "state", ctx.args[i]);
        values[i] = static_cast<BYTE>(on);
        info.*kKinds[i].member = &values[i];
    }
    QmiSmsZEKASetIndicationRegResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsZEKASetIndicationReg(len, p, &info); },
        [&](BYTE *r) { return UpkQmiSmsZEKASetIndicationReg(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) addIndications(ctx.report, values);
    return rc;
}

constexpr Command kCommands[] = {
    {"smsc", 0, "", "the SMS centre's address and its type", "", smsc},
    {"set-smsc", 1, "ADDRESS", "sets the SMS centre's address",
     "ADDRESS is an optional + and 1 to 20 digits; its type goes with it: 145 (international)\n"
     "with the +, 129 (unknown) without.\n",
     setSmsc},
    {"protocol", 0, "", "the message protocol: cdma or wcdma", "", protocol},
    {"storage-size", 1, "STORAGE", "the size of a message store and its free slots",
     "STORAGE is uim or nv (0 or 1), or a number up to 255.\n", storageSize},
    {"message-waiting", 0, "", "the messages waiting (voicemail, fax, email, ...) and their counts", "",
     messageWaiting},
    {"transport", 0, "", "the transport for messages over IP: registered, type and capability", "", transport},
    {"transport-registration", 0, "", "the network registration of the transport over IP", "",
     transportRegistration},
    {"set-route", 3, "CLASS STORAGE ACTION", "routes received messages of a class",
     "Point-to-point messages of CLASS (0 to 3, 4 none, 5 CDMA) go to STORAGE (uim, nv, none or a\n"
     "number) and are handled by ACTION (discard, store-and-notify, transfer-only, transfer-and-ack\n"
     "or a number). The modem's route list becomes this one route; qmicli --wms-get-routes reads it.\n",
     setRoute},
    {"indications", 0, "", "which indications this client is registered for", "", indications},
    {"set-indications", 3, "LAYER NETWORK CALL", "registers for indications, or not",
     "Each of LAYER (transport layer information), NETWORK (transport network registration) and\n"
     "CALL (call status) is on or off (1 or 0). The modem keeps the registration per client: modemd's\n"
     "client for all its applications.\n",
     setIndications},
};

} // namespace

std::span<const Command> wmsCommands() { return kCommands; }

} // namespace modemctl
