// Image identification: inspection of real image files of every kind the runtime recognises (and
// of files it does not), and the values derived from a firmware identifier.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "modemapi/imimage.h"
#include "modemrt/imfiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends exactly n bytes of text, NUL-padded.
void field(Bytes &out, const std::string &text, std::size_t n) {
    // Writes exactly n bytes: the characters of text while they last, then NULs. A longer text is
    // cut at n, so "V1" in an 84-byte field becomes 'V', '1' and 82 zeros.
    for (std::size_t i = 0; i < n; ++i) out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// The array reference accepts only a literal of exactly IMFILE_MAGIC_SIZE characters plus its NUL,
// and it copies the characters without that NUL.
Bytes magic(const char (&m)[IMFILE_MAGIC_SIZE + 1]) { return Bytes(m, m + IMFILE_MAGIC_SIZE); }

// Layout: the magic, one type byte, a four-byte version id low byte first, a 16-byte id text and a
// 100-byte version text.
Bytes gobiImage(std::uint8_t type) {
    Bytes out = magic(IMFILE_MAGIC_GOBI_MBN);
    out.push_back(type);
    for (std::uint8_t b : {0x04, 0x03, 0x02, 0x01}) out.push_back(b); // version id 0x01020304
    // Sixteen characters fill the whole field, so the id has no NUL and the test compares all 16
    // bytes.
    field(out, "ID-0123456789ABC", 16);
    field(out, "SWI9X15C_05.05.58.00 r27038", 100);
    return out;
}

// A firmware package as download tools make it: the 400-byte header (no marker of any kind in its
// reserved bytes), then the image.
Bytes package(const std::string &type, const std::string &product, const std::string &version, std::uint32_t image,
              long announced = -1) {
    // After this prefix the type lands at bytes 268-271, the product at 272-275, the big-endian
    // size at 276-279, four zero bytes at 280-283, the version at 284-367 and an 8-byte field at
    // 368-375.
    Bytes out(256 + 12, 0);
    field(out, type, 4);
    field(out, product, 4);
    // A negative announced means the header states the true image length. Otherwise it states
    // announced, so a package of 100 image bytes can claim 99.
    const std::uint32_t size = announced < 0 ? image : static_cast<std::uint32_t>(announced);
    // The most significant byte goes first, so an image of 5000 bytes gives 00 00 13 88.
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(size >> shift));
    out.insert(out.end(), 4, 0);
    field(out, version, 84);
    field(out, "20261217", 8);
    // Pads the header to exactly 400 bytes before the image begins.
    out.resize(400, 0);
    // The image is image bytes of 0x5A, so an image of zero leaves the file at 400 bytes.
    out.resize(400 + image, 0x5A);
    return out;
}

// Each test gets its own temporary directory. Every file made through write() is recorded so that
// TearDown can remove it before it removes the directory.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/im_image_test.XXXXXX";
        // mkdtemp rewrites the XXXXXX of tmpl in place, so tmpl holds the created name afterwards.
        // If it fails, the assertion ends the test before dir_ is used.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // rmdir removes only an empty directory, so each recorded file is unlinked first.
        for (const auto &f : files_) unlink(f.c_str());
        rmdir(dir_.c_str());
    }
    std::string write(const std::string &name, const Bytes &content) {
        std::string path = dir_ + "/" + name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(content.data()),
                                                    static_cast<std::streamsize>(content.size()));
        files_.push_back(path);
        return path;
    }
    std::string dir_;
    std::vector<std::string> files_;
};

struct Inspected {
    imerrcodes_e rc;
    im_image_info_s info;
};

Inspected inspect(std::string path) {
    Inspected out{};
    // Every byte the getter does not write keeps 0xA5, and the missing-file test compares against
    // that fill.
    std::memset(&out.info, 0xA5, sizeof out.info);
    // path is this function's own copy, so its buffer lives only until return. The pointer is
    // cleared before the record is handed back so that no caller holds it.
    out.info.pimgpath = path.data();
    out.rc = imuser_image_info_get(&out.info);
    out.info.pimgpath = nullptr;
    return out;
}

// strnlen stops at n, so a field filled to its end without a NUL yields n characters and nothing
// beyond the field is read.
std::string text(const nuv_char *p, std::size_t n) { return std::string(p, strnlen(p, n)); }

