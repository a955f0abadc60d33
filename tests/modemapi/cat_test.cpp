// CAT envelope command and terminal response: the TLV layout, the data copy and its bounds.
#include <gtest/gtest.h>

#include <vector>

#include "modemapi/qacat.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

using Packer = eQCWWANError (*)(WORD *, BYTE *, ULONG, ULONG, BYTE *);

// One pack row: the CAT packer, the message id it should write, the id and length arguments, the
// bytes offered, and the TLV bytes expected.
struct PackCase {
    const char *name;
    Packer packer;
    WORD messageId;
    // Both are passed to the packer as given. How many bytes of id end up in the TLV depends on
    // the message.
    ULONG id, dataLen;
    Bytes data;    // what pData points at
    bool nullData; // pData null
    Bytes tlvs;    // the expected TLV run
};
void PrintTo(const PackCase &c, std::ostream *os) { *os << c.name; }

class CatPack : public ::testing::TestWithParam<PackCase> {};

TEST_P(CatPack, WritesHeaderFieldsThenExactlyDataLenBytes) {
    const PackCase &c = GetParam();
    // Copied so that data() yields a non-const pointer the packer can take.
    Bytes data = c.data;
    Packed p = pack([&](WORD *len, BYTE *body) {
        // nullData forces a null pointer even when dataLen is nonzero, which tests that dataLen
        // alone does not add a TLV.
        return c.packer(len, body, c.id, c.dataLen, c.nullData ? nullptr : data.data());
    });
    ASSERT_EQ(p.rc, eQCWWAN_ERR_NONE);
    // An empty tlvs means the expected message carries no TLV at all.
    EXPECT_EQ(p.message, message(c.messageId, {c.tlvs}));
}

// For an envelope with id 0x12345678, only 0x78 and 0x56 are written, then the length 1 as 0x01
// 0x00, then the data. A terminal response with id 0xA1B2C3D4 writes all four id bytes, low first.
// A zero length still writes the header fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatPack,
    ::testing::Values(
        PackCase{"EnvelopeWithData", PkQmiCatSendEnvelopeCmd, 0x0022, 1, 3, {0xAA, 0xBB, 0xCC}, false,
                 tlv(0x01, {0x01, 0x00, 0x03, 0x00, 0xAA, 0xBB, 0xCC})},
        PackCase{"EnvelopeKeepsTheLow16BitsOfTheCommand", PkQmiCatSendEnvelopeCmd, 0x0022, 0x12345678, 1, {0x5A},
                 false, tlv(0x01, {0x78, 0x56, 0x01, 0x00, 0x5A})},
        PackCase{"EnvelopeCopiesOnlyDataLenOfALongerBuffer", PkQmiCatSendEnvelopeCmd, 0x0022, 2, 2, {1, 2, 3, 4},
                 false, tlv(0x01, {0x02, 0x00, 0x02, 0x00, 1, 2})},
        PackCase{"EnvelopeWithoutDataLeavesTheTlvOut", PkQmiCatSendEnvelopeCmd, 0x0022, 1, 3, {}, true, {}},
        PackCase{"EnvelopeOfZeroLength", PkQmiCatSendEnvelopeCmd, 0x0022, 7, 0, {0xEE}, false,
                 tlv(0x01, {0x07, 0x00, 0x00, 0x00})},
        PackCase{"TerminalResponseOfZeroLength", PkQmiCatSendTerminalResponse, 0x0021, 0x10, 0, {0xEE}, false,
                 tlv(0x01, {0x10, 0x00, 0x00, 0x00, 0x00, 0x00})},
        PackCase{"TerminalResponseWithData", PkQmiCatSendTerminalResponse, 0x0021, 0xA1B2C3D4, 2, {0x81, 0x03},
                 false, tlv(0x01, {0xD4, 0xC3, 0xB2, 0xA1, 0x02, 0x00, 0x81, 0x03})},
        PackCase{"TerminalResponseWithoutDataLeavesTheTlvOut", PkQmiCatSendTerminalResponse, 0x0021, 5, 9, {}, true,
                 {}}),
    [](const auto &p) { return std::string(p.param.name); });

// A length the request buffer cannot hold stops at its end: no write past it, no 16-bit length that
// disagrees with what follows.
TEST(CatPack, DataLongerThanTheRequestBufferIsRefused) {
    // QM_REQBUF_SIZE is the first length the request buffer cannot hold. 0x10003 is too large as
    // well and also does not fit in 16 bits, where it would become 3.
    for (ULONG dataLen : {ULONG{QM_REQBUF_SIZE}, ULONG{0x10003}}) {
        std::vector<BYTE> data(dataLen, 0x11);
        EXPECT_EQ(pack([&](WORD *len, BYTE *b) { return PkQmiCatSendEnvelopeCmd(len, b, 1, dataLen, data.data()); }).rc,
                  eQCWWAN_ERR_BUFFER_SZ);
        EXPECT_EQ(
            pack([&](WORD *len, BYTE *b) { return PkQmiCatSendTerminalResponse(len, b, 1, dataLen, data.data()); }).rc,
            eQCWWAN_ERR_BUFFER_SZ);
    }
}

TEST(CatUnpack, ResultOnlyForBothMessages) {
    QmiCatSendEnvelopeCmdResp env{};
    // A failing result(1, 0x0A) returns eQCWWAN_ERR_QMI_OFFSET + 0x0A, and the unpacker still
    // stores the device result 1.
    EXPECT_EQ(unpack(message(0x0022, {result(1, 0x0A)}), [&](BYTE *m) { return UpkQmiCatSendEnvelopeCmd(m, &env); }),
              eQCWWAN_ERR_QMI_OFFSET + 0x0A);
    EXPECT_EQ(env.results.DeviceResult, 1);
    QmiCatSendTerminalResponseResp term{};
    // The extra TLV 0x10 does not change the success code, and TlvResultCode 1 shows the result
    // TLV was read.
    EXPECT_EQ(unpack(message(0x0021, {result(), tlv(0x10, {1})}),
                     [&](BYTE *m) { return UpkQmiCatSendTerminalResponse(m, &term); }),
              eQCWWAN_ERR_NONE);
    EXPECT_EQ(term.results.TlvResultCode, 1u);
    // Each unpacker only takes its own message.
    EXPECT_EQ(unpack(message(0x0021, {result()}), [&](BYTE *m) { return UpkQmiCatSendEnvelopeCmd(m, &env); }),
              eQCWWAN_ERR_INVALID_QMI_RSP);
}

} // namespace
