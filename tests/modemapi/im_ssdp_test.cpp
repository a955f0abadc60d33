// Streaming download messages: the exact bytes of every request, every answer read from a buffer of
// exactly its minimum size (so AddressSanitizer sees any read past it), texts with and without
// their NUL, and the pointers each function refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "modemapi/imssdp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Packer = int (*)(void *, nuv_uint8 *);
using Unpacker = int (*)(nuv_uint8 *, void *);

// This is the fill byte for every output area and response record; any byte still 0xA5 was not
// written.
constexpr std::uint8_t kUntouched = 0xA5;

// Packs into a 600-byte area filled with kUntouched; returns the result and the area.
struct Packed {
    // The packer's result: the count of bytes written, or -1 on refusal.
    int rc;
    Bytes area;
    // Only the first rc bytes count as output, and a refusal yields none.
    Bytes written() const { return rc > 0 ? Bytes(area.begin(), area.begin() + rc) : Bytes{}; }
    bool restUntouched() const {
        // Checks that no byte after the output changed, starting from the start of the area after
        // a refusal. An over-long or refused pack therefore shows.
        for (std::size_t i = rc > 0 ? static_cast<std::size_t>(rc) : 0; i < area.size(); ++i)
            if (area[i] != kUntouched) return false;
        return true;
    }
};

// Packers take no destination size, so the area must exceed the largest request; 600 bytes covers
// the 413 of an open unframed request.
Packed pack(Packer packer, void *req, std::size_t room = 600) {
    Packed p{0, Bytes(room, kUntouched)};
    p.rc = packer(req, p.area.data());
    return p;
}

// CRC-16/X-25 bit by bit, independent of the library's tables.
std::uint16_t x25(const Bytes &data) {
    // Reflected CRC-16 with polynomial 0x8408 and start value 0xFFFF, fed each byte lowest bit
    // first. Each step compares the register's low bit with the next data bit and, on a mismatch,
    // XORs the shifted register with 0x8408.
    std::uint16_t reg = 0xFFFF;
    for (std::uint8_t byte : data)
        for (int bit = 0; bit < 8; ++bit)
            reg = static_cast<std::uint16_t>((((reg ^ (byte >> bit)) & 1u) ? (reg >> 1) ^ 0x8408 : reg >> 1));
    // The final complement completes the X-25 definition.
    return static_cast<std::uint16_t>(~reg);
}

TEST(SsdpPack, OneByteRequestsWriteTheCommandAlone) {
    struct {
        const char *name;
        Packer packer;
    } cases[] = {
        {"dload", imssdp_dload_pack},
        {"done", imssdp_done_pack},
        {"donefinal", imssdp_donefinal_pack},
        {"image preference", imssdp_get_image_preference_pack},
        {"image preference, prefixed", NUVSDKLITEFW_imssdp_get_image_preference_pack},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t command = 0x7E; // every one-byte request starts with its command
        // The request passed is a single byte, so a packer that read beyond its command would read
        // outside the variable.
        Packed p = pack(c.packer, &command);
        EXPECT_EQ(p.rc, 1);
        // The output is the command byte alone, with a returned count of 1.
        EXPECT_EQ(p.written(), Bytes{0x7E});
        EXPECT_TRUE(p.restUntouched());
    }
}

TEST(SsdpPack, DloadToSdpIsCommandAndFlagsLowByteFirst) {
    // The flags 0xBEEF go out as EF BE after the command.
    ssdp_dload_to_sdp_req_s req{0x70, 0xBEEF};
    Packed p = pack(imssdp_dload_to_sdp_pack, &req);
    EXPECT_EQ(p.rc, 3);
    EXPECT_EQ(p.written(), (Bytes{0x70, 0xEF, 0xBE}));
    EXPECT_TRUE(p.restUntouched());
}

