// The message core's own rules: framing, bounds on every read and write, the TLV walk, result
// handling, request buffers and the prefixed names.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "modemapi/qmcore.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// A test message whose maps are set per case.
struct Probe {
    // Tests the core message routines directly with hand-built maps of TLV type and handler, each
    // ended by a 0xFF row. Builder tests give qmbuild writer functions and check the exact bytes,
    // the errors at the buffer edge and that body areas must lie in a lent buffer. Unpack tests
    // pass a Probe as the response structure, so small unpackers can record what they read: read
    // bounds, string extraction, lookup order, up-front validation of the run and result handling.
    // Later tests cover receive-length checks, prefixed aliases, 32-bit counts in the sl helpers
    // and the request-buffer pool under threads. The result test reads TlvResultCode from results.
    qmTlvResult results;
    // Where the probing unpackers store what they read; keepFirstByte shifts in one byte per row.
    ULONG value;
    eQCWWANError innerRc;
    // Eight bytes, so extractText has room for 7 characters and a NUL.
    CHAR text[8];
};

Probe *probe(BYTE *p) { return static_cast<Probe *>(static_cast<void *>(p)); }

eQCWWANError writeNothing(BYTE *, BYTE *) { return eQCWWAN_ERR_NONE; }
// Writes AB CD and stops at the first failed put, returning its code.
eQCWWANError writeTwoBytes(BYTE *b, BYTE *) {
    eQCWWANError rc = PutByte(b, 0xAB);
    return rc != eQCWWAN_ERR_NONE ? rc : PutByte(b, 0xCD);
}
// 1024 bytes, far more than fits when the body area starts near the end of the buffer.
eQCWWANError writeAKilobyte(BYTE *b, BYTE *) {
    for (int i = 0; i < 1024; ++i) {
        if (eQCWWANError rc = PutByte(b, static_cast<BYTE>(i))) return rc;
    }
    return eQCWWAN_ERR_NONE;
}
// Puts one byte so the cursor is live, then returns BUFFER_SZ even though room remains. A failed
// put returns INTERNAL instead, so the two causes stay distinguishable.
eQCWWANError failWithBufferSize(BYTE *b, BYTE *) {
    if (PutByte(b, 1) != eQCWWAN_ERR_NONE) return eQCWWAN_ERR_INTERNAL;
    return eQCWWAN_ERR_BUFFER_SZ;
}

TEST(QmBuild, EmptyBuildersLeaveTheirTlvOutAndOthersFollowInMapOrder) {
    static const qmTlvBuilderItem map[] = {
        {0x10, writeNothing}, {0x11, writeTwoBytes}, {0x12, writeNothing}, {0x13, writeTwoBytes}, {0xFF, nullptr}};
    // No request struct is needed; these writers ignore their second argument.
    Packed p = pack([](WORD *len, BYTE *body) { return qmbuild(body, nullptr, map, 0x1234, len); });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    // Header: id 0x1234 as 34 12, then length 0x000A = 10 for two TLVs of 3 + 2 bytes. Types 0x10
    // and 0x12 wrote nothing and are absent.
    EXPECT_EQ(p.message, (Bytes{0x34, 0x12, 0x0A, 0x00, 0x11, 0x02, 0x00, 0xAB, 0xCD, 0x13, 0x02, 0x00, 0xAB, 0xCD}));
}

TEST(QmBuild, RunningOutOfBufferIsAnErrorNotAnOverflow) {
    static const qmTlvBuilderItem map[] = {{0x01, writeAKilobyte}, {0xFF, nullptr}};
    LentBuffer buf;
    WORD len = 0;
    // Room for the header, one TLV header and a little value, not for 1024 bytes.
    BYTE *nearEnd = buf.base() + QM_REQBUF_SIZE - 100;
    // 100 bytes left, so the kilobyte writer runs out and the build reports BUFFER_SZ.
    EXPECT_EQ(qmbuild(nearEnd, nullptr, map, 1, &len), eQCWWAN_ERR_BUFFER_SZ);
    BYTE *atEnd = buf.base() + QM_REQBUF_SIZE - 3;
    // Only 3 bytes remain; this must also fail cleanly rather than write past the buffer.
    EXPECT_EQ(qmbuild(atEnd, nullptr, map, 1, &len), eQCWWAN_ERR_BUFFER_SZ);
}

