// IPC of the operating-system layer: local datagram sockets (AF_UNIX, SOCK_DGRAM), one message per
// datagram.
//
// - The SDK end of a channel is bound to "<dir>/<channel name>". The directory is chosen at run
//   time: the environment variable MODEMAPI_IPC_DIR, else /run/modemapi (nuv_osipcsetdir
//   overrides both).
// - One rule for both ends (nuv_osipccheck), in one of two forms. Private: the directory and the
//   SDK end's socket belong to this user, no access for group or others (0700, 0600). Shared with
//   a group (the SDK end's nuv_osipcsetgroup): directory 0750 and sockets 0660 of that group, no
//   access for others. The SDK end creates the directory and its sockets in its form whatever the
//   umask, puts an existing directory of its own user in its form (unless others could write in
//   it) and refuses any other (another user's, a link, writable by others); the API end checks the rule before every
//   send (the shared form only for a group it is in, of this user or root), so nobody else can
//   stand in for the SDK process.
// - Peer credentials (SO_PASSCRED): the SDK end serves only this user, root and, when shared, the
//   members of the group; the API end takes answers only from this user or root.
// - An API end is bound to an address the kernel picks (autobind), one per open, so every open
//   end is distinct and the SDK process answers each on its own socket. Its peer is the SDK end of
//   the same channel, found in the channel table.
// - Reads accept messages from the peer only; anything else is dropped.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modemapi/ciipc.h"
#include "modemapi/osapi.h"
#include "modemrt/runtime.h"

namespace {

// Room for "/<name>" behind the directory in sun_path.
constexpr std::size_t kNameRoom = 24;
constexpr std::size_t kDirRoom = sizeof(sockaddr_un{}.sun_path) - kNameRoom;
constexpr char kDirVariable[] = "MODEMAPI_IPC_DIR";
constexpr char kDefaultDir[] = "/run/modemapi";
// Empty when the environment names a directory too long for a socket path: nothing opens then.
char g_dir[kDirRoom];
bool g_dirChosen = false;
pthread_mutex_t g_dirLock = PTHREAD_MUTEX_INITIALIZER;

void setDir(const char *dir) {
    if (std::strlen(dir) < sizeof g_dir) std::snprintf(g_dir, sizeof g_dir, "%s", dir);
    else g_dir[0] = '\0';
}

// The socket directory, chosen on first use unless set explicitly.
const char *ipcDir() {
    pthread_mutex_lock(&g_dirLock);
    if (!g_dirChosen) {
        const char *env = std::getenv(kDirVariable);
        setDir(env && *env ? env : kDefaultDir);
        g_dirChosen = true;
    }
    pthread_mutex_unlock(&g_dirLock);
    return g_dir;
}

// The group the SDK end shares its sockets with; -1: none (private).
long g_group = -1;
nuv_osipcverdict g_lastRefusal = NUV_OSIPC_RULE_HOLDS;

// A send blocks while the SDK end's queue is full; never longer than this.
constexpr int kSendTimeoutMs = 1000;

bool socketPath(sockaddr_un *addr, const char *name) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    const char *dir = ipcDir();
    if (!*dir) return false;
    const int n = std::snprintf(addr->sun_path, sizeof addr->sun_path, "%s/%s", dir, name);
    return n > 0 && static_cast<std::size_t>(n) < sizeof addr->sun_path;
}

socklen_t pathLength(const sockaddr_un &addr) {
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + std::strlen(addr.sun_path) + 1);
}

bool samePath(const sockaddr_un &from, socklen_t fromLen, const sockaddr_un &peer) {
    const std::size_t off = offsetof(sockaddr_un, sun_path);
    if (fromLen <= off || from.sun_family != AF_UNIX) return false;
    const std::size_t n = strnlen(from.sun_path, fromLen - off);
    return n == std::strlen(peer.sun_path) && std::memcmp(from.sun_path, peer.sun_path, n) == 0;
}

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int datagramSocket() { return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0); }

// The SDK end's name of the channel whose API end is `name` with number `channel`.
const char *peerOf(nuv_uint16 channel, nuv_uint8 *name) {
    if (!name) return nullptr;
    const nuv_uint16 index = cigetindex(name);
    if (index >= cigetnumchannels() || index >= CIMAXIPCCHAN) return nullptr;
    const ciipcchan &chan = cigetgcbp()->ciipcchanlist[index];
    const ciipcchanfixed *fixed = chan.cichanfixedinfop;
    if (!fixed || fixed->ciiftype != CIIPC || chan.cichannel != channel) return nullptr;
    if (std::strcmp(fixed->cipeerchannamep, reinterpret_cast<const char *>(name)) != 0) return nullptr;
    return fixed->cichannamep;
}

