// QOS service and the SDK process's QoS map: requests and responses, bytes in and bytes out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modemapi/qadcs.h"
#include "modemapi/qaqos.h"
#include "qmtest.hpp"
#include "resultonly.hpp"

using namespace qmtest;

namespace {


// The three identifiers show the byte order: 1, a value whose four bytes all differ, and the
// largest ULONG.
ULONG kThree[] = {1, 0x01020304, 0xFFFFFFFF};
// A zero count with no list is still packed: the release, suspend and resume cases expect a single
// count byte of 0.
nuvQosIds kNone{0, nullptr};
nuvQosIds kThreeIds{3, kThree};
// This uses the same array as kThreeIds but a count of 1, so a packer that reads past the count
// would add the other two identifiers to its output.
nuvQosIds kOneOfThree{1, kThree};
// The expected value is the count byte, then each identifier as four little-endian bytes: 1 + 3 *
// 4 = 13 bytes.
const Bytes kThreeIdsTlv = Bytes{3} + le32(1) + le32(0x01020304) + le32(0xFFFFFFFF);

// Holds 255 identifiers, the largest count that the one-byte count field can carry.
ULONG kMany[255];
// The lambda runs once during static initialization, before any test. It writes identifiers
// 0x10000 to 0x100FE, so each identifier has a different low byte and a nonzero third byte.
nuvQosIds kAllIds = [] {
    for (unsigned i = 0; i < 255; ++i) kMany[i] = 0x10000 + i;
    return nuvQosIds{255, kMany};
}();
// Builds the expected value for kAllIds: 1 count byte plus 255 * 4 identifier bytes, 1021 bytes in
// all.
Bytes allIdsTlv() {
    Bytes b{255};
    for (unsigned i = 0; i < 255; ++i) b = b + le32(0x10000 + i);
    return b;
}

// Each RequestCase gives, in order, a name, the packer, the expected message id, the expected
// return code and the expected TLV bytes.
class QosRequest : public ::testing::TestWithParam<RequestCase> {};
TEST_P(QosRequest, PacksEveryMemberInItsTlv) { expectRequest(GetParam()); }

// The cases mix plain and NUVSDKLITE_-prefixed names, so both spellings must link. The last
// argument names each test instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, QosRequest,
    ::testing::Values(
        RequestCase{"ResetEmpty", [](WORD *l, BYTE *b) { return PkQmiQosReset(l, b); }, 0x00, eQCWWAN_ERR_NONE, {}},
        RequestCase{"GetNWStatusEmpty", [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiQosGetNWStatus(l, b); }, 0x27,
                    eQCWWAN_ERR_NONE, {}},
        // Get flow status sends one identifier, without a count.
        RequestCase{"GetFlowStatusSingleId", [](WORD *l, BYTE *b) { return PkQmiQosGetFlowStatus(l, b, 7); }, 0x26,
                    eQCWWAN_ERR_NONE, tlv(0x01, {7, 0, 0, 0})},
        RequestCase{"GetFlowStatusLittleEndian",
                    [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiQosGetFlowStatus(l, b, 0x11223344); }, 0x26,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x44, 0x33, 0x22, 0x11})},
        // Release, suspend and resume share one layout: the count, then the identifiers.
        RequestCase{"ReleaseNoIds", [](WORD *l, BYTE *b) { return PkQmiQosRel(l, b, &kNone); }, 0x21,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0})},
        RequestCase{"SuspendNoIds", [](WORD *l, BYTE *b) { return PkQmiQosSuspend(l, b, &kNone); }, 0x22,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0})},
        RequestCase{"ResumeNoIds", [](WORD *l, BYTE *b) { return PkQmiQosResume(l, b, &kNone); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0})},
        RequestCase{"ReleaseThreeIds", [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiQosRel(l, b, &kThreeIds); },
                    0x21, eQCWWAN_ERR_NONE, tlv(0x01, kThreeIdsTlv)},
        RequestCase{"SuspendThreeIds", [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiQosSuspend(l, b, &kThreeIds); },
                    0x22, eQCWWAN_ERR_NONE, tlv(0x01, kThreeIdsTlv)},
        RequestCase{"ResumeThreeIds", [](WORD *l, BYTE *b) { return PkQmiQosResume(l, b, &kThreeIds); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x01, kThreeIdsTlv)},
        RequestCase{"TheCountBoundsTheIds", [](WORD *l, BYTE *b) { return PkQmiQosResume(l, b, &kOneOfThree); }, 0x23,
                    eQCWWAN_ERR_NONE, tlv(0x01, Bytes{1} + le32(1))},
        RequestCase{"ReleaseTheMostIds", [](WORD *l, BYTE *b) { return PkQmiQosRel(l, b, &kAllIds); }, 0x21,
                    eQCWWAN_ERR_NONE, tlv(0x01, allIdsTlv())},
        // The QoS map goes to the SDK process: DSCP, then the QoS identifier.
        RequestCase{"MapDscpThenId", [](WORD *l, BYTE *b) { return PkQmiDcsZEKAQosMap(l, b, 0x2E, 0x11223344); }, 0x08,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x2E, 0x44, 0x33, 0x22, 0x11})},
        RequestCase{"MapPrefixed", [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiDcsZEKAQosMap(l, b, 1, 2); }, 0x08,
                    eQCWWAN_ERR_NONE, tlv(0x01, {1, 2, 0, 0, 0})},
        RequestCase{"UnmapDscp", [](WORD *l, BYTE *b) { return PkQmiDcsZEKAQosUnmap(l, b, 0x2E); }, 0x09,
                    eQCWWAN_ERR_NONE, tlv(0x01, {0x2E})},
        RequestCase{"DumpMapEmpty", [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiDcsZEKAQosDumpMap(l, b); }, 0x0D,
                    eQCWWAN_ERR_NONE, {}}),
    [](const auto &p) { return std::string(p.param.name); });