TEST_F(ImageFiles, GobiImageIsReadByItsGetter) {
    Inspected r = inspect(write("amss.mbn", gobiImage(MBN_IMG_TYPE_AMSS)));
    ASSERT_EQ(r.rc, IMERRNONE);
    EXPECT_EQ(r.info.imgtype, FW_IMG_TYPE_MBN_GOBI);
    const gobi_mbn_img_info_s &g = r.info.imginfo.gobiinfo;
    EXPECT_EQ(g.type, MBN_IMG_TYPE_AMSS);
    // The bytes 04 03 02 01 written by gobiImage read back as 0x01020304, so the getter takes the
    // version id low byte first.
    EXPECT_EQ(g.versionid, 0x01020304u);
    EXPECT_EQ(std::string(g.imgidstr, 16), "ID-0123456789ABC");
    EXPECT_EQ(text(g.imgvrsnstr, 100), "SWI9X15C_05.05.58.00 r27038");

    Inspected uqcn = inspect(write("uqcn.mbn", gobiImage(MBN_IMG_TYPE_UQCN)));
    EXPECT_EQ(uqcn.rc, IMERRNONE);
    EXPECT_EQ(uqcn.info.imginfo.gobiinfo.type, MBN_IMG_TYPE_UQCN);
}

// A package is known by its header alone; its identification comes from the header's fields.
TEST_F(ImageFiles, PackagesAreKnownByTheirHeader) {
    // Each case gives the file name, its content, and the model, version and package id expected
    // from it.
    struct {
        const char *name;
        Bytes content;
        const char *model, *version, *packageId;
    } cases[] = {
        {"full.cwe", package("SPKG", "9X30", "SWI9X30C_02.24.05.06 r7040 CARMD-EV-FRMWR2 2017/05/19", 5000), "9X30",
         "02.24.05.06", "SPKG"},
        {"short-fields.cwe", package("APP", "MC", "V1.0", 1), "MC", "V1.0", "APP"},
        {"long-version.cwe", package("APPL", "9X50", "SWI9X50C_01.08.04.00.12345678901234", 64), "9X50",
         "01.08.04.00.1234", "APPL"},
    };
    // The version expectations are the text after the underscore up to the first space, cut to 16
    // characters, as in "01.08.04.00.1234". "V1.0" has no underscore and is kept whole.
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        Inspected r = inspect(write(c.name, c.content));
        ASSERT_EQ(r.rc, IMERRNONE);
        EXPECT_EQ(r.info.imgtype, FW_IMG_TYPE_KEX);
        const kex_img_info_s &k = r.info.imginfo.kexinfo;
        EXPECT_EQ(text(k.modelid_str, 11), c.model);
        EXPECT_EQ(text(k.fwversion_str, 16), c.version);
        // The package id repeats the 4-byte type field, so "APP" comes back without its NUL
        // padding.
        EXPECT_EQ(text(k.packageid_str, 4), c.packageId);
        // The header has no source for these three values, so each must come back empty.
        EXPECT_EQ(text(k.sku_str, 11), "");
        EXPECT_EQ(text(k.carrier_str, 16), "");
        EXPECT_EQ(text(k.priversion_str, 8), "");
    }
}

// The kind is recorded even when no getter serves it; a getter's own failure passes through.
TEST_F(ImageFiles, KindsWithoutAGetterAndBrokenFiles) {
    // The header announces 100 image bytes, but only 99 follow.
    Bytes truncated = package("APPL", "9X50", "V1", 100);
    truncated.resize(truncated.size() - 1);
    Bytes notText = package("APPL", "9X50", "V1", 100);
    // Byte 272 is the first byte of the product field, and 0x01 there makes that field non-text.
    notText[272] = 0x01;
    // The plain MBN magic alone and a Gobi image of type 0x42 are still classified even though
    // they are unsupported. Each broken package is not classified at all: one byte short,
    // announcing 99 of 100 bytes, empty, or holding a non-text byte.
    struct {
        const char *name;
        Bytes content;
        imerrcodes_e rc;
        fw_image_type_e kind;
    } cases[] = {
        {"plain.mbn", magic(IMFILE_MAGIC_MBN), IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_MBN},
        {"notes.txt", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_INVLD},
        {"empty.bin", {}, IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_INVLD},
        {"short.cwe", truncated, IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_INVLD},
        {"longer.cwe", package("APPL", "9X50", "V1", 100, 99), IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_INVLD},
        {"no-image.cwe", package("APPL", "9X50", "V1", 0), IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_INVLD},
        {"not-text.cwe", notText, IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_INVLD},
        {"boot.mbn", gobiImage(0x42), IMERRUNSUPPORTEDIMGTYPE, FW_IMG_TYPE_MBN_GOBI},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        Inspected r = inspect(write(c.name, c.content));
        EXPECT_EQ(r.rc, c.rc);
        EXPECT_EQ(r.info.imgtype, c.kind);
    }
}