TEST(QmBuild, WholeBufferCanBeFilledExactly) {
    static const qmTlvBuilderItem map[] = {{0x01, writeTwoBytes}, {0xFF, nullptr}};
    LentBuffer buf;
    WORD len = 0;
    // Leaves exactly enough room for the header, one TLV header and two value bytes.
    BYTE *exact = buf.base() + QM_REQBUF_SIZE - (QM_MSG_HEADER_SIZE + QM_TLV_HEADER_SIZE + 2);
    EXPECT_EQ(qmbuild(exact, nullptr, map, 1, &len), eQCWWAN_ERR_NONE);
    // Length counts the TLV run only: a 3-byte TLV header plus 2 value bytes.
    EXPECT_EQ(len, 5);
    // One byte later leaves one byte too few, so the same build must fail.
    EXPECT_EQ(qmbuild(exact + 1, nullptr, map, 1, &len), eQCWWAN_ERR_BUFFER_SZ);
}

TEST(QmBuild, ABuildersErrorIsReturnedAsIs) {
    static const qmTlvBuilderItem map[] = {{0x01, writeTwoBytes}, {0x02, failWithBufferSize}, {0xFF, nullptr}};
    Packed p = pack([](WORD *len, BYTE *body) { return qmbuild(body, nullptr, map, 1, len); });
    // The builder's own BUFFER_SZ comes back unchanged; qmbuild does not replace it.
    EXPECT_EQ(p.rc, eQCWWAN_ERR_BUFFER_SZ);
}

TEST(QmBuild, RefusesABodyAreaOutsideALentBuffer) {
    static const qmTlvBuilderItem map[] = {{0xFF, nullptr}};
    BYTE local[64];
    WORD len = 0;
    // A stack array is not a lent request buffer, so qmbuild refuses it with INVALID_ARG before
    // writing.
    EXPECT_EQ(qmbuild(local, nullptr, map, 1, &len), eQCWWAN_ERR_INVALID_ARG);
}

TEST(QmCursor, PutAndGetOutsideABuildOrUnpackFail) {
    BYTE b[8] = {};
    BYTE v = 0;
    // Outside a build or unpack there is no active cursor, so both calls return INTERNAL.
    EXPECT_EQ(PutByte(b, 1), eQCWWAN_ERR_INTERNAL);
    EXPECT_EQ(GetByte(b, &v), eQCWWAN_ERR_INTERNAL);
}

// Unpackers that probe the read bounds.
eQCWWANError readLongThenRecord(BYTE *m, BYTE *r) {
    // Preset so that a failed read, which may leave v alone, is never recorded.
    ULONG v = 0x11111111;
    eQCWWANError rc = GetLong(m, &v);
    probe(r)->innerRc = rc;
    if (rc == eQCWWAN_ERR_NONE) probe(r)->value = v;
    return rc;
}
// Big-endian read: 12 34 gives 0x1234.
eQCWWANError readWordBe(BYTE *m, BYTE *r) {
    WORD v = 0;
    eQCWWANError rc = GetWordBe(m, &v);
    if (rc == eQCWWAN_ERR_NONE) probe(r)->value = v;
    return rc;
}
// Folds 64 bits into one ULONG: for 01 00 00 00 02 00 00 00 the low half is 1 and the high half is
// 2, so 1 ^ 2 = 3.
eQCWWANError readLongLongLow(BYTE *m, BYTE *r) {
    ULONGLONG v = 0;
    eQCWWANError rc = GetLongLong(m, &v);
    if (rc == eQCWWAN_ERR_NONE) probe(r)->value = static_cast<ULONG>(v ^ (v >> 32));
    return rc;
}
eQCWWANError extractText(BYTE *m, BYTE *r) { return qmQmiExtractString(m, probe(r)->text, sizeof probe(r)->text); }


// stored is the Probe value expected afterwards; 0xDEADBEEF means nothing was stored.
struct ReadCase {
    const char *name;
    eQCWWANError (*unpacker)(BYTE *, BYTE *);
    Bytes value;
    eQCWWANError rc;
    ULONG stored;
};

void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class QmGet : public ::testing::TestWithParam<ReadCase> {};