// The name goes out as it is, all 32 bytes, whatever follows its NUL.
TEST(SsdpPack, HelloIsCommandNameVersionsAndFeatures) {
    ssdp_hello_req_s req{};
    req.command = 0x01;
    // The 28 characters and their NUL fill magic bytes 0-28. The rest of the field stays zero from
    // the value-initialised request, except byte 31.
    const char name[] = "QCOM high speed protocol hst";
    std::memcpy(req.magic, name, sizeof name);
    req.magic[31] = 0x7E;
    req.max_version = 6;
    req.min_version = 4;
    req.features = 0x30;
    Packed p = pack(imssdp_hello_pack, &req);
    // 36 bytes are the command, the 32 name bytes, the two versions and the features byte.
    ASSERT_EQ(p.rc, 36);
    Bytes expected{0x01};
    expected.insert(expected.end(), name, name + sizeof name);
    // Zeros fill the expected bytes up to 32 in all, which is the command plus magic bytes 0-30;
    // 0x7E then becomes magic byte 31.
    expected.resize(32, 0);
    expected.push_back(0x7E);
    expected.insert(expected.end(), {6, 4, 0x30});
    EXPECT_EQ(p.written(), expected);
    EXPECT_TRUE(p.restUntouched());
}

// The image header follows only for image mode exactly 0x80.
TEST(SsdpPack, OpenUnframedCarriesTheHeaderOnlyInKexMode) {
    std::vector<nuv_char> header(SSDP_IMAGE_HEADER_SIZE);
    // i*7+1 gives neighbouring bytes distinct values, so a shifted or partial copy shows.
    for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<nuv_char>(i * 7 + 1);
    // The fixed part is command 0x73, the mode byte, 0x12345678 low byte first, the single byte 5,
    // 0x00000400 low byte first and 0x8001 low byte first: 13 bytes.
    const Bytes fixed13 = {0x73, 0x00, 0x78, 0x56, 0x34, 0x12, 0x05, 0x00, 0x04, 0x00, 0x00, 0x01, 0x80};
    struct {
        nuv_uint8 mode;
        int size;
    } cases[] = {{0x80, 413}, {0x01, 13}, {0x00, 13}, {0x81, 13}, {0x7F, 13}, {0xFF, 13}};
    // The plain and prefixed packers must give identical bytes.
    for (Packer packer : {imssdp_open_unframed_pack, NUVSDKLITELIBSDP_imssdp_open_unframed_pack}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode));
            ssdp_open_unframed_req_s req{0x73, c.mode, 0x12345678, 5, 0x00000400, 0x8001, header.data()};
            Packed p = pack(packer, &req);
            ASSERT_EQ(p.rc, c.size);
            Bytes expected = fixed13;
            // Byte 1 carries the mode, so the fixed template is adjusted for each case.
            expected[1] = c.mode;
            if (c.size == 413) expected.insert(expected.end(), header.begin(), header.end());
            EXPECT_EQ(p.written(), expected);
            EXPECT_TRUE(p.restUntouched());
        }
    }
}

TEST(SsdpPack, OpenUnframedNeedsTheHeaderOnlyWhenItIsSent) {
    // Mode 0x80 with no header is refused before anything is written. Another mode never reads the
    // header, so a null header is accepted and 13 bytes go out.
    ssdp_open_unframed_req_s kex{0x73, 0x80, 1, 1, 1, 0, nullptr};
    Packed refused = pack(imssdp_open_unframed_pack, &kex);
    EXPECT_EQ(refused.rc, -1);
    EXPECT_TRUE(refused.restUntouched());
    ssdp_open_unframed_req_s other{0x73, 0x01, 1, 1, 1, 0, nullptr};
    EXPECT_EQ(pack(imssdp_open_unframed_pack, &other).rc, 13);
}

