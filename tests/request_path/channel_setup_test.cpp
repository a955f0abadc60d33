// Opening either end of a channel by name through the channel table, and the API end's send and
// receive, over real sockets in a directory of the test's own.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "modemapi/ciipc.h"
#include "modemrt/runtime.h"
#include "sdk_fixture.hpp"

using rptest::SocketDir;

namespace {

// Casts away const so string literals can be passed where the channel functions take nuv_uint8 *;
// only the pointer's type changes.
nuv_uint8 *name(const char *n) { return reinterpret_cast<nuv_uint8 *>(const_cast<char *>(n)); }

// Returns a reference into the global channel table rather than a copy, so what ciinitsdkipcchan
// stores there is seen here and stays there for later tests.
icipccb &sdkEndOf(const char *n) { return cigetgcbp()->ciipcchanlist[cigetindex(name(n))].ciipccb; }

// Closes the SDK end's socket and clears icipcopen, so the table entry reads as closed before the
// next loop pass or test opens the same name again.
void closeSdkEnd(const char *n) {
    icipccb &cb = sdkEndOf(n);
    nuv_ossdkipcclose(&cb.icipcip, n);
    cb.icipcopen = 0;
}

bool exists(const std::string &path) { return nuv_ossdk_stat(const_cast<CHAR *>(path.c_str())) == 0; }

TEST(ChannelSetup, SdkEndsOfTheIpcChannelsOpenUpToTheLastEntry) {
    SocketDir dir;
    // The notification name is the table's last entry, so the loop below also proves that the
    // final index is reached and opened.
    ASSERT_EQ(cigetindex(name(CI_SDK_NOTIF_NAME)), cigetnumchannels() - 1) << "the last configured entry";
    for (const char *n : {CI_SDK_RR_NAME, CI_SDK_NOTIF_NAME}) {
        ciinitsdkipcchan(name(n));
        EXPECT_TRUE(sdkEndOf(n).icipcopen) << n;
        // The control block's icipcindex is copied from the cichannel field of the same table
        // entry.
        EXPECT_EQ(sdkEndOf(n).icipcindex, cigetgcbp()->ciipcchanlist[cigetindex(name(n))].cichannel);
        EXPECT_TRUE(exists(dir.file(n))) << n;
        closeSdkEnd(n);
    }
}

TEST(ChannelSetup, ANonIpcEntryOpensNothingAtEitherEnd) {
    SocketDir dir;
    // A copy taken before the call; the byte-for-byte memcmp afterwards shows that no field
    // changed, icipcopen included.
    const icipccb before = sdkEndOf(CI_UIF_NAME);
    ciinitsdkipcchan(name(CI_UIF_NAME));
    EXPECT_EQ(std::memcmp(&before, &sdkEndOf(CI_UIF_NAME), sizeof before), 0);
    EXPECT_FALSE(exists(dir.file(CI_UIF_NAME)));

    icipccb cb;
    // Filling with 0xA5 makes any write visible, since a store of zero or of a usual value would
    // differ from this pattern.
    std::memset(&cb, 0xA5, sizeof cb);
    const icipccb pattern = cb;
    EXPECT_EQ(ciinitapiipcchan(&cb, name(CI_UIF_NAME)), 0);
    EXPECT_EQ(std::memcmp(&cb, &pattern, sizeof cb), 0) << "control block touched";
}

TEST(ChannelSetup, ApiEndOpensByItsNameAndKnowsItsChannelNumber) {
    SocketDir dir;
    icipccb cb{};
    ASSERT_TRUE(ciinitapiipcchan(&cb, name(CI_API_RR_NAME)));
    EXPECT_EQ(cb.icipcindex, cigetgcbp()->ciipcchanlist[cigetindex(name(CI_API_RR_NAME))].cichannel);
    // The API end's destination address is the SDK end's socket file inside this test's directory.
    EXPECT_EQ(std::string(cb.icipcip.osipcdest.sun_path), dir.file(CI_SDK_RR_NAME)) << "its peer is the SDK end";
    nuv_osapiipcclose(&cb.icipcip);
}

TEST(ChannelSetup, TheChannelNumberIsStoredEvenWhenTheOpenFails) {
    SocketDir dir;
    icipccb cb{};
    // Both calls fail, yet each stores the channel number it was given (9, then 1), so icipcindex
    // is written whether or not the open succeeds.
    EXPECT_EQ(icinitapihndl(&cb, 9, name(CI_API_RR_NAME)), 0) << "no channel 9 by that name";
    EXPECT_EQ(cb.icipcindex, 9u);
    EXPECT_EQ(icinitapihndl(&cb, 1, name(CI_SDK_RR_NAME)), 0) << "not an API end's name";
    EXPECT_EQ(cb.icipcindex, 1u);
}

// Send and receive of the API end: only the peer's messages are taken, a message larger than the
// room is reported, silence is a time-out.
TEST(ChannelSetup, ApiEndSendsToItsPeerAndTakesOnlyThePeersMessages) {
    SocketDir dir;
    ciinitsdkipcchan(name(CI_SDK_RR_NAME));
    icipccb &sdk = sdkEndOf(CI_SDK_RR_NAME);
    ASSERT_TRUE(sdk.icipcopen);
    icipccb api{};
    ASSERT_TRUE(ciinitapiipcchan(&api, name(CI_API_RR_NAME)));

    BYTE hello[] = {1, 2, 3};
    // Sending first lets the SDK end's recvfrom learn `from`, the API end's own address, which the
    // sends below go to.
    EXPECT_EQ(icapi_send(&api, hello, sizeof hello), NUV_OSIPC_OK);
    BYTE got[8];
    sockaddr_un from{};
    socklen_t fromLen = sizeof from;
    ASSERT_EQ(recvfrom(sdk.icipcip.osipcsocket, got, sizeof got, 0, reinterpret_cast<sockaddr *>(&from), &fromLen), 3);

    // An unbound socket sends to the API end's address; icapi_rcv must skip this datagram because
    // its sender is not the SDK end.
    const int stranger = socket(AF_UNIX, SOCK_DGRAM, 0);
    BYTE forged[] = {9, 9};
    ASSERT_EQ(sendto(stranger, forged, sizeof forged, 0, reinterpret_cast<sockaddr *>(&from), fromLen), 2);
    BYTE reply[] = {4, 5, 6, 7};
    ASSERT_EQ(sendto(sdk.icipcip.osipcsocket, reply, sizeof reply, 0, reinterpret_cast<sockaddr *>(&from), fromLen), 4);
    // The same reply is queued twice: the first receive consumes one copy, and the other copy is
    // used for the too-small room of 2.
    ASSERT_EQ(sendto(sdk.icipcip.osipcsocket, reply, sizeof reply, 0, reinterpret_cast<sockaddr *>(&from), fromLen), 4);

    nuv_uint32 len = sizeof got;
    EXPECT_EQ(icapi_rcv(&api, got, &len, 1000), NUV_OSIPC_OK);
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(got[0], 4) << "the stranger's message was taken";
    len = 2;
    EXPECT_EQ(icapi_rcv(&api, got, &len, 1000), NUV_OSIPC_TOOBIG);
    // On NUV_OSIPC_TOOBIG the length given in is left as it was.
    EXPECT_EQ(len, 2u);
    len = sizeof got;
    // Both replies have been consumed, so the short 20 ms wait ends in a time-out.
    EXPECT_EQ(icapi_rcv(&api, got, &len, 20), NUV_OSIPC_TIMEOUT);

    close(stranger);
    nuv_osapiipcclose(&api.icipcip);
    closeSdkEnd(CI_SDK_RR_NAME);
}

TEST(ChannelSetup, SendingWithoutAnSdkProcessFails) {
    SocketDir dir;
    icipccb api{};
    ASSERT_TRUE(ciinitapiipcchan(&api, name(CI_API_RR_NAME)));
    BYTE hello[] = {1};
    // Nothing is bound at the SDK end's path in this directory, so the send reports failure.
    EXPECT_EQ(icapi_send(&api, hello, 1), NUV_OSIPC_FAILED);
    nuv_osapiipcclose(&api.icipcip);
}

// The SDK end refuses a socket directory others may write to, and a name a live SDK end holds.
TEST(ChannelSetup, SdkEndRefusesAnUnsafeDirectoryAndALiveName) {
    SocketDir dir;
    ciinitsdkipcchan(name(CI_SDK_RR_NAME));
    ASSERT_TRUE(sdkEndOf(CI_SDK_RR_NAME).icipcopen);
    nuv_osipc second{};
    // A second open of the same name while the first end is still open must be refused.
    EXPECT_FALSE(nuv_ossdkipcopen(&second, CI_SDK_RR_NAME)) << "a live SDK end was taken over";
    closeSdkEnd(CI_SDK_RR_NAME);

    ASSERT_EQ(chmod(nuv_osipcgetdir(), 0777), 0);
    EXPECT_FALSE(nuv_ossdkipcopen(&second, CI_SDK_RR_NAME)) << "opened in a directory anyone may write to";
    ASSERT_EQ(chmod(nuv_osipcgetdir(), 0700), 0);
    // With the directory back at 0700 the open succeeds, which also shows that the name closed
    // above can be taken again.
    EXPECT_TRUE(nuv_ossdkipcopen(&second, CI_SDK_RR_NAME));
    nuv_ossdkipcclose(&second, CI_SDK_RR_NAME);
}

struct UnknownName {
    const char *name;
    bool sdkEnd;
    const char *expected;
};
// Lets gtest print a parameter whose name is null instead of passing a null pointer to the stream.
void PrintTo(const UnknownName &c, std::ostream *os) { *os << (c.name ? c.name : "null"); }

void openEnd(const UnknownName &c) {
    if (c.sdkEnd) {
        ciinitsdkipcchan(name(c.name));
    } else {
        icipccb cb{};
        (void)ciinitapiipcchan(&cb, name(c.name));
    }
}

class ChannelSetupDeathTest : public ::testing::TestWithParam<UnknownName> {};

TEST_P(ChannelSetupDeathTest, AnUnconfiguredNameEndsTheProcess) {
    SocketDir dir;
    // openEnd runs in a child process; its stderr must match the expected regular expression,
    // where "\n$" anchors the message at the end of the output.
    EXPECT_EXIT(openEnd(GetParam()), ::testing::ExitedWithCode(1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChannelSetupDeathTest,
    ::testing::Values(
        UnknownName{"NOSUCH", true, "erAbort: API Fatal error -> ciinitsdkipcchan:53 Invalid service name, Data: 3\n$"},
        UnknownName{"NOSUCH", false, "erAbort: API Fatal error -> ciinitapiipcchan:57 Invalid service name, Data: 3\n$"},
        UnknownName{nullptr, true, "ciinitsdkipcchan:53 Invalid service name"},
        UnknownName{nullptr, false, "ciinitapiipcchan:57 Invalid service name"}),
    [](const auto &p) {
        // Builds each case's name from the null-ness of its name and the end it opens, for example
        // NamedSdkEnd or NullApiEnd.
        return std::string(p.param.name ? "Named" : "Null") + (p.param.sdkEnd ? "SdkEnd" : "ApiEnd");
    });

} // namespace