TEST_P(QmGet, ReadsOnlyWithinTheValue) {
    const ReadCase &c = GetParam();
    const qmTlvUnpackerItem map[] = {{0x10, c.unpacker}, {0xFF, nullptr}};
    Probe out{};
    // Sentinel so that an unpacker that stored nothing is visible.
    out.value = 0xDEADBEEF;
    // The value is followed by another TLV whose bytes must never be read as part of it.
    Bytes m = message(7, {tlv(0x10, c.value), tlv(0x20, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE})});
    // Message id 7 is passed to both message and qmunpackresp, so the id check passes and only the
    // read bounds decide.
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }), c.rc);
    EXPECT_EQ(out.value, c.stored);
}

// LongFromFourBytes reads 01 02 03 04 little-endian as 0x04030201. A two-byte value must fail even
// though the 0xEE bytes follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, QmGet,
    ::testing::Values(ReadCase{"LongFromFourBytes", readLongThenRecord, {1, 2, 3, 4}, eQCWWAN_ERR_NONE, 0x04030201},
                      ReadCase{"LongFromTwoBytes", readLongThenRecord, {1, 2}, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xDEADBEEF},
                      ReadCase{"LongFromNothing", readLongThenRecord, {}, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xDEADBEEF},
                      ReadCase{"WordBigEndian", readWordBe, {0x12, 0x34}, eQCWWAN_ERR_NONE, 0x1234},
                      ReadCase{"WordBigEndianShort", readWordBe, {0x12}, eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xDEADBEEF},
                      ReadCase{"LongLong", readLongLongLow, {1, 0, 0, 0, 2, 0, 0, 0}, eQCWWAN_ERR_NONE, 3},
                      ReadCase{"LongLongShort", readLongLongLow, {1, 0, 0, 0, 2, 0, 0}, eQCWWAN_ERR_MALFORMED_QMI_RSP,
                               0xDEADBEEF}),
    [](const auto &p) { return std::string(p.param.name); });

// Nine characters into the 8-byte text give 7 and a NUL. An embedded NUL ends the copy. An empty
// value gives an empty string.
TEST(QmExtractString, TruncatesTerminatesAndStopsAtNul) {
    struct Case {
        Bytes value;
        const char *text;
    } cases[] = {
        {{'a', 'b', 'c'}, "abc"},
        {{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}, "abcdefg"}, // 8-byte buffer: 7 characters and NUL
        {{'a', 0, 'c'}, "a"},
        {{}, ""},
    };
    for (const Case &c : cases) {
        static const qmTlvUnpackerItem map[] = {{0x10, extractText}, {0xFF, nullptr}};
        Probe out{};
        Bytes m = message(7, {tlv(0x10, c.value)});
        EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }),
                  eQCWWAN_ERR_NONE);
        EXPECT_STREQ(out.text, c.text);
    }
}

// Zero room: the call must return BUFFER_SZ without writing, not even a terminator.
eQCWWANError extractIntoNothing(BYTE *m, BYTE *r) { return qmQmiExtractString(m, probe(r)->text, 0); }

TEST(QmExtractString, SizeZeroWritesNothing) {
    static const qmTlvUnpackerItem map[] = {{0x10, extractIntoNothing}, {0xFF, nullptr}};
    Probe out{};
    out.text[0] = 'X';
    Bytes m = message(7, {tlv(0x10, {'a'})});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }),
              eQCWWAN_ERR_BUFFER_SZ);
    EXPECT_EQ(out.text[0], 'X');
}

// Texts of every length up to five words, with a NUL at every position or none, into every room up
// to past the text: the word-at-a-time copy must match a character-by-character reference and
// write nothing past the terminator it placed.
nuv_uint32 g_room;
// 64 bytes, more than the largest room used (n + 2 = 42), so writes past the terminator land on
// the 0x5A sentinel.
CHAR g_text[64];
// The unpacker signature has no room parameter, so the room and target are globals set by the
// loop.
eQCWWANError extractIntoRoom(BYTE *m, BYTE *) { return qmQmiExtractStringN(m, g_text, g_room); }

