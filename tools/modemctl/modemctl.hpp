// modemctl: the pieces its services share. A service is a table of commands; a command is a name,
// its argument count, its help and a handler that makes the QMI transactions through the library's
// public API and fills a Report, which prints as "Name: value" lines or as one JSON object.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qmcore.h"

namespace modemctl {

// Exit statuses, one per kind of outcome (listed in --help).
enum Exit : int {
    kExitOk = 0,
    kExitQmiError = 1,     // the modem answered with a QMI error
    kExitUsage = 2,        // bad arguments
    kExitNoSdk = 3,        // no SDK process serves the socket directory
    kExitTimeout = 4,      // the answer did not come in time
    kExitLibraryError = 5, // any other failure of the library
    kExitNoDevice = 6,     // the SDK process serves no device (DEVICE_NOT_READY from it: absent or stopping)
    kExitNotFound = 7,     // the answer holds nothing of what was asked (sdk ports: no port found)
};

// What a command prints: fields in order, each with its label for people and its key for JSON.
struct ReportEntry;

class Report {
public:
    void text(const char *key, const char *label, std::string_view value);
    void number(const char *key, const char *label, unsigned long long value);
    // A number with a name: "Label: name (value)" for people, "key": "name" and "key_code": value in JSON.
    void named(const char *key, const char *label, const char *name, unsigned long long value);
    void flag(const char *key, const char *label, bool value);
    // A number people read in hexadecimal (a bit mask); JSON keeps it a number.
    void hex(const char *key, const char *label, unsigned long long value, int digits);
    // A number the modem sends as decimal digits (the SMSC address type): a JSON number, and text
    // like `text` when it is not digits.
    void numeral(const char *key, const char *label, std::string_view digits);
    // A member of the JSON object only (a value already written as JSON), never shown to people.
    void jsonOnly(const char *key, std::string jsonValue);
    // A measurement with its unit for people ("-71 dBm", "12.5 dB"); JSON keeps the number.
    void measure(const char *key, const char *label, double value, int decimals, const char *unit);
    // A list of entries, each a report of its own: for people the label, then each entry on one
    // line ("  label: value, label: value"); in JSON an array of objects.
    void list(const char *key, const char *label, const std::vector<Report> &entries);
    // Numbered entries (cards, a card's applications, stored messages), each a report of its own
    // with a prefix for people: a count line first when countLabel is given, then each entry's lines
    // under its prefix ("Card 1" and "state: present (1)" make "Card 1 state: present (1)"); in
    // JSON an array of the entries' objects, the same whatever the nesting.
    void entries(const char *key, const char *countLabel, const std::vector<ReportEntry> &items);