constexpr mode_t kDirGroupMode = S_IRGRP | S_IXGRP; // 0750 shared
constexpr mode_t kSocketGroupMode = S_IRGRP | S_IWGRP; // 0660 shared

// Whether this process is in group gid (effective or supplementary).
bool inMyGroups(gid_t gid) {
    if (gid == ::getegid()) return true;
    gid_t groups[256];
    const int n = ::getgroups(sizeof groups / sizeof groups[0], groups);
    for (int i = 0; i < n; ++i) {
        if (groups[i] == gid) return true;
    }
    return false;
}

// Which end judges a node: the SDK end wants exactly its own form; the API end takes either form.
enum class End { Sdk, Api };

// The rule for one node (links are not followed): type, owner, group and mode. `form` receives the
// node's group when it is shared with one, else -1, so that the directory and its socket can be
// held to one form.
nuv_osipcverdict judge(const char *path, mode_t type, End end, long *form) {
    struct stat st{};
    if (::lstat(path, &st) != 0) return errno == ENOENT ? NUV_OSIPC_MISSING : NUV_OSIPC_UNUSABLE;
    if ((st.st_mode & S_IFMT) != type) return NUV_OSIPC_NOT_OURS;
    if (st.st_mode & S_IRWXO) return NUV_OSIPC_TOO_OPEN;
    const mode_t groupMode = st.st_mode & S_IRWXG, shared = type == S_IFDIR ? kDirGroupMode : kSocketGroupMode;
    *form = groupMode ? static_cast<long>(st.st_gid) : -1;
    if (end == End::Sdk) {
        if (st.st_uid != ::geteuid()) return NUV_OSIPC_NOT_OURS;
        if (g_group < 0) return groupMode ? NUV_OSIPC_TOO_OPEN : NUV_OSIPC_RULE_HOLDS;
        if (st.st_gid != static_cast<gid_t>(g_group)) return NUV_OSIPC_NOT_OURS;
        if (groupMode & ~shared) return NUV_OSIPC_TOO_OPEN;
        return groupMode == shared ? NUV_OSIPC_RULE_HOLDS : NUV_OSIPC_NOT_SHARED;
    }
    if (!groupMode) return st.st_uid == ::geteuid() ? NUV_OSIPC_RULE_HOLDS : NUV_OSIPC_NOT_OURS;
    if (groupMode & ~shared) return NUV_OSIPC_TOO_OPEN;
    if (groupMode != shared) return NUV_OSIPC_NOT_SHARED;
    // Shared by this user (who reaches it as its owner), or by root with a group this process is in.
    if (st.st_uid != ::geteuid() && (st.st_uid != 0 || !inMyGroups(st.st_gid))) return NUV_OSIPC_NOT_OURS;
    return NUV_OSIPC_RULE_HOLDS;
}

// The directory holding socketPath.
void directoryOf(const char *socketPath, char (&dir)[sizeof sockaddr_un{}.sun_path]) {
    std::snprintf(dir, sizeof dir, "%s", socketPath);
    char *slash = std::strrchr(dir, '/');
    if (!slash) std::snprintf(dir, sizeof dir, ".");
    else if (slash == dir) slash[1] = '\0';
    else *slash = '\0';
}

// The rule of the IPC sockets: the directory holding socketPath, and the socket, in one form.
nuv_osipcverdict judgeSocket(const char *socketPath, End end) {
    char dir[sizeof sockaddr_un{}.sun_path];
    directoryOf(socketPath, dir);
    long dirForm = -1, socketForm = -1;
    nuv_osipcverdict v = judge(dir, S_IFDIR, end, &dirForm);
    if (v == NUV_OSIPC_RULE_HOLDS) v = judge(socketPath, S_IFSOCK, end, &socketForm);
    if (v == NUV_OSIPC_RULE_HOLDS && socketForm != dirForm) v = socketForm >= 0 ? NUV_OSIPC_TOO_OPEN : NUV_OSIPC_NOT_SHARED;
    return v;
}

// The socket directory as the SDK end last found it (nuv_osipcfounddir).
struct FoundDir {
    bool valid;
    long uid, gid;
    unsigned mode;
} g_foundDir{};