TEST(QmExtractString, EveryLengthNulPositionAndRoomMatchesTheReference) {
    static const qmTlvUnpackerItem map[] = {{0x10, extractIntoRoom}, {0xFF, nullptr}};
    int checked = 0;
    for (unsigned n = 0; n <= 40; ++n) {
        for (unsigned nul = 0; nul <= n; ++nul) { // nul == n: no NUL in the value
            Bytes value(n);
            // Letters only, never zero; the (i & 0x20) term moves indices 32 and up to lowercase.
            for (unsigned i = 0; i < n; ++i) value[i] = static_cast<BYTE>('A' + (i * 7) % 26 + (i & 0x20));
            if (nul < n) value[nul] = 0;
            // Rooms run from 1 to two past the length, so truncation, an exact fit and surplus
            // room are all covered.
            for (g_room = 1; g_room <= n + 2; ++g_room) {
                std::memset(g_text, 0x5A, sizeof g_text);
                Probe out{};
                // TLV 0x11 directly follows the value with a 0 and Z bytes, so a copy that ran
                // past the value would pick them up.
                Bytes m = message(7, {tlv(0x10, value), tlv(0x11, {0, 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z', 'Z'})});
                ASSERT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }),
                          eQCWWAN_ERR_NONE);
                // Expected characters are min(nul, room - 1); for example n = 10, nul = 6, room =
                // 4 gives 3 characters with the NUL at index 3.
                unsigned expected = nul;
                if (expected > g_room - 1) expected = g_room - 1;
                ASSERT_TRUE(std::equal(value.begin(), value.begin() + expected, g_text)) << "n=" << n << " nul=" << nul << " room=" << g_room;
                ASSERT_EQ(g_text[expected], '\0') << "n=" << n << " nul=" << nul << " room=" << g_room;
                // Every byte after the placed terminator must still hold 0x5A, so a word-sized
                // store that overshoots fails here.
                for (unsigned i = expected + 1; i < sizeof g_text; ++i)
                    ASSERT_EQ(g_text[i], 0x5A) << "wrote past the text: n=" << n << " nul=" << nul << " room=" << g_room;
                ++checked;
            }
        }
    }
    // Guards against the loops silently running only a few cases.
    EXPECT_GT(checked, 1000);
}

// Each row gets the first TLV of its type, whatever the order of the run and of the map.
eQCWWANError keepFirstByte(BYTE *m, BYTE *r) {
    BYTE v = 0;
    eQCWWANError rc = GetByte(m, &v);
    // Appends each byte as a base-256 digit, so value records which byte each row read and in
    // which order the rows ran.
    if (rc == eQCWWAN_ERR_NONE) probe(r)->value = probe(r)->value * 256 + v;
    return rc;
}

TEST(QmUnpack, EachRowGetsTheFirstTlvOfItsTypeInAnyOrder) {
    struct Case {
        const char *name;
        std::vector<BYTE> mapTypes;
        std::vector<Bytes> run;
        ULONG values; // the bytes each row read, in map order
    } cases[] = {
        {"ascending run, map in the same order", {0x10, 0x11, 0x12}, {tlv(0x10, {1}), tlv(0x11, {2}), tlv(0x12, {3})}, 0x010203},
        {"ascending run, map out of order", {0x12, 0x10, 0x11}, {tlv(0x10, {1}), tlv(0x11, {2}), tlv(0x12, {3})}, 0x030102},
        {"ascending run, rows without a TLV", {0x10, 0x13, 0x12}, {tlv(0x10, {1}), tlv(0x11, {2}), tlv(0x12, {3})}, 0x0103},
        {"repeated type before the one found last", {0x11, 0x10}, {tlv(0x10, {1}), tlv(0x11, {2}), tlv(0x10, {9})}, 0x0201},
        {"repeated type after", {0x10, 0x11}, {tlv(0x10, {1}), tlv(0x11, {2}), tlv(0x10, {9})}, 0x0102},
        {"descending run", {0x10, 0x11, 0x12}, {tlv(0x12, {3}), tlv(0x11, {2}), tlv(0x10, {1})}, 0x010203},
    };
    for (const Case &c : cases) {
        std::vector<qmTlvUnpackerItem> map;
        for (BYTE t : c.mapTypes) map.push_back({t, keepFirstByte});
        map.push_back({0xFF, nullptr});
        Probe out{};
        Bytes m = message(7, c.run);
        // Rows run in map order and each finds the first TLV of its type anywhere in the run.
        EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map.data(), 7); }),
                  eQCWWAN_ERR_NONE)
            << c.name;
        EXPECT_EQ(out.value, c.values) << c.name;
    }
}

