// qmuxsim from the host's side: the emulator runs as a program, the test opens its pseudo-terminal
// and speaks QMUX to it, and checks every answer byte for byte against what a modem sends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "child.hpp"
#include "modem_profile.hpp"
#include "qmuxhost.hpp"

using namespace qmuxhost;
namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;

namespace {

// Service numbers written into each frame's header; control requests go out on client 0 and their
// answers come back on it.
constexpr std::uint8_t kCtl = 0x00, kDms = 0x02, kNas = 0x03, kPds = 0x06;

using Sim = Emulator;

// The process id keeps two test binaries running at once from sharing a link, e.g. pid 4242 and
// "first" give /tmp/qmuxsim_test_4242_first.
std::string linkPath(const char *name) {
    return "/tmp/qmuxsim_test_" + std::to_string(getpid()) + "_" + name;
}

// readlink does not add a terminating NUL, so the returned length bounds the string. Any failure
// gives an empty string, and a target of 256 bytes or more comes back cut to 256.
std::string readLink(const std::string &path) {
    char buf[256];
    const ssize_t n = readlink(path.c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// ---- The line ----

TEST(QmuxSim, PrintsThePseudoTerminalFirstAndKeepsTheLinkOnIt) {
    const std::string link = linkPath("first");
    Sim sim;
    ASSERT_TRUE(sim.start({"--link", link}));
    // rfind with position 0 is a starts-with test: it is 0 only when the path begins with
    // /dev/pts/.
    EXPECT_EQ(sim.pty.rfind("/dev/pts/", 0), 0u) << sim.pty;
    EXPECT_EQ(readLink(link), sim.pty);
    // stop returns a raw wait status, so it must be decoded with WIFEXITED and WEXITSTATUS rather
    // than compared to 0.
    const int status = sim.child.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stopped with status " << status;
    struct stat st;
    // lstat, not stat, so a link whose target is already gone still counts as left behind.
    EXPECT_NE(lstat(link.c_str(), &st), 0) << "the link outlives the emulator";
}

TEST(QmuxSim, HostsMayOpenAndCloseTheLineAgainAndAgain) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    for (int round = 0; round < 5; ++round) {
        // Each round reopens the port the previous round closed and allocates a fresh client. An
        // answer proves the emulator kept serving the line after the host let go of it.
        ASSERT_TRUE(sim.port.open(sim.pty)) << "round " << round;
        const std::uint8_t c = sim.allocate(kDms);
        EXPECT_EQ(sim.ask(kDms, c, 0x0022).tlv(0x01), text(profile::kModel)) << "round " << round;
        sim.port.close();
    }
}

TEST(QmuxSim, NoiseBeforeAFrameIsSkipped) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    // These bytes come before any frame. The allocation that follows gets a nonzero id only if the
    // emulator found the next frame's start after them.
    ASSERT_TRUE(sim.port.sendRaw({0x00, 0x7E, 0x01, 0x02, 'A', 'T', '\r', 0x01, 0x00}));
    const std::uint8_t c = sim.allocate(kDms);
    EXPECT_NE(c, 0);
    EXPECT_EQ(sim.ask(kDms, c, 0x0021).tlv(0x01), text(profile::kManufacturer));
}

TEST(QmuxSim, AFrameThatNeverCompletesIsGivenUpOnceTheLineIsQuiet) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t c = sim.allocate(kDms);
    // The headers of a DMS request of 64 bytes, and then nothing: a host that died while writing.
    ASSERT_TRUE(sim.port.sendRaw({0x01, 0x3F, 0x00, 0x00, kDms, c, 0x00, 0x09, 0x00, 0x25, 0x00, 0x33, 0x00}));
    // The sleep has to outlast how long the emulator waits on a quiet line. While the partial
    // frame is still pending, the next request's bytes would be read as its rest, and no IMEI
    // answer would come.
    usleep(1600 * 1000);
    EXPECT_EQ(sim.ask(kDms, c, 0x0025).tlv(0x11), text(profile::kImei));
}

// Frames a host has no business sending (answers, indications, frames marked as the modem's) get
// no answer; the next request still does.
struct NotARequest {
    // Used as the test's name suffix by the generator below.
    const char *name;
    std::uint8_t control;
    qmux::Kind kind;
};

class NoAnswer : public testing::TestWithParam<NotARequest> {};

TEST_P(NoAnswer, ToAFrameThatIsNoRequest) {
    const NotARequest &n = GetParam();
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t c = sim.allocate(kDms);
    // sendFrame sets the control byte and kind by hand, unlike send, and uses transaction 5.
    ASSERT_TRUE(sim.port.sendFrame(n.control, kDms, c, n.kind, 5, message(0x0025)));
    Got g;
    // next returns false when nothing arrives within the 300 ms given.
    EXPECT_FALSE(sim.port.next(&g, 300));
    // The refused frame must not have thrown the reader off, so the following request is answered
    // as usual.
    EXPECT_EQ(sim.ask(kDms, c, 0x0022).tlv(0x01), text(profile::kModel));
}

