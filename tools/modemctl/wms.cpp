// modemctl's WMS commands (short messages): sending a text (in parts when long), listing, reading
// (parts joined) and deleting the stored messages, the SMS centre's address, the message protocol, the
// sizes of the message stores, the messages waiting, the transport over IP, the route of received
// messages and the indication registration.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "modemapi/qawms.h"
#include "modemapi/smspdu.h"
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

// Sets the usage error "wms COMMAND: bad WHAT 'ARG'", with ARG passed through printable, and
// returns kBadArguments. Every argument check in this file reports through here, so callers can
// write `return bad(...)` directly.
eQCWWANError bad(Context &ctx, const char *command, const char *what, std::string_view arg) {
    ctx.usageError = std::string("wms ") + command + ": bad " + what + " '" + printable(arg) + "'";
    return kBadArguments;
}

// Reads the message protocol. The value starts as kByteNotSent, so a reply without that field
// leaves it unchanged and nothing is reported. The transaction's code is returned in either case.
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

// Both buffers start zeroed, so a field the reply leaves out stays an empty string and is not
// reported.
eQCWWANError smsc(Context &ctx) {
    CHAR address[256] = {}, type[4] = {};
    QmiSmsGetSMSCAddressResp resp{};
    // The room given is one less than the buffer, which keeps the last byte zero as the string's
    // terminator.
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
    // The whole argument is kept, with any '+', because that is what gets sent.
    const std::string_view arg = ctx.args[0];
    // Only a leading '+' is skipped; a '+' anywhere else fails the digit check below.
    const std::string_view number = arg.substr(!arg.empty() && arg[0] == '+' ? 1 : 0);
    // For example, "+4412" gives number "4412" (valid), while "+" alone gives an empty number
    // (refused).
    bool valid = !number.empty() && number.size() <= 20;
    for (const char c : number) valid = valid && c >= '0' && c <= '9';
    if (!valid) return bad(ctx, "set-smsc", "address", arg);
    // The buffer holds 22 bytes: at most a '+' and 20 digits, plus the zero terminator from the
    // initialiser. The check above bounds the memcpy to 21 bytes.
    CHAR address[22] = {};
    std::memcpy(address, arg.data(), arg.size());
    CHAR type[4] = {};
    // Only three characters are copied; the fourth byte stays zero from the initialiser. A '+'
    // makes number shorter than arg, so "+4412" is sent as type "145" and "4412" as "129".
    std::memcpy(type, number.size() != arg.size() ? "145" : "129", 3);
    QmiSmsSetSMSCAddressResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsSetSMSCAddress(len, p, address, type); },
        [&](BYTE *r) { return UpkQmiSmsSetSMSCAddress(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The report shows the values that were sent, not values read back from the modem.
    ctx.report.text("smsc_address", "SMSC address", address);
    ctx.report.numeral("smsc_type", "SMSC address type", type);
    return rc;
}

// STORAGE may be a name from kStorages or a number up to 0xFF, as the help text for storage-size
// says.
eQCWWANError storageSize(Context &ctx) {
    unsigned long storage = 0;
    if (!parseNamed(kStorages, ctx.args[0], 0xFF, &storage)) return bad(ctx, "storage-size", "storage", ctx.args[0]);
    smsMaxStorageSizeReq req{};
    req.storageType = static_cast<BYTE>(storage);
    // Both counts start as kNotSent, so a count the reply leaves out is not reported.
    smsMaxStorageSizeResp sizes{kNotSent, kNotSent};
    QmiSmsZEKAGetMaxStorageSizeResp resp{};
    resp.pMaxStorageSizeResp = &sizes;
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsZEKAGetMaxStorageSize(len, p, &req); },
        [&](BYTE *r) { return UpkQmiSmsZEKAGetmaxStorageSize(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The storage is reported as requested, by name or with its plain number when no name matches.
    ctx.report.named("storage", "Storage", nameOf(kStorages, storage), storage);
    if (sizes.maxStorageSize != kNotSent) ctx.report.number("maximum", "Maximum messages", sizes.maxStorageSize);
    if (sizes.freeSlots != kNotSent) ctx.report.number("free_slots", "Free slots", sizes.freeSlots);
    return rc;
}

// Per kind of message: whether its indication is on and how many wait ("type_N" for a kind not
// known here). A kind the modem lists twice is shown once, as it first came, so that the JSON keys
// stay unique.
eQCWWANError messageWaiting(Context &ctx) {
    // The reply is unpacked into info, which is a local struct: its kinds are walked below.
    getMsgWaitingInfo info{};
    QmiSmsZEKAGetMessageWaitingResp resp{};
    resp.pGetMsgWaitingResp = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetMessageWaiting,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetMessageWaiting(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // One flag for each possible kind code. The first entry for a code claims it, and later
    // entries with the same code are skipped.
    bool shown[256] = {}; // a kind the modem lists twice is shown once, as it first came
    std::vector<ReportEntry> kinds;
    for (BYTE i = 0; i < info.numInstances; ++i) {
        const messageWaitingInfoContent &w = info.msgWaitInfo[i];
        if (shown[w.msgType]) continue;
        shown[w.msgType] = true;
        const char *named = nameOf(kWaitingTypes, w.msgType);
        // nameOf's "unknown" marks a code outside kWaitingTypes. Such a kind gets the label
        // "type_N" from its code, for example "type_7".
        std::string label = std::strcmp(named, "unknown") ? named : "type_" + std::to_string(w.msgType);
        // This capitalises the first letter. Every name in kWaitingTypes and the "type_" prefix
        // begin with a lowercase letter, so "voicemail" becomes "Voicemail" and "type_7" becomes
        // "Type_7".
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        Report r;
        // The JSON "type" stays nameOf's result, "unknown" for an unlisted kind; "type_code"
        // carries the number in every case.
        r.jsonOnly("type", jsonString(named)); // people read the kind in the prefix
        r.jsonOnly("type_code", std::to_string(w.msgType));
        r.flag("waiting", "waiting", w.activeInd != 0);
        r.number("count", "messages", w.msgCount);
        kinds.push_back({label, std::move(r)});
    }
    // The kinds go out as entries under the "messages_waiting" key; the label argument is nullptr.
    ctx.report.entries("messages_waiting", nullptr, kinds);
    return rc;
}

eQCWWANError transport(Context &ctx) {
    // Both the flag and the layer fields start as kByteNotSent, so fields the modem leaves out are
    // not reported.
    BYTE registered = kByteNotSent;
    smsTransLayerInfo layer{kByteNotSent, kByteNotSent};
    smsTransLayerInfoResp info{&registered, &layer};
    QmiSmsZEKAGetTransLayerInfoResp resp{};
    resp.pTransLayerInfoResp = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetTransLayerInfo,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetTransLayerInfo(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (registered != kByteNotSent) ctx.report.flag("registered", "Transport registered", registered != 0);
    // The capability is reported only together with the transport type, whenever the type was
    // filled.
    if (layer.transType != kByteNotSent) {
        ctx.report.named("transport_type", "Transport type", nameOf(kTransportTypes, layer.transType),
                         layer.transType);
        ctx.report.named("transport_capability", "Transport capability",
                         nameOf(kTransportCapabilities, layer.transCap), layer.transCap);
    }
    return rc;
}

// The registration status starts as kByteNotSent, so it is reported only when the reply fills it
// and the transaction succeeds.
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
    // CLASS must be a plain number up to 0xFF. STORAGE and ACTION also accept their names from
    // kRouteStorages and kReceiptActions.
    if (!parseNumber(ctx.args[0], 0xFF, &messageClass)) return bad(ctx, "set-route", "class", ctx.args[0]);
    if (!parseNamed(kRouteStorages, ctx.args[1], 0xFF, &storage)) return bad(ctx, "set-route", "storage", ctx.args[1]);
    if (!parseNamed(kReceiptActions, ctx.args[2], 0xFF, &action)) return bad(ctx, "set-route", "action", ctx.args[2]);
    smsSetRoutesReq req{};
    // Exactly one route is sent, so this route replaces whatever list the modem held.
    req.numOfRoutes = 1;
    req.routeList[0] = smsRouteEntry{0, static_cast<BYTE>(messageClass), static_cast<BYTE>(storage),
                                     static_cast<BYTE>(action)};
    QmiSmsZEKASetRoutesResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsZEKASetRoutes(len, p, &req); },
        [&](BYTE *r) { return UpkQmiSmsZEKASetRoutes(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    // The three values are reported as parsed, after the modem accepted the route.
    ctx.report.number("message_class", "Message class", messageClass);
    ctx.report.named("storage", "Storage", nameOf(kRouteStorages, storage), storage);
    ctx.report.named("receipt_action", "Receipt action", nameOf(kReceiptActions, action), action);
    return rc;
}

// The indication kinds, in the order of the command's arguments.
struct Kind {
    // key and label name the report field; member picks which BYTE* field of smsIndicationRegInfo
    // this kind fills or reads.
    const char *key, *label;
    // This pointer-to-member lets the loops below point each kind's field at its own slot in a
    // three-byte array, one index per kind.
    BYTE *smsIndicationRegInfo::*member;
};
// The order here must match the order of set-indications' arguments (LAYER NETWORK CALL) and of
// the values arrays indexed with it.
constexpr Kind kKinds[] = {
    {"transport_layer_info", "Transport layer information events", &smsIndicationRegInfo::pRegTransLayerInfoEvt},
    {"transport_network_registration", "Transport network registration events",
     &smsIndicationRegInfo::pRegTransNWRegInfoEvt},
    {"call_status", "Call status events", &smsIndicationRegInfo::pRegCallStatusInfoEvt},
};

// Only kinds whose value differs from kByteNotSent are reported, that is, the ones the reply
// filled in.
void addIndications(Report &report, const BYTE (&values)[3]) {
    for (std::size_t i = 0; i < 3; ++i)
        if (values[i] != kByteNotSent) report.flag(kKinds[i].key, kKinds[i].label, values[i] != 0);
}

eQCWWANError indications(Context &ctx) {
    // Every slot starts as kByteNotSent, so a kind the reply leaves out is skipped by
    // addIndications.
    BYTE values[3] = {kByteNotSent, kByteNotSent, kByteNotSent};
    smsIndicationRegInfo info{};
    // Each of the three fields of info is pointed at its slot before the transaction, so the
    // unpacker writes each kind's value there.
    for (std::size_t i = 0; i < 3; ++i) info.*kKinds[i].member = &values[i];
    QmiSmsZEKAGetIndicationRegResp resp{};
    resp.pIndicationRegInfo = &info;
    const eQCWWANError rc = transact(ctx, kQmiServiceWms, PkQmiSmsZEKAGetIndicationReg,
                                     [&](BYTE *r) { return UpkQmiSmsZEKAGetIndicationReg(r, &resp); });
    if (rc == eQCWWAN_ERR_NONE) addIndications(ctx.report, values);
    return rc;
}

eQCWWANError setIndications(Context &ctx) {
    // Each value is set from its argument below before anything is sent.
    BYTE values[3] = {};
    smsIndicationRegInfo info{};
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned long on = 0;
        // Each argument is "off", "on", or a number up to 1. The first bad argument stops the
        // command before anything is sent.
        if (!parseNamed(kSwitch, ctx.args[i], 1, &on)) return bad(ctx, "set-indications", "state", ctx.args[i]);
        values[i] = static_cast<BYTE>(on);
        // All three pointers are set, so all three kinds are sent in every request.
        info.*kKinds[i].member = &values[i];
    }
    QmiSmsZEKASetIndicationRegResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsZEKASetIndicationReg(len, p, &info); },
        [&](BYTE *r) { return UpkQmiSmsZEKASetIndicationReg(r, &resp); });
    // The report shows the values requested, once the modem accepted them.
    if (rc == eQCWWAN_ERR_NONE) addIndications(ctx.report, values);
    return rc;
}

// ---- Sending, listing, reading and deleting messages -------------------------------------------

constexpr BYTE kFormatGsm = 6, kModeGsm = 1;
// The tags accept a name or a number up to 3 in --tag. They also label listed and read messages.
constexpr Name kTags[] = {{0, "read"}, {1, "unread"}, {2, "sent"}, {3, "unsent"}};
constexpr Name kPduTypes[] = {{0, "deliver"}, {1, "submit"}, {2, "status-report"}};

// The options of the store commands, among their words; the rest are the positional arguments.
struct StoreOptions {
    // The store used when --storage is not given.
    unsigned long storage = 1; // nv
    // A separate flag is needed because tag 0 ("read") is a real tag; without it "no --tag" could
    // not be told apart from "--tag read".
    bool tagGiven = false;
    unsigned long tag = 0;
    bool raw = false, all = false;
    // The words that are not options, in their order.
    std::vector<std::string_view> positional;
};

// Walks all of ctx.args. An option's value comes either after '=' ("--tag=unread") or as the next
// word ("--tag unread"). On any error it sets ctx.usageError and returns false, and callers then
// return kBadArguments.
bool storeOptions(Context &ctx, const char *command, bool rawAllowed, bool allAllowed, StoreOptions *o) {
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string_view arg = ctx.args[i];
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        // When the value is the next word, this advances the outer loop's index, so that word is
        // not seen again as an argument.
        const auto value = [&](std::string_view *v) {
            if (eq != std::string_view::npos) *v = arg.substr(eq + 1);
            else if (i + 1 < ctx.args.size()) *v = ctx.args[++i];
            else return false;
            return true;
        };
        std::string_view v;
        if (name == "--storage") {
            // If the value is missing, v is still empty, and the message shows ''.
            if (!value(&v) || !parseNamed(kStorages, v, 0xFF, &o->storage)) {
                bad(ctx, command, "storage", v);
                return false;
            }
        } else if (name == "--tag") {
            if (!value(&v) || !parseNamed(kTags, v, 3, &o->tag)) {
                bad(ctx, command, "tag", v);
                return false;
            }
            o->tagGiven = true;
        } else if (name == "--raw" && rawAllowed) {
            o->raw = true;
        } else if (name == "--all" && allAllowed) {
            o->all = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            ctx.usageError = std::string("wms ") + command + ": unknown option " + optionName(name);
            return false;
        } else {
            o->positional.push_back(arg);
        }
    }
    return true;
}

