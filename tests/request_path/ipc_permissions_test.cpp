// The ownership and permission rule of the IPC sockets, from both ends: the SDK end refuses a
// socket directory that is not this user's alone and creates its sockets 0600 whatever the umask;
// the API end sends to nothing that another user could have bound or could reach. The socket
// directory comes from MODEMAPI_IPC_DIR at run time. Cases with a second user run a process of
// user nobody, which needs root; elsewhere they skip, saying so.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "child.hpp"
#include "sdk_fixture.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

constexpr uid_t kNobody = 65534;
constexpr ULONG kSdkState = 0x11;
constexpr BYTE kImpostorState = 0x66;

Reply sarState(const Request &r) { return answer(message(messageId(r), {result(), tlv(0x10, le32(kSdkState))})); }

mode_t modeOf(const std::string &path) {
    struct stat st{};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// ---- The API end -------------------------------------------------------------------------------

// What is done to the SDK process's directory or socket before the API function is called.
struct Tamper {
    const char *name;
    bool otherUser; // needs root
    std::function<int(const SocketDir &)> apply; // 0 when done
};
void PrintTo(const Tamper &t, std::ostream *os) { *os << t.name; }

class ApiEnd : public ::testing::TestWithParam<Tamper> {};

TEST_P(ApiEnd, SendsNothingWhereTheRuleDoesNotHold) {
    const Tamper &t = GetParam();
    if (t.otherUser && geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs root";
    SdkStandin sdk(sarState);
    ASSERT_EQ(t.apply(sdk.dir()), 0) << strerror(errno);
    ULONG state = 0;
    EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NO_CONNECTION);
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(sdk.requests().size(), 0u);
    chmod(sdk.dir().path().c_str(), 0700); // the fixture's clean-up
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiEnd,
    ::testing::Values(
        Tamper{"DirectoryOpenToAll", false, [](const SocketDir &d) { return chmod(d.path().c_str(), 0777); }},
        Tamper{"DirectorySearchableByOthers", false, [](const SocketDir &d) { return chmod(d.path().c_str(), 0701); }},
        Tamper{"DirectoryReadableByGroup", false, [](const SocketDir &d) { return chmod(d.path().c_str(), 0740); }},
        Tamper{"DirectoryOfAnotherUser", true, [](const SocketDir &d) { return chown(d.path().c_str(), kNobody, -1); }},
        Tamper{"SocketOpenToOthers", false, [](const SocketDir &d) { return chmod(d.file("SDK_RR").c_str(), 0606); }},
        Tamper{"SocketOpenToGroup", false, [](const SocketDir &d) { return chmod(d.file("SDK_RR").c_str(), 0660); }},
        Tamper{"SocketOfAnotherUser", true,
               [](const SocketDir &d) { return chown(d.file("SDK_RR").c_str(), kNobody, -1); }},
        Tamper{"SocketReplacedByALink", false,
               [](const SocketDir &d) {
                   const std::string real = d.file("SDK_RR.real");
                   if (rename(d.file("SDK_RR").c_str(), real.c_str()) != 0) return -1;
                   return symlink(real.c_str(), d.file("SDK_RR").c_str());
               }}),
    [](const auto &p) { return std::string(p.param.name); });

// Checked before every send, not only the first.
TEST(ApiEndLater, ASocketOpenedUpAfterAFirstRequestIsNoLongerUsed) {
    SdkStandin sdk(sarState);
    ULONG state = 0;
    ASSERT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NONE);
    EXPECT_EQ(state, kSdkState);
    ASSERT_EQ(chmod(sdk.dir().file("SDK_RR").c_str(), 0666), 0);
    EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NO_CONNECTION);
    EXPECT_EQ(sdk.requests().size(), 1u);
}

// A process of user nobody binds SDK_RR and answers every request with its own RF SAR state.
class Impostor {
public:
    explicit Impostor(const std::string &socketPath) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) serve(socketPath, ready[1]); // never returns
        close(ready[1]);
        char status = 0;
        if (pid_ > 0 && read(ready[0], &status, 1) == 1) bound_ = status == 'b';
        close(ready[0]);
    }
    ~Impostor() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Impostor(const Impostor &) = delete;
    Impostor &operator=(const Impostor &) = delete;
    bool bound() const { return bound_; }

