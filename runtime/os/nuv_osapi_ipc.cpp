// IPC of the operating-system layer: local datagram sockets (AF_UNIX, SOCK_DGRAM), one message per
// datagram.
//
// - The SDK end of a channel is bound to "<dir>/<channel name>". The directory is chosen at run
//   time: the environment variable MODEMAPI_IPC_DIR, else /run/modemapi (nuv_osipcsetdir
//   overrides both).
// - One rule for both ends (nuv_osipcprivate): the directory belongs to this user and group and
//   others have no access to it; the SDK end's socket belongs to the same user and is not
//   accessible to others. The SDK end creates the directory 0700 and its sockets 0600 whatever
//   the umask, and refuses a looser directory; the API end checks the rule before every send, so
//   nobody else can stand in for the SDK process.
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

// A node of that type (links are not followed) that belongs to this process's user, with no
// access for group or others.
bool privateNode(const char *path, mode_t type) {
    struct stat st{};
    return ::lstat(path, &st) == 0 && (st.st_mode & S_IFMT) == type && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The rule of the IPC sockets, for both ends: the directory holding socketPath, and the socket.
bool privateSocket(const char *socketPath) {
    char dir[sizeof sockaddr_un{}.sun_path];
    std::snprintf(dir, sizeof dir, "%s", socketPath);
    char *slash = std::strrchr(dir, '/');
    if (!slash) std::snprintf(dir, sizeof dir, ".");
    else if (slash == dir) slash[1] = '\0';
    else *slash = '\0';
    return privateNode(dir, S_IFDIR) && privateNode(socketPath, S_IFSOCK);
}

// The socket directory exists (created 0700 when missing) and follows the rule.
bool privateDirectory() {
    const char *dir = ipcDir();
    if (!*dir) return false;
    if (::mkdir(dir, 0700) != 0 && errno != EEXIST) return false;
    return privateNode(dir, S_IFDIR);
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

nuv_bool nuv_osipcprivate(const char *name) {
    if (!name) {
        const char *dir = ipcDir();
        return *dir && privateNode(dir, S_IFDIR);
    }
    sockaddr_un addr{};
    return socketPath(&addr, name) && privateSocket(addr.sun_path);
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
    if (::bind(s, reinterpret_cast<const sockaddr *>(&self), sizeof(sa_family_t)) != 0 ||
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
    if (!privateSocket(ipc->osipcdest.sun_path)) return NUV_OSIPC_FAILED;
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

        sockaddr_un from{};
        iovec iov{buf, room};
        msghdr msg{};
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        const ssize_t n = ::recvmsg(ipc->osipcsocket, &msg, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n < 0) return NUV_OSIPC_FAILED;
        if (!samePath(from, msg.msg_namelen, ipc->osipcdest)) continue; // only the peer answers
        if (msg.msg_flags & MSG_TRUNC) {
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
    sockaddr_un self{};
    if (!privateDirectory() || !socketPath(&self, name)) return 0;
    struct stat st{};
    if (::lstat(self.sun_path, &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || socketIsLive(self)) return 0; // never someone else's file or live end
        ::unlink(self.sun_path);
    }
    const int s = datagramSocket();
    if (s < 0) return 0;
    // The socket node takes the socket's mode less the umask at bind: 0600 at most, whatever the
    // umask; set again on the node, and checked.
    (void)::fchmod(s, S_IRUSR | S_IWUSR);
    if (::bind(s, reinterpret_cast<const sockaddr *>(&self), pathLength(self)) != 0) {
        ::close(s);
        return 0;
    }
    if (::chmod(self.sun_path, S_IRUSR | S_IWUSR) != 0 || !privateSocket(self.sun_path)) {
        ::close(s);
        ::unlink(self.sun_path);
        return 0;
    }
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