// A path that names no file leaves the record as it was (the 0xA5 fill of inspect()).
TEST_F(ImageFiles, NoFileAtThePathLeavesTheRecordUntouched) {
    // This uses the same 0xA5 fill as inspect(), so memcmp shows whether the getter wrote either
    // field.
    im_image_info_s untouched;
    std::memset(&untouched, 0xA5, sizeof untouched);
    // A missing file, the directory itself and an empty path all count as no file.
    for (const std::string &path : {dir_ + "/missing.mbn", dir_, std::string()}) {
        SCOPED_TRACE(path);
        Inspected r = inspect(path);
        EXPECT_EQ(r.rc, IMERRINVLDPATH);
        // pimgpath is left out of the comparison because inspect() nulls it.
        EXPECT_EQ(std::memcmp(&r.info.imgtype, &untouched.imgtype, sizeof untouched.imgtype), 0);
        EXPECT_EQ(std::memcmp(&r.info.imginfo, &untouched.imginfo, sizeof untouched.imginfo), 0);
    }
}

TEST(ImageInfo, NullRecordOrPathIsAnInvalidPath) {
    EXPECT_EQ(imuser_image_info_get(nullptr), IMERRINVLDPATH);
    // The record is value-initialised, so pimgpath is null while the record itself exists.
    im_image_info_s info{};
    info.imgtype = FW_IMG_TYPE_KEX;
    EXPECT_EQ(imuser_image_info_get(&info), IMERRINVLDPATH);
    EXPECT_EQ(info.imgtype, FW_IMG_TYPE_KEX);
}

struct FirmwareIdCase {
    ULONG firmwareID, selector;
    eQCWWANError rc;
    ULONG a, b; // expected outputs (0xEE: untouched)
};

// Expected rule: bits 24-25 of the identifier are the field; 2 gives a=1, 1 gives a=0, and any
// other value is refused. b is 0 if bit 8 is set, else 1 if the selector is 3, else 3 if bit 7 is
// set, else 2. For example, 0x01000080 with selector 0 has field 1, bit 8 clear, selector not 3
// and bit 7 set, so a=0 and b=3.
TEST(ParseFirmwareID, FieldAndTheOrderOfTheTests) {
    const FirmwareIdCase cases[] = {
        {0x02000000, 0, eQCWWAN_ERR_NONE, 1, 2},     // field 2, bits 7 and 8 clear
        {0x01000180, 3, eQCWWAN_ERR_NONE, 0, 0},     // bit 8 wins over the selector and bit 7
        {0x01000080, 3, eQCWWAN_ERR_NONE, 0, 1},     // the selector wins over bit 7
        {0x01000080, 0, eQCWWAN_ERR_NONE, 0, 3},     // bit 7
        {0x01000100, 0, eQCWWAN_ERR_NONE, 0, 0},     // bit 8 alone
        {0x02000000, 3, eQCWWAN_ERR_NONE, 1, 1},     // selector alone
        {0xFEFFFE7F, 2, eQCWWAN_ERR_NONE, 1, 2},     // other bits play no part
        {0x03000180, 3, eQCWWAN_ERR_INVALID_ARG, 0xEE, 0xEE}, // field 3
        {0x00000180, 3, eQCWWAN_ERR_INVALID_ARG, 0xEE, 0xEE}, // field 0
        {0xFCFFFFFF, 0, eQCWWAN_ERR_INVALID_ARG, 0xEE, 0xEE}, // field 0, every other bit set
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.firmwareID << " selector " << c.selector);
        // The 0xEE preset lets a refused case show that neither output was written.
        ULONG a = 0xEE, b = 0xEE;
        EXPECT_EQ(qaParseFirmwareID(c.firmwareID, c.selector, &a, &b), c.rc);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST(ParseFirmwareID, NullOutputIsAnInvalidArgument) {
    ULONG a = 0xEE, b = 0xEE;
    // Each null output pointer is refused on its own, and the other output must stay unwritten.
    EXPECT_EQ(qaParseFirmwareID(0x02000000, 0, nullptr, &b), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(qaParseFirmwareID(0x02000000, 0, &a, nullptr), eQCWWAN_ERR_INVALID_ARG);
    EXPECT_EQ(a, 0xEEu);
    EXPECT_EQ(b, 0xEEu);
}

} // namespace
