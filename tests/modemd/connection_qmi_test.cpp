// The connection manager's QMI messages: requests byte for byte as libqmi reads them (the examples
// of qmi-connectivity §1.1, §2.1, §2.2, §2.4, §2.5), and the answers read back from the recorded
// bodies, with optional TLVs absent and with TLVs of a wrong size.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "connection_qmi.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads whitespace-separated hex numbers until the first token that is not hex; each value is cast
// down to its low byte.
Bytes hex(const std::string &text) {
    Bytes out;
    std::istringstream in(text);
    unsigned v;
    while (in >> std::hex >> v) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// A message: id, TLV run length, then the TLVs given.
Bytes message(std::uint16_t id, const std::string &tlvs) {
    // For example, message(0x0020, "11 04 00 02 00 00 00") gives 20 00 07 00 followed by the seven
    // bytes: id and run length are both written low byte first. A run over 65535 bytes would lose
    // its high bits in the length field.
    const Bytes run = hex(tlvs);
    Bytes m = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(run.size()),
               static_cast<std::uint8_t>(run.size() >> 8)};
    m.insert(m.end(), run.begin(), run.end());
    return m;
}

// apn carries only the APN. profile copies it and adds index 1. credentials copies it and adds a
// user, a password and CHAP. empty sets hasApn with no APN text, and must still yield a present
// APN TLV of length zero.
TEST(ConnectionQmi, RequestsAreTheBytesLibqmiReads) {
    modemd::ConnectionConfig apn;
    apn.apn = "internet.example";
    apn.hasApn = true;
    modemd::ConnectionConfig profile = apn;
    profile.profile = 1;
    modemd::ConnectionConfig credentials = apn;
    credentials.user = "user1";
    credentials.password = "pw";
    credentials.auth = modemd::AuthKind::Chap;
    modemd::ConnectionConfig empty;
    empty.hasApn = true;
    // Fills only the fields these requests read: kind, family, a flag and a value.
    auto action = [](modemd::Action::Kind kind, modemd::Family f, bool flag = false, std::uint32_t value = 0) {
        modemd::Action a;
        a.kind = kind;
        a.family = f;
        a.flag = flag;
        a.value = value;
        return a;
    };
    using K = modemd::Action::Kind;
    using modemd::Family;
    const struct {
        const char *what;
        modemd::Action a;
        // A reference: each case binds to one of the configurations above, which outlive the loop.
        const modemd::ConnectionConfig &config;
        Bytes expected;
    } cases[] = {
        {"WDA raw IP", action(K::SetDataFormat, Family::V4, true), apn, message(0x0020, "11 04 00 02 00 00 00")},
        {"WDA 802.3", action(K::SetDataFormat, Family::V4, false), apn, message(0x0020, "11 04 00 01 00 00 00")},
        {"Set IP Family 6", action(K::SetIpFamily, Family::V6), apn, message(0x004D, "01 01 00 06")},
        {"Start Network APN, IPv4", action(K::StartNetwork, Family::V4), apn,
         message(0x0020, "14 10 00 69 6e 74 65 72 6e 65 74 2e 65 78 61 6d 70 6c 65 19 01 00 04")},
        {"Start Network profile 1, IPv6", action(K::StartNetwork, Family::V6), profile, message(0x0020, "19 01 00 06 31 01 00 01")},
        {"Start Network CHAP", action(K::StartNetwork, Family::V4), credentials,
         message(0x0020, "14 10 00 69 6e 74 65 72 6e 65 74 2e 65 78 61 6d 70 6c 65 16 01 00 02 17 05 00 75 73 65 72 31 "
                         "18 02 00 70 77 19 01 00 04")},
        {"Start Network empty APN: a present, empty TLV", action(K::StartNetwork, Family::V4), empty,
         message(0x0020, "14 00 00 19 01 00 04")},
        {"Get Current Settings", action(K::GetSettings, Family::V4), apn, message(0x002D, "10 04 00 19 a3 02 00")},
        {"Stop Network", action(K::StopNetwork, Family::V4, false, 0x1234abcd), apn, message(0x0021, "01 04 00 cd ab 34 12")},
        {"Packet statistics, bytes", action(K::GetStatistics, Family::V4), apn, message(0x0024, "01 04 00 c0 00 00 00")},
        {"DMS low power", action(K::SetOperatingMode, Family::V4, false), apn, message(0x002E, "01 01 00 01")},
        {"DMS online", action(K::SetOperatingMode, Family::V4, true), apn, message(0x002E, "01 01 00 00")},
    };
    for (const auto &c : cases) {
        std::uint8_t out[256];
        // buildRequest returns the number of bytes it wrote into out, which holds 256.
        const std::size_t n = modemd::ConnectionQmi::buildRequest(c.a, c.config, out, sizeof out);
        EXPECT_EQ(Bytes(out, out + n), c.expected) << c.what;
        // Too little room: nothing rather than a cut message.
        EXPECT_EQ(modemd::ConnectionQmi::buildRequest(c.a, c.config, out, c.expected.size() - 1), 0u) << c.what;
    }
}