// Two cases change only the kind and one only the control byte, so each can be refused on its own.
const NotARequest kNotRequests[] = {
    {"Response", qmux::kFromHost, qmux::Kind::Response},
    {"Indication", qmux::kFromHost, qmux::Kind::Indication},
    {"RequestMarkedAsTheModems", qmux::kFromModem, qmux::Kind::Request},
};

// The generator turns each row's name into the test name; names must stay unique and be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(QmuxSim, NoAnswer, testing::ValuesIn(kNotRequests),
                         [](const testing::TestParamInfo<NotARequest> &i) { return std::string(i.param.name); });

// ---- Control service ----

TEST(QmuxSim, AllocatesDistinctClientIdsAndReleasesThem) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    // This request skips sim.ctl, so the counter it uses is advanced by hand, and the answer must
    // echo the same value.
    const std::uint8_t t = ++sim.ctlTransaction;
    // Control message 0x0022 carries the service in TLV 0x01. Its answer's TLV 0x01 is two bytes:
    // the service, then the new client id.
    ASSERT_TRUE(sim.port.send(kCtl, 0, t, message(0x0022, {{0x01, {kDms}}})));
    Got g;
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.control, qmux::kFromModem);
    EXPECT_EQ(g.service, kCtl);
    EXPECT_EQ(g.client, 0);
    EXPECT_EQ(g.kind, qmux::Kind::Response);
    EXPECT_EQ(g.transaction, t);
    EXPECT_EQ(g.id(), 0x0022);
    EXPECT_EQ(g.error(), 0);
    const Bytes first = g.tlv(0x01);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], kDms);
    // Ids come from two services. Only a and b, both DMS, are required to differ.
    const std::uint8_t a = first[1], b = sim.allocate(kDms), p = sim.allocate(kPds);
    for (std::uint8_t id : {a, b, p}) {
        EXPECT_GE(id, profile::kFirstClientId);
        EXPECT_LE(id, profile::kLastClientId);
    }
    EXPECT_NE(a, b);

    // A release names service and id in TLV 0x01, and the answer echoes the same two bytes.
    const Got released = sim.ctl(0x0023, {{0x01, {kDms, a}}});
    EXPECT_EQ(released.error(), 0);
    EXPECT_EQ(released.tlv(0x01), (Bytes{kDms, a}));
    EXPECT_EQ(sim.ask(kDms, a, 0x0022).error(), err::kInvalidClientId);
    EXPECT_EQ(sim.ask(kDms, b, 0x0022).error(), 0) << "releasing one client released another";
    EXPECT_EQ(sim.ask(kPds, p, 0x0001).error(), 0);
    // The second release of the same id must fail, and a new allocation must not reuse it at once.
    EXPECT_EQ(sim.ctl(0x0023, {{0x01, {kDms, a}}}).error(), err::kInvalidClientId) << "released twice";
    EXPECT_NE(sim.allocate(kDms), a) << "a released id is handed out again at once";
}

TEST(QmuxSim, SyncForgetsEveryClient) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t d = sim.allocate(kDms), p = sim.allocate(kPds);
    // Control message 0x0027 drops the clients of every service, DMS and PDS alike.
    EXPECT_EQ(sim.ctl(0x0027).error(), 0);
    EXPECT_EQ(sim.ask(kDms, d, 0x0022).error(), err::kInvalidClientId);
    EXPECT_EQ(sim.ask(kPds, p, 0x0001).error(), err::kInvalidClientId);
}

TEST(QmuxSim, VersionInfoListsTheServedServices) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    const Got g = sim.ctl(0x0021);
    EXPECT_EQ(g.error(), 0);
    const Bytes v = g.tlv(0x01);
    ASSERT_FALSE(v.empty());
    // The first byte counts five-byte records: service, major and minor, each version two bytes
    // with the low byte first. A count of 2 gives 1 + 10 = 11 bytes.
    ASSERT_EQ(v.size(), 1u + 5u * v[0]);
    std::vector<profile::ServiceVersion> listed;
    for (std::size_t i = 1; i < v.size(); i += 5)
        listed.push_back({v[i], static_cast<std::uint16_t>(v[i + 1] | v[i + 2] << 8),
                          static_cast<std::uint16_t>(v[i + 3] | v[i + 4] << 8)});
    for (std::uint8_t s : {kCtl, kDms, kPds}) {
        bool found = false;
        // Only CTL, DMS and PDS must be listed with a major version of at least 1. Other listed
        // services, NAS among them, are neither required nor refused.
        for (const profile::ServiceVersion &l : listed) found = found || (l.service == s && l.major >= 1);
        EXPECT_TRUE(found) << "service " << int(s);
    }
}