// Formats a PDU timestamp as "YYYY-MM-DD hh:mm:ss ±hh:mm". zoneQuarters counts quarter hours: -22
// gives zone 22, 22/4 = 5 hours and 22%4*15 = 30 minutes, so "-05:30".
std::string timeText(const smsPduTime &t) {
    char buf[40];
    const int zone = t.zoneQuarters < 0 ? -t.zoneQuarters : t.zoneQuarters;
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u %c%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.zoneQuarters < 0 ? '-' : '+', zone / 4, zone % 4 * 15);
    return buf;
}

// Turns bytes into uppercase hexadecimal, two characters per byte, with no separators. For
// example, 0x3A becomes "3A".
std::string hexText(const BYTE *b, std::size_t n) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 0x0F];
    }
    return out;
}

// One stored message: its tag and raw bytes.
struct Stored {
    // tag and format stay kByteNotSent when the reply leaves them out. reportStoredMessage only
    // decodes when format equals kFormatGsm.
    BYTE tag = kByteNotSent, format = kByteNotSent;
    WORD size = 0;
    BYTE raw[SMS_PDU_RAW_ROOM + 64] = {};
};

// Reads one stored message in GSM mode into m. The reply's tag, format, size and bytes land in m's
// fields. The number of bytes is bounded by the size of raw, given as messageRoom. Only the
// transaction's code is returned.
eQCWWANError readStored(Context &ctx, BYTE storage, ULONG index, Stored *m) {
    BYTE mode = kModeGsm;
    QmiSmsRawReadReq req{storage, index, &mode};
    QmiSmsRawReadResp resp{};
    resp.pTag = &m->tag;
    resp.pFormat = &m->format;
    resp.messageRoom = sizeof m->raw;
    resp.pMessageSize = &m->size;
    resp.pMessage = m->raw;
    return transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsRawRead(len, p, &req); },
        [&](BYTE *r) { return UpkQmiSmsRawRead(r, &resp); });
}