// An existing directory of this user put in the SDK end's form: its group and mode set (a directory
// left by an earlier run with other options, or made by systemd's RuntimeDirectory=). Through a
// descriptor of the directory itself, so that a link or a node swapped in meanwhile is never
// changed. One that others could write in is left alone (judged too open): entries may be theirs.
void fixOwnDirectory(const char *dir) {
    const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st{};
    if (::fstat(fd, &st) == 0) {
        g_foundDir = {true, static_cast<long>(st.st_uid), static_cast<long>(st.st_gid),
                      static_cast<unsigned>(st.st_mode & 07777)};
        const bool othersWrite = (st.st_mode & S_IWOTH) ||
                                 ((st.st_mode & S_IWGRP) && (g_group < 0 || st.st_gid != static_cast<gid_t>(g_group)));
        if (st.st_uid == ::geteuid() && !othersWrite) {
            const mode_t want = S_IRWXU | (g_group >= 0 ? kDirGroupMode : 0);
            if (g_group >= 0 && st.st_gid != static_cast<gid_t>(g_group))
                (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(g_group));
            if ((st.st_mode & 07777) != want) (void)::fchmod(fd, want);
        }
    }
    ::close(fd);
}

// The SDK end's directory exists (created in its form when missing, put in it when this user's)
// and follows the rule.
nuv_osipcverdict sdkDirectory() {
    const char *dir = ipcDir();
    g_foundDir = FoundDir{};
    if (!*dir) return NUV_OSIPC_UNUSABLE;
    if (::mkdir(dir, 0700) == 0) {
        // Ours and new: shared with the group only now that nobody else can have opened it.
        if (g_group >= 0 && (::chown(dir, static_cast<uid_t>(-1), static_cast<gid_t>(g_group)) != 0 ||
                             ::chmod(dir, S_IRWXU | kDirGroupMode) != 0))
            return NUV_OSIPC_UNUSABLE;
    } else if (errno != EEXIST) {
        return NUV_OSIPC_UNUSABLE;
    } else {
        fixOwnDirectory(dir);
    }
    long form = -1;
    return judge(dir, S_IFDIR, End::Sdk, &form);
}

// A member of group gid by its supplementary groups, as /proc tells of process pid.
bool processInGroup(long pid, gid_t gid) {
    char path[40];
    std::snprintf(path, sizeof path, "/proc/%ld/status", pid);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[8192];
    std::size_t n = 0;
    for (ssize_t r; n < sizeof buf - 1 && (r = ::read(fd, buf + n, sizeof buf - 1 - n)) > 0;) n += static_cast<std::size_t>(r);
    ::close(fd);
    buf[n] = '\0';
    const char *line = std::strstr(buf, "\nGroups:");
    if (!line) return false;
    line += std::strlen("\nGroups:");
    for (;;) {
        while (*line == ' ' || *line == '\t') ++line;
        if (*line < '0' || *line > '9') return false;
        char *end = nullptr;
        const unsigned long g = std::strtoul(line, &end, 10);
        if (g == gid) return true;
        line = end;
    }
}

bool passCredentials(int s) {
    const int on = 1;
    return ::setsockopt(s, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) == 0;
}

// Whether a process still receives on the socket at addr.
bool socketIsLive(const sockaddr_un &addr) {
    const int probe = datagramSocket();
    if (probe < 0) return true;
    const bool live = ::connect(probe, reinterpret_cast<const sockaddr *>(&addr), pathLength(addr)) == 0;
    ::close(probe);
    return live;
}

} // namespace

