// modemd as a service: the socket directory shared with a group (--group), from both ends and for
// users other than modemd's, and the refusal of a socket directory that breaks the rule, saying why.
// Other users' processes run through setpriv (util-linux), which needs root: elsewhere the cases
// that need it skip, saying so.
#include <grp.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "e2e_fixture.hpp"

using namespace e2e;

namespace {

// Identities of the test: the group shared with, a member by a supplementary group, a member by its
// own group, and a user in no group of the socket's.
constexpr unsigned kGroup = 4242;
constexpr unsigned kMember = 4243, kPrimaryMember = 4245, kOutsider = 4244;

// argv as user uid with group gid and the supplementary groups given ("" for none).
std::vector<std::string> as(unsigned uid, unsigned gid, const std::string &groups, std::vector<std::string> argv) {
    std::vector<std::string> line = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid),
                                     "--regid=" + std::to_string(gid),
                                     groups.empty() ? "--clear-groups" : "--groups=" + groups, "--"};
    line.insert(line.end(), argv.begin(), argv.end());
    return line;
}

struct Node {
    unsigned mode, gid;
};
Node nodeOf(const std::string &path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return {0, 0};
    return {static_cast<unsigned>(st.st_mode & 07777), static_cast<unsigned>(st.st_gid)};
}

TEST_F(ModemdEndToEnd, WithAGroupItsMembersAreServedAndOthersRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "running modemctl as other users needs root";
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv (util-linux) to run as other users";
    // The scratch directory is 0700: others may pass through it to the shared socket directory,
    // which modemd creates.
    const std::string scratch = dir.ipc().substr(0, dir.ipc().rfind('/'));
    ASSERT_EQ(chmod(scratch.c_str(), 0711), 0);
    const std::string shared = scratch + "/shared";
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    std::string simPty;
    ASSERT_TRUE(sim.readLine(&simPty));
    ASSERT_TRUE(daemon.start(target({kModemd, "--device", dir.link(), "--ipc-dir", shared, "--group",
                                     std::to_string(kGroup)})));
    ASSERT_TRUE(daemon.waitFor("open")) << daemon.output();
    EXPECT_TRUE(contains(daemon.output(), "shared with group " + std::to_string(kGroup))) << daemon.output();

    const Node d = nodeOf(shared), s = nodeOf(shared + "/SDK_RR"), n = nodeOf(shared + "/SDK_NOTIF");
    EXPECT_EQ(d.mode, 0750u);
    EXPECT_EQ(d.gid, kGroup);
    EXPECT_EQ(s.mode, 0660u);
    EXPECT_EQ(s.gid, kGroup);
    EXPECT_EQ(n.mode, 0660u);
    EXPECT_EQ(n.gid, kGroup);

    // The build folder must be open to other users for them to run modemctl from it.
    const testchild::Result reach =
        testchild::run(as(kOutsider, kOutsider, "", {"/bin/sh", "-c", "test -r \"$0\" && test -x \"$0\"", kModemctl}));
    if (reach.exitCode != 0) GTEST_SKIP() << "other users cannot run " << kModemctl << " from here";
    const std::vector<std::string> model = target({kModemctl, "--ipc-dir", shared, "dms", "model"});
    const testchild::Result member = testchild::run(as(kMember, kMember, std::to_string(kGroup), model));
    EXPECT_EQ(member.exitCode, 0) << member.err;
    EXPECT_EQ(member.out, std::string("Model: ") + profile::kModel + "\n");
    const testchild::Result primary = testchild::run(as(kPrimaryMember, kGroup, "", model));
    EXPECT_EQ(primary.exitCode, 0) << primary.err;
    EXPECT_EQ(primary.out, std::string("Model: ") + profile::kModel + "\n");
    // modemd's own user (root here) stays served.
    const testchild::Result own = testchild::run(model);
    EXPECT_EQ(own.exitCode, 0) << own.err;

    const testchild::Result outsider = testchild::run(as(kOutsider, kOutsider, "", model));
    EXPECT_EQ(outsider.exitCode, 3);
    EXPECT_EQ(outsider.out, "");
    // Whose the directory is, the user's groups and the group to join.
    EXPECT_EQ(outsider.err, "modemctl: no SDK process: the socket directory " + shared +
                                " is refused, not ours: of another user or group, or not a directory or socket: it is "
                                "owned by root (0), group " + std::to_string(kGroup) + ", mode 0750; you are " +
                                std::to_string(kOutsider) + " in groups " + std::to_string(kOutsider) +
                                "; join group " + std::to_string(kGroup) + " (usermod -aG " + std::to_string(kGroup) +
                                " " + std::to_string(kOutsider) + ", then log in again)\n");
    // Nothing of the outsider reached the modem: only the three members' requests were served.
    const std::string said = stopDaemon();
    EXPECT_TRUE(contains(said, "stopped: 3 requests")) << said;
}