// No identifier list, or a count without identifiers, is refused before anything is written.
TEST(QosRequest, AMissingIdListPacksNothing) {
    // The list is static so that the lambdas below, which capture nothing, can still refer to it.
    // It claims two identifiers but points to none.
    static nuvQosIds countWithoutIds{2, nullptr};
    // std::function gives the six packers one type, so the loop can pass each one to pack.
    const std::function<eQCWWANError(WORD *, BYTE *)> packers[] = {
        [](WORD *l, BYTE *b) { return PkQmiQosRel(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiQosSuspend(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiQosResume(l, b, nullptr); },
        [](WORD *l, BYTE *b) { return PkQmiQosRel(l, b, &countWithoutIds); },
        [](WORD *l, BYTE *b) { return NUVSDKLITE_PkQmiQosSuspend(l, b, &countWithoutIds); },
        [](WORD *l, BYTE *b) { return PkQmiQosResume(l, b, &countWithoutIds); },
    };
    // Each packer must refuse with eQCWWAN_ERR_INVALID_ARG and leave the length at 0xFFFF, the
    // value it has when nothing is written.
    for (const auto &packer : packers) {
        Packed p = pack(packer);
        EXPECT_EQ(p.rc, eQCWWAN_ERR_INVALID_ARG);
        EXPECT_EQ(p.mlength, 0xFFFF);
    }
}

// The shared builders link under both names and write the same bytes under either.
TEST(QosRequest, TheSharedBuildersWriteTheSameUnderBothNames) {
    using Builder = eQCWWANError (*)(BYTE *, BYTE *);
    // Pairs a builder's plain and prefixed names with the parameter both are given.
    struct Names {
        Builder plain, prefixed;
        BYTE *param;
    };
    // mBuildTlvQosIds is handed the nuvQosIds record, while mBuildTlvId is handed the raw
    // identifier array.
    const Names builders[] = {
        {mBuildTlvQosIds, NUVSDKLITE_mBuildTlvQosIds, reinterpret_cast<BYTE *>(&kThreeIds)},
        {mBuildTlvId, NUVSDKLITE_mBuildTlvId, reinterpret_cast<BYTE *>(kThree)},
    };
    for (const Names &n : builders) {
        // Runs one builder through qmbuild with a one-entry TLV map under message id 0x21, so the
        // only possible difference between the two results is the builder.
        auto build = [&n](Builder builder) {
            return pack([&](WORD *l, BYTE *b) {
                // The eTLV_TYPE_INVALID entry ends the map.
                const qmTlvBuilderItem map[] = {{0x01, builder}, {eTLV_TYPE_INVALID, nullptr}};
                return qmbuild(b, n.param, map, 0x21, l);
            });
        };
        // Comparing the whole messages byte for byte also covers the length and the TLV header
        // that qmbuild writes.
        Packed a = build(n.plain), b = build(n.prefixed);
        ASSERT_EQ(a.rc, eQCWWAN_ERR_NONE);
        EXPECT_EQ(a.message, b.message);
    }
}

// The QoS map packers return the runtime packer's code unchanged: near the end of the request
// buffer, the map (12 bytes) and the unmap (8 bytes) do not fit, the dump (4 bytes) does.
TEST(QosRequest, TheQosMapPackersReturnTheRuntimesCode) {
    LentBuffer buf;
    // Only 6 bytes remain before the end of the request buffer. The 12-byte map and the 8-byte
    // unmap do not fit there, while the 4-byte dump does.
    BYTE *nearEnd = buf.base() + QM_REQBUF_SIZE - 6;
    // 0xFFFF is a sentinel that shows whether a refusing packer writes the length.
    WORD len = 0xFFFF;
    EXPECT_EQ(PkQmiDcsZEKAQosMap(&len, nearEnd, 1, 2), eQCWWAN_ERR_BUFFER_SZ);
    EXPECT_EQ(NUVSDKLITE_PkQmiDcsZEKAQosUnmap(&len, nearEnd, 1), eQCWWAN_ERR_BUFFER_SZ);
    // Both refusals have left the length at the sentinel.
    EXPECT_EQ(len, 0xFFFF);
    EXPECT_EQ(PkQmiDcsZEKAQosDumpMap(&len, nearEnd), eQCWWAN_ERR_NONE);
    // The dump carries no TLV, and it sets the length to 0.
    EXPECT_EQ(len, 0);
    // A null length pointer is refused with eQCWWAN_ERR_INVALID_ARG, even with room to spare in
    // the buffer.
    EXPECT_EQ(PkQmiDcsZEKAQosMap(nullptr, buf.body(), 1, 2), eQCWWAN_ERR_INVALID_ARG);
}

// The same byte also fills whole records below, so any write by an unpacker shows up as a changed
// byte.
constexpr BYTE U = 0xA5; // a destination byte the unpacker must leave alone

// Get flow status and get network status: one status byte in 0x01, each under its own id.
struct StatusCase {
    const char *name;
    // Chooses both the unpacker and the response type that the test uses.
    bool network; // get network status (0x27), else get flow status (0x26)
    Bytes received;
    eQCWWANError rc;
    // The expected status byte after the unpack; U means the unpacker must not have written it.
    BYTE status;
};
// Lets gtest print the case name in failure messages instead of the raw bytes of the case.
void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.name; }

class QosStatusUnpack : public ::testing::TestWithParam<StatusCase> {};

TEST_P(QosStatusUnpack, ReadsTheStatusByte) {
    const StatusCase &c = GetParam();
    // Starting at U lets a missing write show up as an unchanged byte.
    BYTE status = U;
    eQCWWANError rc;
    if (c.network) {
        QmiQosGetNWStatusResp resp{};
        resp.pStatus = &status;
        rc = unpack(c.received, [&](BYTE *m) { return UpkQmiQosGetNWStatus(m, &resp); });
    } else {
        // Value-initialization leaves every other pointer in the response null.
        QmiQosGetFlowStatusResp resp{};
        resp.pStatus = &status;
        rc = unpack(c.received, [&](BYTE *m) { return NUVSDKLITE_UpkQmiQosGetFlowStatus(m, &resp); });
    }
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(status, c.status);
}

// A failed result with error 0x30 is expected to return 1000 + 0x30 while still writing the
// status. A response with the network status id 0x27 is refused by the flow status unpacker as
// eQCWWAN_ERR_INVALID_QMI_RSP. A status TLV longer than one byte yields its first byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, QosStatusUnpack,
    ::testing::Values(
        StatusCase{"FlowStatus", false, message(0x26, {result(), tlv(0x01, {2})}), eQCWWAN_ERR_NONE, 2},
        StatusCase{"NetworkStatus", true, message(0x27, {result(), tlv(0x01, {1})}), eQCWWAN_ERR_NONE, 1},
        StatusCase{"NoStatusTlv", true, message(0x27, {result()}), eQCWWAN_ERR_NONE, U},
        StatusCase{"AnEmptyStatusStopsTheUnpack", false, message(0x26, {result(), tlv(0x01, {})}),
                   eQCWWAN_ERR_MALFORMED_QMI_RSP, U},
        StatusCase{"ALongerStatusIsReadFromItsStart", true, message(0x27, {result(), tlv(0x01, {3, 7})}),
                   eQCWWAN_ERR_NONE, 3},
        StatusCase{"FailureStillFillsTheStatus", false, message(0x26, {result(1, 0x30), tlv(0x01, {0})}),
                   static_cast<eQCWWANError>(1000 + 0x30), 0},
        StatusCase{"FlowStatusRefusesTheNetworkAnswer", false, message(0x27, {result(), tlv(0x01, {1})}),
                   eQCWWAN_ERR_INVALID_QMI_RSP, U}),
    [](const auto &p) { return std::string(p.param.name); });

