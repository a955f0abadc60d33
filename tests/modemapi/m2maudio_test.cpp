// M2M audio service: requests, and the result TLV that each message keeps where it says (0x01,
// 0x02 or 0x04).
#include <gtest/gtest.h>

#include "modemapi/qam2maudio.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {


// Bytes 1 to n; for example, n = 3 gives 01 02 03, and n = 255 ends in 255.
Bytes countUp(unsigned n) {
    Bytes b(n);
    for (unsigned i = 0; i < n; ++i) b[i] = static_cast<BYTE>(i + 1);
    return b;
}

// A result TLV of the given type: QMI result and error, little-endian words.
Bytes resultAt(BYTE type, WORD qmiResult, WORD qmiError) {
    return tlv(type, le16(qmiResult) + le16(qmiError));
}

// Requests as globals, so the captureless lambdas below can reach them.
GetM2MAudioVolumeReq kGetVolume{2, 3};
SetM2MAudioVolumeReq kSetVolume{2, 3, 9};
SetM2MAudioLPBKReq kLoopback{1};
GetM2MSpkrGainReq kGetGain{4};
// The two-byte gain is expected low byte first, as EF BE.
SetM2MSpkrGainReq kSetGain{4, 0xBEEF};
GetM2MAVMuteReq kGetMute{5};
BYTE kCwtMute = 1;
// The CwtMute pointer adds TLV 0x10; kSetMute leaves it null and so omits that TLV.
SetM2MAVMuteReq kSetMuteWithCwt{5, 1, 0, &kCwtMute};
SetM2MAVMuteReq kSetMute{5, 1, 0, nullptr};

// Sets PCMParamsLen to n and the first n parameters to 1..n; the rest stay zero from the
// value-initialisation.
M2MAudioPCMParams pcm(unsigned n) {
    M2MAudioPCMParams p{};
    p.PCMParamsLen = static_cast<BYTE>(n);
    const Bytes b = countUp(n);
    std::copy(b.begin(), b.end(), p.PCMParams);
    return p;
}
// A length of 0 writes no TLV 0x10, just as a null pointer does; 255 is the most a BYTE length can
// say.
M2MAudioPCMParams kPcm3 = pcm(3), kPcm0 = pcm(0), kPcm255 = pcm(255);
SetM2MAudioAVCFGReq kConfig3{1, 2, 3, &kPcm3};
SetM2MAudioAVCFGReq kConfig0{1, 2, 3, &kPcm0};
SetM2MAudioAVCFGReq kConfig255{1, 2, 3, &kPcm255};
SetM2MAudioAVCFGReq kConfigNoPcm{1, 2, 3, nullptr};

// The three mandatory TLVs that every config case starts with.
const Bytes kConfigHead = tlv(0x01, {1}) + tlv(0x02, {2}) + tlv(0x03, {3});