// The whole TLV run is checked before any unpacker runs: a run that does not end exactly at a TLV's
// end is malformed and nothing is written.
TEST(QmUnpack, ARunThatDoesNotEndAtATlvEndWritesNothing) {
    struct Case {
        const char *name;
        Bytes run;
        eQCWWANError rc;
    } cases[] = {
        {"empty run", {}, eQCWWAN_ERR_NONE},
        {"one TLV exactly", tlv(0x10, {7}), eQCWWAN_ERR_NONE},
        {"value past the end", {0x10, 0x02, 0x00, 7}, eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"one stray byte", tlv(0x10, {7}) + Bytes{0x11}, eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"two stray bytes", tlv(0x10, {7}) + Bytes{0x11, 0x00}, eQCWWAN_ERR_MALFORMED_QMI_RSP},
        {"a later TLV past the end", tlv(0x10, {7}) + Bytes{0x11, 0xFF, 0xFF, 1}, eQCWWAN_ERR_MALFORMED_QMI_RSP},
    };
    // The expected value is 7 only when the run is valid and non-empty. In the last case the valid
    // TLV 0x10 still writes nothing, because the run is checked before any unpacker runs.
    static const qmTlvUnpackerItem map[] = {{0x10, keepFirstByte}, {0xFF, nullptr}};
    for (const Case &c : cases) {
        Probe out{};
        Bytes m = message(7, {c.run});
        EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }), c.rc)
            << c.name;
        EXPECT_EQ(out.value, c.rc == eQCWWAN_ERR_NONE && !c.run.empty() ? 7u : 0u) << c.name;
    }
}

TEST(QmUnpack, TheFirstUnpackerErrorStopsTheWalk) {
    static const qmTlvUnpackerItem map[] = {
        {0x02, qmUnpackTlvResultCode}, {0x10, readLongThenRecord}, {0x11, readWordBe}, {0xFF, nullptr}};
    Probe out{};
    out.value = 0;
    Bytes m = message(7, {result(), tlv(0x10, {1}), tlv(0x11, {0, 9})});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(out.value, 0u); // row 0x11 never ran
}

TEST(QmUnpack, ResultUnpackerBoundToAnotherTypeDecidesTheOutcome) {
    // The result unpacker bound to type 0x01 reads result 1 and error 0x1A from it, returning
    // OFFSET + 0x1A. The result() TLV that follows is not in this map.
    static const qmTlvUnpackerItem map[] = {{0x01, qm_result_code_tlv_unpack}, {0xFF, nullptr}};
    Probe out{};
    Bytes m = message(7, {tlv(0x01, {1, 0, 0x1A, 0}), result()});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x1A);
}

TEST(QmUnpack, ResultTlvOfTheWrongLengthIsMalformed) {
    static const qmTlvUnpackerItem map[] = {{0x02, qmUnpackTlvResultCode}, {0xFF, nullptr}};
    Probe out{};
    // Three bytes where the result TLV needs four; the code stays at 0 because nothing is stored.
    Bytes m = message(7, {tlv(0x02, {0, 0, 0})});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return qmunpackresp(b, reinterpret_cast<BYTE *>(&out), map, 7); }),
              eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(out.results.TlvResultCode, 0u);
}