TEST(QmuxSim, AClientIdNeverAllocatedIsRefusedToThatClient) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    // Client 77 is never allocated here, but the refusal must still be addressed to it with the
    // transaction ask just used.
    const Got g = sim.ask(kDms, 77, 0x0025);
    EXPECT_EQ(g.client, 77);
    EXPECT_EQ(g.service, kDms);
    EXPECT_EQ(g.transaction, sim.transaction);
    EXPECT_EQ(g.error(), err::kInvalidClientId);
    // 0x0025 answers with identities in TLVs 0x10 to 0x12; none of them may reach an unknown
    // client.
    EXPECT_TRUE(g.tlv(0x10).empty()) << "identities handed to a client that was never allocated";
}

// Requests refused, each with the QMI error a modem gives.
struct Refusal {
    const char *name;
    std::uint8_t service;
    std::uint16_t id;
    std::vector<Tlv> tlvs;
    std::uint16_t error;
};

// PIN values are laid out as PIN id, a length, then that many bytes, and unblock adds a second
// length and new PIN. A length that overruns the bytes ({1, 5, then 4 digits}) or stops short of
// them ({1, 3, then 4 digits}) is malformed, not a wrong PIN.
const Refusal kRefusals[] = {
    {"UnknownDmsMessage", kDms, 0x5555, {}, err::kInvalidQmiCommand},
    {"NasMessageNotServed", kNas, 0x0039, {}, err::kInvalidQmiCommand},
    {"UnknownControlMessage", kCtl, 0x00FF, {}, err::kInvalidQmiCommand},
    {"AllocateWithoutService", kCtl, 0x0022, {}, err::kMissingArgument},
    {"AllocateWithTwoBytes", kCtl, 0x0022, {{0x01, {kDms, 0}}}, err::kMalformedMessage},
    {"ReleaseWithOneByte", kCtl, 0x0023, {{0x01, {kDms}}}, err::kMalformedMessage},
    {"SetModeWithoutMode", kDms, 0x002E, {}, err::kMissingArgument},
    {"SetModeWithTwoBytes", kDms, 0x002E, {{0x01, {1, 0}}}, err::kMalformedMessage},
    {"SetModeShuttingDown", kDms, 0x002E, {{0x01, {profile::kModeShuttingDown}}}, err::kInvalidArgument},
    {"SetModeUnknown", kDms, 0x002E, {{0x01, {0x42}}}, err::kInvalidArgument},
    {"VerifyWithoutPin", kDms, 0x0028, {}, err::kMissingArgument},
    {"VerifyLengthPastTheValue", kDms, 0x0028, {{0x01, {1, 5, '1', '2', '3', '4'}}}, err::kMalformedMessage},
    {"VerifyBytesAfterThePin", kDms, 0x0028, {{0x01, {1, 3, '1', '2', '3', '4'}}}, err::kMalformedMessage},
    {"VerifyEmptyValue", kDms, 0x0028, {{0x01, {}}}, err::kMalformedMessage},
    {"VerifyUnknownPinId", kDms, 0x0028, {{0x01, {7, 4, '1', '2', '3', '4'}}}, err::kInvalidPinId},
    {"UnblockWithoutNewPin", kDms, 0x0029, {{0x01, {1, 8, '1', '2', '3', '4', '5', '6', '7', '8'}}},
     err::kMalformedMessage},
    {"EventReportWithTwoBytes", kDms, 0x0001, {{0x14, {1, 1}}}, err::kMalformedMessage},
    {"NmeaReportWithTwoBytes", kPds, 0x0001, {{0x10, {1, 1}}}, err::kMalformedMessage},
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, WithItsError) {
    const Refusal &r = GetParam();
    Sim sim;
    ASSERT_TRUE(sim.start());
    Got g;
    // Control requests go through sim.ctl without a client. Others first get a real client, so the
    // refusal is not just kInvalidClientId.
    if (r.service == kCtl) {
        g = sim.ctl(r.id, r.tlvs);
    } else {
        const std::uint8_t c = sim.allocate(r.service);
        g = sim.ask(r.service, c, r.id, r.tlvs);
        EXPECT_EQ(g.client, c);
    }
    EXPECT_EQ(g.kind, qmux::Kind::Response);
    EXPECT_EQ(g.id(), r.id);
    EXPECT_EQ(g.error(), r.error);
    // A refused request changes nothing: the card and the mode are as they were.
    if (r.service == kDms) {
        const std::uint8_t c = sim.allocate(kDms);
        EXPECT_EQ(sim.ask(kDms, c, 0x002D).tlv(0x01), Bytes{profile::kInitialOperatingMode});
        EXPECT_EQ(sim.ask(kDms, c, 0x002B).tlv(0x11),
                  (Bytes{profile::kPinEnabledNotVerified, profile::kVerifyRetries, profile::kUnblockRetries}));
    }
}

