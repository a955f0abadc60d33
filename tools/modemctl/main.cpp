// modemctl: asks a modem through the library and the SDK process, one command per run.
//
//   modemctl [--ipc-dir DIR] [--json] [--timeout MS] SERVICE COMMAND [ARGS]
//
// Options may stand anywhere before "--". A new service is a table of commands (see dms.cpp) and
// one line in kServices.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "modemctl.hpp"
#include "modemrt/runtime.h"
#include "mt_version.h"

namespace modemctl {

namespace {

const Service kServices[] = {
    {"dms", "device management: identities, revisions, operating mode, time, card state, PIN", dmsCommands()},
    {"pds", "position determination: GPS service, tracking sessions, automatic tracking", pdsCommands()},
    {"sar", "specific absorption rate: the RF state", sarCommands()},
    {"wms", "short messages: send, list, read, delete; SMS centre, store sizes, indication registration", wmsCommands()},
    {"uim", "the SIM card: card status, PIN verify, unblock and change, ICCID and IMSI", uimCommands()},
    {"sdk", "the SDK process itself: the device it serves, its serial ports and its state", sdkCommands()},
    {"wds", "wireless data: connect, disconnect, statistics, profiles, session status, bearers, addresses", wdsCommands()},
    {"wda", "wireless data administration: the data format of the network interface", wdaCommands()},
    {"nas", "network access: signal, serving system, network scan, registration, modes, bands and band locks, cells", nasCommands()},
    {"gnss", "location (LOC): position session start and stop, its state, the latest fix, NMEA sentences", gnssCommands()},
};

constexpr char kDefaultIpcDir[] = "/run/modemapi";
constexpr unsigned long kDefaultTimeoutMs = 5000;
constexpr unsigned long kMaxTimeoutMs = 3600000;

constexpr char kTopHelp[] =
    "Usage: modemctl [--ipc-dir DIR] [--json] [--timeout MS] SERVICE COMMAND [ARGS]\n"
    "Asks the modem through the SDK process (modemd), one command per run.\n"
    "\n"
    "Options:\n"
    "  --ipc-dir DIR  the SDK process's socket directory (default: $MODEMAPI_IPC_DIR, else /run/modemapi)\n"
    "  --json         print the answer as one JSON object on one line; a failure also as\n"
    "                 {\"error\": {\"kind\", \"code\", \"name\", \"message\"}} on standard output\n"
    "  --timeout MS   how long to wait for the modem's answer, 1 to 3600000 ms (default 5000;\n"
    "                 nas scan 180000)\n"
    "  --help         this help; 'modemctl SERVICE --help' and 'modemctl SERVICE COMMAND --help'\n"
    "                 describe a service and a command\n"
    "  --version      the version\n"
    "\n"
    "Services:\n";

constexpr char kExitHelp[] =
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  the modem answered with a QMI error (its name and code on standard error)\n"
    "  2  bad arguments\n"
    "  3  no SDK process serves the socket directory\n"
    "  4  no answer within the time-out\n"
    "  5  any other failure of the library (its name and code on standard error)\n"
    "  6  the SDK process runs but has no device (DEVICE_NOT_READY, the modem is absent)\n"
    "  7  the answer holds nothing of what was asked (sdk ports: no port found)\n";

constexpr char kMonitorHelp[] =
    "Usage: modemctl [--ipc-dir DIR] [--json] [--timeout MS] monitor [--read] [SERVICE...]\n"
    "Stays connected to the SDK process and prints every indication the library decodes, one line\n"
    "each (with --json one JSON object: service, name, fields), until interrupted (SIGINT, SIGTERM).\n"
    "SERVICE limits the output to wds, nas, wms, pds, loc, uim, cat, omadm, dcs or fms; by default\n"
    "every one. It asks the modem for signal strength reports (NAS event report) when NAS is\n"
    "monitored, for new-message reports (WMS event report: storage, index, mode) when WMS is, and\n"
    "for position reports and NMEA sentences (LOC) when LOC is.\n"
    "--read: on a new message, reads it from its store and adds its tag, sender, time and text.\n"
    "'Monitoring SERVICE...' on standard error says that it listens.\n"
    "\nExit status: 0 interrupted, 2 bad arguments, 3 no SDK process, 5 the listener failed.\n";

// What the command line asks for.
struct Invocation {
    bool help = false;
    bool version = false;
    bool json = false;
    unsigned long timeoutMs = kDefaultTimeoutMs;
    bool timeoutGiven = false; // else a slow command's own default applies (Command::defaultTimeoutMs)
    const char *ipcDir = nullptr;
    std::vector<const char *> words; // SERVICE COMMAND ARGS
    std::string unknownOption;       // the first option not of modemctl's own: the command's, if it takes options
};

// A bad command line: the line to print and the help to point at.
struct UsageError {
    std::string message;
    std::string hint = "modemctl --help";
};

// Whether failures are also told as JSON: --json among the options, also when the command line
// is wrong elsewhere.
bool g_json = false;

bool wantsJson(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") return false;
        if (arg == "--json") return true;
        if ((arg == "--ipc-dir" || arg == "--timeout") && i + 1 < argc) ++i; // a value, not an option
    }
    return false;
}

// What went wrong, for scripts: the kind (one per exit status), the library's result when there is
// one (its number and enumerator name, and for a QMI error the modem's code and name), and the
// line of standard error without the program's name.
std::string jsonError(const char *kind, const eQCWWANError *rc, const std::string &message) {
    std::string e = "{\"kind\":" + jsonString(kind);
    if (rc) {
        e += ",\"code\":" + std::to_string(static_cast<long>(*rc)) + ",\"name\":";
        e += *qaErrorText(*rc) ? jsonString(qaErrorText(*rc)) : "null";
        if (isQmiError(*rc)) {
            const char *qmiName = qaQmiErrorText(*rc);
            e += ",\"qmi_code\":" + std::to_string(static_cast<long>(*rc - eQCWWAN_ERR_QMI_OFFSET));
            e += ",\"qmi_name\":" + (*qmiName ? jsonString(qmiName) : std::string("null"));
        }
    } else {
        e += ",\"code\":null,\"name\":null";
    }
    return e + ",\"message\":" + jsonString(message) + "}";
}

int usage(const UsageError &e) {
    if (g_json) {
        Report report;
        report.jsonOnly("error", jsonError("bad-arguments", nullptr, e.message));
        std::fputs(report.json().c_str(), stdout);
        std::fflush(stdout);
    }
    std::fprintf(stderr, "modemctl: %s\nTry '%s'\n", e.message.c_str(), e.hint.c_str());
    return kExitUsage;
}

// Reads the options wherever they stand; false with *pError for a bad one. An option's value may
// follow it or be joined with '='. Option names are echoed in errors, their values never.
bool parse(int argc, char **argv, Invocation *inv, UsageError *pError) {
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsDone || arg.size() < 2 || arg[0] != '-') {
            inv->words.push_back(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const bool joined = eq != std::string_view::npos;
        const auto value = [&](const char **pValue) {
            if (joined) *pValue = argv[i] + eq + 1;
            else if (i + 1 < argc) *pValue = argv[++i];
            else {
                pError->message = "option " + std::string(name) + " needs a value";
                return false;
            }
            return true;
        };
        if ((name == "--help" || name == "-h" || name == "--json" || name == "--version") && joined) {
            pError->message = "option " + std::string(name) + " takes no value";
            return false;
        }
        if (name == "--help" || name == "-h") inv->help = true;
        else if (name == "--version") inv->version = true;
        else if (name == "--json") inv->json = true;
        else if (name == "--ipc-dir") {
            if (!value(&inv->ipcDir)) return false;
            if (!*inv->ipcDir) {
                pError->message = "option --ipc-dir needs a directory";
                return false;
            }
        } else if (name == "--timeout") {
            const char *ms = nullptr;
            if (!value(&ms)) return false;
            inv->timeoutGiven = true;
            if (!parseNumber(ms, kMaxTimeoutMs, &inv->timeoutMs) || inv->timeoutMs == 0) {
                pError->message = "option --timeout needs a number of milliseconds from 1 to 3600000";
                return false;
            }
        } else {
            if (inv->unknownOption.empty()) inv->unknownOption = name;
            inv->words.push_back(argv[i]);
        }
    }
    return true;
}

const Service *findService(std::string_view name) {
    for (const Service &s : kServices) {
        if (name == s.name) return &s;
    }
    return nullptr;
}

const Command *findCommand(const Service &service, std::string_view name) {
    for (const Command &c : service.commands) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

UsageError unknownService(std::string_view name) { return {"unknown service '" + printable(name) + "'"}; }

UsageError unknownCommand(const Service &s, std::string_view name) {
    return {"unknown command '" + printable(name) + "' of " + s.name, std::string("modemctl ") + s.name + " --help"};
}

std::string commandLine(const Service &s, const Command &c) {
    std::string line = std::string(s.name) + " " + c.name;
    if (*c.usage) line += std::string(" ") + c.usage;
    return line;
}

void printTopHelp() {
    std::fputs(kTopHelp, stdout);
    for (const Service &s : kServices) std::printf("  %-6s %s\n", s.name, s.summary);
    std::printf("  %-6s %s\n", "monitor", "[--read] [SERVICE...] prints every indication the library decodes until interrupted");
    std::fputs(kExitHelp, stdout);
}

void printServiceHelp(const Service &s) {
    std::printf("Usage: modemctl [OPTIONS] %s COMMAND [ARGS]\n%s\n\nCommands:\n", s.name, s.summary);
    // The summary in a column; a command line too long for it has its summary on the next line.
    for (const Command &c : s.commands) {
        std::string line = c.name;
        if (*c.usage) line += std::string(" ") + c.usage;
        if (line.size() > 24) std::printf("  %s\n  %-24s %s\n", line.c_str(), "", c.summary);
        else std::printf("  %-24s %s\n", line.c_str(), c.summary);
    }
    std::printf("\nOptions and exit status: modemctl --help\n");
}

void printCommandHelp(const Service &s, const Command &c) {
    std::string summary = c.summary;
    if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z')
        summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    std::printf("Usage: modemctl [OPTIONS] %s\n%s.\n", commandLine(s, c).c_str(), summary.c_str());
    if (*c.help) std::printf("\n%s", c.help);
    std::printf("\nOptions and exit status: modemctl --help\n");
}

// Whether the words name a command that takes options of its own.
bool takesOptions(const Invocation &inv) {
    if (!inv.words.empty() && std::string_view(inv.words[0]) == "monitor") return true;
    const Service *s = inv.words.size() >= 2 ? findService(inv.words[0]) : nullptr;
    const Command *c = s ? findCommand(*s, inv.words[1]) : nullptr;
    return c && c->maxArgs > 0;
}

// Help for the level the words reach: everything, a service, a command.
int help(const Invocation &inv) {
    if (inv.words.empty()) {
        printTopHelp();
        return kExitOk;
    }
    if (std::string_view(inv.words[0]) == "monitor") {
        std::fputs(kMonitorHelp, stdout);
        return kExitOk;
    }
    const Service *s = findService(inv.words[0]);
    if (!s) return usage(unknownService(inv.words[0]));
    if (inv.words.size() == 1) {
        printServiceHelp(*s);
        return kExitOk;
    }
    const Command *c = findCommand(*s, inv.words[1]);
    if (!c) return usage(unknownCommand(*s, inv.words[1]));
    printCommandHelp(*s, *c);
    return kExitOk;
}

} // namespace

// A user or group as "name (id)".
std::string idText(unsigned long id, bool group) {
    const char *name = nullptr;
    if (group) {
        const struct group *g = getgrgid(static_cast<gid_t>(id));
        name = g ? g->gr_name : nullptr;
    } else {
        const struct passwd *u = getpwuid(static_cast<uid_t>(id));
        name = u ? u->pw_name : nullptr;
    }
    return name ? std::string(name) + " (" + std::to_string(id) + ")" : std::to_string(id);
}

// Whose a refused socket directory is, the groups this user is in, and what to do: join the
// group the directory is shared with, or have modemd share it with one.
std::string accessHint(const std::string &dir) {
    struct stat st{};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    std::string hint = ": it is owned by " + idText(st.st_uid, false) + ", group " + idText(st.st_gid, true) +
                       ", mode " + mode + "; you are " + idText(geteuid(), false) + " in groups ";
    gid_t groups[256];
    const int n = getgroups(256, groups);
    hint += idText(getegid(), true);
    for (int i = 0; i < n; ++i)
        if (groups[i] != getegid()) hint += ", " + idText(groups[i], true);
    const struct passwd *me = getpwuid(geteuid());
    const std::string user = me ? me->pw_name : std::to_string(geteuid());
    if (st.st_uid != geteuid() && (st.st_mode & S_IRWXG)) {
        const struct group *g = getgrgid(st.st_gid);
        const std::string group = g ? g->gr_name : std::to_string(st.st_gid);
        hint += "; join group " + group + " (usermod -aG " + group + " " + user + ", then log in again)";
    } else if (st.st_uid != geteuid()) {
        hint += "; it is private to its owner: run as " + idText(st.st_uid, false) +
                ", or have modemd share it with a group of yours (modemd --group NAME)";
    }
    return hint;
}

// Why no SDK process answered, as far as the socket directory tells: it is missing, the library
// refuses it or the SDK process's socket in it (the runtime's rule, in its words, with whose it is
// and how to get in), or nobody serves it.
std::string whyNoSdk(const std::string &shown) {
    const char *dir = nuv_osipcgetdir();
    const nuv_osipcverdict verdict = nuv_osipccheck(nullptr);
    if (verdict == NUV_OSIPC_MISSING)
        return "no SDK process: the socket directory " + shown + " does not exist (is modemd running?)";
    if (verdict != NUV_OSIPC_RULE_HOLDS)
        return "no SDK process: the socket directory " + shown + " is refused, " + nuv_osipcverdicttext(verdict) +
               (verdict == NUV_OSIPC_NOT_OURS ? accessHint(dir) : "");
    const nuv_osipcverdict socket = nuv_osipccheck(CI_SDK_RR_NAME);
    if (socket != NUV_OSIPC_RULE_HOLDS && socket != NUV_OSIPC_MISSING)
        return "no SDK process: its socket in " + shown + " is refused, " + nuv_osipcverdicttext(socket);
    return "no SDK process serves the socket directory " + shown + " (is modemd running?)";
}

bool sdkSocketMissing() {
    return nuv_osipccheck(nullptr) != NUV_OSIPC_RULE_HOLDS || nuv_osipccheck(CI_SDK_RR_NAME) != NUV_OSIPC_RULE_HOLDS;
}

namespace {

// What a QMI error is called in messages: its name, or only its code when it has none.
std::string qmiErrorLine(eQCWWANError rc) {
    const unsigned code = static_cast<unsigned>(rc - eQCWWAN_ERR_QMI_OFFSET);
    const char *name = qaQmiErrorText(rc);
    return *name ? std::string("QMI error ") + name + " (code " + std::to_string(code) + ")"
                 : "QMI error code " + std::to_string(code);
}

// The outcome of a command that ran: its report on standard output, a failure on standard error
// and, with --json, in the report's "error" member.
int finish(const Invocation &inv, const Context &ctx, const std::string &what, const std::string &ipcDir,
           eQCWWANError rc) {
    int status = kExitOk;
    const char *kind = nullptr;
    std::string message;
    if (rc == eQCWWAN_ERR_NONE && !ctx.notFound.empty()) {
        status = kExitNotFound, kind = "not-found", message = what + ": " + ctx.notFound;
    } else if (rc == eQCWWAN_ERR_QMI_DEVICE_NOT_READY && sdkHasNoDevice(ctx)) {
        status = kExitNoDevice, kind = "no-device";
        message = what + ": the SDK process has no device (" + qmiErrorLine(rc) + "): is the modem attached?";
    } else if (isQmiError(rc)) {
        status = kExitQmiError, kind = "qmi-error", message = what + ": " + qmiErrorLine(rc);
        if (!ctx.qmiErrorMeaning.empty()) message = what + ": " + ctx.qmiErrorMeaning + " (" + qmiErrorLine(rc) + ")";
    } else if (rc == eQCWWAN_ERR_NO_CONNECTION) {
        status = kExitNoSdk, kind = "no-sdk-process", message = whyNoSdk(printable(ipcDir));
    } else if (rc == eQCWWAN_ERR_QMI_RSP_TO) {
        status = kExitTimeout, kind = "timeout";
        message = what + ": no answer within " + std::to_string(inv.timeoutMs) + " ms";
    } else if (rc != eQCWWAN_ERR_NONE) {
        status = kExitLibraryError, kind = "library-error";
        message = what + ": library error " + std::to_string(static_cast<int>(rc));
        if (*qaErrorText(rc)) message += std::string(" (") + qaErrorText(rc) + ")";
    }
    const bool failedWithoutNotFound = rc != eQCWWAN_ERR_NONE;
    if (inv.json && kind) {
        Report report = ctx.report;
        report.jsonOnly("error", jsonError(kind, failedWithoutNotFound ? &rc : nullptr, message));
        std::fputs(report.json().c_str(), stdout);
    } else if (rc == eQCWWAN_ERR_NONE || !ctx.report.empty()) {
        std::fputs(inv.json ? ctx.report.json().c_str() : ctx.report.human().c_str(), stdout);
    }
    std::fflush(stdout);
    if (kind) std::fprintf(stderr, "modemctl: %s\n", message.c_str());
    return status;
}

// For shell completion (the bash completion script calls it; not in --help): the words that may
// stand where the last of `words` stands, one per line, from the same tables the commands run
// from: options, then services and their commands. An option's value
// (after --ipc-dir or --timeout) is left to the shell.
int complete(int count, char **words) {
    constexpr const char *kOptions[] = {"--help", "--ipc-dir", "--json", "--timeout"};
    std::vector<std::string_view> given; // the service and command words before the last
    bool optionsDone = false;
    for (int i = 0; i + 1 < count; ++i) {
        const std::string_view w = words[i];
        if (!optionsDone && w == "--") optionsDone = true;
        else if (!optionsDone && (w == "--ipc-dir" || w == "--timeout")) ++i;
        else if (optionsDone || w.empty() || w[0] != '-') given.push_back(w);
    }
    const std::string_view last = count > 0 ? words[count - 1] : "";
    if (count > 1 && !optionsDone && (std::string_view(words[count - 2]) == "--ipc-dir" ||
                                      std::string_view(words[count - 2]) == "--timeout"))
        return kExitOk;
    if (!optionsDone && !last.empty() && last[0] == '-') {
        for (const char *o : kOptions) std::printf("%s\n", o);
        return kExitOk;
    }
    if (given.empty()) {
        for (const Service &s : kServices) std::printf("%s\n", s.name);
        std::printf("monitor\n"); // listed with the services by --help
    } else if (const Service *s = findService(given[0]); s && given.size() == 1) {
        for (const Command &c : s->commands) std::printf("%s\n", c.name);
    }
    return kExitOk;
}

int run(int argc, char **argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--complete") return complete(argc - 2, argv + 2);
    g_json = wantsJson(argc, argv);
    Invocation inv;
    UsageError error;
    if (!parse(argc, argv, &inv, &error)) return usage(error);
    if (!inv.unknownOption.empty() && !takesOptions(inv)) return usage({"unknown option " + optionName(inv.unknownOption)});
    if (inv.help) return help(inv);
    if (inv.version) {
        std::printf("modemctl %s\n", MT_VERSION);
        return kExitOk;
    }
    if (inv.words.empty()) return usage({"no service given"});
    if (std::string_view(inv.words[0]) == "monitor") {
        if (inv.ipcDir) setenv("MODEMAPI_IPC_DIR", inv.ipcDir, 1);
        return monitor(std::span<const char *const>(inv.words).subspan(1), inv.json, inv.timeoutMs);
    }
    const Service *service = findService(inv.words[0]);
    if (!service) return usage(unknownService(inv.words[0]));
    const std::string serviceHint = std::string("modemctl ") + service->name + " --help";
    if (inv.words.size() < 2) return usage({std::string(service->name) + ": no command given", serviceHint});
    const Command *command = findCommand(*service, inv.words[1]);
    if (!command) return usage(unknownCommand(*service, inv.words[1]));
    const std::string what = std::string(service->name) + " " + command->name;
    const std::string commandHint = "modemctl " + what + " --help";
    const std::size_t given = inv.words.size() - 2;
    if (given < command->argCount || given > std::max(command->argCount, command->maxArgs)) {
        return usage({what + ": " + std::to_string(command->argCount) + " argument(s) expected (" +
                          (*command->usage ? command->usage : "none") + "), " + std::to_string(given) + " given",
                      commandHint});
    }

    // The library reads the directory from the environment on its first request.
    if (inv.ipcDir) setenv("MODEMAPI_IPC_DIR", inv.ipcDir, 1);
    const char *env = std::getenv("MODEMAPI_IPC_DIR");
    const std::string ipcDir = env && *env ? env : kDefaultIpcDir;

    // A command the modem answers slowly has its own default, and says on a terminal that it waits.
    if (!inv.timeoutGiven && command->defaultTimeoutMs) inv.timeoutMs = command->defaultTimeoutMs;
    const bool showWaiting = command->defaultTimeoutMs && isatty(STDERR_FILENO);
    if (showWaiting)
        std::fprintf(stderr, "modemctl: %s: waiting for the modem (up to %lu s)...", what.c_str(), inv.timeoutMs / 1000);
    qaInit();
    Report report;
    Context ctx{inv.timeoutMs, std::span<const char *const>(inv.words).subspan(2), report, {}, {}};
    const eQCWWANError rc = command->handler(ctx);
    if (showWaiting) std::fputs("\r\033[K", stderr); // the waiting line goes
    if (rc == kBadArguments) return usage({ctx.usageError, commandHint});
    return finish(inv, ctx, what, ipcDir, rc);
}

} // namespace

bool parseNumber(std::string_view s, unsigned long max, unsigned long *pValue) {
    if (s.empty() || s.size() > 10) return false;
    unsigned long long v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > max) return false;
    *pValue = static_cast<unsigned long>(v);
    return true;
}

} // namespace modemctl

int main(int argc, char **argv) { return modemctl::run(argc, argv); }
