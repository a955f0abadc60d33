// The library and the emulator agree on every layout: the library's packers write the request, the
// emulator answers it over its pseudo-terminal, the library's unpackers read the answer (and the
// indications) into the caller's structures.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <string>

#include "modem_profile.hpp"
#include "modemapi/qacbkdms.h"
#include "modemapi/qacbkpds.h"
#include "modemapi/qadms.h"
#include "modemapi/qadmssim.h"
#include "qmtest.hpp"
#include "conversation.hpp"
#include "qmuxhost.hpp"

namespace profile = qmuxsim::profile;
using qmuxhost::Bytes;

namespace {

// Service numbers used both to allocate a client with line.allocate and to address each request to
// that service on the emulator's line.
constexpr std::uint8_t kDms = 0x02, kPds = 0x06;

using conversation::Line;
using conversation::exchange;

// A DMS request without arguments and the text the library reads from its answer.
struct TextExchange {
    // Used as the test's name suffix by the INSTANTIATE_TEST_SUITE_P below, so it must be a valid
    // gtest name.
    const char *name;
    eQCWWANError (*pack)(WORD *, BYTE *);
    // Takes the response message, the caller's buffer and its room in bytes; the result is
    // compared with EXPECT_STREQ, so the unpacker must leave a NUL-terminated string there.
    std::function<eQCWWANError(BYTE *, CHAR *, BYTE)> unpack;
    const char *expected;
};

// Adapts every text-reading unpacker to the one signature of TextExchange::unpack: the response
// struct is value-initialised, only the chosen size member and buffer pointer are filled in, and
// the unpacker writes into the caller's buffer through that pointer.
template <class Resp, BYTE Resp::*Size, CHAR *Resp::*Buf, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError textOnly(BYTE *m, CHAR *buf, BYTE room) {
    Resp r{};
    r.*Size = room;
    r.*Buf = buf;
    return Upk(m, &r);
}

// Builds one row from member names, so each row names the response type, its size field and its
// buffer field once and textOnly is instantiated with matching member pointers.
#define TEXT(name, pk, Resp, size, buf, upk, expected)                                                                \
    TextExchange { name, pk, textOnly<Resp, &Resp::size, &Resp::buf, upk>, expected }

// The same request can appear in several rows (the MSISDN request twice, the serial numbers
// request three times); each row reads a different field of that answer, on its own fresh
// emulator.
const TextExchange kTexts[] = {
    TEXT("Manufacturer", PkQmiDmsGetDeviceMfr, QmiDmsGetDeviceMfrResp, stringSize, pString, UpkQmiDmsGetDeviceMfr,
         profile::kManufacturer),
    TEXT("Model", PkQmiDmsGetDeviceModelID, QmiDmsGetDeviceModelIDResp, stringSize, pString,
         UpkQmiDmsGetDeviceModelID, profile::kModel),
    TEXT("Revision", PkQmiDmsGetDeviceRevID, QmiDmsGetDeviceRevIDResp, amssSize, pAMSSString,
         UpkQmiDmsGetDeviceRevID, profile::kRevision),
    TEXT("Msisdn", PkQmiDmsGetMSISDN, QmiDmsGetMSISDNResp, voiceNumberSize, pVoiceNumber, UpkQmiDmsGetMSISDN,
         profile::kMsisdn),
    TEXT("Min", PkQmiDmsGetMSISDN, QmiDmsGetMSISDNResp, minSize, pMIN, UpkQmiDmsGetMSISDN, profile::kMin),
    TEXT("Esn", PkQmiDmsGetDeviceSerialNumbers, QmiDmsGetDeviceSerialNumbersResp, esnSize, pESNString,
         UpkQmiDmsGetDeviceSerialNumbers, profile::kEsn),
    TEXT("Imei", PkQmiDmsGetDeviceSerialNumbers, QmiDmsGetDeviceSerialNumbersResp, imeiSize, pIMEIString,
         UpkQmiDmsGetDeviceSerialNumbers, profile::kImei),
    TEXT("Meid", PkQmiDmsGetDeviceSerialNumbers, QmiDmsGetDeviceSerialNumbersResp, meidSize, pMEIDString,
         UpkQmiDmsGetDeviceSerialNumbers, profile::kMeid),
    TEXT("HardwareRevision", PkQmiDmsGetDeviceHardwareRev, QmiDmsGetDeviceHardwareRevResp, stringSize, pString,
         UpkQmiDmsGetDeviceHardwareRev, profile::kHardwareRevision),
};

class LibraryReads : public testing::TestWithParam<TextExchange> {};

TEST_P(LibraryReads, TheEmulatorsText) {
    const TextExchange &t = GetParam();
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kDms);
    const Bytes answer = exchange(line, kDms, c, qmtest::pack(t.pack));
    // The buffer is filled with 'x' so that a string the unpacker leaves unterminated or does not
    // write at all fails the comparison instead of matching leftover bytes; sizeof buf (64) is the
    // room given.
    CHAR buf[64];
    std::memset(buf, 'x', sizeof buf);
    ASSERT_EQ(qmtest::unpack(answer, [&](BYTE *m) { return t.unpack(m, buf, sizeof buf); }), eQCWWAN_ERR_NONE);
    EXPECT_STREQ(buf, t.expected);
}