INSTANTIATE_TEST_SUITE_P(QmuxSim, Refused, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal> &i) { return std::string(i.param.name); });

// ---- DMS values ----

struct Value {
    const char *name;
    std::uint16_t id;
    std::uint8_t type;
    Bytes value;
};

// Strings are compared through text(), and 16-bit values as two bytes with the low byte first,
// e.g. 0x1234 becomes {0x34, 0x12}. Several rows share a message and differ only in the TLV type.
const Value kValues[] = {
    {"Manufacturer", 0x0021, 0x01, text(profile::kManufacturer)},
    {"Model", 0x0022, 0x01, text(profile::kModel)},
    {"Revision", 0x0023, 0x01, text(profile::kRevision)},
    {"Msisdn", 0x0024, 0x01, text(profile::kMsisdn)},
    {"Min", 0x0024, 0x10, text(profile::kMin)},
    {"Esn", 0x0025, 0x10, text(profile::kEsn)},
    {"Imei", 0x0025, 0x11, text(profile::kImei)},
    {"Meid", 0x0025, 0x12, text(profile::kMeid)},
    {"HardwareRevision", 0x002C, 0x01, text(profile::kHardwareRevision)},
    {"Iccid", 0x003C, 0x01, text(profile::kIccid)},
    {"Imsi", 0x0043, 0x01, text(profile::kImsi)},
    {"PrlVersion", 0x0030, 0x01, {profile::kPrlVersion & 0xFF, profile::kPrlVersion >> 8}},
    {"ActivationState", 0x0031, 0x01, {profile::kActivationState & 0xFF, profile::kActivationState >> 8}},
    {"OperatingMode", 0x002D, 0x01, {profile::kInitialOperatingMode}},
    {"Pin1Status", 0x002B, 0x11, {profile::kPinEnabledNotVerified, profile::kVerifyRetries, profile::kUnblockRetries}},
    {"Pin2Status", 0x002B, 0x12, {profile::kPinEnabledNotVerified, profile::kVerifyRetries, profile::kUnblockRetries}},
    {"CardState", 0x0044, 0x01, {profile::kUimStateInitialized}},
};

class DmsValue : public testing::TestWithParam<Value> {};

TEST_P(DmsValue, AsTheProfileHoldsIt) {
    const Value &v = GetParam();
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t c = sim.allocate(kDms);
    const Got g = sim.ask(kDms, c, v.id);
    EXPECT_EQ(g.control, qmux::kFromModem);
    EXPECT_EQ(g.service, kDms);
    EXPECT_EQ(g.client, c);
    EXPECT_EQ(g.transaction, sim.transaction);
    EXPECT_EQ(g.id(), v.id);
    EXPECT_EQ(g.error(), 0);
    Bytes got;
    // The out-parameter form reports presence apart from content, so a missing TLV is not mistaken
    // for an empty one.
    ASSERT_TRUE(g.tlv(v.type, &got)) << "TLV " << int(v.type) << " missing";
    EXPECT_EQ(got, v.value);
}

INSTANTIATE_TEST_SUITE_P(QmuxSim, DmsValue, testing::ValuesIn(kValues),
                         [](const testing::TestParamInfo<Value> &i) { return std::string(i.param.name); });

TEST(QmuxSim, TimeCountsFromTheRealClock) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t c = sim.allocate(kDms);
    // The 8-byte value is a 6-byte count, low byte first, then a 2-byte time source.
    const Bytes v = sim.ask(kDms, c, 0x002F).tlv(0x01);
    ASSERT_EQ(v.size(), 8u);
    std::uint64_t count = 0;
    // Counting down from byte 5 and shifting left each step leaves byte 0 as the lowest byte of
    // the count.
    for (int i = 5; i >= 0; --i) count = count << 8 | v[static_cast<std::size_t>(i)];
    EXPECT_EQ(v[6] | v[7] << 8, profile::kTimeSource);
    // Each count is 1.25 ms past kTimeEpochUnix, so a count of 800 lands 1.0 s after that epoch.
    // The 3 s allowance covers the time the request takes.
    const double seconds = static_cast<double>(count) * 1.25 / 1000.0 + static_cast<double>(profile::kTimeEpochUnix);
    EXPECT_NEAR(seconds, static_cast<double>(std::time(nullptr)), 3.0);
}