// Bytes 11 and 12: the X-25 of bytes 0-10, low byte first. The request's own check members are
// not used.
TEST(SsdpPack, UnframedWriteHeaderCheckAndPayload) {
    // The bytes 0x7E, 0x7D, 0x00 and 0xFF must be copied unchanged, with nothing added around
    // them.
    nuv_char payload[] = {'\x7E', '\x7D', '\x00', '\xFF', 'z'};
    struct {
        nuv_ulong length;
        nuv_char *payload;
    } cases[] = {{0, nullptr}, {0, payload}, {5, payload}, {1, payload}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length);
        // 0xDEAD and 0xBEEF sit in the request's own check members and must not appear in the
        // output.
        ssdp_unframed_write_req_s req{0x31, 0xA1B2, 0x0C0D0E0F, c.length, 0xDEAD, c.payload, 0xBEEF};
        Packed p = pack(imssdp_unframed_write_pack, &req);
        ASSERT_EQ(p.rc, static_cast<int>(13 + c.length));
        // The header is the command, the sequence number low byte first, the address low byte
        // first, then the length as four bytes low byte first. Every length here is below 256, so
        // its upper three bytes are zero.
        Bytes header = {0x31, 0xB2, 0xA1, 0x0F, 0x0E, 0x0D, 0x0C, static_cast<std::uint8_t>(c.length), 0, 0, 0};
        // The check is computed here bit by bit, so an error in the packer's own CRC computation
        // cannot go unnoticed.
        const std::uint16_t crc = x25(header);
        Bytes expected = header;
        expected.push_back(static_cast<std::uint8_t>(crc));
        expected.push_back(static_cast<std::uint8_t>(crc >> 8));
        // A null payload occurs only with length zero, so the fallback pointer inserts nothing and
        // no arithmetic is done on null.
        expected.insert(expected.end(), c.payload ? c.payload : payload, (c.payload ? c.payload : payload) + c.length);
        EXPECT_EQ(p.written(), expected);
        EXPECT_TRUE(p.restUntouched());
    }
}

// A known vector, worked out by hand from the bitwise definition.
TEST(SsdpPack, UnframedWriteCheckOfAZeroHeader) {
    // With every member zero, the length is 0 and the payload null, and this is accepted as 13
    // bytes.
    ssdp_unframed_write_req_s req{};
    Packed p = pack(imssdp_unframed_write_pack, &req);
    ASSERT_EQ(p.rc, 13);
    // The two check bytes over 11 zero bytes are compared against x25().
    const std::uint16_t crc = x25(Bytes(11, 0));
    EXPECT_EQ(p.area[11], crc & 0xFF);
    EXPECT_EQ(p.area[12], crc >> 8);
}

// Length INT_MAX - 12 makes 13 + length one past INT_MAX, which the int result cannot hold, and
// 0xFFFFFFFF is the largest length. Each refusal, like the missing payload, must come before the
// header is written.
TEST(SsdpPack, UnframedWriteRefusesWhatItCannotCopyOrCount) {
    nuv_char byte = 'x';
    struct {
        const char *why;
        nuv_ulong length;
        nuv_char *payload;
    } cases[] = {
        {"payload missing", 3, nullptr},
        {"count past INT_MAX", static_cast<nuv_ulong>(INT_MAX) - 12, &byte},
        {"largest length", 0xFFFFFFFFu, &byte},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ssdp_unframed_write_req_s req{0x31, 1, 2, c.length, 0, c.payload, 0};
        Packed p = pack(imssdp_unframed_write_pack, &req);
        EXPECT_EQ(p.rc, -1);
        EXPECT_TRUE(p.restUntouched());
    }
}

