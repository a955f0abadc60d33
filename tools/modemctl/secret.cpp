// Secrets on the command line and on standard input: an argument that is not an option name is
// never echoed in an error (it may be a PIN given in the wrong place), and a secret read from a
// terminal is read with echo off.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "modemctl.hpp"

namespace modemctl {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The terminal's settings while echo is off, for the signal handler to put back.
struct termios g_saved;
volatile sig_atomic_t g_echoOff = 0;

void restoreAndRaise(int signo) {
    if (g_echoOff) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    signal(signo, SIG_DFL);
    raise(signo);
}

} // namespace

std::string optionName(std::string_view arg) {
    const std::string_view name = arg.substr(0, arg.find('='));
    bool shaped = false;
    if (name.size() == 2 && name[0] == '-') shaped = isLetter(name[1]);
    if (name.size() > 2 && name.substr(0, 2) == "--" && isLetter(name[2])) {
        shaped = true;
        for (const char c : name.substr(2)) shaped = shaped && (isLetter(c) || (c >= '0' && c <= '9') || c == '-');
    }
    return shaped ? printable(name) : std::string("(not shown: it may be a secret)");
}

bool readSecretLine(const char *prompt, char *line, std::size_t room) {
    if (room == 0) return false;
    line[0] = '\0';
    const bool terminal = isatty(STDIN_FILENO) == 1;
    struct termios quiet {};
    struct sigaction restore {}, oldInt {}, oldTerm {}, oldHup {};
    if (terminal && tcgetattr(STDIN_FILENO, &g_saved) == 0) {
        restore.sa_handler = restoreAndRaise;
        sigaction(SIGINT, &restore, &oldInt);
        sigaction(SIGTERM, &restore, &oldTerm);
        sigaction(SIGHUP, &restore, &oldHup);
        quiet = g_saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        quiet.c_lflag |= ECHONL; // the line end still shows, so the next output starts on its own line
        g_echoOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        std::fprintf(stderr, "%s (not shown): ", prompt);
        std::fflush(stderr);
    }
    const bool got = std::fgets(line, static_cast<int>(room), stdin) != nullptr;
    if (g_echoOff) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
        g_echoOff = 0;
    }
    if (terminal) {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
        sigaction(SIGHUP, &oldHup, nullptr);
    }
    if (!got) {
        line[0] = '\0';
        return false;
    }
    std::size_t n = strnlen(line, room);
    const bool whole = n > 0 && line[n - 1] == '\n';
    if (whole) line[--n] = '\0';
    if (n > 0 && line[n - 1] == '\r') line[--n] = '\0';
    // The rest of a line too long for the room is read and dropped: it must not become the next one.
    if (!whole && !std::feof(stdin)) {
        for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
        }
    }
    return true;
}

} // namespace modemctl