// ---- State kept between requests ----

TEST(QmuxSim, OperatingModeSetThenGetWithTheIndicationToTheClientThatAskedForIt) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    // Three clients: one asks for indications, one does not, and one only sets the mode.
    const std::uint8_t listener = sim.allocate(kDms), setter = sim.allocate(kDms), quiet = sim.allocate(kDms);
    // TLV 0x14 set to 1 asks for mode indications; the quiet client sends 0.
    EXPECT_EQ(sim.ask(kDms, listener, 0x0001, {{0x14, {1}}}).error(), 0);
    EXPECT_EQ(sim.ask(kDms, quiet, 0x0001, {{0x14, {0}}}).error(), 0);

    const Got set = sim.ask(kDms, setter, 0x002E, {{0x01, {profile::kModeLowPower}}});
    EXPECT_EQ(set.error(), 0);
    // ask stores in sim.indications those indications that arrive while it waits for its answer.
    // The one indication may come before or after the response, so both places are gathered, and
    // drain(300) then catches any extra.
    std::vector<Got> inds = sim.indications;
    if (inds.empty()) inds.push_back(sim.next());
    for (const Got &g : sim.drain(300)) inds.push_back(g);
    ASSERT_EQ(inds.size(), 1u) << "one indication, to the one client that asked for it";
    EXPECT_EQ(inds[0].kind, qmux::Kind::Indication);
    EXPECT_EQ(inds[0].service, kDms);
    EXPECT_EQ(inds[0].client, listener);
    EXPECT_EQ(inds[0].id(), 0x0001);
    EXPECT_EQ(inds[0].tlv(0x14), Bytes{profile::kModeLowPower});
    // error() gives -1 when the frame has no result TLV.
    EXPECT_EQ(inds[0].error(), -1) << "an indication carries no result";

    EXPECT_EQ(sim.ask(kDms, quiet, 0x002D).tlv(0x01), Bytes{profile::kModeLowPower});
    // Setting the mode it already has must produce no indication, neither during the ask nor
    // within 200 ms after.
    sim.indications.clear();
    EXPECT_EQ(sim.ask(kDms, setter, 0x002E, {{0x01, {profile::kModeLowPower}}}).error(), 0);
    EXPECT_TRUE(sim.indications.empty() && sim.drain(200).empty()) << "an indication without a change";

    EXPECT_EQ(sim.ask(kDms, setter, 0x002E, {{0x01, {profile::kModeOnline}}}).error(), 0);
    Got back;
    // The indication back to online may have been caught by ask or may still be on its way, so it
    // is waited for for up to 20 s.
    ASSERT_TRUE(sim.indications.size() == 1 || sim.port.next(&back, 20000));
    if (sim.indications.size() == 1) back = sim.indications[0];
    EXPECT_EQ(back.tlv(0x14), Bytes{profile::kModeOnline});
}

// One step of a PIN session: a verify (or unblock, with a PUK) and what the card says after it.
struct PinStep {
    std::uint8_t pin;      // 1 or 2
    std::uint16_t message; // 0x0028 verify, 0x0029 unblock
    // newPin is used only for unblock steps.
    std::string code, newPin;
    std::uint16_t error;
    // What the card must report after the step: tries left and PIN status.
    std::uint8_t verifyLeft, unblockLeft, status;
};