extern "C" {

int nuv_osipcsetdir(const char *dir) {
    if (dir && std::strlen(dir) >= sizeof g_dir) return -1;
    pthread_mutex_lock(&g_dirLock);
    g_dirChosen = dir != nullptr;
    if (dir) setDir(dir);
    pthread_mutex_unlock(&g_dirLock);
    return 0;
}

const char *nuv_osipcgetdir(void) { return ipcDir(); }

int nuv_osipcsetgroup(long gid) {
    if (gid < -1) return -1;
    g_group = gid;
    return 0;
}

nuv_osipcverdict nuv_osipccheck(const char *name) {
    if (!name) {
        const char *dir = ipcDir();
        long form = -1;
        return *dir ? judge(dir, S_IFDIR, End::Api, &form) : NUV_OSIPC_UNUSABLE;
    }
    sockaddr_un addr{};
    return socketPath(&addr, name) ? judgeSocket(addr.sun_path, End::Api) : NUV_OSIPC_UNUSABLE;
}

nuv_bool nuv_osipcprivate(const char *name) { return nuv_osipccheck(name) == NUV_OSIPC_RULE_HOLDS; }

const char *nuv_osipcverdicttext(nuv_osipcverdict verdict) {
    switch (verdict) {
    case NUV_OSIPC_RULE_HOLDS: return "the rule holds";
    case NUV_OSIPC_MISSING: return "it does not exist";
    case NUV_OSIPC_IN_USE: return "in use: a running SDK process holds its socket";
    case NUV_OSIPC_NOT_OURS: return "not ours: of another user or group, or not a directory or socket";
    case NUV_OSIPC_TOO_OPEN: return "too open: it gives access beyond its owner and group";
    case NUV_OSIPC_NOT_SHARED: return "not shared as the rule wants (directory 0750, sockets 0660 for the group)";
    case NUV_OSIPC_UNUSABLE: break;
    }
    return "unusable: path too long, or the system refused it";
}

nuv_osipcverdict nuv_osipclastrefusal(void) { return g_lastRefusal; }

nuv_bool nuv_osipcfounddir(long *pUid, long *pGid, unsigned *pMode) {
    if (!g_foundDir.valid) return 0;
    if (pUid) *pUid = g_foundDir.uid;
    if (pGid) *pGid = g_foundDir.gid;
    if (pMode) *pMode = g_foundDir.mode;
    return 1;
}

nuv_bool nuv_osipcpeerallowed(long pid, long uid, long gid) {
    if (uid == static_cast<long>(::geteuid()) || uid == 0) return 1;
    if (g_group < 0) return 0;
    return gid == g_group || processInGroup(pid, static_cast<gid_t>(g_group));
}

long nuv_osipcreceive(int sock, void *buf, nuv_uint32 room, nuv_osipcsender *pSender) {
    *pSender = nuv_osipcsender{};
    iovec iov{buf, room};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    msghdr msg{};
    msg.msg_name = &pSender->from;
    msg.msg_namelen = sizeof pSender->from;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(sock, &msg, MSG_DONTWAIT);
    if (n < 0) return -1;
    pSender->fromlen = msg.msg_namelen;
    pSender->truncated = (msg.msg_flags & MSG_TRUNC) != 0;
    for (cmsghdr *c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
            ucred cred{};
            std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
            pSender->hascred = 1;
            pSender->pid = cred.pid;
            pSender->uid = static_cast<long>(cred.uid);
            pSender->gid = static_cast<long>(cred.gid);
            break;
        }
    }
    return static_cast<long>(n);
}

int nuv_ossdk_stat(CHAR *path) {
    struct stat st{};
    if (!path || ::stat(path, &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return 0;
}

nuv_bool nuv_osapiipcopen(nuv_osipc *ipc, nuv_uint16 channel, nuv_uint8 *channelnamep) {
    if (!ipc) return 0;
    ipc->osipcsocket = -1;
    const char *peer = peerOf(channel, channelnamep);
    if (!peer || !socketPath(&ipc->osipcdest, peer)) return 0;
    const int s = datagramSocket();
    if (s < 0) return 0;
    sockaddr_un self{};
    self.sun_family = AF_UNIX;
    const timeval sendTimeout{kSendTimeoutMs / 1000, (kSendTimeoutMs % 1000) * 1000};
    if (!passCredentials(s) || ::bind(s, reinterpret_cast<const sockaddr *>(&self), sizeof(sa_family_t)) != 0 ||
        ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) != 0) {
        ::close(s);
        return 0;
    }
    ipc->osipcsocket = s;
    return 1;
}

void nuv_osapiipcclose(nuv_osipc *ipc) {
    if (ipc && ipc->osipcsocket >= 0) ::close(ipc->osipcsocket);
    if (ipc) ipc->osipcsocket = -1;
}

nuv_osipcresult nuv_osapiipcwrite(nuv_osipc *ipc, nuv_uint8 *buf, nuv_uint32 length) {
    if (!ipc || !buf || ipc->osipcsocket < 0) return NUV_OSIPC_FAILED;
    // Only to an SDK end that nobody but this user can have bound or reach.
    if (judgeSocket(ipc->osipcdest.sun_path, End::Api) != NUV_OSIPC_RULE_HOLDS) return NUV_OSIPC_FAILED;
    for (;;) {
        const ssize_t n = ::sendto(ipc->osipcsocket, buf, length, MSG_NOSIGNAL,
                                   reinterpret_cast<const sockaddr *>(&ipc->osipcdest), pathLength(ipc->osipcdest));
        if (n < 0 && errno == EINTR) continue;
        return n == static_cast<ssize_t>(length) ? NUV_OSIPC_OK : NUV_OSIPC_FAILED;
    }
}

nuv_osipcresult nuv_osapiipcread(nuv_osipc *ipc, nuv_uint8 *buf, nuv_uint32 *pLength, nuv_uint32 timeout) {
    if (!ipc || !buf || !pLength || ipc->osipcsocket < 0) return NUV_OSIPC_FAILED;
    const nuv_uint32 room = *pLength;
    const long long deadline = nowMs() + timeout;
    for (;;) {
        const long long left = deadline - nowMs();
        pollfd p{ipc->osipcsocket, POLLIN, 0};
        const int ready = ::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return NUV_OSIPC_FAILED;
        if (ready == 0) return NUV_OSIPC_TIMEOUT;

        nuv_osipcsender sender{};
        const long n = nuv_osipcreceive(ipc->osipcsocket, buf, room, &sender);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n < 0) return NUV_OSIPC_FAILED;
        if (!samePath(sender.from, sender.fromlen, ipc->osipcdest)) continue; // only the peer answers
        // ... and only a process of this user or root: whoever bound the path, what is sent counts.
        if (!sender.hascred || (sender.uid != static_cast<long>(::geteuid()) && sender.uid != 0)) continue;
        if (sender.truncated) {
            *pLength = room;
            return NUV_OSIPC_TOOBIG;
        }
        *pLength = static_cast<nuv_uint32>(n);
        return NUV_OSIPC_OK;
    }
}