// readSettings is given the whole message, header included, and the family wanted. It succeeds
// only when that family's address is present.
TEST(ConnectionQmi, SettingsAreReadFromGetCurrentSettings) {
    modemd::SessionSettings s;
    const Bytes v4 = message(0x002D, "02 04 00 00 00 00 00 1f 02 00 00 01 "
                                     "14 10 00 69 6e 74 65 72 6e 65 74 2e 65 78 61 6d 70 6c 65 "
                                     "15 04 00 01 00 40 0a 16 04 00 02 00 40 0a 1e 04 00 22 0c 40 0a 20 04 00 21 0c 40 0a "
                                     "21 04 00 fc ff ff ff 29 04 00 96 05 00 00 2b 01 00 04 2d 02 00 80 88");
    // v4 holds only IPv4 TLVs besides the leading one, and is read as IPv4.
    ASSERT_TRUE(modemd::ConnectionQmi::readSettings(v4.data(), v4.size(), modemd::Family::V4, &s));
    EXPECT_EQ(modemd::addressText(s.address) + "/" + std::to_string(s.address.prefix), "10.64.12.34/30");
    EXPECT_EQ(modemd::addressText(s.gateway), "10.64.12.33");
    EXPECT_EQ(modemd::addressText(s.dns[0]) + " " + modemd::addressText(s.dns[1]), "10.64.0.1 10.64.0.2");
    EXPECT_EQ(s.mtu, 1430u);

    const Bytes v6 = message(0x002D, "02 04 00 00 00 00 00 "
                                     "25 11 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05 40 "
                                     "26 11 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 01 40 "
                                     "27 10 00 20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 53 "
                                     "28 10 00 20 01 0d b8 00 00 00 00 00 00 00 00 00 00 00 54 "
                                     "29 04 00 96 05 00 00 2b 01 00 06");
    // s is reused from the IPv4 read, so this pass must overwrite address, gateway and DNS with
    // the IPv6 values.
    ASSERT_TRUE(modemd::ConnectionQmi::readSettings(v6.data(), v6.size(), modemd::Family::V6, &s));
    EXPECT_EQ(modemd::addressText(s.address) + "/" + std::to_string(s.address.prefix), "2001:db8:1:2::5/64");
    EXPECT_EQ(modemd::addressText(s.gateway), "2001:db8:1:2::1");
    EXPECT_EQ(modemd::addressText(s.dns[0]) + " " + modemd::addressText(s.dns[1]), "2001:db8::53 2001:db8::54");

    // Only the address: no gateway, no DNS, the modem's MTU unknown; the prefix a host's.
    const Bytes bare = message(0x002D, "02 04 00 00 00 00 00 1e 04 00 05 17 40 0a");
    // The same s still holds a gateway and an MTU of 1430 from the earlier reads. The checks below
    // prove that fields absent from the answer are reset, not carried over.
    ASSERT_TRUE(modemd::ConnectionQmi::readSettings(bare.data(), bare.size(), modemd::Family::V4, &s));
    // With no prefix in the answer, the IPv4 address gets /32.
    EXPECT_EQ(modemd::addressText(s.address) + "/" + std::to_string(s.address.prefix), "10.64.23.5/32");
    EXPECT_FALSE(s.gateway.valid());
    EXPECT_EQ(s.mtu, 0u);
    // No address, or the IPv6 address without its prefix byte: no settings.
    for (const Bytes &bad : {message(0x002D, "02 04 00 00 00 00 00 29 04 00 96 05 00 00"),
                             message(0x002D, "02 04 00 00 00 00 00 25 10 00 20 01 0d b8 00 01 00 02 00 00 00 00 00 00 00 05")})
        EXPECT_FALSE(modemd::ConnectionQmi::readSettings(bad.data(), bad.size(), modemd::Family::V6, &s));
    // Both families' TLVs in one answer: each family reads its own; IPv6 is not read from an IPv4-only one.
    ASSERT_TRUE(modemd::ConnectionQmi::readSettings(v6.data(), v6.size(), modemd::Family::V6, &s));
    // The IPv4-only answer, read for IPv6, finds no address and fails.
    EXPECT_FALSE(modemd::ConnectionQmi::readSettings(v4.data(), v4.size(), modemd::Family::V6, &s));
}

TEST(ConnectionQmi, CallEndReasonsAreRead) {
    const Bytes auth = message(0x0020, "02 04 00 01 00 0e 00 10 02 00 0a 00 11 04 00 06 00 1d 00");
    // Multi-byte values are read low byte first: 0a 00 becomes 10 and 1d 00 becomes 29, as
    // expected below.
    const modemd::CallEnd end = modemd::ConnectionQmi::readCallEnd(auth.data(), auth.size());
    EXPECT_EQ(end.generic, 10);
    EXPECT_EQ(end.verboseType, 6);
    EXPECT_EQ(end.verboseReason, 29);
    // The generic, verbose type and verbose reason together decide the class; this triple gives
    // Authentication.
    EXPECT_EQ(modemd::classifyCallEnd(end), modemd::EndClass::Authentication);
    // A message with a different id, with further TLVs after the reason ones; readCallEnd reads it
    // too, and the extra TLVs do not disturb the result.
    const Bytes drop = message(0x0022, "01 02 00 01 00 10 02 00 01 00 11 04 00 02 00 cc 00 12 01 00 04 34 02 00 80 88");
    EXPECT_EQ(modemd::classifyCallEnd(modemd::ConnectionQmi::readCallEnd(drop.data(), drop.size())), modemd::EndClass::AtOnce);
    // Same generic value and verbose type as the drop above, but a different verbose reason, and
    // the class changes from AtOnce to BackOff.
    const Bytes throttled = message(0x0020, "02 04 00 01 00 0e 00 10 02 00 01 00 11 04 00 02 00 d1 00");
    EXPECT_EQ(modemd::classifyCallEnd(modemd::ConnectionQmi::readCallEnd(throttled.data(), throttled.size())),
              modemd::EndClass::BackOff);
}

} // namespace