INSTANTIATE_TEST_SUITE_P(QmuxSim, LibraryReads, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextExchange> &i) { return std::string(i.param.name); });

// Two DMS clients on one emulator: the listener sends the registration request, then the other
// client changes the operating mode, and the test reads the event report that follows and then
// reads the mode back.
TEST(QmuxSimLibrary, OperatingModeSetAndReadBackWithTheIndication) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t listener = line.allocate(kDms), c = line.allocate(kDms);
    // The library has no packer for this registration; the request is written here.
    exchange(line, kDms, listener, qmtest::Packed{eQCWWAN_ERR_NONE, qmuxhost::message(0x0001, {{0x14, {1}}}), 4});

    // The mode set here is the one the indication and the later read must both show; DeviceResult
    // 0 is success.
    QmiDmsSetOperatingModeResp set{};
    const Bytes setAnswer = exchange(line, kDms, c, qmtest::pack([](WORD *n, BYTE *b) {
        return PkQmiDmsSetOperatingMode(n, b, profile::kModePersistentLowPower);
    }));
    ASSERT_EQ(qmtest::unpack(setAnswer, [&](BYTE *m) { return UpkQmiDmsSetOperatingMode(m, &set); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(set.results.DeviceResult, 0);

    // Read after the set's answer, since the indication is produced by that change.
    QmiCbkDmsEventReportInd ind{};
    ASSERT_EQ(qmtest::unpack(line.indication(), [&](BYTE *m) { return UpkQmiCbkDmsEventReportInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.OperatingModeTlv.TlvPresent, 1);
    EXPECT_EQ(ind.OperatingModeTlv.operatingMode, profile::kModePersistentLowPower);

    // Sentinels of 99 show whether the unpacker wrote through each pointer at all.
    ULONG mode = 99, hardware = 99;
    QmiDmsGetOperatingModeResp get{};
    get.pOperatingMode = &mode;
    get.pHardwareControlledMode = &hardware;
    const Bytes getAnswer = exchange(line, kDms, c, qmtest::pack(PkQmiDmsGetOperatingMode));
    ASSERT_EQ(qmtest::unpack(getAnswer, [&](BYTE *m) { return UpkQmiDmsGetOperatingMode(m, &get); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(mode, profile::kModePersistentLowPower);
    EXPECT_EQ(hardware, 0u);
}

TEST(QmuxSimLibrary, TimeStampAndCardState) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kDms);
    ULONGLONG stamp = 0;
    QmiDmsGetTimeResp time{};
    time.pTimeStamp = &stamp;
    ASSERT_EQ(qmtest::unpack(exchange(line, kDms, c, qmtest::pack(PkQmiDmsGetTime)),
                             [&](BYTE *m) { return UpkQmiDmsGetTime(m, &time); }),
              eQCWWAN_ERR_NONE);
    // The low 48 bits are a count of 1.25 ms units since the profile's epoch and the high 16 bits
    // the time source; for example a count of 800 gives 800 × 1.25 / 1000 = 1 second after
    // kTimeEpochUnix. The result must be within 3 seconds of the host clock.
    const double seconds = static_cast<double>(stamp & 0xFFFFFFFFFFFFull) * 1.25 / 1000.0 + profile::kTimeEpochUnix;
    EXPECT_NEAR(seconds, static_cast<double>(std::time(nullptr)), 3.0);
    EXPECT_EQ(stamp >> 48, profile::kTimeSource);

    ULONG state = 99;
    QmiDmsUIMGetStateResp card{};
    card.pUIMState = &state;
    ASSERT_EQ(qmtest::unpack(exchange(line, kDms, c, qmtest::pack(PkQmiDmsUIMGetState)),
                             [&](BYTE *m) { return UpkQmiDmsUIMGetState(m, &card); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(state, profile::kUimStateInitialized);
}

TEST(QmuxSimLibrary, VerifyPinWrongThenRight) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kDms);
    // The order matters: the wrong PIN comes first and costs one verify try (kVerifyRetries - 1),
    // and the right PIN then restores the full count; the unblock count stays untouched in both
    // steps.
    struct {
        const char *pin;
        WORD error;
        ULONG verifyLeft, unblockLeft;
    } const steps[] = {
        {"4321", profile::error::kIncorrectPin, profile::kVerifyRetries - 1, profile::kUnblockRetries},
        {profile::kPin1, profile::error::kNone, profile::kVerifyRetries, profile::kUnblockRetries},
    };
    for (const auto &s : steps) {
        ULONG verifyLeft = 99, unblockLeft = 99;
        QmiDmsUIMVerifyPINResp resp{};
        resp.pVerifyRetriesLeft = &verifyLeft;
        resp.pUnblockRetriesLeft = &unblockLeft;
        const Bytes answer = exchange(line, kDms, c, qmtest::pack([&](WORD *n, BYTE *b) {
            return PkQmiDmsUIMVerifyPIN(n, b, 1, qmtest::cstr(s.pin));
        }));
        // A QMI error comes back as the library's error of that number.
        const eQCWWANError rc = qmtest::unpack(answer, [&](BYTE *m) { return UpkQmiDmsUIMVerifyPIN(m, &resp); });
        // A QMI error e comes back as eQCWWAN_ERR_QMI_OFFSET + e, for example kIncorrectPin as
        // that offset plus kIncorrectPin, while QMI error 0 becomes eQCWWAN_ERR_NONE.
        EXPECT_EQ(rc, s.error == 0 ? eQCWWAN_ERR_NONE : static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + s.error))
            << s.pin;
        EXPECT_EQ(resp.results.DeviceError, s.error) << s.pin;
        EXPECT_EQ(verifyLeft, s.verifyLeft) << s.pin;
        EXPECT_EQ(unblockLeft, s.unblockLeft) << s.pin;
    }
}

TEST(QmuxSimLibrary, NmeaIndicationDecoded) {
    Line line;
    ASSERT_TRUE(line.start());
    const std::uint8_t c = line.allocate(kPds);
    QmiCbkPdsSetEventReportResp set{};
    // Turns on one report and leaves the other as it was; the indication that follows must carry
    // the profile's NMEA sentence.
    const Bytes answer = exchange(line, kPds, c, qmtest::pack([](WORD *n, BYTE *b) {
        return PkQmiCbkPdsSetEventReport(n, QMI_CBK_PARAM_SET, QMI_CBK_PARAM_NOCHANGE, b);
    }));
    ASSERT_EQ(qmtest::unpack(answer, [&](BYTE *m) { return UpkQmiCbkPdsSetEventReport(m, &set); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(set.results.DeviceResult, 0);
    QmiCbkPdsEventReportInd ind{};
    ASSERT_EQ(qmtest::unpack(line.indication(), [&](BYTE *m) { return UpkQmiCbkPdsEventReportInd(m, &ind); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(ind.TlvPresent, 1);
    EXPECT_STREQ(ind.EventData.NMEASentence, profile::kNmeaSentence);
}

} // namespace