TEST(QmuxSim, PinRetriesCountDownBlockAndComeBack) {
    using namespace qmuxsim::profile;
    // Each wrong PIN takes one verify try and a right one restores the full count. Once verified,
    // the status stays verified through later wrong tries until the count reaches 0 and blocks it,
    // and then even the right PIN gets kPinBlocked. A wrong PUK takes one unblock try. The right
    // PUK sets 4321 as the new PIN, so the old PIN then fails. PIN2 keeps its own code and counts.
    const std::vector<PinStep> steps = {
        {1, 0x0028, "0000", "", err::kIncorrectPin, 2, kUnblockRetries, kPinEnabledNotVerified},
        {1, 0x0028, "9999", "", err::kIncorrectPin, 1, kUnblockRetries, kPinEnabledNotVerified},
        {1, 0x0028, kPin1, "", err::kNone, kVerifyRetries, kUnblockRetries, kPinEnabledVerified},
        {1, 0x0028, "1111", "", err::kIncorrectPin, 2, kUnblockRetries, kPinEnabledVerified},
        {1, 0x0028, "1111", "", err::kIncorrectPin, 1, kUnblockRetries, kPinEnabledVerified},
        {1, 0x0028, "1111", "", err::kIncorrectPin, 0, kUnblockRetries, kPinBlocked},
        {1, 0x0028, kPin1, "", err::kPinBlocked, 0, kUnblockRetries, kPinBlocked},
        {1, 0x0029, "00000000", "4321", err::kIncorrectPin, 0, kUnblockRetries - 1, kPinBlocked},
        {1, 0x0029, kPuk1, "4321", err::kNone, kVerifyRetries, kUnblockRetries, kPinEnabledVerified},
        {1, 0x0028, kPin1, "", err::kIncorrectPin, 2, kUnblockRetries, kPinEnabledVerified},
        {1, 0x0028, "4321", "", err::kNone, kVerifyRetries, kUnblockRetries, kPinEnabledVerified},
        {2, 0x0028, kPin1, "", err::kIncorrectPin, 2, kUnblockRetries, kPinEnabledNotVerified},
        {2, 0x0028, kPin2, "", err::kNone, kVerifyRetries, kUnblockRetries, kPinEnabledVerified},
    };
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t c = sim.allocate(kDms);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PinStep &s = steps[i];
        // Built as PIN id, length, code, e.g. "0000" for PIN1 gives {1, 4, '0', '0', '0', '0'}.
        // Unblock then appends the new PIN's length and bytes.
        Bytes value{s.pin, static_cast<std::uint8_t>(s.code.size())};
        value.insert(value.end(), s.code.begin(), s.code.end());
        if (s.message == 0x0029) {
            value.push_back(static_cast<std::uint8_t>(s.newPin.size()));
            value.insert(value.end(), s.newPin.begin(), s.newPin.end());
        }
        const Got g = sim.ask(kDms, c, s.message, {{0x01, value}});
        EXPECT_EQ(g.error(), s.error) << "step " << i;
        // TLV 0x10 carries verify and unblock tries left, and must be there on failures as well as
        // successes.
        EXPECT_EQ(g.tlv(0x10), (Bytes{s.verifyLeft, s.unblockLeft})) << "step " << i;
        const Got status = sim.ask(kDms, c, 0x002B);
        // PIN status is TLV 0x11 for PIN1 and 0x12 for PIN2, hence 0x10 plus the PIN id.
        EXPECT_EQ(status.tlv(0x10 + s.pin), (Bytes{s.status, s.verifyLeft, s.unblockLeft})) << "step " << i;
        if (s.pin == 1) {
            EXPECT_EQ(status.tlv(0x12), (Bytes{kPinEnabledNotVerified, kVerifyRetries, kUnblockRetries}))
                << "step " << i << ": PIN1's attempts touched PIN2";
        }
    }
}

TEST(QmuxSim, NmeaReportEnabledSendsOneSentenceToThatClient) {
    Sim sim;
    ASSERT_TRUE(sim.start());
    const std::uint8_t other = sim.allocate(kPds), c = sim.allocate(kPds);
    // The other client turns the report off, so an indication reaching it would show up in the
    // count below.
    EXPECT_EQ(sim.ask(kPds, other, 0x0001, {{0x10, {0}}}).error(), 0);
    const Got r = sim.ask(kPds, c, 0x0001, {{0x10, {1}}});
    EXPECT_EQ(r.error(), 0);
    // Enabling the report must be answered before the NMEA indication is sent, so ask must not
    // have caught one.
    EXPECT_TRUE(sim.indications.empty()) << "the indication came before the response";
    // next waits for the indication, and drain(300) then checks that it was the only one.
    std::vector<Got> after = {sim.next()};
    for (const Got &g : sim.drain(300)) after.push_back(g);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].kind, qmux::Kind::Indication);
    EXPECT_EQ(after[0].service, kPds);
    EXPECT_EQ(after[0].client, c);
    EXPECT_EQ(after[0].id(), 0x0001);
    EXPECT_EQ(after[0].tlv(0x10), text(profile::kNmeaSentence));
}

// ---- Fault knobs ----

TEST(QmuxSimFault, DelayAnswersLateWhileLaterRequestsGetTheirsAtOnce) {
    Sim sim;
    // Allocations are control requests and are not counted, so the 0x0022 ask is request 1 and the
    // transaction 2 request is the delayed one.
    ASSERT_TRUE(sim.start({"--fault", "delay@2", "--delay-ms", "400"}));
    const std::uint8_t c = sim.allocate(kDms);
    EXPECT_EQ(sim.ask(kDms, c, 0x0022).error(), 0);
    // Taken before the delayed request leaves: its answer cannot come sooner than 400 ms after.
    const long long sent = testchild::nowMs();
    ASSERT_TRUE(sim.port.send(kDms, c, 2, message(0x0021)));
    ASSERT_TRUE(sim.port.send(kDms, c, 3, message(0x0023)));
    Got g;
    // Transaction 3 was sent after 2 but must come first, since only 2 is held back.
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 3);
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 2);
    EXPECT_EQ(g.tlv(0x01), text(profile::kManufacturer));
    // The check allows 50 ms less than the configured 400.
    EXPECT_GE(testchild::nowMs() - sent, 350);
}