// The modem decides when the status arrives: without a destination it is skipped, not a crash.
TEST(QosUnpack, WithoutAStatusDestinationTheValueIsSkipped) {
    // pStatus stays null here, yet the status TLV is still in the message.
    QmiQosGetFlowStatusResp flow{};
    EXPECT_EQ(unpack(message(0x26, {result(), tlv(0x01, {2})}), [&](BYTE *m) { return UpkQmiQosGetFlowStatus(m, &flow); }),
              eQCWWAN_ERR_NONE);
    // A result code of 1 shows that the result TLV was read even though the status was skipped.
    EXPECT_EQ(flow.results.TlvResultCode, 1u);
    QmiQosGetNWStatusResp network{};
    EXPECT_EQ(unpack(message(0x27, {result(), tlv(0x01, {1})}),
                     [&](BYTE *m) { return NUVSDKLITE_UpkQmiQosGetNWStatus(m, &network); }),
              eQCWWAN_ERR_NONE);
}

// Reset, release, suspend and resume carry the result only, each under the id of its request.
struct ResultOnlyCase {
    const char *name;
    std::function<eQCWWANError(BYTE *, qmTlvResult *)> unpacker;
    // The message id of the request; the test also sends id + 1 to check that a response with a
    // different id is refused.
    WORD id;
};
void PrintTo(const ResultOnlyCase &c, std::ostream *os) { *os << c.name; }