TEST(SsdpPack, NullPointersAreRefused) {
    Packer packers[] = {imssdp_dload_pack,
                        imssdp_dload_to_sdp_pack,
                        imssdp_hello_pack,
                        imssdp_open_unframed_pack,
                        NUVSDKLITELIBSDP_imssdp_open_unframed_pack,
                        imssdp_unframed_write_pack,
                        imssdp_get_image_preference_pack,
                        NUVSDKLITEFW_imssdp_get_image_preference_pack,
                        imssdp_done_pack,
                        imssdp_donefinal_pack};
    // Each packer must refuse a null request, writing nothing, and must also refuse a null
    // destination.
    for (Packer packer : packers) {
        Packed p = pack(packer, nullptr);
        EXPECT_EQ(p.rc, -1);
        EXPECT_TRUE(p.restUntouched());
        // A value-initialised open unframed request is passed, so only the null destination is
        // wrong in the second call.
        ssdp_open_unframed_req_s req{}; // large enough for every request
        EXPECT_EQ(packer(&req, nullptr), -1);
    }
    Unpacker unpackers[] = {imssdp_dload_to_sdp_unpack,
                            imssdp_hello_unpack,
                            imssdp_open_unframed_unpack,
                            NUVSDKLITELIBSDP_imssdp_open_unframed_unpack,
                            imssdp_unframed_write_unpack,
                            imssdp_get_image_preference_unpack,
                            NUVSDKLITEFW_imssdp_get_image_preference_unpack,
                            imssdp_done_unpack,
                            imssdp_error_unpack};
    for (Unpacker unpacker : unpackers) {
        // The message is zeroed and long enough that only the null record is wrong in the second
        // call.
        nuv_uint8 message[300] = {};
        ssdp_done_rsp_s rsp;
        std::memset(&rsp, kUntouched, sizeof rsp);
        EXPECT_EQ(unpacker(nullptr, &rsp), -1);
        EXPECT_EQ(unpacker(message, nullptr), -1);
        // rsp is a done response for every unpacker, but it is handed over only with a null
        // message, so its first byte must keep the fill.
        EXPECT_EQ(rsp.command, kUntouched);
    }
}

// Each answer is read from a heap copy of exactly its minimum size.
template <class Rsp>
Rsp unpack(Unpacker unpacker, Bytes message, int *rc = nullptr) {
    // The record is filled with kUntouched so the test can tell which members the unpacker set.
    Rsp rsp;
    std::memset(&rsp, kUntouched, sizeof rsp);
    const int result = unpacker(message.data(), &rsp);
    // The result is reported only when the caller asks for it.
    if (rc) *rc = result;
    return rsp;
}