private:
    // Plain system calls only: this runs in the child of a threaded process.
    [[noreturn]] static void serve(const std::string &socketPath, int ready) {
        const int s = socket(AF_UNIX, SOCK_DGRAM, 0);
        sockaddr_un self{};
        self.sun_family = AF_UNIX;
        std::snprintf(self.sun_path, sizeof self.sun_path, "%s", socketPath.c_str());
        umask(0);
        if (s < 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
            bind(s, reinterpret_cast<const sockaddr *>(&self), sizeof self) != 0) {
            (void)!write(ready, "x", 1);
            _exit(1);
        }
        (void)!write(ready, "b", 1);
        // The answer: the request's own headers, then Get RF SAR state's response.
        static const BYTE kMessage[] = {0x02, 0x00, 0x0E, 0x00, 0x02, 0x04, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x10, 0x04, 0x00, kImpostorState, 0x00, 0x00, 0x00};
        for (;;) {
            BYTE buf[512];
            sockaddr_un from{};
            socklen_t fromLen = sizeof from;
            const ssize_t n = recvfrom(s, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &fromLen);
            if (n < 18) continue;
            BYTE out[18 + sizeof kMessage];
            std::memcpy(out, buf, 18);
            std::memcpy(out + 18, kMessage, sizeof kMessage);
            out[8] = 8 + sizeof kMessage;
            out[9] = 0;
            out[15] = sizeof kMessage;
            out[16] = 0;
            (void)!sendto(s, out, sizeof out, 0, reinterpret_cast<const sockaddr *>(&from), fromLen);
        }
    }
    pid_t pid_ = -1;
    bool bound_ = false;
};