// Names resultonly::unpackInto for one response type and unpacker, so every typed unpacker fits
// the std::function in ResultOnlyCase.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
constexpr auto resultOnly = resultonly::unpackInto<Resp, Upk>;

class QosResultOnlyUnpack : public ::testing::TestWithParam<ResultOnlyCase> {};

TEST_P(QosResultOnlyUnpack, ReadsTheResultOfItsOwnMessage) {
    const ResultOnlyCase &c = GetParam();
    qmTlvResult got{};
    // The extra TLV 0x01 must be skipped by unpackers that read only the result.
    EXPECT_EQ(unpack(message(c.id, {result(), tlv(0x01, {9})}), [&](BYTE *m) { return c.unpacker(m, &got); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(got.TlvResultCode, 1u);
    // A device error of 0x11 is expected to return 1000 + 0x11 = 1041 and to store 0x11 in
    // DeviceError.
    EXPECT_EQ(unpack(message(c.id, {result(1, 0x11)}), [&](BYTE *m) { return c.unpacker(m, &got); }),
              static_cast<eQCWWANError>(1000 + 0x11));
    EXPECT_EQ(got.DeviceError, 0x11);
    // For Reset, whose id is 0x00, this sends id 0x01.
    EXPECT_EQ(unpack(message(static_cast<WORD>(c.id + 1), {result()}), [&](BYTE *m) { return c.unpacker(m, &got); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

// The ids match the request ids used in QosRequest: 0x00, 0x21, 0x22 and 0x23.
INSTANTIATE_TEST_SUITE_P(
    Cases, QosResultOnlyUnpack,
    ::testing::Values(ResultOnlyCase{"Reset", resultOnly<QmiQosResetResp, UpkQmiQosReset>, 0x00},
                      ResultOnlyCase{"Release", resultOnly<QmiQosRelResp, NUVSDKLITE_UpkQmiQosRel>, 0x21},
                      ResultOnlyCase{"Suspend", resultOnly<QmiQosSuspendResp, UpkQmiQosSuspend>, 0x22},
                      ResultOnlyCase{"Resume", resultOnly<QmiQosResumeResp, UpkQmiQosResume>, 0x23}),
    [](const auto &p) { return std::string(p.param.name); });

// QoS map answers: an entry is DSCP (1), QoS identifier (4), state (1).
Bytes entry(BYTE dscp, ULONG id, BYTE state) { return Bytes{dscp} + le32(id) + Bytes{state}; }

// The record filled with a pattern, so that every byte an unpacker writes shows.
qm_qmi_response_tlvs_values patterned() {
    qm_qmi_response_tlvs_values r;
    // Every byte of the record, padding included, starts out as 0xA5.
    std::memset(&r, U, sizeof r);
    return r;
}

struct MapEntryCase {
    const char *name;
    bool unmap;
    Bytes received;
    eQCWWANError rc;
    // When this is false, all three fields must still hold the pattern.
    bool stored;
    qm_dcs_qos_map_tlv_values expected;
};
void PrintTo(const MapEntryCase &c, std::ostream *os) { *os << c.name; }

class QosMapEntryUnpack : public ::testing::TestWithParam<MapEntryCase> {};

TEST_P(QosMapEntryUnpack, FillsQosMap) {
    const MapEntryCase &c = GetParam();
    qm_qmi_response_tlvs_values got = patterned();
    EXPECT_EQ(unpack(c.received,
                     [&](BYTE *m) {
                         // The map unpacker and the unmap unpacker both write into the same qosMap
                         // field.
                         return c.unmap ? UpkQmiDcsZEKAQosUnmap(m, &got) : NUVSDKLITE_UpkQmiDcsZEKAQosMap(m, &got);
                     }),
              c.rc);
    const qm_dcs_qos_map_tlv_values &e = got.tlvvalues.qmdcstlvs.qosMap;
    if (c.stored) {
        EXPECT_EQ(e.dscp, c.expected.dscp);
        EXPECT_EQ(e.qos_id, c.expected.qos_id);
        EXPECT_EQ(e.state, c.expected.state);
    } else {
        EXPECT_EQ(e.dscp, U);
        // The four pattern bytes of qos_id read as 0xA5A5A5A5 whatever the byte order.
        EXPECT_EQ(e.qos_id, 0xA5A5A5A5u);
        EXPECT_EQ(e.state, U);
    }
}

// The 5-byte entry is one byte short of the 6 bytes needed for DSCP, identifier and state, so it
// is refused and no field is written. A failed result still fills the entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, QosMapEntryUnpack,
    ::testing::Values(
        MapEntryCase{"Map", false, message(0x08, {result(), tlv(0x10, entry(0x2E, 0x11223344, 1))}), eQCWWAN_ERR_NONE,
                     true, {0x2E, 0x11223344, 1}},
        MapEntryCase{"Unmap", true, message(0x09, {result(), tlv(0x10, entry(0x0A, 7, 0))}), eQCWWAN_ERR_NONE, true,
                     {0x0A, 7, 0}},
        MapEntryCase{"NoEntryTlv", false, message(0x08, {result()}), eQCWWAN_ERR_NONE, false, {}},
        MapEntryCase{"AShortEntryIsRefused", true, message(0x09, {result(), tlv(0x10, {1, 2, 3, 4, 5})}),
                     eQCWWAN_ERR_MALFORMED_QMI_RSP, false, {}},
        MapEntryCase{"FailureStillFillsTheEntry", false, message(0x08, {result(1, 0x30), tlv(0x10, entry(1, 2, 3))}),
                     static_cast<eQCWWANError>(1000 + 0x30), true, {1, 2, 3}},
        MapEntryCase{"UnmapRefusesTheMapAnswer", true, message(0x08, {result(), tlv(0x10, entry(1, 2, 3))}),
                     eQCWWAN_ERR_INVALID_QMI_RSP, false, {}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(QosMapUnpack, TheResultGoesIntoQmiresult) {
    qm_qmi_response_tlvs_values got{};
    // Unlike the 1000 + error codes expected by the other unpackers, error 0x47 comes back as
    // eQCWWAN_ERR_QMI_INVALID_QMI_CMD.
    EXPECT_EQ(unpack(message(0x08, {result(1, 0x47)}), [&](BYTE *m) { return UpkQmiDcsZEKAQosMap(m, &got); }),
              eQCWWAN_ERR_QMI_INVALID_QMI_CMD);
    // The result is recorded in qmiresult along with a valid-response flag of 1.
    EXPECT_EQ(got.qmiresult.validresponse, 1u);
    EXPECT_EQ(got.qmiresult.result, 1);
    EXPECT_EQ(got.qmiresult.error, 0x47);
}

// A dump fills qosMaps with the entries given and clears the rest; it never writes past the 8
// entries that qosMaps holds.
struct DumpCase {
    const char *name;
    Bytes received;
    eQCWWANError rc;
    // For example, entry 1 is DSCP 2, identifier 0x101, state 1.
    unsigned filled; // entries i < filled hold entry(i + 1, 0x100 + i, i & 1); the rest are zero
    // When this is false, only qos_id is checked, and it must still hold the pattern.
    bool touched;    // false: qosMaps left as it was
};
void PrintTo(const DumpCase &c, std::ostream *os) { *os << c.name; }

// The count byte and the number of entries are separate parameters, so a count can disagree with
// the entries sent. dumpTlv(2, 2) gives a value of 1 + 2 * 6 = 13 bytes.
Bytes dumpTlv(unsigned count, unsigned present) {
    Bytes b{static_cast<BYTE>(count)};
    for (unsigned i = 0; i < present; ++i) b = b + entry(static_cast<BYTE>(i + 1), 0x100 + i, i & 1);
    return tlv(0x10, b);
}

class QosDumpMapUnpack : public ::testing::TestWithParam<DumpCase> {};

TEST_P(QosDumpMapUnpack, KeepsAtMostEightEntries) {
    const DumpCase &c = GetParam();
    qm_qmi_response_tlvs_values got = patterned();
    EXPECT_EQ(unpack(c.received, [&](BYTE *m) { return UpkQmiDcsZEKAQosDumpMap(m, &got); }), c.rc);
    const qm_dcs_qos_map_tlv_values *maps = got.tlvvalues.qmdcstlvs.qosMaps;
    // The bound is QM_DCS_QOS_MAP_MAX; the cases below assume it is 8.
    for (unsigned i = 0; i < QM_DCS_QOS_MAP_MAX; ++i) {
        // Adds the entry index to any failure message from this iteration.
        SCOPED_TRACE(i);
        if (!c.touched) {
            EXPECT_EQ(maps[i].qos_id, 0xA5A5A5A5u);
        } else if (i < c.filled) {
            EXPECT_EQ(maps[i].dscp, i + 1);
            EXPECT_EQ(maps[i].qos_id, 0x100 + i);
            EXPECT_EQ(maps[i].state, i & 1);
        } else {
            EXPECT_EQ(maps[i].dscp, 0);
            EXPECT_EQ(maps[i].qos_id, 0u);
            EXPECT_EQ(maps[i].state, 0);
        }
    }
    // Nothing past the eight entries.
    const BYTE *after = reinterpret_cast<const BYTE *>(maps + QM_DCS_QOS_MAP_MAX);
    // Every byte from the end of qosMaps to the end of the record must still hold the pattern,
    // which catches a ninth entry or any later write.
    const BYTE *end = reinterpret_cast<const BYTE *>(&got + 1);
    for (const BYTE *p = after; p < end; ++p) ASSERT_EQ(*p, U) << "byte " << (p - after) << " past qosMaps";
}

// A count of 9, or of 255 with only 8 entries present, fills all eight slots and returns
// eQCWWAN_ERR_BUFFER_SZ, which shows the unpacker stops at eight before it needs the missing
// entries. A count of 3 with 2 entries keeps those 2, clears the rest and returns malformed. An
// empty TLV lacks even the count byte, so it is refused with qosMaps untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, QosDumpMapUnpack,
    ::testing::Values(
        DumpCase{"Empty", message(0x0D, {result(), dumpTlv(0, 0)}), eQCWWAN_ERR_NONE, 0, true},
        DumpCase{"Two", message(0x0D, {result(), dumpTlv(2, 2)}), eQCWWAN_ERR_NONE, 2, true},
        DumpCase{"Eight", message(0x0D, {result(), dumpTlv(8, 8)}), eQCWWAN_ERR_NONE, 8, true},
        DumpCase{"NineFillTheEightAndSaySo", message(0x0D, {result(), dumpTlv(9, 9)}), eQCWWAN_ERR_BUFFER_SZ, 8,
                 true},
        DumpCase{"ACountOf255WithTheEightEntriesOnly", message(0x0D, {result(), dumpTlv(255, 8)}),
                 eQCWWAN_ERR_BUFFER_SZ, 8, true},
        DumpCase{"ACountAboveTheEntriesSentStopsAtTheEnd", message(0x0D, {result(), dumpTlv(3, 2)}),
                 eQCWWAN_ERR_MALFORMED_QMI_RSP, 2, true},
        DumpCase{"NoDumpTlv", message(0x0D, {result()}), eQCWWAN_ERR_NONE, 0, false},
        DumpCase{"AnEmptyDumpTlvIsRefused", message(0x0D, {result(), tlv(0x10, {})}), eQCWWAN_ERR_MALFORMED_QMI_RSP,
                 0, false}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