TEST(SsdpUnpack, DloadToSdpReadsOnlyTheCommand) {
    // The whole answer is its command byte, and the assertion ties that length to
    // SSDP_DLOAD_TO_SDP_RSP_MIN.
    Bytes message{0x02};
    ASSERT_EQ(message.size(), std::size_t{SSDP_DLOAD_TO_SDP_RSP_MIN});
    int rc = -2;
    auto rsp = unpack<ssdp_dload_to_sdp_rsp_s>(imssdp_dload_to_sdp_unpack, message, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(rsp.command, 0x02);
    // Only the command is read, so each response byte must keep the fill.
    for (std::uint8_t b : rsp.response) ASSERT_EQ(b, kUntouched);
}

TEST(SsdpUnpack, OpenUnframedAndUnframedWriteFields) {
    // The 8 bytes are the command, the status 01 02 low byte first (0x0201), the window 0x0A as
    // one byte, and 00 10 00 80 (0x80001000).
    const Bytes open{0x74, 0x01, 0x02, 0x0A, 0x00, 0x10, 0x00, 0x80};
    ASSERT_EQ(open.size(), std::size_t{SSDP_OPEN_UNFRAMED_RSP_MIN});
    for (Unpacker unpacker : {imssdp_open_unframed_unpack, NUVSDKLITELIBSDP_imssdp_open_unframed_unpack}) {
        int rc = -2;
        auto rsp = unpack<ssdp_open_unframed_rsp_s>(unpacker, open, &rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(rsp.command, 0x74);
        EXPECT_EQ(rsp.status, 0x0201);
        EXPECT_EQ(rsp.window_size, 0x0A);
        EXPECT_EQ(rsp.max_payload_length, 0x80001000u);
    }
    // The 9 bytes are the command, the sequence number, the address and the status 34 12 (0x1234).
    const Bytes write{0x32, 0xB2, 0xA1, 0x0F, 0x0E, 0x0D, 0x0C, 0x34, 0x12};
    ASSERT_EQ(write.size(), std::size_t{SSDP_UNFRAMED_WRITE_RSP_MIN});
    int rc = -2;
    auto rsp = unpack<ssdp_unframed_write_rsp_s>(imssdp_unframed_write_unpack, write, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(rsp.command, 0x32);
    EXPECT_EQ(rsp.sequence_number, 0xA1B2);
    EXPECT_EQ(rsp.address, 0x0C0D0E0Fu);
    EXPECT_EQ(rsp.status, 0x1234);
}

// Every field at its offset, integers low byte first, read from exactly 49 bytes.
TEST(SsdpUnpack, HelloFields) {
    // The message is 1 + 32 + 2 + 4 + 4 + 1 + 2 + 2 + 1 = 49 bytes.
    Bytes message{0x02};
    // Magic bytes 0x40 to 0x5F are all distinct, so a shifted copy changes the first or last one.
    for (std::uint8_t i = 0; i < 32; ++i) message.push_back(static_cast<std::uint8_t>(0x40 + i));
    message.insert(message.end(), {0x06, 0x04,                   // versions
                                   0x00, 0x00, 0x10, 0x00,       // block size
                                   0x78, 0x56, 0x34, 0x12,       // flash base
                                   0x09,                         // flash id length
                                   0x01, 0x80,                   // window
                                   0x22, 0x11,                   // sectors
                                   0x30});
    ASSERT_EQ(message.size(), std::size_t{SSDP_HELLO_RSP_MIN});
    int rc = -2;
    auto rsp = unpack<ssdp_hello_rsp_s>(imssdp_hello_unpack, message, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(rsp.command, 0x02);
    EXPECT_EQ(rsp.magic[0], 0x40);
    EXPECT_EQ(rsp.magic[31], 0x40 + 31);
    EXPECT_EQ(rsp.max_version, 6);
    EXPECT_EQ(rsp.min_version, 4);
    EXPECT_EQ(rsp.max_block_size, 0x00100000u);
    EXPECT_EQ(rsp.flash_base_address, 0x12345678u);
    EXPECT_EQ(rsp.flash_id_length, 9);
    EXPECT_EQ(rsp.window_size, 0x8001);
    EXPECT_EQ(rsp.sector_count, 0x1122);
    EXPECT_EQ(rsp.features, 0x30);
}

// The answer is command 0x76, the announced count, then present entries of 17 bytes each: a type
// byte 0x10+i and 16 identifier bytes i*16+j. Two entries make 2 + 34 = 36 bytes.
Bytes preferenceAnswer(std::uint8_t announced, unsigned present) {
    Bytes m{0x76, announced};
    for (unsigned i = 0; i < present; ++i) {
        m.push_back(static_cast<std::uint8_t>(0x10 + i));
        for (unsigned j = 0; j < 16; ++j) m.push_back(static_cast<std::uint8_t>(i * 16 + j));
    }
    return m;
}

// More than 12 announced: 12 kept, and only the bytes of 12 entries are read.
TEST(SsdpUnpack, ImagePreferenceKeepsAtMostTwelveEntries) {
    // When more than 12 entries are announced, the message still holds only 12. That is 2 + 12*17
    // = 206 bytes, so reading a 13th entry would leave the buffer.
    struct {
        std::uint8_t announced;
        unsigned kept;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {12, 12}, {13, 12}, {15, 12}, {255, 12}};
    for (Unpacker unpacker : {imssdp_get_image_preference_unpack, NUVSDKLITEFW_imssdp_get_image_preference_unpack}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << "announced " << int(c.announced));
            Bytes message = preferenceAnswer(c.announced, c.kept);
            // SSDP_IMAGE_PREFERENCE_RSP_MIN must give the built length, so it too counts at most
            // 12 entries.
            ASSERT_EQ(message.size(), std::size_t(SSDP_IMAGE_PREFERENCE_RSP_MIN(c.announced)));
            int rc = -2;
            auto rsp = unpack<ssdp_get_image_preference_rsp_t>(unpacker, message, &rc);
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(rsp.command, 0x76);
            // The stored count is the kept count, so 255 announced yields 12.
            EXPECT_EQ(rsp.total_entries_in_list, c.kept);
            for (unsigned i = 0; i < SSDP_IMAGE_PREFERENCE_ENTRIES; ++i) {
                const ssdp_img_pref_t &e = rsp.ssdp_img_pref[i];
                if (i < c.kept) {
                    EXPECT_EQ(e.image_type, 0x10 + i);
                    EXPECT_EQ(e.image_identifier[0], i * 16);
                    EXPECT_EQ(e.image_identifier[15], i * 16 + 15);
                } else {
                    // Entries beyond the kept count must not be written.
                    EXPECT_EQ(e.image_type, kUntouched);
                    EXPECT_EQ(e.image_identifier[15], kUntouched);
                }
            }
        }
    }
}

struct TextCase {
    std::size_t length; // characters of the modem's text
    bool terminated;    // whether a NUL follows them; if not, more characters follow instead
    std::size_t kept;   // characters stored
};

// Texts of 254, 255 and 300 characters, with and without their NUL: at most 255 are read and kept.
// The message ends where the unpacker must stop reading.
const TextCase kTextCases[] = {
    {0, true, 0}, {1, true, 1}, {254, true, 254}, {255, true, 255}, {300, true, 255},
    {254, false, 255}, {255, false, 255}, {300, false, 255},
};

// The text is the lower-case letters a to z repeated, with no NUL.
Bytes text(std::size_t n) {
    Bytes t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<std::uint8_t>('a' + i % 26);
    return t;
}

// The message as far as a reader may go: the text up to its NUL, and never past 255 characters.
Bytes withText(Bytes head, const TextCase &c) {
    // Without a NUL, at least 300 characters are built so that nothing stops the reader before
    // 255. For {254, false}: 300 characters, 255 readable, 255 kept. For {255, true}: 255
    // characters plus a NUL, but only 255 bytes enter, so the reader must stop without seeing the
    // NUL.
    Bytes t = text(c.terminated ? c.length : std::max<std::size_t>(c.length, 300));
    if (c.terminated) t.push_back(0);
    // The message ends after at most 255 text bytes, so reading a 256th byte would go past the
    // heap buffer.
    const std::size_t readable = std::min<std::size_t>(t.size(), 255);
    head.insert(head.end(), t.begin(), t.begin() + static_cast<long>(readable));
    return head;
}

TEST(SsdpUnpack, DoneTextIsBoundedAndTerminated) {
    for (const auto &c : kTextCases) {
        SCOPED_TRACE(::testing::Message() << c.length << " characters" << (c.terminated ? "" : ", no NUL"));
        // The head is command 0x7A, session status 01 80 (0x8001) and failed image type 0x0D,
        // followed by the text.
        Bytes message = withText({0x7A, 0x01, 0x80, 0x0D}, c);
        // A short text gives a message shorter than SSDP_DONE_RSP_MIN, but it must never be
        // longer.
        ASSERT_LE(message.size(), std::size_t{SSDP_DONE_RSP_MIN});
        int rc = -2;
        auto rsp = unpack<ssdp_done_rsp_s>(imssdp_done_unpack, message, &rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(rsp.command, 0x7A);
        EXPECT_EQ(rsp.session_status, 0x8001);
        EXPECT_EQ(rsp.failed_image_type, 0x0D);
        Bytes expected = text(c.kept);
        EXPECT_EQ(Bytes(rsp.error_description, rsp.error_description + c.kept), expected);
        // The NUL is stored even after 255 characters, at index 255.
        EXPECT_EQ(rsp.error_description[c.kept], '\0');
    }
}

TEST(SsdpUnpack, ErrorTextIsBoundedAndTerminated) {
    for (const auto &c : kTextCases) {
        SCOPED_TRACE(::testing::Message() << c.length << " characters" << (c.terminated ? "" : ", no NUL"));
        // The head is command 0x0D and error code 04 03 02 81, low byte first, giving 0x81020304.
        Bytes message = withText({0x0D, 0x04, 0x03, 0x02, 0x81}, c);
        ASSERT_LE(message.size(), std::size_t{SSDP_ERROR_RSP_MIN});
        int rc = -2;
        auto rsp = unpack<ssdp_error_rsp_s>(imssdp_error_unpack, message, &rc);
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(rsp.command, 0x0D);
        EXPECT_EQ(rsp.error_code, 0x81020304u);
        EXPECT_EQ(Bytes(rsp.error_description, rsp.error_description + c.kept), text(c.kept));
        EXPECT_EQ(rsp.error_description[c.kept], '\0');
    }
}

} // namespace