// Another user's process in the place of the SDK process: in a directory open to all, or in a
// private directory of its own. Its answer must never reach the caller.
struct ForeignCase {
    const char *name;
    mode_t dirMode;
    uid_t dirOwner;
};
void PrintTo(const ForeignCase &c, std::ostream *os) { *os << c.name; }
class ApiEndTwoUsers : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ApiEndTwoUsers, AnotherUsersSdkEndIsNeverAnswering) {
    const ForeignCase &c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "running a second user's process needs root";
    SocketDir dir;
    ASSERT_EQ(chown(dir.path().c_str(), c.dirOwner, c.dirOwner), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), c.dirMode), 0);
    {
        Impostor impostor(dir.file("SDK_RR"));
        if (!impostor.bound()) GTEST_SKIP() << "cannot run a process of user nobody here";
        ULONG state = 0;
        EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NO_CONNECTION);
        EXPECT_EQ(state, 0u) << "another user's process answered for the SDK process";
    }
    ASSERT_EQ(chown(dir.path().c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApiEndTwoUsers,
                         ::testing::Values(ForeignCase{"InADirectoryOpenToAll", 01777, 0},
                                           ForeignCase{"InItsOwnPrivateDirectory", 0700, kNobody}),
                         [](const auto &p) { return std::string(p.param.name); });

// ---- The SDK end -------------------------------------------------------------------------------

// A directory of its own user in a looser form (an earlier run's, or systemd's RuntimeDirectory=)
// is put in the private form and served; one that others could write in is refused and left alone:
// entries in it may be theirs.
class SdkEndDirectory : public ::testing::TestWithParam<mode_t> {};

TEST_P(SdkEndDirectory, OwnIsPutInItsFormUnlessOthersCouldWriteInIt) {
    SocketDir dir;
    const mode_t mode = GetParam();
    const bool othersWrite = (mode & (S_IWGRP | S_IWOTH)) != 0;
    ASSERT_EQ(chmod(dir.path().c_str(), mode), 0);
    EXPECT_EQ(sdkserver_open() == 0, !othersWrite);
    sdkserver_close();
    if (othersWrite) {
        EXPECT_EQ(modeOf(dir.path()), mode) << "the directory is left as it was";
        EXPECT_NE(access(dir.file("SDK_RR").c_str(), F_OK), 0) << "no socket in it";
        long uid = -1, gid = -1;
        unsigned found = 0;
        EXPECT_TRUE(nuv_osipcfounddir(&uid, &gid, &found));
        EXPECT_EQ(found, static_cast<unsigned>(mode));
        EXPECT_EQ(uid, static_cast<long>(geteuid()));
    } else {
        EXPECT_EQ(modeOf(dir.path()), 0700u);
    }
    chmod(dir.path().c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Modes, SdkEndDirectory, ::testing::Values(0750, 0705, 0755, 0701, 0710, 0770, 0777, 0703),
                         [](const auto &p) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Mode%04o", static_cast<unsigned>(p.param) & 07777u);
                             return std::string(name);
                         });

TEST(SdkEnd, ADirectoryOfAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "changing a directory's owner needs root";
    SocketDir dir;
    ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
    EXPECT_NE(sdkserver_open(), 0);
    sdkserver_close();
    EXPECT_NE(access(dir.file("SDK_RR").c_str(), F_OK), 0);
    ASSERT_EQ(chown(dir.path().c_str(), 0, 0), 0);
}

// Under umask 000 the directory is created 0700 and the sockets 0600, and requests go through.
TEST(SdkEnd, APermissiveUmaskStillGivesPrivateSockets) {
    SocketDir base;
    const std::string sub = base.file("sub");
    ASSERT_EQ(nuv_osipcsetdir(sub.c_str()), 0);
    const mode_t old = umask(0);
    const int opened = sdkserver_open();
    umask(old);
    ASSERT_EQ(opened, 0);
    EXPECT_EQ(modeOf(sub), 0700u);
    EXPECT_EQ(modeOf(sub + "/SDK_RR"), 0600u);
    EXPECT_EQ(modeOf(sub + "/SDK_NOTIF"), 0600u);
    EXPECT_TRUE(nuv_osipcprivate(CI_SDK_RR_NAME));
    sdkserver_close();
    rmdir(sub.c_str());
}

// ---- Shared with a group ------------------------------------------------------------------------

// The SDK end shares a socket directory it creates with a group (here this process's own, so that
// no second user is needed): directory 0750, sockets 0660, of that group; the API end accepts
// exactly that form and refuses it widened or half-done.
class SharedSockets : public ::testing::Test {
protected:
    SocketDir base;
    std::string dir = base.file("shared");
    std::thread server;

    void SetUp() override {
        ASSERT_EQ(nuv_osipcsetdir(dir.c_str()), 0);
        ASSERT_EQ(nuv_osipcsetgroup(static_cast<long>(getegid())), 0);
        amresetchannels();
        ASSERT_EQ(sdkserver_open(), 0) << nuv_osipcverdicttext(nuv_osipclastrefusal());
        server = std::thread([] {
            sdkserver_serve(
                [](void *, const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
                    const Bytes m = sarState(Request{0, 0, 0, 0, 0, Bytes(req->message, req->message + req->length),
                                                     {}, 0})
                                        .bytes;
                    if (m.size() > room) return SDKSERVER_NO_REPLY;
                    std::copy(m.begin(), m.end(), out);
                    *pLength = static_cast<nuv_uint32>(m.size());
                    return SDKSERVER_REPLY;
                },
                nullptr);
        });
    }
    void TearDown() override {
        sdkserver_stop();
        if (server.joinable()) server.join();
        amresetchannels();
        sdkserver_close();
        (void)nuv_osipcsetgroup(-1);
        rmdir(dir.c_str());
        (void)nuv_osipcsetdir(base.path().c_str());
    }
};

TEST_F(SharedSockets, AreCreatedForTheGroupAndServed) {
    struct stat st{};
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(st.st_gid, getegid());
    ASSERT_EQ(lstat((dir + "/SDK_RR").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_gid, getegid());
    EXPECT_EQ(nuv_osipccheck(CI_SDK_RR_NAME), NUV_OSIPC_RULE_HOLDS);
    ULONG state = 0;
    EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NONE);
    EXPECT_EQ(state, kSdkState);
}

TEST_F(SharedSockets, WidenedOrHalfSharedAreRefused) {
    const std::string rr = dir + "/SDK_RR";
    const struct {
        const char *name;
        std::string path;
        mode_t mode;
        nuv_osipcverdict verdict;
    } cases[] = {
        {"directory writable by the group", dir, 0770, NUV_OSIPC_TOO_OPEN},
        {"directory searchable by others", dir, 0751, NUV_OSIPC_TOO_OPEN},
        {"directory closed to the group, the socket wider than it", dir, 0700, NUV_OSIPC_TOO_OPEN},
        {"socket open to others", rr, 0666, NUV_OSIPC_TOO_OPEN},
        {"socket private in a shared directory", rr, 0600, NUV_OSIPC_NOT_SHARED},
        {"socket only readable by the group", rr, 0640, NUV_OSIPC_NOT_SHARED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        struct stat st{};
        ASSERT_EQ(lstat(c.path.c_str(), &st), 0);
        ASSERT_EQ(chmod(c.path.c_str(), c.mode), 0);
        EXPECT_EQ(nuv_osipccheck(CI_SDK_RR_NAME), c.verdict);
        ULONG state = 0;
        EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NO_CONNECTION);
        ASSERT_EQ(chmod(c.path.c_str(), st.st_mode & 07777), 0);
    }
    ULONG state = 0;
    EXPECT_EQ(ZEKAGetRfSarState(&state), eQCWWAN_ERR_NONE) << "restored, served again";
}

// Peer credentials: whom the SDK end serves, private or shared. Processes of other users run
// through setpriv (util-linux), which needs root.
TEST(PeerCredentials, ThisUserRootAndWhenSharedTheGroupsMembers) {
    const long me = static_cast<long>(geteuid()), myGroup = static_cast<long>(getegid()), pid = getpid();
    constexpr long kGroup = 4242, kOther = 4244;
    ASSERT_EQ(nuv_osipcsetgroup(-1), 0);
    EXPECT_TRUE(nuv_osipcpeerallowed(pid, me, myGroup));
    EXPECT_TRUE(nuv_osipcpeerallowed(pid, 0, 0));
    EXPECT_FALSE(nuv_osipcpeerallowed(pid, kOther, kGroup)) << "private: nobody else, whatever the group";
    ASSERT_EQ(nuv_osipcsetgroup(kGroup), 0);
    EXPECT_TRUE(nuv_osipcpeerallowed(pid, kOther, kGroup)) << "its own group is the shared one";
    EXPECT_FALSE(nuv_osipcpeerallowed(pid, kOther, kOther)) << "this process is in no group 4242";
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
        (void)nuv_osipcsetgroup(-1);
        GTEST_SKIP() << "processes of other users need root and setpriv";
    }
    // A member by a supplementary group, and a process of the same user without it.
    for (const bool member : {true, false}) {
        testchild::Child other;
        ASSERT_TRUE(other.start({"/usr/bin/setpriv", "--reuid=4244", "--regid=4244",
                                 member ? "--groups=4242" : "--clear-groups", "--", "/bin/sh", "-c",
                                 "echo ready; exec sleep 30"}));
        std::string line;
        ASSERT_TRUE(other.readLine(&line, 10000));
        EXPECT_EQ(static_cast<bool>(nuv_osipcpeerallowed(other.pid(), kOther, kOther)), member) << member;
    }
    (void)nuv_osipcsetgroup(-1);
}

