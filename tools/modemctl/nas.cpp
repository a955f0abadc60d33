// modemctl's NAS commands (network access): the technology preference and the access overload
// class, read and set, packet-service attach and detach, and network registration.
#include <string>
#include <string_view>

#include "modemapi/qanas.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

// The QMI service number of NAS.
constexpr WORD kQmiServiceNas = eQMI_SVC_NAS;

// The technologies of a preference, one bit each; no bit is automatic.
constexpr Name kTechnologies[] = {{0x01, "3gpp2"}, {0x02, "3gpp"}, {0x04, "amps-or-gsm"},
                                  {0x08, "cdma-or-wcdma"}, {0x10, "hdr"}, {0x20, "lte"}};
constexpr char kAutomatic[] = "automatic";
constexpr Name kDurations[] = {{0, "permanent"}, {1, "power-cycle"}};
constexpr Name kPsActions[] = {{1, "attach"}, {2, "detach"}};
constexpr Name kRegistrations[] = {{1, "automatic"}, {2, "manual"}};
constexpr Name kRadioInterfaces[] = {{0x01, "cdma-1x"}, {0x02, "cdma-1xevdo"}, {0x04, "gsm"},
                                     {0x05, "umts"},    {0x08, "lte"},         {0x09, "td-scdma"}};

// "automatic", or the technologies joined by '+', bits no name is given for as one number.
std::string technologies(unsigned long mask) {
    if (mask == 0) return kAutomatic;
    std::string out;
    unsigned long rest = mask;
    const auto join = [&out](const std::string &part) {
        if (!out.empty()) out.push_back('+');
        out.append(part);
    };
    for (const Name &t : kTechnologies) {
        if (!(mask & t.value)) continue;
        join(t.name);
        rest &= ~t.value;
    }
    if (rest) join(std::to_string(rest));
    return out;
}

// "automatic", names joined by '+' (each once), or a number up to 0xFFFF.
bool parseTechnologies(std::string_view arg, unsigned long *pMask) {
    if (arg == kAutomatic) {
        *pMask = 0;
        return true;
    }
    if (parseNumber(arg, 0xFFFF, pMask)) return true;
    unsigned long mask = 0;
    while (true) {
        const std::size_t plus = arg.find('+');
        const std::string_view word = arg.substr(0, plus);
        const Name *found = nullptr;
        for (const Name &t : kTechnologies) {
            if (word == t.name) found = &t;
        }
        if (!found || (mask & found->value)) return false;
        mask |= found->value;
        if (plus == std::string_view::npos) break;
        arg.remove_prefix(plus + 1);
    }
    *pMask = mask;
    return true;
}