// Lists one store's messages, with one tag or with all tags when pTag is nullptr. The vector is
// first filled with 1024 empty entries to give the unpacker room, then cut to the count the modem
// gave. On failure it is left empty.
eQCWWANError listStored(Context &ctx, BYTE storage, BYTE *pTag, std::vector<smsListEntry> *pList) {
    BYTE mode = kModeGsm;
    QmiSmsListMessagesReq req{storage, pTag, &mode};
    pList->assign(1024, smsListEntry{});
    ULONG count = 0;
    QmiSmsListMessagesResp resp{};
    resp.pCount = &count;
    resp.listRoom = static_cast<ULONG>(pList->size());
    resp.pList = pList->data();
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsListMessages(len, p, &req); },
        [&](BYTE *r) { return UpkQmiSmsListMessages(r, &resp); });
    pList->resize(rc == eQCWWAN_ERR_NONE ? count : 0);
    return rc;
}

// The text to send: the argument, or all of standard input for "-".
bool textArgument(std::string_view arg, std::string *pText) {
    // A text given on the command line is used as it is, with no trimming.
    if (arg != "-") {
        *pText = arg;
        return true;
    }
    char buf[4096];
    std::size_t n = 0;
    // Standard input is read in 4096-byte chunks until end or error.
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) {
        pText->append(buf, n);
        // Input over 255 * 160 * 4 = 163,200 bytes is refused as soon as a chunk passes that size.
        if (pText->size() > 255 * 160 * 4) return false;
    }
    while (!pText->empty() && (pText->back() == '\n' || pText->back() == '\r')) pText->pop_back();
    return true;
}

