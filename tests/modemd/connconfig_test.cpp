// The connection file: what it accepts, what it refuses (with the line and the reason), and that the
// password never shows.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "connconfig.hpp"

namespace {

// Writes a password file and a configuration into a fresh temporary directory. The relative
// password-file=secret is found beside the configuration, not in the working directory, and the
// connection's name comes from the file name: home.conf gives "home", as the first check expects.
TEST(ConnectionConfig, ReadsEveryKey) {
    char tmpl[] = "/tmp/modemd-conn-XXXXXX";
    // mkdtemp replaces the XXXXXX in place and returns null on failure, so the assertion stops the
    // test before anything is written into an unnamed directory.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // The trailing newline is not part of the password: the read value must be exactly "s3cr3t".
    std::ofstream(dir + "/secret") << "s3cr3t\n";
    // Besides every key, the text has a comment line, spaces around '=' on the apn line and a
    // blank line, all of which the parser has to skip or trim.
    std::ofstream(dir + "/home.conf") << "# the home network\n"
                                         "apn = internet.example\n"
                                         "user=user1\n"
                                         "password-file=secret\n"
                                         "auth=chap\n"
                                         "ip-family=4v6\n"
                                         "\n"
                                         "interface=wwan0\n"
                                         "data-format=802.3\n"
                                         "default-route=no\n"
                                         "route-metric=50\n"
                                         "mtu=1400\n"
                                         "dns-file=/tmp/resolv.wwan\n"
                                         "hook=/bin/true\n"
                                         "retry-min=2\nretry-max=60\nretry-jitter=0\n"
                                         "stall-time=30\nstall-redials=4\nstats-interval=5\n";
    modemd::ConnectionConfig c;
    std::string why;
    ASSERT_TRUE(modemd::loadConnectionConfig(dir + "/home.conf", &c, &why)) << why;
    EXPECT_EQ(c.name, "home");
    EXPECT_EQ(c.apn, "internet.example");
    EXPECT_EQ(c.password, "s3cr3t");
    EXPECT_EQ(c.auth, modemd::AuthKind::Chap);
    // ip-family=4v6 turns on both families at once.
    EXPECT_TRUE(c.ipv4 && c.ipv6);
    EXPECT_EQ(c.interface, "wwan0");
    // data-format=802.3 is read as the Ethernet format.
    EXPECT_EQ(c.dataFormat, modemd::DataFormat::Ethernet);
    EXPECT_FALSE(c.defaultRoute);
    EXPECT_EQ(c.routeMetric, 50u);
    EXPECT_EQ(c.mtu, 1400u);
    EXPECT_EQ(c.dnsFileFor("wwan0"), "/tmp/resolv.wwan");
    EXPECT_EQ(c.hook, "/bin/true");
    // One sum covers three fields: 2 + 60 + 0 = 62.
    EXPECT_EQ(c.retryMinS + c.retryMaxS + c.retryJitterPct, 62u);
    // Likewise 30 + 4 + 5 = 39.
    EXPECT_EQ(c.stallS + c.stallRedials + c.statsIntervalS, 39u);
    const std::string shown = modemd::describeConnectionConfig(c);
    // The description may say a password is set but must not contain its text.
    EXPECT_EQ(shown.find("s3cr3t"), std::string::npos);
    EXPECT_NE(shown.find("password=(set)"), std::string::npos);
    (void)!system(("rm -rf " + dir).c_str());
}

TEST(ConnectionConfig, DefaultsAndAnEmptyApn) {
    modemd::ConnectionConfig c;
    std::string why;
    // The text is parsed directly, with no file. An empty value after apn= still counts as given:
    // hasApn is true with an empty string, unlike a text with no apn line at all, which is refused
    // with "neither apn nor profile given".
    ASSERT_TRUE(modemd::parseConnectionConfig("apn=\n", "x", "/", &c, &why)) << why;
    EXPECT_TRUE(c.hasApn);
    EXPECT_EQ(c.apn, "");
    // With no ip-family, data-format or dns-file lines, the defaults are IPv4 only, raw IP, and a
    // DNS file path built from the interface name under /run/modemd.
    EXPECT_TRUE(c.ipv4 && !c.ipv6);
    EXPECT_EQ(c.dataFormat, modemd::DataFormat::RawIp);
    EXPECT_EQ(c.dnsFileFor("wwan0"), "/run/modemd/wwan0/resolv.conf");
    // A profile index takes the place of the APN, and credentials are given without any auth line.
    ASSERT_TRUE(modemd::parseConnectionConfig("profile=3\nuser=a\npassword=b\n", "x", "/", &c, &why)) << why;
    EXPECT_EQ(c.auth, modemd::AuthKind::Both); // credentials without auth: both offered
}

TEST(ConnectionConfig, RefusesWithTheLineAndTheReason) {
    const struct {
        const char *text;
        const char *why;
    } cases[] = {
        {"apn=a\nfoo=1\n", "line 2: unknown key foo"},
        {"apn=a\napn=b\n", "line 2: apn given twice"},
        {"apn=a\n\n# c\njust words\n", "line 4: not key=value"},
        {"apn=a\nauth=md5\n", "line 2: auth must be none, pap, chap or both"},
        {"apn=a\nip-family=5\n", "line 2: ip-family must be 4, 6 or 4v6"},
        {"profile=0\n", "line 1: profile must be a profile index, 1 to 255"},
        {"apn=a\nmtu=100\n", "line 2: mtu must be 576 to 65535"},
        {"apn=a\nroute-metric=-1\n", "line 2: route-metric must be a number"},
        {"apn=a\nhook=relative/prog\n", "line 2: hook must be an absolute path"},
        {"apn=a\nhook=/nonexistent/prog\n", "line 2: hook /nonexistent/prog: No such file or directory"},
        {"apn=a\ninterface=../etc\n", "line 2: interface must be"},
        {"apn=a\npassword=x\npassword-file=/etc/hostname\n", "line 3: password and password-file both given"},
        {"apn=a\npassword-file=/nonexistent\n", "line 2: password-file: /nonexistent: No such file or directory"},
        {"apn=a\ndns-file=resolv.conf\n", "line 2: dns-file must be an absolute path"},
        {"apn=a\nretry-min=100\nretry-max=10\n", "retry-min is larger than retry-max"},
        {"user=a\n", "neither apn nor profile given"},
        {"apn=a\nauth=pap\n", "auth without user or password"},
        {"apn=a\nstall-redials=0\n", "line 2: stall-redials must be 1 to 100"},
    };
    for (const auto &c : cases) {
        modemd::ConnectionConfig config;
        std::string why;
        // The input text is streamed with each failure so the failing case can be identified.
        EXPECT_FALSE(modemd::parseConnectionConfig(c.text, "x", "/", &config, &why)) << c.text;
        EXPECT_EQ(why.compare(0, std::strlen(c.why), c.why), 0) << c.text << " gave: " << why;
    }
    // A password too long is refused without being quoted.
    modemd::ConnectionConfig config;
    std::string why;
    // The 200-character password is over the allowed length. The reason must not contain even
    // three of its characters, so no part of the value may be quoted.
    const std::string secret(200, 'q');
    EXPECT_FALSE(modemd::parseConnectionConfig("apn=a\npassword=" + secret + "\n", "x", "/", &config, &why));
    EXPECT_EQ(why.find("qqq"), std::string::npos) << why;
}

} // namespace