TEST(QmuxSimFault, SilentNeverAnswersThatRequest) {
    Sim sim;
    ASSERT_TRUE(sim.start({"--fault", "silent@1"}));
    const std::uint8_t c = sim.allocate(kDms);
    ASSERT_TRUE(sim.port.send(kDms, c, 1, message(0x0025)));
    Got g;
    // Nothing may arrive for the silenced request within 400 ms, and drain below shows no late
    // answer turns up either.
    EXPECT_FALSE(sim.port.next(&g, 400));
    ASSERT_TRUE(sim.port.send(kDms, c, 2, message(0x0025)));
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 2);
    EXPECT_TRUE(sim.drain(300).empty());
    // The emulator reports the dropped request in its own output.
    EXPECT_TRUE(sim.child.waitFor("never answered"));
}

TEST(QmuxSimFault, MalformedSendsAFrameWhoseLengthsAgreeButWhoseTlvsDoNot) {
    Sim sim;
    ASSERT_TRUE(sim.start({"--fault", "malformed@1"}));
    const std::uint8_t c = sim.allocate(kDms);
    ASSERT_TRUE(sim.port.send(kDms, c, 1, message(0x0025)));
    Got g;
    EXPECT_FALSE(sim.port.next(&g, 400));
    // The reader dropped one whole frame (its lengths agreed), not bytes one at a time.
    EXPECT_EQ(sim.port.reader().malformedFrames(), 1u);
    EXPECT_EQ(sim.port.reader().skippedBytes(), 0u);
    ASSERT_TRUE(sim.port.send(kDms, c, 2, message(0x0025)));
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 2);
    EXPECT_EQ(g.tlv(0x11), text(profile::kImei));
}

TEST(QmuxSimFault, StaleAnswersWithTheTransactionBefore) {
    Sim sim;
    ASSERT_TRUE(sim.start({"--fault", "stale@2"}));
    const std::uint8_t c = sim.allocate(kDms);
    // The first ask uses transaction 1, and this count makes the next request the second counted
    // one.
    EXPECT_EQ(sim.ask(kDms, c, 0x0022).transaction, 1);
    ASSERT_TRUE(sim.port.send(kDms, c, 0x0100, message(0x0025)));
    Got g;
    ASSERT_TRUE(sim.port.next(&g));
    // The answer carries one less than the request: 0x0100 - 1 = 0x00FF. This crosses the low
    // byte, so a transaction kept in one byte would fail here.
    EXPECT_EQ(g.transaction, 0x00FF);
    EXPECT_EQ(g.tlv(0x11), text(profile::kImei));
    EXPECT_TRUE(sim.drain(300).empty()) << "the real answer came as well";
    // The fault hits one request only, and the next is answered with its own transaction.
    ASSERT_TRUE(sim.port.send(kDms, c, 0x0101, message(0x0025)));
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 0x0101);
}

TEST(QmuxSimFault, ReorderSendsTheAnswerRightAfterTheNextOne) {
    Sim sim;
    ASSERT_TRUE(sim.start({"--fault", "reorder@1"}));
    const std::uint8_t c = sim.allocate(kDms);
    ASSERT_TRUE(sim.port.send(kDms, c, 1, message(0x0021)));
    Got g;
    // The answer to transaction 1 is held back until the next request has been answered.
    EXPECT_FALSE(sim.port.next(&g, 300));
    ASSERT_TRUE(sim.port.send(kDms, c, 2, message(0x0022)));
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 2);
    EXPECT_EQ(g.tlv(0x01), text(profile::kModel));
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 1);
    EXPECT_EQ(g.tlv(0x01), text(profile::kManufacturer));
    // Once the held answer is out, requests are answered in order again.
    EXPECT_EQ(sim.ask(kDms, c, 0x0023).transaction, sim.transaction);
}

TEST(QmuxSimFault, FaultsCountRequestsOfEveryServiceButNotTheControlService) {
    Sim sim;
    ASSERT_TRUE(sim.start({"--fault", "silent@2", "--fault", "stale@3"}));
    // The allocations and the 0x0021 control request are not counted. The DMS ask is request 1,
    // the PDS request with transaction 7 is 2 and gets no answer, and the DMS request with
    // transaction 9 is 3 and comes back with 8.
    const std::uint8_t d = sim.allocate(kDms), p = sim.allocate(kPds);
    EXPECT_EQ(sim.ask(kDms, d, 0x0022).error(), 0);
    EXPECT_EQ(sim.ctl(0x0021).error(), 0);
    ASSERT_TRUE(sim.port.send(kPds, p, 7, message(0x0001)));
    Got g;
    EXPECT_FALSE(sim.port.next(&g, 300)) << "the second request was answered";
    ASSERT_TRUE(sim.port.send(kDms, d, 9, message(0x0022)));
    ASSERT_TRUE(sim.port.next(&g));
    EXPECT_EQ(g.transaction, 8);
}