eQCWWANError sendText(Context &ctx) {
    const std::string number = ctx.args[0];
    std::string text;
    // The placeholder "(too long)" stands in for the text in the error message.
    if (!textArgument(ctx.args[1], &text)) return bad(ctx, "send", "text", "(too long)");
    if (text.empty()) {
        ctx.usageError = "wms send: the text is empty: nothing to send";
        return kBadArguments;
    }
    smsSubmitParams params{};
    params.pNumber = number.c_str();
    params.pText = text.data();
    params.textLength = static_cast<ULONG>(text.size());
    // The process id and the current time are mixed so that separate runs tend to get different
    // references; only the low byte is kept.
    params.reference = static_cast<BYTE>(getpid() ^ std::time(nullptr));
    ULONG count = 0;
    // The first call has no room for parts and is meant only to learn the part count.
    // eSMS_PDU_NO_ROOM, with count set, is the expected answer; any other result stops the
    // command.
    eSmsPduResult r = smsPduEncodeSubmit(&params, nullptr, 0, &count, nullptr);
    // For a bad argument, the message shows the number, even when the text was the cause.
    if (r == eSMS_PDU_BAD_ARGUMENT) return bad(ctx, "send", "number or text", number);
    if (r != eSMS_PDU_NO_ROOM) {
        ctx.usageError = std::string("wms send: ") + smsPduResultText(r);
        return kBadArguments;
    }
    std::vector<smsPduPart> parts(count);
    BYTE ucs2 = 0;
    // The second call has room for count parts. It also reports through ucs2 whether the text
    // needed UCS-2.
    r = smsPduEncodeSubmit(&params, parts.data(), count, &count, &ucs2);
    if (r != eSMS_PDU_OK) {
        ctx.usageError = std::string("wms send: ") + smsPduResultText(r);
        return kBadArguments;
    }
    // The part count and the coding are reported before anything is sent, so they appear even when
    // sending fails.
    ctx.report.number("parts", "Parts", count);
    ctx.report.text("coding", "Coding", ucs2 ? "ucs2" : "gsm7");
    // Each part's message id (or the causes of its refusal); a refused part ends the sending, and
    // the parts sent before it are still told.
    std::vector<ReportEntry> sent;
    eQCWWANError rc = eQCWWAN_ERR_NONE;
    // The loop stops after the first part whose transaction fails, but that part still gets its
    // entry below.
    for (ULONG i = 0; i < count && rc == eQCWWAN_ERR_NONE; ++i) {
        // Each part goes as raw bytes in format kFormatGsm.
        QmiSmsRawSendReq req{kFormatGsm, parts[i].rawLength, parts[i].raw, nullptr};
        WORD id = 0xFFFF;
        // 0xFFFF in rpCause marks that the reply carried no cause, and is tested below.
        smsSendCause cause{0xFFFF, 0xFF};
        QmiSmsRawSendResp resp{};
        resp.pMessageId = &id;
        resp.pCause = &cause;
        rc = transact(
            ctx, kQmiServiceWms, [&](WORD *len, BYTE *p) { return PkQmiSmsRawSend(len, p, &req); },
            [&](BYTE *rsp) { return UpkQmiSmsRawSend(rsp, &resp); });
        Report part;
        part.jsonOnly("part", std::to_string(i + 1));
        // The causes appear whenever the modem gave them, whether the part was refused or not.
        if (cause.rpCause != 0xFFFF) {
            part.number("rp_cause", "RP cause", cause.rpCause);
            part.number("tp_cause", "TP cause", cause.tpCause);
        }
        // The message id is shown only for a part that was sent.
        if (rc == eQCWWAN_ERR_NONE) part.number("message_id", "message id", id);
        // Entries are labelled "Part 1", "Part 2", and so on, matching the 1-based "part" value in
        // the JSON.
        sent.push_back({"Part " + std::to_string(i + 1), std::move(part)});
    }
    ctx.report.entries("sent", nullptr, sent);
    return rc;
}

