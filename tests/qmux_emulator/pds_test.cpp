// The emulator's PDS over its pseudo-terminal: the GPS service and tracking session state,
// automatic tracking and the default tracking session, each set and read back, and what it
// refuses; then the library's own packers and unpackers against it.
#include "conversation.hpp"
#include "modemapi/qapds.h"

namespace {

using namespace conversation;
namespace profile = qmuxsim::profile;
namespace err = qmuxsim::profile::error;

// The PDS service number, passed as the service of every case and to `allocate`, so each request
// goes to a PDS client.
constexpr std::uint8_t kPds = 0x06;
// The PDS message ids the cases and the library exchanges use; each getter's id sits one below its
// setter's, so a set and its read-back differ only in the low bit.
constexpr std::uint16_t kGetState = 0x20, kSetState = 0x21, kStart = 0x22, kEnd = 0x25, kGetDefaults = 0x29,
                        kSetDefaults = 0x2A, kGetAuto = 0x30, kSetAuto = 0x31, kGetPort = 0x32, kSetPort = 0x33;

// The default tracking session as the emulator starts with it, laid out as the get-defaults
// response carries it: the operation byte, the fix timeout byte, then the fix interval and the fix
// accuracy as little-endian 32-bit words, 10 bytes in all.
const Bytes kInitialDefaults = Bytes{profile::kInitialDefaultSession.operation,
                                     profile::kInitialDefaultSession.fixTimeout} +
                               le32(profile::kInitialDefaultSession.fixInterval) +
                               le32(profile::kInitialDefaultSession.fixAccuracy);
// The start-session TLV must be exactly 17 bytes: `session_refused` sends 16 zero bytes and
// expects a malformed-message error.
const Bytes kSession = Bytes(17, 0x00); // manual, new fix, standalone, default server, no limits
// A second default session in the same 10-byte layout as `kInitialDefaults`, with every field
// different from it. The refusal cases derive their bad requests from it: one byte short, one byte
// extra, or its first (operation) byte replaced by 3.
const Bytes kOtherDefaults = {0x02, 0x3C, 0xD0, 0x07, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00};

// The read-back that closes several cases: the GPS service on and no session running, so each case
// shows that what it did left GPS on and tracking idle.
const Step kGpsOnInactive = {kGetState, {}, err::kNone, {{0x01, {1, profile::kTrackingInactive}}}};

// Each case lists steps run in order on the PDS. A step gives a message id, the request's TLVs,
// the error expected and the TLVs expected back. Refusal cases end with a read of the setting
// compared against its starting value, so a refused request that still changed state fails. In
// `gps_state_refused`, an empty or two-byte TLV 0x01 is malformed and a value of 2 is invalid. A
// value sent only in TLV 0x10 counts as a missing argument, because the required TLV 0x01 is
// absent.
const Case kCases[] = {
    {"initial_values", kPds,
     {{kGetState, {}, err::kNone, {{0x01, {profile::kInitialGpsEnabled, profile::kTrackingInactive}}}},
      {kGetAuto, {}, err::kNone, {{0x01, {profile::kInitialAutoTracking}}}},
      {kGetDefaults, {}, err::kNone, {{0x01, kInitialDefaults}}},
      {kGetPort, {}, err::kNone, {{0x01, {profile::kInitialPortTracking}}}}}},
    {"gps_off_and_on", kPds,
     {{kSetState, {{0x01, {0}}}, err::kNone, {}},
      {kGetState, {}, err::kNone, {{0x01, {0, profile::kTrackingInactive}}}},
      {kSetState, {{0x01, {1}}}, err::kNone, {}},
      kGpsOnInactive}},
    {"session_started_and_ended", kPds,
     {{kStart, {{0x01, kSession}}, err::kNone, {}},
      {kGetState, {}, err::kNone, {{0x01, {1, profile::kTrackingActive}}}},
      {kEnd, {}, err::kNone, {}},
      kGpsOnInactive}},
    // Turning the GPS service off ends the session; without it no session starts.
    {"session_needs_gps", kPds,
     {{kStart, {{0x01, kSession}}, err::kNone, {}},
      {kSetState, {{0x01, {0}}}, err::kNone, {}},
      {kGetState, {}, err::kNone, {{0x01, {0, profile::kTrackingInactive}}}},
      {kStart, {{0x01, kSession}}, err::kDeviceNotReady, {}},
      {kGetState, {}, err::kNone, {{0x01, {0, profile::kTrackingInactive}}}}}},
    {"auto_tracking_on_and_off", kPds,
     {{kSetAuto, {{0x01, {1}}}, err::kNone, {}},
      {kGetAuto, {}, err::kNone, {{0x01, {1}}}},
      {kSetAuto, {{0x01, {0}}}, err::kNone, {}},
      {kGetAuto, {}, err::kNone, {{0x01, {0}}}}}},
    // Tracking on the NMEA port is a setting of its own.
    {"port_tracking_off_and_on", kPds,
     {{kSetPort, {{0x01, {0}}}, err::kNone, {}},
      {kGetPort, {}, err::kNone, {{0x01, {0}}}},
      {kGetAuto, {}, err::kNone, {{0x01, {profile::kInitialAutoTracking}}}},
      {kSetPort, {{0x01, {1}}}, err::kNone, {}},
      {kGetPort, {}, err::kNone, {{0x01, {1}}}}}},
    {"port_tracking_refused", kPds,
     {{kSetPort, {}, err::kMissingArgument, {}},
      {kSetPort, {{0x01, {0, 0}}}, err::kMalformedMessage, {}},
      {kSetPort, {{0x01, {2}}}, err::kInvalidArgument, {}},
      {kGetPort, {}, err::kNone, {{0x01, {profile::kInitialPortTracking}}}}}},
    {"default_session_set", kPds,
     {{kSetDefaults, {{0x01, kOtherDefaults}}, err::kNone, {}},
      {kGetDefaults, {}, err::kNone, {{0x01, kOtherDefaults}}}}},
    // Refusals leave the setting as it was.
    {"gps_state_refused", kPds,
     {{kSetState, {}, err::kMissingArgument, {}},
      {kSetState, {{0x01, {0, 0}}}, err::kMalformedMessage, {}},
      {kSetState, {{0x01, {}}}, err::kMalformedMessage, {}},
      {kSetState, {{0x01, {2}}}, err::kInvalidArgument, {}},
      {kSetState, {{0x10, {0}}}, err::kMissingArgument, {}},
      kGpsOnInactive}},
    {"auto_tracking_refused", kPds,
     {{kSetAuto, {}, err::kMissingArgument, {}},
      {kSetAuto, {{0x01, {1, 0, 0, 0}}}, err::kMalformedMessage, {}},
      {kSetAuto, {{0x01, {0xFF}}}, err::kInvalidArgument, {}},
      {kGetAuto, {}, err::kNone, {{0x01, {profile::kInitialAutoTracking}}}}}},
    {"default_session_refused", kPds,
     {{kSetDefaults, {}, err::kMissingArgument, {}},
      {kSetDefaults, {{0x01, Bytes(kOtherDefaults.begin(), kOtherDefaults.end() - 1)}}, err::kMalformedMessage, {}},
      {kSetDefaults, {{0x01, kOtherDefaults + Bytes{0}}}, err::kMalformedMessage, {}},
      {kSetDefaults, {{0x01, Bytes{3} + Bytes(kOtherDefaults.begin() + 1, kOtherDefaults.end())}},
       err::kInvalidArgument, {}},
      {kGetDefaults, {}, err::kNone, {{0x01, kInitialDefaults}}}}},
    {"session_refused", kPds,
     {{kStart, {}, err::kMissingArgument, {}},
      {kStart, {{0x01, Bytes(16, 0)}}, err::kMalformedMessage, {}},
      kGpsOnInactive}},
    {"unknown_message", kPds, {{0x0044, {}, err::kInvalidQmiCommand, {}}}},
};

// One parameterised test per entry of `kCases`, named by `conversationName`.
INSTANTIATE_TEST_SUITE_P(Pds, Conversation, ::testing::ValuesIn(kCases), conversationName);

// The library's requests, answered by the emulator and read back by the library's unpackers.
TEST(PdsLibraryExchange, SettingsWrittenAndReadBack) {
    // The host's end of the emulator's line; the test cannot go on without it, hence ASSERT rather
    // than EXPECT.
    Line line;
    ASSERT_TRUE(line.start());
    // One PDS client id serves every exchange below, so later reads see what earlier sets wrote.
    const std::uint8_t c = line.allocate(kPds);
    // Checks one answer: it hands the emulator's response to the library unpacker `upk`, which
    // fills `resp`, and expects no error. `auto` lets every Upk function with its own response
    // type share this helper.
    const auto succeeds = [](const Bytes &answer, auto upk, auto *resp) {
        EXPECT_EQ(qmtest::unpack(answer, [&](BYTE *m) { return upk(m, resp); }), eQCWWAN_ERR_NONE);
    };

    // The three setters run before any getter, and the reads further down expect exactly these
    // values: GPS off (0), auto tracking on (1) and the default session given here. Reordering the
    // sets and reads would change what each read must show.
    QmiPdsSetServiceStateResp setState{};
    succeeds(exchange(line, kPds, c, qmtest::pack([](WORD *n, BYTE *b) { return PkQmiPdsSetServiceState(n, b, 0); })),
             UpkQmiPdsSetServiceState, &setState);
    QmiPdsSetAutoTrackingStateResp setAuto{};
    succeeds(exchange(line, kPds, c,
                           qmtest::pack([](WORD *n, BYTE *b) { return PkQmiPdsSetAutoTrackingState(n, b, 1); })),
             UpkQmiPdsSetAutoTrackingState, &setAuto);
    QmiPdsSetDefaultTrackingSessionResp setDefaults{};
    succeeds(exchange(line, kPds, c, qmtest::pack([](WORD *n, BYTE *b) {
                 // The interval and accuracy values have four distinct bytes each, so a byte-order
                 // slip in packing or unpacking shows up as a different number on read-back.
                 return PkQmiPdsSetDefaultTrackingSession(n, b, profile::kOperationMsAssisted, 90, 0x01020304,
                                                          0xA0B0C0D0);
             })),
             UpkQmiPdsSetDefaultTrackingSession, &setDefaults);

    // The 99 sentinels differ from every expected value, so an unpacker that never writes its
    // output fails the check instead of matching by chance.
    ULONG enabled = 99, tracking = 99;
    QmiPdsGetServiceStateResp state{};
    state.pEnabledStatus = &enabled;
    state.pTrackingStatus = &tracking;
    // The getters take no arguments besides the length and buffer, so the packer is passed to
    // `pack` as it is.
    succeeds(exchange(line, kPds, c, qmtest::pack(PkQmiPdsGetServiceState)), UpkQmiPdsGetServiceState, &state);
    EXPECT_EQ(enabled, 0u);
    // GPS was switched off above, so no session can be tracking.
    EXPECT_EQ(tracking, profile::kTrackingInactive);

    ULONG autoTracking = 99;
    QmiPdsGetAutoTrackingStateResp autoResp{};
    autoResp.pAutoTrackingState = &autoTracking;
    succeeds(exchange(line, kPds, c, qmtest::pack(PkQmiPdsGetAutoTrackingState)), UpkQmiPdsGetAutoTrackingState,
             &autoResp);
    // Matches the 1 written by `PkQmiPdsSetAutoTrackingState`.
    EXPECT_EQ(autoTracking, 1u);

    // The NMEA port setting is written and read separately from auto tracking, so the value 1 read
    // above is unaffected by setting the port to 0.
    QmiPdsSetComPortConfigResp setPort{};
    succeeds(exchange(line, kPds, c, qmtest::pack([](WORD *n, BYTE *b) { return PkQmiPdsSetComPortConfig(n, b, 0); })),
             UpkQmiPdsSetComPortConfig, &setPort);
    ULONG portTracking = 99;
    QmiPdsGetComPortConfigResp portResp{};
    portResp.pComPortConfig = &portTracking;
    succeeds(exchange(line, kPds, c, qmtest::pack(PkQmiPdsGetComPortConfig)), UpkQmiPdsGetComPortConfig, &portResp);
    EXPECT_EQ(portTracking, 0u);

    // `interval` and `accuracy` start at 0 because their expected values are non-zero; `timeout`
    // is a BYTE because the unpacker's field is one byte wide.
    ULONG operation = 99, interval = 0, accuracy = 0;
    BYTE timeout = 0;
    QmiPdsGetDefaultTrackingSessionResp defaults{};
    defaults.pSessionOperation = &operation;
    defaults.pFixTimeout = &timeout;
    defaults.pFixInterval = &interval;
    defaults.pFixAccuracy = &accuracy;
    succeeds(exchange(line, kPds, c, qmtest::pack(PkQmiPdsGetDefaultTrackingSession)),
             UpkQmiPdsGetDefaultTrackingSession, &defaults);
    // These four checks trace the values given to `PkQmiPdsSetDefaultTrackingSession` through the
    // emulator and back through the unpacker.
    EXPECT_EQ(operation, profile::kOperationMsAssisted);
    EXPECT_EQ(timeout, 90);
    EXPECT_EQ(interval, 0x01020304u);
    EXPECT_EQ(accuracy, 0xA0B0C0D0u);
}

// No service state is set first: the start succeeds only while the GPS service is on, as
// `session_needs_gps` shows for the emulator's own checks.
TEST(PdsLibraryExchange, SessionStartedAndEnded) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kPds);
    // Sends a fresh get-state request on each call and returns only the tracking status; the
    // enabled status is filled in but not checked here.
    const auto tracking = [&] {
        ULONG enabled = 99, state = 99;
        QmiPdsGetServiceStateResp resp{};
        resp.pEnabledStatus = &enabled;
        resp.pTrackingStatus = &state;
        EXPECT_EQ(qmtest::unpack(exchange(line, kPds, c, qmtest::pack(PkQmiPdsGetServiceState)),
                                 [&](BYTE *m) { return UpkQmiPdsGetServiceState(m, &resp); }),
                  eQCWWAN_ERR_NONE);
        return state;
    };
    QmiPdsStartTrackingSessionResp start{};
    EXPECT_EQ(qmtest::unpack(exchange(line, kPds, c, qmtest::pack([](WORD *n, BYTE *b) {
                                 // Built by the library's packer rather than by hand, so this
                                 // checks that the packer's TLV is one the emulator accepts.
                                 return PkQmiPdsStartTrackingSession(n, b, 0, 0, 1, 0, 30, 10, 1000, 50);
                             })),
                             [&](BYTE *m) { return UpkQmiPdsStartTrackingSession(m, &start); }),
              eQCWWAN_ERR_NONE);
    // The tracking status is read between start and end to show that each request, not just the
    // pair, changes the state.
    EXPECT_EQ(tracking(), profile::kTrackingActive);
    QmiPdsEndTrackingSessionResp end{};
    EXPECT_EQ(qmtest::unpack(exchange(line, kPds, c, qmtest::pack(PkQmiPdsEndTrackingSession)),
                             [&](BYTE *m) { return UpkQmiPdsEndTrackingSession(m, &end); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(tracking(), profile::kTrackingInactive);
}

} // namespace
