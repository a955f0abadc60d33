// DMS device identity and state: the responses that fill caller containers (ERI file, firmware
// image list, current PRL information, factory sequence number). Counts come from the modem and
// must neither read past the TLV nor write past the caller's room.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "modemapi/qadms.h"
#include "qmtest.hpp"

using namespace qmtest;

namespace {

// 273 = 1 type byte + 16 unique id bytes + 1 build id length byte + 255 build id bytes. Elements
// are compared byte for byte at this stride.
static_assert(sizeof(CurrImageInfo) == 273, "the image array stride");
// No padding between members, so an element's bytes can be compared directly with the wire bytes
// image() builds.
static_assert(offsetof(CurrImageInfo, uniqueID) == 1 && offsetof(CurrImageInfo, buildIDLen) == 17 &&
                  offsetof(CurrImageInfo, buildID) == 18,
              "CurrImageInfo is all bytes, in wire order");
static_assert(sizeof(FactorySequenceNumber) == 255, "FSNumber is 255 bytes");

// Buffers are filled with this byte beforehand, so any byte the unpacker writes, or fails to
// write, shows up in the byte comparisons.
constexpr BYTE kCanary = 0xA5;

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// ---- ERI file ----

struct EriCase {
    const char *name;
    Bytes value; // TLV 0x01
    WORD room;   // *pFileSize on entry
    eQCWWANError rc;
    // The value of *pFileSize after the unpack.
    WORD sizeAfter;
    Bytes stored; // the start of the file buffer afterwards; the rest keeps the canary
};

// Lets gtest print a failing case by its name instead of dumping the byte vectors.
void PrintTo(const EriCase &c, std::ostream *os) { *os << c.name; }

class DmsEriFile : public ::testing::TestWithParam<EriCase> {};

TEST_P(DmsEriFile, StoresTheFileWithinTheRoom) {
    const EriCase &c = GetParam();
    BYTE file[64];
    std::memset(file, kCanary, sizeof file);
    // On entry the size tells the unpacker how much room the file buffer has; on success it holds
    // the stored file length.
    WORD size = c.room;
    ERIFileparams eri{&size, file};
    QmiDmsZEKAGetERIFileResp r{};
    r.pERIFileparams = &eri;
    EXPECT_EQ(
        unpack(message(0x39, {result(), tlv(0x01, c.value)}), [&](BYTE *m) { return UpkQmiDmsZEKAGetERIFile(m, &r); }),
        c.rc);
    EXPECT_EQ(size, c.sizeAfter);
    Bytes expected(sizeof file, kCanary);
    std::copy(c.stored.begin(), c.stored.end(), expected.begin());
    // The whole 64 bytes are compared, so a write past the stored file shows as a lost canary.
    EXPECT_EQ(Bytes(file, file + sizeof file), expected);
}

// OneByteOverTheRoom: a 5-byte file against room 4 gives BUFFER_SZ, leaves the size at 4 and
// stores nothing. LyingLengthStoresNothing: a length of 10 with only 3 bytes after it is malformed
// and leaves the size at 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmsEriFile,
    ::testing::Values(
        EriCase{"AtTheRoom", join({le16(4), {1, 2, 3, 4}}), 4, eQCWWAN_ERR_NONE, 4, {1, 2, 3, 4}},
        EriCase{"SmallerThanTheRoom", join({le16(3), {7, 8, 9}}), 64, eQCWWAN_ERR_NONE, 3, {7, 8, 9}},
        EriCase{"OneByteOverTheRoom", join({le16(5), {1, 2, 3, 4, 5}}), 4, eQCWWAN_ERR_BUFFER_SZ, 4, {}},
        EriCase{"EmptyFile", le16(0), 4, eQCWWAN_ERR_NONE, 0, {}},
        EriCase{"BytesAfterTheFileIgnored", join({le16(2), {1, 2, 3}}), 64, eQCWWAN_ERR_NONE, 2, {1, 2}},
        EriCase{"LyingLengthStoresNothing", join({le16(10), {1, 2, 3}}), 64, eQCWWAN_ERR_MALFORMED_QMI_RSP, 64, {}},
        EriCase{"LengthCut", {0x04}, 64, eQCWWAN_ERR_MALFORMED_QMI_RSP, 64, {}},
        EriCase{"EmptyValue", {}, 64, eQCWWAN_ERR_MALFORMED_QMI_RSP, 64, {}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(DmsEriFile, MissingContainerOrMemberIsAnInvalidArgument) {
    // The file TLV is well formed here, so only the null container or the null member can make the
    // unpacker fail.
    const Bytes withFile = message(0x39, {result(), tlv(0x01, join({le16(2), {1, 2}}))});
    BYTE file[4] = {kCanary, kCanary, kCanary, kCanary};
    WORD size = sizeof file;
    struct Row {
        const char *name;
        ERIFileparams *params;
    };
    ERIFileparams noFile{&size, nullptr};
    ERIFileparams noSize{nullptr, file};
    for (const Row &row : {Row{"container", nullptr}, Row{"pFile", &noFile}, Row{"pFileSize", &noSize}}) {
        SCOPED_TRACE(row.name);
        QmiDmsZEKAGetERIFileResp r{};
        r.pERIFileparams = row.params;
        EXPECT_EQ(unpack(withFile, [&](BYTE *m) { return UpkQmiDmsZEKAGetERIFile(m, &r); }), eQCWWAN_ERR_INVALID_ARG);
        // A refused argument leaves the size and the buffer exactly as they were.
        EXPECT_EQ(size, sizeof file);
        EXPECT_EQ(file[0], kCanary);
    }
    // Without the file in the response the container is never looked at.
    QmiDmsZEKAGetERIFileResp r{};
    // r has a null container, yet this succeeds because the message carries no TLV 0x01.
    EXPECT_EQ(unpack(message(0x39, {result()}), [&](BYTE *m) { return UpkQmiDmsZEKAGetERIFile(m, &r); }),
              eQCWWAN_ERR_NONE);
}

// ---- Current firmware image list ----

// One image as the modem sends it.
Bytes image(BYTE type, BYTE idFill, const Bytes &buildId) {
    // The wire order is type, 16 unique id bytes, the build id length, then that many build id
    // bytes. kImageA is 1 + 16 + 1 + 10 = 28 bytes.
    return join({{type}, Bytes(16, idFill), {static_cast<BYTE>(buildId.size())}, buildId});
}

// The element that image() fills: unread build id bytes keep the canary.
Bytes element(BYTE type, BYTE idFill, const Bytes &buildId) {
    Bytes out = image(type, idFill, buildId);
    // Padded to the 273-byte stride, so build id bytes beyond the length keep the canary.
    out.resize(sizeof(CurrImageInfo), kCanary);
    return out;
}

// An element whose reading stopped after `readBytes` of its leading bytes.
Bytes partial(const Bytes &wire, std::size_t readBytes) {
    // Keeps the first readBytes wire bytes and fills the rest of the element with the canary.
    // partial(kImageA, 17) keeps the type and unique id but not the length byte.
    Bytes out(wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(readBytes));
    out.resize(sizeof(CurrImageInfo), kCanary);
    return out;
}

// The largest build id a single length byte allows; it fills buildID exactly.
const Bytes kId255(255, 0x33);
const Bytes kId10{'0', '1', '.', '0', '2', '.', '0', '3', '.', '0'};

struct FwCase {
    const char *name;
    Bytes value;     // TLV 0x01
    BYTE numEntries; // room on entry
    eQCWWANError rc;
    BYTE numEntriesAfter;
    std::vector<Bytes> elements; // the leading elements afterwards; the others keep the canary
};

void PrintTo(const FwCase &c, std::ostream *os) { *os << c.name; }

// The image array the unpacker may fill holds this many elements.
constexpr std::size_t kRoomElements = 4;

class DmsCurrentFirmware : public ::testing::TestWithParam<FwCase> {};

TEST_P(DmsCurrentFirmware, FillsTheImagesWithinTheRoom) {
    const FwCase &c = GetParam();
    CurrImageInfo images[kRoomElements];
    std::memset(images, kCanary, sizeof images);
    CurrentImgList list;
    // The whole list is filled with the canary, so the four version texts can be checked as
    // unwritten afterwards.
    std::memset(&list, kCanary, sizeof list);
    // On entry numEntries is the room, in elements. On success it becomes the count received; on
    // every failing case it stays as given.
    list.numEntries = c.numEntries;
    list.pCurrImgInfo = images;
    QmiDmsGetFirmwareCurrResp r{};
    r.pCurrentImgList = &list;
    EXPECT_EQ(unpack(message(0x5563, {result(), tlv(0x01, c.value)}),
                     [&](BYTE *m) { return UpkQmiDmsZEKANuvGetCurrFw(m, &r); }),
              c.rc);
    EXPECT_EQ(list.numEntries, c.numEntriesAfter);
    for (std::size_t i = 0; i < kRoomElements; ++i) {
        SCOPED_TRACE(i);
        const BYTE *at = reinterpret_cast<const BYTE *>(&images[i]);
        // Elements past the case's list must hold only the canary.
        Bytes expected = i < c.elements.size() ? c.elements[i] : Bytes(sizeof(CurrImageInfo), kCanary);
        EXPECT_EQ(Bytes(at, at + sizeof(CurrImageInfo)), expected);
    }
    // The version texts are not the unpacker's.
    const std::string untouched(16, static_cast<char>(kCanary));
    EXPECT_EQ(std::string(list.priver, 16), untouched);
    EXPECT_EQ(std::string(list.pkgver, 16), untouched);
    EXPECT_EQ(std::string(list.fwvers, 16), untouched);
    EXPECT_EQ(std::string(list.carrier, 16), untouched);
}

const Bytes kImageA = image(0x00, 0x11, kId10);
const Bytes kImageB = image(0x01, 0x22, {});

// MoreImagesThanNumEntries: 3 images against room 2 give BUFFER_SZ before any element is written.
// LyingCountKeepsNumEntries: the first image is still stored in full, but numEntries stays 4.
// BuildIdCutKeepsItsLength: with the build id cut short, the length byte is not stored either.
INSTANTIATE_TEST_SUITE_P(
    Cases, DmsCurrentFirmware,
    ::testing::Values(
        FwCase{"NoImages", {0x00}, 2, eQCWWAN_ERR_NONE, 0, {}},
        FwCase{"TwoImagesInTwoElements",
               join({{0x02}, kImageA, kImageB}),
               2,
               eQCWWAN_ERR_NONE,
               2,
               {element(0x00, 0x11, kId10), element(0x01, 0x22, {})}},
        FwCase{"BuildIdLength0GoesOnToTheNextImage",
               join({{0x02}, kImageB, kImageA}),
               4,
               eQCWWAN_ERR_NONE,
               2,
               {element(0x01, 0x22, {}), element(0x00, 0x11, kId10)}},
        FwCase{"BuildIdLength255FillsTheBuildId",
               join({{0x01}, image(0x05, 0x44, kId255)}),
               1,
               eQCWWAN_ERR_NONE,
               1,
               {element(0x05, 0x44, kId255)}},
        FwCase{"MoreImagesThanNumEntries", join({{0x03}, kImageA, kImageB, kImageA}), 2, eQCWWAN_ERR_BUFFER_SZ, 2, {}},
        FwCase{"LyingCountKeepsNumEntries",
               join({{0x02}, kImageA}),
               4,
               eQCWWAN_ERR_MALFORMED_QMI_RSP,
               4,
               {element(0x00, 0x11, kId10)}},
        FwCase{"BuildIdCutKeepsItsLength",
               join({{0x01}, Bytes(kImageA.begin(), kImageA.end() - 3)}),
               4,
               eQCWWAN_ERR_MALFORMED_QMI_RSP,
               4,
               {partial(kImageA, 17)}},
        FwCase{"UniqueIdCut",
               join({{0x01}, Bytes(kImageA.begin(), kImageA.begin() + 9)}),
               4,
               eQCWWAN_ERR_MALFORMED_QMI_RSP,
               4,
               {partial(kImageA, 1)}},
        FwCase{"BuildIdLengthMissing",
               join({{0x01}, Bytes(kImageA.begin(), kImageA.begin() + 17)}),
               4,
               eQCWWAN_ERR_MALFORMED_QMI_RSP,
               4,
               {partial(kImageA, 17)}},
        FwCase{"EmptyValue", {}, 4, eQCWWAN_ERR_MALFORMED_QMI_RSP, 4, {}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST(DmsCurrentFirmware, NullContainersAreSafe) {
    const Bytes oneImage = message(0x5563, {result(), tlv(0x01, join({{0x01}, kImageA}))});
    const Bytes noImages = message(0x5563, {result(), tlv(0x01, {0x00})});

    QmiDmsGetFirmwareCurrResp r{};
    // With no container at all the images are skipped and the unpack succeeds.
    EXPECT_EQ(unpack(oneImage, [&](BYTE *m) { return UpkQmiDmsZEKANuvGetCurrFw(m, &r); }), eQCWWAN_ERR_NONE);

    // Without an image array the room is 0, whatever numEntries says.
    CurrentImgList list{};
    list.numEntries = 5;
    r.pCurrentImgList = &list;
    // The array pointer is null, so the room counts as 0: one image gives BUFFER_SZ and numEntries
    // keeps its 5.
    EXPECT_EQ(unpack(oneImage, [&](BYTE *m) { return UpkQmiDmsZEKANuvGetCurrFw(m, &r); }), eQCWWAN_ERR_BUFFER_SZ);
    EXPECT_EQ(list.numEntries, 5);
    EXPECT_EQ(unpack(noImages, [&](BYTE *m) { return UpkQmiDmsZEKANuvGetCurrFw(m, &r); }), eQCWWAN_ERR_NONE);
    // Zero images fit any room, so the count 0 is stored even without an array.
    EXPECT_EQ(list.numEntries, 0);
}

TEST(DmsCurrentFirmware, PrefixedNamesReachTheSameCodec) {
    CurrImageInfo images[1];
    CurrentImgList list{};
    list.numEntries = 1;
    list.pCurrImgInfo = images;
    QmiDmsGetFirmwareCurrResp r{};
    r.pCurrentImgList = &list;
    const Bytes m = message(0x5563, {result(), tlv(0x01, join({{0x01}, kImageA}))});
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return NUVSDKLITE_UpkQmiDmsZEKANuvGetCurrFw(b, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_EQ(list.numEntries, 1);
    // 10 is the length of kId10.
    EXPECT_EQ(images[0].buildIDLen, kId10.size());
}

// ---- Factory sequence number ----

TEST(DmsFactorySequenceNumber, TextWithinTheFixedRoom) {
    struct Row {
        const char *name;
        Bytes value;
        std::string text; // what FSNumber holds, NUL included
    };
    // 300 characters are cut to 254 plus a NUL, which fills all 255 bytes. Shorter text is stored
    // with its NUL and nothing after it.
    const Row rows[] = {
        {"Short", {'F', 'S', 'N', '0', '1'}, std::string("FSN01", 6)},
        {"CutTo254Characters", Bytes(300, 'x'), std::string(254, 'x') + '\0'},
        {"Empty", {}, std::string(1, '\0')},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FactorySequenceNumber fsn;
        std::memset(&fsn, kCanary, sizeof fsn);
        QmiDmsZEKANuvGetFSNResp r{};
        r.pFSNumber = &fsn;
        ASSERT_EQ(unpack(message(0x5567, {result(), tlv(0x01, row.value)}),
                         [&](BYTE *m) { return UpkQmiDmsZEKANuvGetFSN(m, &r); }),
                  eQCWWAN_ERR_NONE);
        std::string expected = row.text;
        // The bytes after the stored text must keep the canary, so the comparison covers all 255
        // bytes.
        expected.resize(sizeof fsn.FSNumber, static_cast<char>(kCanary));
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(fsn.FSNumber), sizeof fsn.FSNumber), expected);
    }
}

TEST(DmsFactorySequenceNumber, NullDestinationSkipsAndPrefixedNameWorks) {
    QmiDmsZEKANuvGetFSNResp r{};
    const Bytes m = message(0x5567, {result(), tlv(0x01, {'1', '2'})});
    // A null pFSNumber makes the unpacker skip the text and still succeed.
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return UpkQmiDmsZEKANuvGetFSN(b, &r); }), eQCWWAN_ERR_NONE);
    FactorySequenceNumber fsn{};
    r.pFSNumber = &fsn;
    EXPECT_EQ(unpack(m, [&](BYTE *b) { return NUVSDKLITE_UpkQmiDmsZEKANuvGetFSN(b, &r); }), eQCWWAN_ERR_NONE);
    EXPECT_STREQ(reinterpret_cast<const char *>(fsn.FSNumber), "12");
}

// ---- Current PRL information ----

TEST(DmsCurrentPrlInfo, FillsTheGivenMembersOfTheContainer) {
    // TLV 0x10 is the version, little-endian: {0x34, 0x12} gives 0x1234. TLV 0x11 is the one-byte
    // preference.
    const Bytes both = message(0x53, {result(), tlv(0x10, {0x34, 0x12}), tlv(0x11, {0x02})});
    struct Row {
        const char *name;
        bool container, version, preference;
        Bytes received;
        eQCWWANError rc;
        WORD versionAfter;
        BYTE preferenceAfter;
    };
    // VersionCut sends one byte of the two-byte version: the result is malformed, and neither
    // value is written, the preference included.
    const Row rows[] = {
        {"Both", true, true, true, both, eQCWWAN_ERR_NONE, 0x1234, 0x02},
        {"VersionOnly", true, true, false, both, eQCWWAN_ERR_NONE, 0x1234, kCanary},
        {"PreferenceOnly", true, false, true, both, eQCWWAN_ERR_NONE, 0xA5A5, 0x02},
        {"NullContainerSkipsBoth", false, true, true, both, eQCWWAN_ERR_NONE, 0xA5A5, kCanary},
        {"VersionCut", true, true, true, message(0x53, {result(), tlv(0x10, {0x34}), tlv(0x11, {0x02})}),
         eQCWWAN_ERR_MALFORMED_QMI_RSP, 0xA5A5, kCanary},
        {"NoValueTlvs", true, true, true, message(0x53, {result()}), eQCWWAN_ERR_NONE, 0xA5A5, kCanary},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        WORD version = 0xA5A5;
        BYTE preference = kCanary;
        // A null member makes the unpacker skip only that value; a null container skips both.
        CurrentPRLInfo info{row.version ? &version : nullptr, row.preference ? &preference : nullptr};
        QmiDmsZEKAGetCurrentPRLInfoResp r{};
        r.pCurrentPRLInfo = row.container ? &info : nullptr;
        EXPECT_EQ(unpack(row.received, [&](BYTE *m) { return UpkQmiDmsZEKAGetCurrentPRLInfo(m, &r); }), row.rc);
        EXPECT_EQ(version, row.versionAfter);
        EXPECT_EQ(preference, row.preferenceAfter);
    }
}

} // namespace
