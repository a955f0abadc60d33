/*
 * Makes a raw-mode pseudo-terminal that keeps its own slave descriptor open beside the master, and
 * repoints a symbolic link by renaming a freshly made temporary link over it.
 */
#include "pty_line.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace emulator {

bool PtyLine::open(bool nonBlockingMaster) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128];
    // Each failing step ends in close(), which resets both descriptors to -1, so a false result
    // leaves nothing open.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        close();
        return false;
    }
    path = name;
    holder = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (holder < 0) {
        close();
        return false;
    }
    termios tio{};
    // Raw mode is set through the held slave; if its attributes cannot be read, the line stays as
    // made and open still succeeds.
    if (tcgetattr(holder, &tio) == 0) {
        cfmakeraw(&tio);
        (void)tcsetattr(holder, TCSANOW, &tio);
    }
    if (nonBlockingMaster) (void)fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtyLine::close() {
    if (master >= 0) ::close(master);
    if (holder >= 0) ::close(holder);
    master = holder = -1;
}

bool pointLink(const std::string &link, const std::string &target, const char *program) {
    const std::string temp = link + "." + program + "-" + std::to_string(getpid());
    (void)unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) == 0 && rename(temp.c_str(), link.c_str()) == 0) return true;
    // errno is kept across the cleanup unlink so the caller sees why symlink or rename failed.
    const int why = errno;
    (void)unlink(temp.c_str());
    errno = why;
    return false;
}

} // namespace emulator
