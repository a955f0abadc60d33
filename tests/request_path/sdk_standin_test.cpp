// The SDK-process stand-in refuses what it cannot trust before it parses it, and keeps serving.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "modemapi/amapi.h"
#include "sdk_fixture.hpp"

using namespace qmtest;
using namespace rptest;

namespace {

// A client socket with an address of its own, talking to the SDK end directly.
class RawClient {
public:
    explicit RawClient(const SocketDir &dir, bool bound = true) : sock_(socket(AF_UNIX, SOCK_DGRAM, 0)) {
        sdk_.sun_family = AF_UNIX;
        snprintf(sdk_.sun_path, sizeof sdk_.sun_path, "%s", dir.file(CI_SDK_RR_NAME).c_str());
        sockaddr_un self{};
        self.sun_family = AF_UNIX;
        if (bound) {
            // Binding an AF_UNIX socket with only the family's size makes Linux pick an abstract
            // address, which the SDK end can answer; an unbound client sends from no address at
            // all.
            EXPECT_EQ(bind(sock_, reinterpret_cast<sockaddr *>(&self), sizeof(sa_family_t)), 0);
        }
    }
    ~RawClient() { close(sock_); }
    void send(const Bytes &d) {
        ASSERT_EQ(sendto(sock_, d.data(), d.size(), 0, reinterpret_cast<sockaddr *>(&sdk_), sizeof sdk_),
                  static_cast<ssize_t>(d.size()));
    }
    // The next datagram within 20 s, or empty.
    Bytes receive() {
        pollfd p{sock_, POLLIN, 0};
        if (poll(&p, 1, 20000) != 1) return {};
        // Room well above the size of any answer here, so none is cut short.
        Bytes d(70000);
        const ssize_t n = recv(sock_, d.data(), d.size(), 0);
        // A failed or empty receive gives an empty result, as a time-out does.
        d.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return d;
    }

private:
    int sock_;
    sockaddr_un sdk_{};
};

const Bytes kRequest = message(0x0002, {});
const Bytes kAnswer = message(0x0002, {result(), tlv(0x10, le32(1))});

// Each request is 18 header bytes, 10 of application header and 8 of transaction header, then the
// 4-byte message kRequest.
Bytes request(nuv_uint32 tag) { return datagram(AMTYPEQMIREQ, tag, 0x11, 2000, 0, kRequest); }

struct Refused {
    const char *name;
    Bytes datagram;
};
void PrintTo(const Refused &c, std::ostream *os) { *os << c.name; }

Bytes firstBytes(Bytes d, std::size_t n) {
    d.resize(n);
    return d;
}

Bytes with(Bytes d, std::size_t at, BYTE v) {
    d[at] = v;
    return d;
}

class SdkStandinRefuses : public ::testing::TestWithParam<Refused> {};

// The refused datagram gets no answer; the request after it gets its own.
TEST_P(SdkStandinRefuses, AndAnswersTheNextGoodRequest) {
    // The good request's tag 77 keeps its answer apart from any to the refused datagram, whose tag
    // is 1.
    SdkStandin sdk([](const Request &) { return answer(kAnswer); });
    RawClient client(sdk.dir());
    client.send(GetParam().datagram);
    client.send(request(77));
    const Bytes got = client.receive();
    // The first datagram back being the answer to 77 shows the refused one got none.
    EXPECT_EQ(got, datagram(AMTYPEQMIREQ, 77, 0x11, 2000, 0, kAnswer)) << "first datagram back";
    EXPECT_EQ(sdk.stats().refused, 1u);
    EXPECT_EQ(sdk.requests().size(), 1u) << "the responder saw a refused datagram";
}

// With kRequest the application length at byte 8 is 12, so 0x0F and 0x0B are off; the transaction
// length at byte 15 is 4, so 5 and 3 are off; byte 20 is the TLV-run length, 0 for an empty
// message. 9 bytes cut into the 10-byte application header, 17 into the 18 bytes of both.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdkStandinRefuses,
    ::testing::Values(Refused{"Empty", {}}, Refused{"ShorterThanTheApplicationHeader", firstBytes(request(1), 9)},
                      Refused{"ShorterThanBothHeaders", firstBytes(request(1), 17)},
                      Refused{"UnknownPacketType", with(request(1), 0, 0xC7)},
                      Refused{"ReservedFieldSet", with(request(1), 2, 1)},
                      Refused{"ApplicationLengthTooLarge", with(request(1), 8, 0x0F)},
                      Refused{"ApplicationLengthTooSmall", with(request(1), 8, 0x0B)},
                      Refused{"TransactionLengthTooLarge", with(request(1), 15, 5)},
                      Refused{"TransactionLengthTooSmall", with(request(1), 15, 3)},
                      Refused{"TlvRunPastTheMessage", with(request(1), 20, 1)},
                      Refused{"TlvRunShortOfTheMessage",
                              datagram(AMTYPEQMIREQ, 1, 0x11, 2000, 0, Bytes{0x02, 0x00, 0x00, 0x00, 0xFF})},
                      Refused{"LargerThanTheLargestRequest", [] {
                                  // The 18 header bytes plus this message make one byte more than
                                  // SDKSERVER_MAX_REQUEST.
                                  Bytes m(SDKSERVER_MAX_REQUEST + 1 - 18, 0);
                                  return datagram(AMTYPEQMIREQ, 1, 0x11, 2000, 0, m);
                              }()}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(SdkStandin, RefusesASenderWithoutAnAddressToAnswer) {
    SdkStandin sdk([](const Request &) { return answer(kAnswer); });
    RawClient anonymous(sdk.dir(), false);
    // This request, sent from no address, is refused and counted; the next client's answer is the
    // first datagram it gets.
    anonymous.send(request(5));
    RawClient client(sdk.dir());
    client.send(request(6));
    EXPECT_EQ(client.receive(), datagram(AMTYPEQMIREQ, 6, 0x11, 2000, 0, kAnswer));
    EXPECT_EQ(sdk.stats().refused, 1u);
}

TEST(SdkStandin, EchoesTagServiceValueAndInstanceOfEachRequest) {
    SdkStandin sdk([](const Request &) { return answer(kAnswer); });
    RawClient client(sdk.dir());
    // Unusual values in every echoed field, on an SDK-internal request, show each is copied back
    // as sent.
    client.send(datagram(AMTYPESDKREQ, 0xABCDEF01, 0xE1, 0x12345678, 7, kRequest));
    EXPECT_EQ(client.receive(), datagram(AMTYPESDKREQ, 0xABCDEF01, 0xE1, 0x12345678, 7, kAnswer));
}

} // namespace