    bool empty() const { return fields_.empty(); }
    std::string human() const;
    std::string json() const;

private:
    struct Field {
        std::string key, label, humanValue, jsonValue;
        bool block = false; // humanValue is whole lines of its own (entries), printed as they are
    };
    std::vector<Field> fields_;
};

// One of Report::entries: its prefix for people and its fields.
struct ReportEntry {
    std::string prefix;
    Report fields;
};

// Text as JSON: quoted, with quotes, backslashes and control characters (C1 included) escaped and
// bytes that are not UTF-8 replaced by U+FFFD.
std::string jsonString(std::string_view s);
// Text for a terminal: control characters (C0, DEL, C1 as UTF-8 or as a stray byte) shown as \xNN,
// so a modem's text cannot drive the terminal.
std::string printable(std::string_view s);
// An unknown option as an error may name it: its name (the part before '=', never a value) when
// the word has the shape of an option name (-x, --name), else a placeholder: a word like -12345
// may be a PIN given where an option was expected.
std::string optionName(std::string_view arg);
// Reads one line of standard input (without its line end) into line, terminated, for a secret; on
// a terminal with the prompt on standard error and echo off. False at the end of the input.
bool readSecretLine(const char *prompt, char *line, std::size_t room);
// A PLMN as "234-15", with a three-digit MNC when the modem says it has one.
std::string plmnText(WORD mcc, WORD mnc, bool threeDigitMnc);

// A modem whose firmware predates a message answers it INVALID_QMI_CMD: a command that has an
// older message for the same facts asks that one instead, and its JSON names the one used.
inline bool messageUnknown(eQCWWANError rc) { return rc == eQCWWAN_ERR_QMI_INVALID_QMI_CMD; }

// What a handler gets: the run's settings, its arguments and the report to fill.
struct Context {
    unsigned long timeoutMs;
    std::span<const char *const> args; // the command's arguments (see Command::maxArgs)
    Report &report;
    // An argument error: the handler writes the line (without "modemctl: ") here and returns
    // kBadArguments; main adds the hint and exits with kExitUsage. Never put a secret in it.
    std::string usageError;
    // Set by a handler whose answer came but holds nothing of what was asked: what was not found
    // (main prints it and exits with kExitNotFound).
    std::string notFound;
    // Set by a handler for a QMI error that has a plain meaning for its command (a session already
    // up): main says it before the error's name; the exit status stays the QMI error's.
    std::string qmiErrorMeaning{};
};

// A handler's result: the library's result, or kBadArguments.
constexpr eQCWWANError kBadArguments = static_cast<eQCWWANError>(-2);

using Handler = eQCWWANError (*)(Context &ctx);

struct Command {
    const char *name;
    std::size_t argCount;
    const char *usage;   // the arguments, for "modemctl SERVICE NAME <usage>"
    const char *summary; // one line for the service's help
    const char *help;    // more lines for the command's help (may be empty)
    Handler handler;
    // Above argCount: the command takes up to maxArgs words, its own --options among them, and
    // checks them itself. 0: exactly argCount words and no options of its own.
    std::size_t maxArgs = 0;
    // A command the modem answers slowly (a network scan): its default time-out instead of 5000 ms
    // (--timeout still rules), and a waiting line on a terminal. 0: the general default.
    unsigned long defaultTimeoutMs = 0;
};

struct Service {
    const char *name;
    const char *summary;
    std::span<const Command> commands;
};

// Whether the SDK process tells that it has no device (its device state is "not ready", or it is
// gone: it was stopping): how a DEVICE_NOT_READY it answered for an absent modem differs from the
// same error from the modem.
bool sdkHasNoDevice(const Context &ctx);

// Why no SDK process answers in the socket directory (shown as given): missing, refused (whose it
// is, this user's groups and the group to join) or not served. main.cpp.
std::string whyNoSdk(const std::string &shown);
// Whether the socket directory or the SDK process's socket in it is missing or refused.
bool sdkSocketMissing();

// Each service's commands (the table of the services is in main.cpp).
std::span<const Command> dmsCommands();
std::span<const Command> pdsCommands();
std::span<const Command> sarCommands();
std::span<const Command> wmsCommands();
std::span<const Command> uimCommands();
std::span<const Command> sdkCommands();
std::span<const Command> wdsCommands();
std::span<const Command> wdaCommands();
std::span<const Command> nasCommands();
std::span<const Command> gnssCommands();
// The radio control commands of nas (radio.cpp): modes, bands and band locks, cells, RF bands.
eQCWWANError nasRadioModes(Context &ctx);
eQCWWANError nasRadioSetModes(Context &ctx);
eQCWWANError nasRadioBands(Context &ctx);
eQCWWANError nasRadioLockBands(Context &ctx);
eQCWWANError nasRadioUnlockBands(Context &ctx);
eQCWWANError nasRadioLockStatus(Context &ctx);
eQCWWANError nasRadioCells(Context &ctx);
eQCWWANError nasRadioRfBands(Context &ctx);

// modemctl monitor [--read] [SERVICE...]: prints every indication the library decodes until
// interrupted (monitor.cpp); `words` are monitor's own words after "monitor". Returns the exit status.
int monitor(std::span<const char *const> words, bool json, unsigned long timeoutMs);

// A stored short message into ctx.report: its tag, type, sender (or recipient), time and text, the
// parts of a concatenated one found in the same store joined; with `raw` also the PDU in
// hexadecimal (wms.cpp: what `wms read` prints, also for the monitor's --read).
eQCWWANError reportStoredMessage(Context &ctx, BYTE storage, ULONG index, bool raw);

// One QMI transaction with a modem service: packs with `pack` (WORD *length, BYTE *message) into a
// lent request buffer, sends and waits, and unpacks the answer with `unpack` (BYTE *response). The
// unpacker's result is returned, also a QMI error (eQCWWAN_ERR_QMI_OFFSET + code), so that values
// the modem sends with a failure can still be read.
// transactSdk does the same with a service of the SDK process itself (eQMISdkService).
template <class Pack, class Unpack>
eQCWWANError exchange(const Context &ctx, bool sdkService, WORD service, Pack &&pack, Unpack &&unpack) {
    BYTE *request = qmgetreqbkp();
    WORD length = 0;
    BYTE *response = nullptr;
    eQCWWANError rc = pack(&length, amgetparamp(sdkService ? AMTYPESDKREQ : AMTYPEQMIREQ, request));
    const ULONG timeout = static_cast<ULONG>(ctx.timeoutMs);
    if (rc == eQCWWAN_ERR_NONE)
        rc = sdkService ? NuvSdkSendnWait(request, service, length, timeout, &response, nullptr)
                        : NuvQmiSendnWait(request, service, length, timeout, &response, nullptr);
    if (rc == eQCWWAN_ERR_NONE) rc = unpack(response);
    qmrelreqbkp();
    return rc;
}
template <class Pack, class Unpack>
eQCWWANError transact(const Context &ctx, WORD service, Pack &&pack, Unpack &&unpack) {
    return exchange(ctx, false, service, pack, unpack);
}
template <class Pack, class Unpack>
eQCWWANError transactSdk(const Context &ctx, WORD service, Pack &&pack, Unpack &&unpack) {
    return exchange(ctx, true, service, pack, unpack);
}

// A QMI error the modem reported: eQCWWAN_ERR_QMI_OFFSET + code, below the library's own ranges.
inline bool isQmiError(eQCWWANError rc) {
    return rc >= eQCWWAN_ERR_QMI_OFFSET && rc < eQCWWAN_ERR_NUVCM_START;
}

// Parses an unsigned decimal number no greater than max; false for anything else.
bool parseNumber(std::string_view s, unsigned long max, unsigned long *pValue);

// A destination's value before the unpacker runs: still there afterwards, the modem did not send it.
constexpr ULONG kNotSent = 0xFFFFFFFFu;
constexpr BYTE kByteNotSent = 0xFF;

// A value and its name, in each service's tables of values.
struct Name {
    unsigned long value;
    const char *name;
};

// The name of a value, "unknown" when the table gives none.
template <std::size_t N>
const char *nameOf(const Name (&names)[N], unsigned long value) {
    for (const Name &n : names) {
        if (n.value == value) return n.name;
    }
    return "unknown";
}

// A value given by one of its names, or as a number no greater than max.
template <std::size_t N>
bool parseNamed(const Name (&names)[N], std::string_view arg, unsigned long max, unsigned long *pValue) {
    for (const Name &n : names) {
        if (arg == n.name) {
            *pValue = n.value;
            return true;
        }
    }
    return parseNumber(arg, max, pValue);
}

} // namespace modemctl