// A message's fields into the report, under the key prefix (empty for a single message).
void addMessage(Report &report, const std::string &key, const std::string &label, const smsPduMessage &m,
                const std::string &text) {
    // Each key and label is the prefix joined with the field name; with empty prefixes this gives
    // plain "type" and "Type".
    report.text((key + "type").c_str(), (label + "Type").c_str(), nameOf(kPduTypes, m.type));
    const bool outgoing = m.type == eSMS_PDU_SUBMIT;
    // A submit PDU is one being sent, so its address is the recipient ("to"); other types come
    // from the address ("from").
    report.text((key + (outgoing ? "to" : "from")).c_str(), (label + (outgoing ? "To" : "From")).c_str(), m.address);
    if (m.hasTimestamp) report.text((key + "time").c_str(), (label + "Time").c_str(), timeText(m.timestamp));
    // A status report has no text, so its status number is shown instead.
    if (m.type == eSMS_PDU_STATUS_REPORT) report.number((key + "status").c_str(), (label + "Status").c_str(), m.status);
    else report.text((key + "text").c_str(), (label + "Text").c_str(), text);
}

eQCWWANError listMessages(Context &ctx) {
    StoreOptions o;
    // list accepts neither --raw nor --all, and no positional words at all.
    if (!storeOptions(ctx, "list", false, false, &o)) return kBadArguments;
    if (!o.positional.empty()) return bad(ctx, "list", "argument", o.positional[0]);
    // tag is passed only when --tag was given; otherwise the list holds every tag.
    BYTE tag = static_cast<BYTE>(o.tag);
    std::vector<smsListEntry> entries;
    const eQCWWANError rc = listStored(ctx, static_cast<BYTE>(o.storage), o.tagGiven ? &tag : nullptr, &entries);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("storage", "Storage", nameOf(kStorages, o.storage), o.storage);
    std::vector<ReportEntry> messages;
    for (const smsListEntry &e : entries) {
        Report r;
        // The index is JSON-only because the entry's label "Message N" already shows it.
        r.jsonOnly("index", std::to_string(e.messageIndex)); // people read it in the prefix
        r.text("tag", "tag", nameOf(kTags, e.tag));
        Stored s;
        smsPduMessage m{};
        // A message that cannot be read or decoded still gets an entry with its index and tag. Its
        // read error does not stop the list or change the returned code.
        if (readStored(ctx, static_cast<BYTE>(o.storage), e.messageIndex, &s) == eQCWWAN_ERR_NONE &&
            smsPduDecode(s.raw, s.size, &m) == eSMS_PDU_OK) {
            addMessage(r, "", "", m, std::string(m.text, m.textLength));
            // For a part of a concatenated message, its place is shown as "N/M"; parts are not
            // joined here.
            if (m.isPart) r.text("part", "part", std::to_string(m.partNumber) + "/" + std::to_string(m.partCount));
        }
        messages.push_back({"Message " + std::to_string(e.messageIndex), std::move(r)});
    }
    ctx.report.entries("messages", "Messages", messages);
    return rc;
}

} // namespace