eQCWWANError techPref(Context &ctx) {
    ULONG active = kNotSent, duration = kNotSent, persistent = kNotSent;
    QmiNasGetTechPrefResp resp{};
    resp.pActiveTechPref = &active;
    resp.pDuration = &duration;
    resp.pPersistentTechPref = &persistent;
    const eQCWWANError rc =
        transact(ctx, kQmiServiceNas, PkQmiNasGetTechPref, [&](BYTE *r) { return UpkQmiNasGetTechPref(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (active != kNotSent) {
        ctx.report.named("active", "Active preference", technologies(active).c_str(), active);
        ctx.report.named("duration", "Duration", nameOf(kDurations, duration), duration);
    }
    if (persistent != kNotSent)
        ctx.report.named("persistent", "Persistent preference", technologies(persistent).c_str(), persistent);
    return rc;
}

eQCWWANError setTechPref(Context &ctx) {
    unsigned long pref = 0, duration = 0;
    if (!parseTechnologies(ctx.args[0], &pref)) {
        ctx.usageError = "nas set-technology-preference: bad preference '" + printable(ctx.args[0]) + "'";
        return kBadArguments;
    }
    if (!parseNamed(kDurations, ctx.args[1], 0xFF, &duration)) {
        ctx.usageError = "nas set-technology-preference: bad duration '" + printable(ctx.args[1]) + "'";
        return kBadArguments;
    }
    QmiNasSetTechPrefResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas, [&](WORD *len, BYTE *p) { return PkQmiNasSetTechPref(len, p, pref, duration); },
        [&](BYTE *r) { return UpkQmiNasSetTechPref(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("active", "Active preference", technologies(pref).c_str(), pref);
    ctx.report.named("duration", "Duration", nameOf(kDurations, duration), duration);
    return rc;
}

eQCWWANError accolc(Context &ctx) {
    BYTE value = kByteNotSent;
    QmiNasGetACCOLCResp resp{};
    resp.pAccolc = &value;
    const eQCWWANError rc =
        transact(ctx, kQmiServiceNas, PkQmiNasGetACCOLC, [&](BYTE *r) { return UpkQmiNasGetACCOLC(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (value != kByteNotSent) ctx.report.number("accolc", "Access overload class", value);
    return rc;
}

// The service programming code unlocks the setting: it goes into the request and nowhere else.
eQCWWANError setAccolc(Context &ctx) {
    const std::string_view code = ctx.args[0];
    bool digits = code.size() == 6;
    for (const char c : code) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        ctx.usageError = "nas set-accolc: the service programming code must be 6 digits";
        return kBadArguments;
    }
    unsigned long value = 0;
    if (!parseNumber(ctx.args[1], 15, &value)) {
        ctx.usageError = "nas set-accolc: the class must be a number from 0 to 15";
        return kBadArguments;
    }
    CHAR spc[7] = {};
    for (std::size_t i = 0; i < 6; ++i) spc[i] = code[i];
    QmiNasSetACCOLCResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) { return PkQmiNasSetACCOLC(len, p, spc, static_cast<BYTE>(value)); },
        [&](BYTE *r) { return UpkQmiNasSetACCOLC(r, &resp); });
    for (CHAR &c : spc) c = 0;
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.number("accolc", "Access overload class", value);
    return rc;
}

eQCWWANError psAction(Context &ctx, unsigned long action) {
    QmiNasInitiateAttachResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas, [&](WORD *len, BYTE *p) { return PkQmiNasInitiateAttach(len, p, action); },
        [&](BYTE *r) { return UpkQmiNasInitiateAttach(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("ps_action", "Packet service", nameOf(kPsActions, action), action);
    return rc;
}

eQCWWANError attach(Context &ctx) { return psAction(ctx, 1); }
eQCWWANError detach(Context &ctx) { return psAction(ctx, 2); }

eQCWWANError registerAutomatic(Context &ctx) {
    constexpr ULONG kAutomaticReg = 1;
    QmiNasInitiateNetworkRegistrationResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) { return PkQmiNasInitiateNetworkRegistration(len, p, kAutomaticReg, 0, 0, 0); },
        [&](BYTE *r) { return UpkQmiNasInitiateNetworkRegistration(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("registration", "Registration", nameOf(kRegistrations, kAutomaticReg), kAutomaticReg);
    return rc;
}

eQCWWANError registerManual(Context &ctx) {
    constexpr ULONG kManual = 2;
    unsigned long mcc = 0, mnc = 0, rat = 0;
    if (!parseNumber(ctx.args[0], 999, &mcc) || !parseNumber(ctx.args[1], 999, &mnc)) {
        ctx.usageError = "nas register-manual: MCC and MNC must be numbers from 0 to 999";
        return kBadArguments;
    }
    if (!parseNamed(kRadioInterfaces, ctx.args[2], 0xFF, &rat)) {
        ctx.usageError = "nas register-manual: bad radio access technology '" + printable(ctx.args[2]) + "'";
        return kBadArguments;
    }
    QmiNasInitiateNetworkRegistrationResp resp{};
    const eQCWWANError rc = transact(
        ctx, kQmiServiceNas,
        [&](WORD *len, BYTE *p) {
            return PkQmiNasInitiateNetworkRegistration(len, p, kManual, static_cast<WORD>(mcc), static_cast<WORD>(mnc),
                                                       rat);
        },
        [&](BYTE *r) { return UpkQmiNasInitiateNetworkRegistration(r, &resp); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    ctx.report.named("registration", "Registration", nameOf(kRegistrations, kManual), kManual);
    ctx.report.number("mcc", "MCC", mcc);
    ctx.report.number("mnc", "MNC", mnc);
    ctx.report.named("rat", "Radio access technology", nameOf(kRadioInterfaces, rat), rat);
    return rc;
}

constexpr Command kCommands[] = {
    {"technology-preference", 0, "", "the active technology preference, its duration and the persistent one", "",
     techPref},
    {"set-technology-preference", 2, "PREF DURATION", "changes the technology preference",
     "PREF is automatic, or technologies joined by '+' (3gpp2, 3gpp, amps-or-gsm, cdma-or-wcdma,\n"
     "hdr, lte), or a number up to 65535. DURATION is permanent (also the persistent preference)\n"
     "or power-cycle (until the next power cycle), or a number up to 255.\n",
     setTechPref},
    {"accolc", 0, "", "the access overload class", "", accolc},
    {"set-accolc", 2, "SPC CLASS", "changes the access overload class",
     "SPC is the service programming code (6 digits); it is never printed. CLASS is 0 to 15.\n", setAccolc},
    {"attach", 0, "", "asks the modem to attach to the packet service",
     "A modem already attached answers NO_EFFECT (exit status 1).\n", attach},
    {"detach", 0, "", "asks the modem to detach from the packet service",
     "A modem already detached answers NO_EFFECT (exit status 1).\n", detach},
    {"register-automatic", 0, "", "asks the modem to register on a network of its own choice", "",
     registerAutomatic},
    {"register-manual", 3, "MCC MNC RAT", "asks the modem to register on the network given",
     "MCC and MNC are 0 to 999; RAT is cdma-1x, cdma-1xevdo, gsm, umts, lte, td-scdma or a number\n"
     "up to 255.\n",
     registerManual},
};

} // namespace

std::span<const Command> nasCommands() { return kCommands; }

} // namespace modemctl