// ---- The directory chosen at run time ----------------------------------------------------------

// Restores MODEMAPI_IPC_DIR and the explicit directory at the end of a test.
class Environment {
public:
    Environment() {
        const char *v = getenv("MODEMAPI_IPC_DIR");
        had_ = v != nullptr;
        if (had_) old_ = v;
    }
    ~Environment() {
        if (had_) setenv("MODEMAPI_IPC_DIR", old_.c_str(), 1);
        else unsetenv("MODEMAPI_IPC_DIR");
        nuv_osipcsetdir(nullptr);
        amresetchannels();
    }

private:
    bool had_;
    std::string old_;
};

TEST(IpcDirectory, ComesFromTheEnvironmentElseTheSystemDefault) {
    Environment env;
    setenv("MODEMAPI_IPC_DIR", "/tmp/some/where", 1);
    ASSERT_EQ(nuv_osipcsetdir(nullptr), 0);
    EXPECT_STREQ(nuv_osipcgetdir(), "/tmp/some/where");
    setenv("MODEMAPI_IPC_DIR", "", 1);
    ASSERT_EQ(nuv_osipcsetdir(nullptr), 0);
    EXPECT_STREQ(nuv_osipcgetdir(), "/run/modemapi");
    unsetenv("MODEMAPI_IPC_DIR");
    ASSERT_EQ(nuv_osipcsetdir(nullptr), 0);
    EXPECT_STREQ(nuv_osipcgetdir(), "/run/modemapi");
    ASSERT_EQ(nuv_osipcsetdir("/tmp/explicit"), 0);
    EXPECT_STREQ(nuv_osipcgetdir(), "/tmp/explicit") << "an explicit directory wins";
    setenv("MODEMAPI_IPC_DIR", std::string(200, 'd').c_str(), 1);
    ASSERT_EQ(nuv_osipcsetdir(nullptr), 0);
    EXPECT_FALSE(nuv_osipcprivate(nullptr)) << "a directory too long for a socket path is none";
}

// Both ends meet in the directory the environment names.
TEST(IpcDirectory, BothEndsUseTheEnvironmentsDirectory) {
    Environment env;
    SocketDir base;
    const std::string dir = base.file("env");
    setenv("MODEMAPI_IPC_DIR", dir.c_str(), 1);
    ASSERT_EQ(nuv_osipcsetdir(nullptr), 0);
    amresetchannels();
    ASSERT_EQ(sdkserver_open(), 0);
    std::thread server([] {
        sdkserver_serve(
            [](void *, const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
                const WORD id = static_cast<WORD>(req->message[0] | (req->message[1] << 8));
                const Bytes m = message(id, {result(), tlv(0x10, le32(kSdkState))});
                if (m.size() > room) return SDKSERVER_NO_REPLY;
                std::copy(m.begin(), m.end(), out);
                *pLength = static_cast<nuv_uint32>(m.size());
                return SDKSERVER_REPLY;
            },
            nullptr);
    });
    ULONG state = 0;
    const eQCWWANError rc = ZEKAGetRfSarState(&state);
    sdkserver_stop();
    server.join();
    EXPECT_EQ(access((dir + "/SDK_RR").c_str(), F_OK), 0);
    amresetchannels();
    sdkserver_close();
    rmdir(dir.c_str());
    EXPECT_EQ(rc, eQCWWAN_ERR_NONE);
    EXPECT_EQ(state, kSdkState);
}

} // namespace