// A socket directory of modemd's own user in another form (left by a run with other options, or
// made by systemd's RuntimeDirectory=) is put in modemd's form; one of another user, or one others
// could write in, is refused with the reason, what was found and what was expected, and left as it is.
TEST_F(ModemdEndToEnd, ASocketDirectoryOfItsOwnIsFixedAndAnotherRefusedSayingWhy) {
    const std::string scratch = dir.ipc().substr(0, dir.ipc().rfind('/'));
    const unsigned me = geteuid();
    struct Case {
        const char *name;
        std::vector<std::string> options;
        std::function<bool(const std::string &)> prepare;
        std::string reason; // empty: served, the directory in the form below
        unsigned mode, gid;
        bool needsRoot;
    };
    const Case cases[] = {
        {"too open, ours", {}, [](const std::string &d) { return mkdir(d.c_str(), 0700) == 0 && chmod(d.c_str(), 0755) == 0; },
         "", 0700, getegid(), false},
        {"writable by others", {},
         [](const std::string &d) { return mkdir(d.c_str(), 0700) == 0 && chmod(d.c_str(), 0777) == 0; },
         "too open: it gives access beyond its owner and group; found owner ", 0777, getegid(), false},
        {"private where shared is asked", {"--group", std::to_string(kGroup)},
         [](const std::string &d) { return mkdir(d.c_str(), 0700) == 0 && chown(d.c_str(), 0, kGroup) == 0; }, "", 0750,
         kGroup, true},
        {"ours, of another group", {"--group", std::to_string(kGroup)},
         [](const std::string &d) {
             return mkdir(d.c_str(), 0700) == 0 && chown(d.c_str(), 0, kGroup + 1) == 0 && chmod(d.c_str(), 0750) == 0;
         },
         "", 0750, kGroup, true},
        {"another user's", {},
         [](const std::string &d) { return mkdir(d.c_str(), 0700) == 0 && chown(d.c_str(), kOutsider, kOutsider) == 0; },
         "not ours: of another user or group, or not a directory or socket; found owner " + std::to_string(kOutsider) +
             ", group " + std::to_string(kOutsider) + ", mode 0700; expected owner root (0), any group, mode 0700",
         0700, kOutsider, true},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && me != 0) continue; // changing an owner needs root
        const std::string ipc = scratch + "/existing" + std::to_string(index++);
        ASSERT_TRUE(c.prepare(ipc)) << strerror(errno);
        std::vector<std::string> argv = {kModemd, "--device", dir.link(), "--ipc-dir", ipc, "--no-qmi-proxy"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        if (c.reason.empty()) {
            Child served;
            ASSERT_TRUE(served.start(target(argv)));
            EXPECT_TRUE(served.waitFor("serving in " + ipc)) << served.output();
            EXPECT_EQ(nodeOf(ipc).mode, c.mode);
            EXPECT_EQ(nodeOf(ipc).gid, c.gid);
            EXPECT_EQ(access((ipc + "/SDK_RR").c_str(), F_OK), 0) << "its socket in it";
            continue;
        }
        const testchild::Result r = testchild::run(target(argv));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(contains(r.err, "error: cannot serve in the socket directory " + ipc + ": " + c.reason)) << r.err;
        EXPECT_EQ(nodeOf(ipc).mode, c.mode) << "the directory is left as it was";
        EXPECT_NE(access((ipc + "/SDK_RR").c_str(), F_OK), 0) << "no socket in it";
    }
}

// A second modemd on the same socket directory: the first keeps it, the second says it is in use.
TEST_F(ModemdEndToEnd, ASecondModemdOnTheSameSocketsIsRefusedAsInUse) {
    startBoth();
    const testchild::Result second = testchild::run(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc()}));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(contains(second.err, "cannot serve in the socket directory " + dir.ipc() +
                                         ": in use: a running SDK process holds its socket"))
        << second.err;
    EXPECT_EQ(ctl({"dms", "model"}).exitCode, 0) << "the first is still serving";
}

// Under systemd, standard error is the journal's stream, named by JOURNAL_STREAM ("device:inode"):
// each line carries the priority prefix the journal reads, and no name or time of its own.
// Elsewhere (here a pipe) the lines say "modemd: LEVEL: ...".
TEST_F(ModemdEndToEnd, LogsWithTheJournalsPriorityPrefixUnderSystemd) {
    ASSERT_TRUE(sim.start(target({kQmuxsim, "--link", dir.link()})));
    std::string line;
    ASSERT_TRUE(sim.readLine(&line));
    std::vector<std::string> argv = {"/bin/sh", "-c", "JOURNAL_STREAM=$(stat -L -c %d:%i /proc/self/fd/2) exec \"$@\"",
                                     "sh"};
    // Without the libqmi proxy, whose line depends on who else holds its name.
    for (const std::string &w : target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"}))
        argv.push_back(w);
    ASSERT_TRUE(daemon.start(argv));
    ASSERT_TRUE(daemon.readLine(&line, 10000)) << daemon.output();
    EXPECT_EQ(line, "<6>serving in " + dir.ipc() + " for " + dir.link());
    ASSERT_TRUE(daemon.readLine(&line, 10000)) << daemon.output();
    EXPECT_EQ(line, "<5>device " + dir.link() + " open");
    const std::string said = stopDaemon();
    EXPECT_TRUE(contains(said, "\n<6>stopped: ")) << said;

    // The same lines elsewhere.
    Child plain;
    ASSERT_TRUE(plain.start(target({kModemd, "--device", dir.link(), "--ipc-dir", dir.ipc(), "--no-qmi-proxy"}),
                            {"JOURNAL_STREAM=1:1"}));
    ASSERT_TRUE(plain.readLine(&line, 10000)) << plain.output();
    EXPECT_EQ(line, "modemd: info: serving in " + dir.ipc() + " for " + dir.link());
    ASSERT_TRUE(plain.readLine(&line, 10000)) << plain.output();
    EXPECT_EQ(line, "modemd: notice: device " + dir.link() + " open");
}

} // namespace