class M2MAudioRequest : public ::testing::TestWithParam<RequestCase> {};
TEST_P(M2MAudioRequest, PacksEveryMemberInItsTlv) { expectRequest(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, M2MAudioRequest,
    ::testing::Values(
        RequestCase{"GetVolume", [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetM2MAudioVolume(l, b, &kGetVolume); },
                    0x03, eQCWWAN_ERR_NONE, tlv(0x01, {2}) + tlv(0x02, {3})},
        RequestCase{"SetVolume", [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioVolume(l, b, &kSetVolume); },
                    0x04, eQCWWAN_ERR_NONE, tlv(0x01, {2}) + tlv(0x02, {3}) + tlv(0x03, {9})},
        RequestCase{"Loopback", [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioLPBK(l, b, &kLoopback); }, 0x09,
                    eQCWWAN_ERR_NONE, tlv(0x01, {1})},
        RequestCase{"NvDefaultsEmptyBody", [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioNVDef(l, b); }, 0x0C,
                    eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetSpeakerGain", [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetM2MSpkrGain(l, b, &kGetGain); },
                    0x12, eQCWWAN_ERR_NONE, tlv(0x01, {4})},
        RequestCase{"SetSpeakerGainAsTwoBytes",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MSpkrGain(l, b, &kSetGain); }, 0x13,
                    eQCWWAN_ERR_NONE, tlv(0x01, {4}) + tlv(0x02, {0xEF, 0xBE})},
        // PCM parameters: the bytes alone, the TLV length counts them.
        RequestCase{"ConfigThreePcmBytes",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioAVCFG(l, b, &kConfig3); }, 0x1B,
                    eQCWWAN_ERR_NONE, kConfigHead + tlv(0x10, {1, 2, 3})},
        RequestCase{"ConfigNoPcmBytes", [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioAVCFG(l, b, &kConfig0); },
                    0x1B, eQCWWAN_ERR_NONE, kConfigHead},
        RequestCase{"Config255PcmBytes",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioAVCFG(l, b, &kConfig255); }, 0x1B,
                    eQCWWAN_ERR_NONE, kConfigHead + tlv(0x10, countUp(255))},
        RequestCase{"ConfigWithoutPcm",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioAVCFG(l, b, &kConfigNoPcm); }, 0x1B,
                    eQCWWAN_ERR_NONE, kConfigHead},
        RequestCase{"GetMute", [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetM2MAVMute(l, b, &kGetMute); }, 0x1C,
                    eQCWWAN_ERR_NONE, tlv(0x01, {5})},
        // The call-waiting-tone mute goes out in 0x10 (it comes back in 0x03 of get mute).
        RequestCase{"SetMuteWithCallWaitingTone",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAVMute(l, b, &kSetMuteWithCwt); }, 0x1D,
                    eQCWWAN_ERR_NONE, tlv(0x01, {5}) + tlv(0x02, {1}) + tlv(0x03, {0}) + tlv(0x10, {1})},
        RequestCase{"SetMuteWithoutCallWaitingTone",
                    [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAVMute(l, b, &kSetMute); }, 0x1D,
                    eQCWWAN_ERR_NONE, tlv(0x01, {5}) + tlv(0x02, {1}) + tlv(0x03, {0})}),
    [](const auto &p) { return std::string(p.param.name); });