TEST(QmCheckRx, AcceptsOnlyWhatWasReceivedWhole) {
    Bytes m = message(7, {tlv(0x10, {1, 2})});
    EXPECT_EQ(qmQmiCheckRxMessage(m.data(), static_cast<nuv_uint32>(m.size())), eQCWWAN_ERR_NONE);
    // One byte short of the declared lengths is malformed, as is a buffer of 3 bytes, and a null
    // buffer is an argument error.
    EXPECT_EQ(qmQmiCheckRxMessage(m.data(), static_cast<nuv_uint32>(m.size() - 1)), eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(qmQmiCheckRxMessage(m.data(), 3), eQCWWAN_ERR_MALFORMED_QMI_RSP);
    EXPECT_EQ(qmQmiCheckRxMessage(nullptr, 4), eQCWWAN_ERR_INVALID_ARG);
}

TEST(QmNames, PrefixedNamesReachTheSameFunctions) {
    // Each prefixed alias must be the same function address, not a separate copy.
    EXPECT_EQ(reinterpret_cast<void *>(&NUVSDKLITE_qmbuild), reinterpret_cast<void *>(&qmbuild));
    EXPECT_EQ(reinterpret_cast<void *>(&NUVSDKLITEFW_slmemcpy), reinterpret_cast<void *>(&slmemcpy));
    EXPECT_EQ(reinterpret_cast<void *>(&NUVSDKLITELIBSDP_slmemcpy), reinterpret_cast<void *>(&slmemcpy));
    EXPECT_EQ(reinterpret_cast<void *>(&NUVSDKLITE_qmunpackresp), reinterpret_cast<void *>(&qmunpackresp));
}

TEST(QmSl, CountsAreThirtyTwoBits) {
    // 70000 is beyond 16 bits, so a 16-bit count would wrap and stop short.
    std::vector<char> big(70000, 'x');
    big.back() = '\0';
    EXPECT_EQ(slstrlen(big.data()), 69999u);
    std::vector<char> copy(70000, 0);
    slmemcpy(copy.data(), big.data(), 70000);
    // Index 65536 is past what a 16-bit count could reach.
    EXPECT_EQ(copy[65536], 'x');
}

// Request buffers: one holder each; several threads pack and unpack at once without mixing.
eQCWWANError buildValue(BYTE *b, BYTE *req) { return PutLong(b, *static_cast<ULONG *>(static_cast<void *>(req))); }
// Reads the four-byte value into the probe.
eQCWWANError unpackValue(BYTE *m, BYTE *r) { return GetLong(m, &probe(r)->value); }

TEST(QmRequestBuffers, ThreadsPackAndUnpackConcurrentlyWithTheirOwnBuffers) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &mismatches] {
            static const qmTlvBuilderItem bmap[] = {{0x01, buildValue}, {0xFF, nullptr}};
            static const qmTlvUnpackerItem umap[] = {{0x01, unpackValue}, {0xFF, nullptr}};
            for (int i = 0; i < kRounds; ++i) {
                // A value unique to each thread and round, so a buffer shared across threads would
                // show as a mismatch.
                ULONG value = static_cast<ULONG>(t * 1000000 + i);
                BYTE *buf = qmgetreqbkp();
                WORD len = 0;
                if (qmbuild(buf + kBodyOffset, reinterpret_cast<BYTE *>(&value), bmap, 9, &len) != eQCWWAN_ERR_NONE)
                    ++mismatches;
                // Gives other threads a chance to run between build and unpack on the same buffer.
                std::this_thread::yield();
                Probe out{};
                if (qmunpackresp(buf + kBodyOffset, reinterpret_cast<BYTE *>(&out), umap, 9) != eQCWWAN_ERR_NONE ||
                    out.value != value)
                    ++mismatches;
                // Releases the buffer this thread holds before the next round takes another.
                qmrelreqbkp();
            }
        });
    }
    for (auto &th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(QmRequestBuffers, AWaitingGetterProceedsWhenABufferIsReleased) {
    std::vector<BYTE *> held;
    // The test expects a seventeenth getter to wait, so these sixteen are taken as the whole pool;
    // they must be distinct.
    for (int i = 0; i < 16; ++i) held.push_back(qmgetreqbkp());
    EXPECT_EQ(std::set<BYTE *>(held.begin(), held.end()).size(), held.size());
    std::atomic<BYTE *> got{nullptr};
    std::thread waiter([&] {
        BYTE *b = qmgetreqbkp();
        got = b;
        // The waiter releases with the holder-based call; held[3] is then removed from the list
        // below.
        qmrelreqbkp();
    });
    // Long enough for the waiter to reach the get; it must still be blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(got.load(), nullptr);
    // Releasing this one buffer by address must wake the waiter with exactly this buffer.
    qmrelreqbkpbuf(held[3]);
    waiter.join();
    EXPECT_EQ(got.load(), held[3]);
    held.erase(held.begin() + 3);
    for (BYTE *b : held) qmrelreqbkpbuf(b);
}

} // namespace