TEST(QmuxSimFault, VanishTakesTheDeviceAwayAndBringsItBackElsewhere) {
    const std::string link = linkPath("vanish");
    Sim sim;
    // The mode set below is request 1; the 0x0025 request with transaction 2 makes the device
    // vanish for 300 ms.
    ASSERT_TRUE(sim.start({"--link", link, "--fault", "vanish@2", "--vanish-ms", "300"}));
    ASSERT_TRUE(sim.port.open(link));
    const std::uint8_t c = sim.allocate(kDms);
    EXPECT_EQ(sim.ask(kDms, c, 0x002E, {{0x01, {profile::kModeOffline}}}).error(), 0);
    ASSERT_TRUE(sim.port.send(kDms, c, 2, message(0x0025)));
    // gone waits up to 1000 ms for the open line to drop.
    EXPECT_TRUE(sim.port.gone(1000)) << "the line stayed up";
    EXPECT_TRUE(sim.child.waitFor("device gone"));
    std::string line;
    // After vanishing, the emulator prints one line naming the new pseudo-terminal, and the link
    // must already point at it.
    ASSERT_TRUE(sim.child.readLine(&line, 3000));
    const std::string prefix = "qmuxsim: device back at ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::string back = line.substr(prefix.size());
    EXPECT_EQ(readLink(link), back);

    ASSERT_TRUE(sim.port.open(link));
    // Client ids do not survive the device coming back, but the operating mode set before it left
    // does.
    EXPECT_EQ(sim.ask(kDms, c, 0x0025).error(), err::kInvalidClientId) << "a client id outlived the device";
    const std::uint8_t again = sim.allocate(kDms);
    EXPECT_EQ(sim.ask(kDms, again, 0x0025).tlv(0x11), text(profile::kImei));
    EXPECT_EQ(sim.ask(kDms, again, 0x002D).tlv(0x01), Bytes{profile::kModeOffline}) << "the modem forgot its mode";
}

// ---- Command line ----

TEST(QmuxSimOptions, HelpPrintsUsage) {
    // Runs the program with --help, no input and a 5000 ms limit, capturing its exit code and both
    // outputs.
    const testchild::Result r = testchild::run({QMUXSIM_PATH, "--help"}, {}, 5000);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("usage: qmuxsim"), std::string::npos);
    EXPECT_NE(r.out.find("--fault"), std::string::npos);
}

struct BadArgs {
    const char *name;
    std::vector<std::string> args;
};

// Each row makes the emulator reject its command line, the empty --vanish-ms value included.
const BadArgs kBadArgs[] = {
    {"UnknownOption", {"--nope"}},
    {"StrayArgument", {"extra"}},
    {"LinkWithoutPath", {"--link"}},
    {"FaultWithoutAt", {"--fault", "delay"}},
    {"UnknownFault", {"--fault", "explode@1"}},
    {"FaultOnRequestZero", {"--fault", "silent@0"}},
    {"FaultNotANumber", {"--fault", "silent@x"}},
    {"TwoFaultsOnOneRequest", {"--fault", "silent@1", "--fault", "stale@1"}},
    {"NegativeDelay", {"--delay-ms", "-5"}},
    {"DelayNotANumber", {"--delay-ms", "3s"}},
    {"VanishNotANumber", {"--vanish-ms", ""}},
};

class QmuxSimBadArgs : public testing::TestWithParam<BadArgs> {};

// A rejected command line exits with code 2, writes nothing to stdout, and writes one line to
// stderr starting with "qmuxsim: ".
TEST_P(QmuxSimBadArgs, ExitTwoWithOneLine) {
    std::vector<std::string> argv = GetParam().args;
    argv.insert(argv.begin(), QMUXSIM_PATH);
    const testchild::Result r = testchild::run(argv, {}, 5000);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    ASSERT_FALSE(r.err.empty());
    // The first newline must be the last character, so stderr holds exactly one line that ends
    // with a newline.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("qmuxsim: ", 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(QmuxSim, QmuxSimBadArgs, testing::ValuesIn(kBadArgs),
                         [](const testing::TestParamInfo<BadArgs> &i) { return std::string(i.param.name); });

} // namespace