// One loop covers each packer that takes a request. The NV-defaults packer takes none and is not
// listed.
TEST(M2MAudioRequest, ANullRequestPacksNothing) {
    const std::function<eQCWWANError(WORD *, BYTE *)> packers[] = {
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetM2MAudioVolume(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioVolume(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioLPBK(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetM2MSpkrGain(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MSpkrGain(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKASetM2MAudioAVCFG(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiAudioZEKAGetM2MAVMute(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiAudioZEKASetM2MAVMute(l, b, nullptr); },
    };
    for (const auto &packer : packers) {
        Packed p = pack(packer);
        EXPECT_EQ(p.rc, eQCWWAN_ERR_INVALID_ARG);
        EXPECT_EQ(p.mlength, 0xFFFF);
    }
}

// Every message that answers with its result alone, and where the service puts that result.
struct ResultOnly {
    // resultType is the TLV type where the message keeps its result; the unpacker reads it from
    // there.
    const char *name;
    WORD id;
    BYTE resultType;
    eQCWWANError (*unpack)(BYTE *, qmTlvResult *);
};
// Adapts each response struct to one function-pointer type. results is copied out even when
// unpacking fails, so the test can check what was read.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m, qmTlvResult *out) {
    Resp r{};
    const eQCWWANError rc = Upk(m, &r);
    *out = r.results;
    return rc;
}
const ResultOnly kResultOnly[] = {
    {"SetVolume", 0x04, 0x01, resultOnly<QmiAudioZEKASetM2MAudioVolumeResp, UpkQmiAudioZEKASetM2MAudioVolume>},
    {"Loopback", 0x09, 0x01, resultOnly<QmiAudioZEKASetM2MAudioLPBKResp, UpkQmiAudioZEKASetM2MAudioLPBK>},
    {"NvDefaults", 0x0C, 0x01, resultOnly<QmiAudioZEKASetM2MAudioNVDefResp, UpkQmiAudioZEKASetM2MAudioNVDef>},
    {"SetSpeakerGain", 0x13, 0x01, resultOnly<QmiAudioZEKASetM2MSpkrGainResp, UpkQmiAudioZEKASetM2MSpkrGain>},
    {"Config", 0x1B, 0x01, resultOnly<QmiAudioZEKASetM2MAudioAVCFGResp, UpkQmiAudioZEKASetM2MAudioAVCFG>},
    {"SetMute", 0x1D, 0x01, resultOnly<QmiAudioZEKASetM2MAVMuteResp, UpkQmiAudioZEKASetM2MAVMute>},
};

// A failure in the message's result TLV is a failure, never a success.
TEST(M2MAudioResult, AFailureInTheMessagesResultTlvIsReported) {
    // A failing result (1, 0x10) must come back as 1000 + 0x10. The same r is reused for the zero
    // result, which must give NONE.
    for (const ResultOnly &m : kResultOnly) {
        qmTlvResult r{};
        EXPECT_EQ(unpack(message(m.id, {resultAt(m.resultType, 1, 0x10)}), [&](BYTE *b) { return m.unpack(b, &r); }),
                  1000 + 0x10)
            << m.name;
        // TlvResultCode reads 1 because the result TLV was read, not because of its outcome; the
        // case with another type expects 0.
        EXPECT_EQ(r.TlvResultCode, 1u) << m.name;
        EXPECT_EQ(r.DeviceError, 0x10) << m.name;
        EXPECT_EQ(unpack(message(m.id, {resultAt(m.resultType, 0, 0)}), [&](BYTE *b) { return m.unpack(b, &r); }),
                  eQCWWAN_ERR_NONE)
            << m.name;
    }
}

// TLV 0x02 is not where these messages put their result: it decides nothing.
TEST(M2MAudioResult, AnotherTlvTypeDecidesNothing) {
    for (const ResultOnly &m : kResultOnly) {
        qmTlvResult r{};
        // A result-shaped TLV 0x02 is not read as the result, so TlvResultCode stays 0 and the
        // code is NONE.
        EXPECT_EQ(unpack(message(m.id, {resultAt(0x02, 1, 0x10)}), [&](BYTE *b) { return m.unpack(b, &r); }),
                  eQCWWAN_ERR_NONE)
            << m.name;
        EXPECT_EQ(r.TlvResultCode, 0u) << m.name;
    }
}

// Fill value marking a field the unpacker never wrote.
constexpr BYTE U = 0xA5;

// Get mute: the three mutes in 0x01 to 0x03, the result in 0x04.
struct MuteCase {
    const char *name;
    Bytes received;
    eQCWWANError rc;
    Bytes mutes; // ear, mic, call-waiting tone
    // resultRead says the result TLV 0x04 was found, whatever its outcome.
    bool resultRead;
};
void PrintTo(const MuteCase &c, std::ostream *os) { *os << c.name; }

class M2MAudioGetMuteUnpack : public ::testing::TestWithParam<MuteCase> {};

TEST_P(M2MAudioGetMuteUnpack, ReadsTheMutesAndTheResultIn0x04) {
    const MuteCase &c = GetParam();
    // All three mutes start at U, so a mute not read shows as U.
    GetM2MAVMuteResp got{U, U, U};
    QmiAudioZEKAGetM2MAVMuteResp resp{};
    resp.pGetM2MAVMuteResp = &got;
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiAudioZEKAGetM2MAVMute(m, &resp); }), c.rc);
    EXPECT_EQ(Bytes({got.EarMute, got.MicMute, got.CwtMute}), c.mutes);
    EXPECT_EQ(resp.results.TlvResultCode, c.resultRead ? 1u : 0u);
}

// On failure the ear mute in 0x01 is still read. An empty 0x03 is malformed, and the mutes stay U.
INSTANTIATE_TEST_SUITE_P(
    Cases, M2MAudioGetMuteUnpack,
    ::testing::Values(
        MuteCase{"AllThree", message(0x1C, {resultAt(0x04, 0, 0), tlv(0x01, {1}), tlv(0x02, {0}), tlv(0x03, {1})}),
                 eQCWWAN_ERR_NONE, {1, 0, 1}, true},
        MuteCase{"Failure", message(0x1C, {resultAt(0x04, 1, 0x03), tlv(0x01, {1})}),
                 static_cast<eQCWWANError>(1000 + 0x03), {1, U, U}, true},
        // The one-byte 0x02 is the microphone mute, not a result.
        MuteCase{"OneByte0x02IsTheMicMute", message(0x1C, {tlv(0x02, {1})}), eQCWWAN_ERR_NONE, {U, 1, U}, false},
        // A four-byte 0x02 that looks like a failing result is a mute value too: its first byte.
        MuteCase{"ResultShaped0x02IsStillAValue", message(0x1C, {resultAt(0x04, 0, 0), resultAt(0x02, 1, 0x10)}),
                 eQCWWAN_ERR_NONE, {U, 1, U}, true},
        MuteCase{"EmptyCallWaitingTone", message(0x1C, {resultAt(0x04, 0, 0), tlv(0x03, {})}),
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, {U, U, U}, true}),
    [](const auto &p) { return std::string(p.param.name); });

// Get volume and get speaker gain: value in 0x01, result in 0x02.
TEST(M2MAudioGetUnpack, VolumeLevelAndSpeakerGainIn0x01ResultIn0x02) {
    GetM2MAudioVolumeResp level{U};
    QmiAudioZEKAGetM2MAudioVolumeResp vol{};
    vol.pGetM2MAudioVolumeResp = &level;
    // Get volume keeps its result in TLV 0x02 (from result()). The level in 0x01 is stored even
    // though that result fails with 1000 + 0x22.
    EXPECT_EQ(unpack(message(0x03, {tlv(0x01, {7}), result(1, 0x22)}),
                  [&](BYTE *m) { return UpkQmiAudioZEKAGetM2MAudioVolume(m, &vol); }),
              1000 + 0x22);
    EXPECT_EQ(level.Level, 7);

    GetM2MSpkrGainResp gain{0xA5A5};
    QmiAudioZEKAGetM2MSpkrGainResp g{};
    g.pSpkrGainResp = &gain;
    EXPECT_EQ(unpack(message(0x12, {result(), tlv(0x01, {0x34, 0x12})}),
                     [&](BYTE *m) { return NUVSDKLITE_UpkQmiAudioZEKAGetM2MSpkrGain(m, &g); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(gain.Value, 0x1234);
    // A one-byte gain is malformed and leaves the 0x1234 stored by the call before untouched.
    EXPECT_EQ(unpack(message(0x12, {result(), tlv(0x01, {0x34})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKAGetM2MSpkrGain(m, &g); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(gain.Value, 0x1234);
}

// With the destination pointers null, the values are skipped with no error, but get mute still
// reads its result in 0x04.
TEST(M2MAudioGetUnpack, WithoutADestinationStructureTheValuesAreSkipped) {
    QmiAudioZEKAGetM2MAudioVolumeResp vol{};
    EXPECT_EQ(unpack(message(0x03, {result(), tlv(0x01, {7})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKAGetM2MAudioVolume(m, &vol); }),
              eQCWWAN_ERR_NONE);
    QmiAudioZEKAGetM2MSpkrGainResp gain{};
    EXPECT_EQ(unpack(message(0x12, {result(), tlv(0x01, {1, 2})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKAGetM2MSpkrGain(m, &gain); }),
              eQCWWAN_ERR_NONE);
    QmiAudioZEKAGetM2MAVMuteResp mute{};
    EXPECT_EQ(unpack(message(0x1C, {resultAt(0x04, 0, 0), tlv(0x01, {1}), tlv(0x02, {1}), tlv(0x03, {1})}),
                     [&](BYTE *m) { return UpkQmiAudioZEKAGetM2MAVMute(m, &mute); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(mute.results.TlvResultCode, 1u);
}

} // namespace