// A stored message, with the other parts of a concatenated one found in the same store and joined.
eQCWWANError reportStoredMessage(Context &ctx, BYTE storage, ULONG index, bool raw) {
    Stored s;
    eQCWWANError rc = readStored(ctx, storage, index, &s);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.text("tag", "Tag", nameOf(kTags, s.tag));
    if (raw) ctx.report.text("pdu", "PDU", hexText(s.raw, s.size));
    smsPduMessage m{};
    // Only GSM-format bytes are decoded. Any other format is treated as eSMS_PDU_UNSUPPORTED.
    const eSmsPduResult decoded = s.format == kFormatGsm ? smsPduDecode(s.raw, s.size, &m) : eSMS_PDU_UNSUPPORTED;
    if (decoded != eSMS_PDU_OK) {
        ctx.report.text("not_readable", "Not readable", smsPduResultText(decoded)); // "error" is the failure object's
        // An undecodable message still counts as a successful read: rc is the read's own code
        // here.
        return rc;
    }
    std::string text(m.text, m.textLength);
    if (m.isPart) {
        // The message just read comes first; matching parts from the rest of the store are added
        // after it.
        std::vector<smsPduMessage> parts{m};
        std::vector<smsListEntry> entries;
        // The whole store is listed, with every tag. If the listing fails, entries is empty, only
        // this part remains, and the listing's code becomes the function's result.
        rc = listStored(ctx, storage, nullptr, &entries);
        for (const smsListEntry &e : entries) {
            // The message already read is skipped by its index.
            if (rc != eQCWWAN_ERR_NONE || e.messageIndex == index) continue;
            Stored other;
            smsPduMessage p{};
            // A part is joined only if its type, concatenation reference, part count and address
            // all equal this message's. Parts that cannot be read or decoded are skipped silently.
            if (readStored(ctx, storage, e.messageIndex, &other) == eQCWWAN_ERR_NONE &&
                smsPduDecode(other.raw, other.size, &p) == eSMS_PDU_OK && p.isPart && p.type == m.type &&
                p.partReference == m.partReference && p.partCount == m.partCount &&
                std::strcmp(p.address, m.address) == 0)
                parts.push_back(p);
        }
        // The room is one SMS_PDU_TEXT_ROOM for each part plus one byte.
        std::vector<char> joined(parts.size() * SMS_PDU_TEXT_ROOM + 1);
        ULONG length = 0;
        // If joining fails, text stays this part's own text.
        if (smsPduJoin(parts.data(), static_cast<ULONG>(parts.size()), joined.data(), static_cast<ULONG>(joined.size()),
                       &length) == eSMS_PDU_OK)
            text.assign(joined.data(), length);
        // Shows how many parts were found against how many the message has, for example "2 of 3"
        // when one part is not in the store.
        ctx.report.text("parts", "Parts", std::to_string(parts.size()) + " of " + std::to_string(m.partCount));
    }
    addMessage(ctx.report, "", "", m, text);
    return rc;
}