nuv_bool nuv_ossdkipcopen(nuv_osipc *ipc, const char *name) {
    if (!ipc || !name) return 0;
    ipc->osipcsocket = -1;
    std::memset(&ipc->osipcdest, 0, sizeof ipc->osipcdest);
    const auto refuse = [](nuv_osipcverdict why) {
        g_lastRefusal = why;
        return nuv_bool{0};
    };
    sockaddr_un self{};
    const nuv_osipcverdict dir = sdkDirectory();
    if (dir != NUV_OSIPC_RULE_HOLDS) return refuse(dir);
    if (!socketPath(&self, name)) return refuse(NUV_OSIPC_UNUSABLE);
    struct stat st{};
    if (::lstat(self.sun_path, &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return refuse(NUV_OSIPC_NOT_OURS); // never someone else's file
        if (socketIsLive(self)) return refuse(NUV_OSIPC_IN_USE);
        ::unlink(self.sun_path);
    }
    const int s = datagramSocket();
    if (s < 0 || !passCredentials(s)) {
        if (s >= 0) ::close(s);
        return refuse(NUV_OSIPC_UNUSABLE);
    }
    // The socket node takes the socket's mode less the umask at bind: 0600 at most, whatever the
    // umask; then given to the group when shared, set again on the node, and checked.
    (void)::fchmod(s, S_IRUSR | S_IWUSR);
    if (::bind(s, reinterpret_cast<const sockaddr *>(&self), pathLength(self)) != 0) {
        ::close(s);
        return refuse(NUV_OSIPC_UNUSABLE);
    }
    const bool shared = g_group >= 0;
    const bool made = (!shared || ::chown(self.sun_path, static_cast<uid_t>(-1), static_cast<gid_t>(g_group)) == 0) &&
                      ::chmod(self.sun_path, S_IRUSR | S_IWUSR | (shared ? kSocketGroupMode : 0)) == 0;
    const nuv_osipcverdict v = made ? judgeSocket(self.sun_path, End::Sdk) : NUV_OSIPC_UNUSABLE;
    if (v != NUV_OSIPC_RULE_HOLDS) {
        ::close(s);
        ::unlink(self.sun_path);
        return refuse(v);
    }
    g_lastRefusal = NUV_OSIPC_RULE_HOLDS;
    ipc->osipcsocket = s;
    return 1;
}

void nuv_ossdkipcclose(nuv_osipc *ipc, const char *name) {
    if (!ipc || ipc->osipcsocket < 0) return;
    ::close(ipc->osipcsocket);
    ipc->osipcsocket = -1;
    sockaddr_un self{};
    if (name && socketPath(&self, name)) ::unlink(self.sun_path);
}

} // extern "C"