namespace {

eQCWWANError readMessage(Context &ctx) {
    StoreOptions o;
    if (!storeOptions(ctx, "read", true, false, &o)) return kBadArguments;
    unsigned long index = 0;
    // There must be exactly one positional word, an index up to 0xFFFFFFFF; an empty index shows
    // as ''.
    if (o.positional.size() != 1 || !parseNumber(o.positional[0], 0xFFFFFFFFul, &index))
        return bad(ctx, "read", "index", o.positional.empty() ? "" : o.positional[0]);
    const eQCWWANError rc = reportStoredMessage(ctx, static_cast<BYTE>(o.storage), index, o.raw);
    // The modem answers a read of an index that holds no message INVALID_ARG.
    if (rc != eQCWWAN_ERR_QMI_INVALID_ARG) return rc;
    // A missing message becomes a notFound note with success, not an error. The help text for read
    // gives exit status 7 for this case.
    ctx.notFound = "there is no message " + std::to_string(index) + " in the " + nameOf(kStorages, o.storage) + " store";
    return eQCWWAN_ERR_NONE;
}

eQCWWANError deleteMessages(Context &ctx) {
    StoreOptions o;
    if (!storeOptions(ctx, "delete", false, true, &o)) return kBadArguments;
    unsigned long index = 0;
    // Exactly one of INDEX and --all must be given. "delete 3" passes; both "delete" and "delete
    // --all 3" are refused.
    if (o.all != o.positional.empty()) return bad(ctx, "delete", "arguments (INDEX or --all)", "");
    if (!o.all && !parseNumber(o.positional[0], 0xFFFFFFFFul, &index)) return bad(ctx, "delete", "index", o.positional[0]);
    // --tag narrows only a delete of everything; with an index it is refused.
    if (!o.all && o.tagGiven) return bad(ctx, "delete", "arguments (--tag goes with --all)", "");
    ULONG idx = index, tag = o.tag;
    BYTE mode = kModeGsm;
    QmiSmsDeleteResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceWms,
        [&](WORD *len, BYTE *p) {
            // With --all no index is sent, and with --tag the tag is sent too. So "--all --tag
            // read" deletes only the read messages of that store.
            return PkQmiSmsDelete(len, p, o.storage, o.all ? nullptr : &idx, o.tagGiven ? &tag : nullptr, &mode);
        },
        [&](BYTE *r) { return UpkQmiSmsDelete(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("storage", "Storage", nameOf(kStorages, o.storage), o.storage);
    // The report shows what was deleted: "all", "all TAG", or the index.
    if (o.all) ctx.report.text("deleted", "Deleted", o.tagGiven ? std::string("all ") + nameOf(kTags, tag) : "all");
    else ctx.report.number("deleted", "Deleted", index);
    return rc;
}

// Each entry ties a command word to its usage line, summary, help text and handler; some entries
// end with one more number.
constexpr Command kCommands[] = {
    {"send", 2, "NUMBER TEXT", "sends a text, in concatenated parts when it is long",
     "NUMBER is +digits (international) or digits; TEXT is UTF-8, or - to read it from standard\n"
     "input. It goes in the GSM 7-bit alphabet when every character has a code there, in UCS-2\n"
     "otherwise; over 160 septets (70 UCS-2 characters) it is split into parts of 153 (67). Each\n"
     "part's message id is printed. An empty text is refused (exit status 2): nothing is sent.\n",
     sendText},
    {"list", 0, "[--storage uim|nv] [--tag read|unread|sent|unsent]", "the stored messages with their senders and texts",
     "The store is nv unless --storage says otherwise; --tag shows only the messages of a tag.\n", listMessages, 4},
    {"read", 1, "INDEX [--storage uim|nv] [--raw]", "a stored message: sender, time and text",
     "The parts of a concatenated message found in the same store are joined. --raw also shows\n"
     "the PDU in hexadecimal. An index that holds no message: exit status 7.\n",
     readMessage, 4},
    {"delete", 1, "INDEX|--all [--tag TAG] [--storage uim|nv]", "deletes a stored message, or all (of a tag)", "",
     deleteMessages, 5},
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

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const Command> wmsCommands() { return kCommands; }

} // namespace modemctl
