// The capture session driven block by block: region tables, NAK counting, short and bad
// frames, read requests on the wire (through a pseudo-terminal), storing responses,
// progress and the final console lines.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include "memtrawl.h"
#include "proc.h"
#include "serialcomm.h"

namespace {

typedef std::vector<uint8> Bytes;

// Bit-by-bit reflected 16-bit CRC. The register starts at 0xFFFF, and each byte is XORed into its
// low bits. Each bit is shifted out least significant first, with 0x8408 fed back whenever a 1
// leaves. The register is inverted at the end. Frame() appends the result low byte first.
uint16 Crc(const Bytes &data)
{
    uint16 reg = 0xFFFF;
    for (uint8 b : data) {
        reg ^= b;
        for (int i = 0; i < 8; i++)
            reg = static_cast<uint16>((reg & 1) ? (reg >> 1) ^ 0x8408 : reg >> 1);
    }
    return static_cast<uint16>(reg ^ 0xFFFF);
}

// Byte stuffing: each 0x7E or 0x7D becomes 0x7D followed by the byte XOR 0x20, so 0x7E turns into
// 7D 5E and 0x7D into 7D 5D. Every other byte passes unchanged, so the output is at most twice the
// input.
Bytes Escaped(const Bytes &raw)
{
    Bytes out;
    for (uint8 b : raw) {
        if (b == 0x7E || b == 0x7D) {
            out.push_back(0x7D);
            out.push_back(b ^ 0x20);
        } else {
            out.push_back(b);
        }
    }
    return out;
}

// A framed packet as the modem sends it.
Bytes Frame(const Bytes &payload, bool leadingFlag = true, bool badCrc = false)
{
    Bytes raw = payload;
    // The CRC covers the unescaped payload only. badCrc XORs a fixed non-zero mask into it, so the
    // trailer can never match what the receiver computes.
    uint16 crc = static_cast<uint16>(Crc(payload) ^ (badCrc ? 0x1234 : 0));
    // The CRC goes out low byte first, then high byte.
    raw.push_back(static_cast<uint8>(crc));
    raw.push_back(static_cast<uint8>(crc >> 8));
    Bytes out;
    // Passing false builds a frame that has only the closing flag, so tests can check that both
    // forms are accepted.
    if (leadingFlag)
        out.push_back(0x7E);
    // The CRC bytes are escaped together with the payload, so a CRC byte equal to 0x7E cannot end
    // the frame early.
    Bytes esc = Escaped(raw);
    out.insert(out.end(), esc.begin(), esc.end());
    out.push_back(0x7E);
    return out;
}

// Big-endian: the most significant byte is written first, so 0x7E7D0000 is written as 7E 7D 00 00.
void PutBe32(Bytes &b, uint32 v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(static_cast<uint8>(v >> s));
}

// One region-table entry, as Entries() encodes it.
struct Entry {
    uint32 base;
    uint32 length;
    std::string desc;
    std::string name;
};

// Encodes each entry as a 1 byte, then base and length as big-endian 32-bit values, then desc and
// a NUL, then name and a NUL. The fixed part is 9 bytes, so the "Main RAM"/"main.bin" entry takes
// 9 + 9 + 9 = 27 bytes.
Bytes Entries(const std::vector<Entry> &entries)
{
    Bytes b;
    for (const Entry &e : entries) {
        b.push_back(1);
        PutBe32(b, e.base);
        PutBe32(b, e.length);
        b.insert(b.end(), e.desc.begin(), e.desc.end());
        b.push_back(0);
        b.insert(b.end(), e.name.begin(), e.name.end());
        b.push_back(0);
    }
    return b;
}

// Region-table payload: code 0x11, a 16-bit big-endian count of entry bytes, then the entries.
// When announced is non-negative it replaces the real size, so tests can send counts that disagree
// with the bytes. Only the low 16 bits are kept; 3000, for example, becomes 0B B8.
Bytes TablePayload(const Bytes &entries, long announced = -1)
{
    size_t n = announced >= 0 ? static_cast<size_t>(announced) : entries.size();
    Bytes p = {0x11, static_cast<uint8>(n >> 8), static_cast<uint8>(n)};
    p.insert(p.end(), entries.begin(), entries.end());
    return p;
}

// Framed read response: code 0x13, a 32-bit address, a 16-bit data length taken from data.size(),
// then the data. Callers wrap it in Frame().
Bytes FramedRead(uint32 address, const Bytes &data)
{
    Bytes p = {0x13};
    PutBe32(p, address);
    p.push_back(static_cast<uint8>(data.size() >> 8));
    p.push_back(static_cast<uint8>(data.size()));
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

// Unframed read response: code 0x15, three fixed bytes, the 32-bit address, a 32-bit announced
// length that may differ from data.size(), then the data. Tests feed it raw, with no flag, CRC or
// escaping.
Bytes UnframedRead(uint32 address, uint32 announced, const Bytes &data)
{
    Bytes p = {0x15, 0xAA, 0xBB, 0xCC};
    PutBe32(p, address);
    PutBe32(p, announced);
    p.insert(p.end(), data.begin(), data.end());
    return p;
}

// Builds a deterministic pattern in which byte i is seed + 31*i mod 256. Different seeds give
// different chunks, so the contents of stored files can be compared byte for byte.
Bytes Data(size_t n, uint8 seed)
{
    Bytes d;
    for (size_t i = 0; i < n; i++)
        d.push_back(static_cast<uint8>(seed + i * 31));
    return d;
}

class Session : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Console output goes to a temporary file so that Console() can read back exactly what was
        // printed.
        console_ = std::tmpfile();
        ASSERT_NE(console_, nullptr);
        SetConsoleStream(console_);
        ASSERT_NE(getcwd(oldCwd_, sizeof oldCwd_), nullptr);
        // Working from the temporary directory lets tests find output files by their bare names,
        // such as "a.bin", and check through ListDir that nothing else was created.
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);

        // A pseudo-terminal stands in for the modem. OpenDMPort() gets the slave path, so whatever
        // the code under test writes can be read from master_.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        char slave[256];
        ASSERT_EQ(ptsname_r(master_, slave, sizeof slave), 0);
        // The master is non-blocking, so read() in Sent() cannot hang once poll() reports data.
        ASSERT_EQ(fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK), 0);

        // The globals are cleared before the port is opened, so every test starts with no regions,
        // no progress and empty serial buffers.
        std::memset(&MemDumpInfo, 0, sizeof MemDumpInfo);
        std::memset(&sRamDumpProgress, 0, sizeof sRamDumpProgress);
        std::memset(&sSerialInfo, 0, sizeof sSerialInfo);
        ASSERT_EQ(OpenDMPort(slave), 1);
        port_ = slave;
        // A fresh attempt starts in STATE_DEVICE_DETECTION. Tests that do not set a state rely on
        // this.
        RamDumpBeginAttempt(&attempt_, 1);
        Console();  // drop "Port open Success"
    }

    void TearDown() override
    {
        // Teardown runs in reverse order: the attempt ends, the port closes, and console
        // redirection is undone before its file is closed.
        RamDumpEndAttempt();
        CloseDMPort();
        SetConsoleStream(nullptr);
        std::fclose(console_);
        close(master_);
        // Returns to the working directory saved in SetUp.
        ASSERT_EQ(chdir(oldCwd_), 0);
    }

    // Console output since the last call.
    std::string Console()
    {
        std::fflush(console_);
        // ftell() after fflush() gives the total written so far. Only the range from consumed_ to
        // there is new.
        long end = std::ftell(console_);
        std::string text;
        if (end > consumed_) {
            text.resize(static_cast<size_t>(end - consumed_));
            std::fseek(console_, consumed_, SEEK_SET);
            size_t n = std::fread(&text[0], 1, text.size(), console_);
            text.resize(n);
            // The stream is positioned at its end again so later output is appended and not
            // written over what was read.
            std::fseek(console_, 0, SEEK_END);
        }
        // consumed_ moves to the end even when nothing new arrived, so each call returns only text
        // printed since the previous one.
        consumed_ = end;
        return text;
    }

    // Bytes memtrawl wrote to the port since the last call.
    Bytes Sent()
    {
        Bytes out;
        uint8 buf[4096];
        // Waits up to 200 ms for the first bytes, then only 5 ms between reads. The call returns
        // soon after the writer stops, and returns empty if nothing arrives within 200 ms.
        int wait = 200;
        for (;;) {
            struct pollfd pfd = {master_, POLLIN, 0};
            if (poll(&pfd, 1, wait) <= 0)
                break;
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0)
                break;
            out.insert(out.end(), buf, buf + n);
            wait = 5;
        }
        return out;
    }

    eRamDumpPass Feed(const Bytes &block)
    {
        // Stands in for one received block: the bytes are placed where the port read would leave
        // them, and the handler runs once. readLen keeps only the low 16 bits of the size.
        std::memcpy(sSerialInfo.read, block.data(), block.size());
        sSerialInfo.readLen = static_cast<uint16>(block.size());
        return RamDumpHandleBlock(&attempt_, &status_);
    }

    void UseRegions(const std::vector<Entry> &entries, int hs)
    {
        // hs sets HSEnabled. Tests below show that 1 makes requests unframed and any other value
        // keeps them framed.
        attempt_.HSEnabled = hs;
        // Skips detection and parameters and goes straight to the region table. The listing the
        // table prints is drained afterwards, so tests see only later output.
        attempt_.state = STATE_GET_REGIONS;
        ASSERT_EQ(Feed(Frame(TablePayload(Entries(entries)))), PASS_STATE_STEP);
        ASSERT_EQ(attempt_.state, STATE_GET_CHUNK);
        Console();
    }

    ramdump_test::TempDir dir_;
    char oldCwd_[4096];
    FILE *console_ = nullptr;
    long consumed_ = 0;
    int master_ = -1;
    std::string port_;
    // Per-attempt state that each Feed() and RamDumpStateStep() call reads and updates.
    RamDumpAttempt_s attempt_;
    // Receives the failure status when a pass returns PASS_END.
    eRamDumpStatus status_ = eRAM_DUMP_STATUS_OK;
};


// ---- Region tables -------------------------------------------------------------------

struct TableCase {
    const char *name;
    Bytes payload;            // 0x11 and what follows
    unsigned regions;         // 0: the table is refused
    std::string firstDesc;    // of an accepted table
};

// The first base contains both special bytes, so the table frame needs escaping. The middle region
// is empty, and the last region ends exactly at 4 GiB (0xFFFFF000 + 0x1000 = 0x100000000).
const std::vector<Entry> kThree = {
    {0x7E7D0000u, 5000, "Main RAM", "main.bin"},
    {0x00200000u, 0, "Empty", "empty.bin"},
    {0xFFFFF000u, 0x1000, "Top", "top.bin"},
};

std::vector<TableCase> TableCases()
{
    // kThree encodes to 27 + 25 + 21 = 73 entry bytes.
    Bytes three = Entries(kThree);
    Bytes thirteen, twelve;
    // Thirteen one-entry tables named r0 to r12 are concatenated. twelve keeps only the first 12,
    // which sits at the accepted limit.
    for (unsigned i = 0; i < 13; i++) {
        Bytes e = Entries({{i * 0x1000u, 16, "R", "r" + std::to_string(i)}});
        thirteen.insert(thirteen.end(), e.begin(), e.end());
        if (i < 12)
            twelve.insert(twelve.end(), e.begin(), e.end());
    }
    size_t first = 9 + 9 + 9;  // fixed bytes, "Main RAM" and NUL, "main.bin" and NUL
    // A table is read only as far as both the announced count and the payload allow. Announcing 0
    // still parses one entry. Announcing 3000 stops at the end of the 73 real bytes. Announcing 27
    // stops after the first entry. A description of 150 characters is kept as 99. Names of up to
    // 24 characters are accepted and 25 are refused. More than 12 entries, duplicate names,
    // entries cut short, and regions whose base plus length exceeds 4 GiB refuse the whole table.
    return {
        {"ThreeEntries", TablePayload(three), 3, "Main RAM"},
        {"TwelveEntries", TablePayload(twelve), 12, "R"},
        {"AnnouncedZeroStillOneEntry", TablePayload(three, 0), 1, "Main RAM"},
        {"AnnouncedPastFrame", TablePayload(three, 3000), 3, "Main RAM"},
        {"AnnouncedShortStopsAfterEntry", TablePayload(three, static_cast<long>(first)), 1, "Main RAM"},
        {"LongDescriptionShortened", TablePayload(Entries({{0, 1, std::string(150, 'd'), "x.bin"}})), 1,
         std::string(99, 'd')},
        {"NameOf24Characters", TablePayload(Entries({{0, 1, "D", std::string(24, 'n')}})), 1, "D"},
        {"ThirteenEntries", TablePayload(thirteen), 0, ""},
        {"NameOf25Characters", TablePayload(Entries({{0, 1, "D", std::string(25, 'n')}})), 0, ""},
        {"DuplicateNames", TablePayload(Entries({{0, 1, "A", "same"}, {9, 1, "B", "same"}})), 0, ""},
        {"EntryCutInFixedBytes", TablePayload(Bytes(three.begin(), three.begin() + static_cast<long>(first) + 4),
                                              static_cast<long>(three.size())), 0, ""},
        {"DescriptionWithoutNul", TablePayload(Bytes(three.begin(), three.begin() + 14), 200), 0, ""},
        {"NameWithoutNul", TablePayload(Bytes(three.begin(), three.begin() + static_cast<long>(first) - 1), 200), 0,
         ""},
        {"NoEntryAtAll", TablePayload(Bytes()), 0, ""},
        {"RegionEndingAt4GiB", TablePayload(Entries({{0xFFFFE000u, 0x2000, "Top", "top"}})), 1, "Top"},
        {"RegionEndingAbove4GiB", TablePayload(Entries({{0xFFFFF000u, 0x2000, "Over", "over"}})), 0, ""},
        {"LaterRegionEndingAbove4GiB",
         TablePayload(Entries({{0x1000u, 16, "A", "a"}, {0x80000000u, 0x80000001u, "Over", "over"}})), 0, ""},
        {"NoLengthField", Bytes{0x11, 0x00}, 0, ""},
    };
}

// gtest prints a parameter through PrintTo, so failures show the case name and not a byte dump.
void PrintTo(const TableCase &c, std::ostream *os) { *os << c.name; }

class RegionTable : public Session, public ::testing::WithParamInterface<TableCase> {};

TEST_P(RegionTable, ParsedWithinPayloadOrRefused)
{
    const TableCase &c = GetParam();
    attempt_.state = STATE_GET_REGIONS;
    // The refused-table branch below expects this byte to be unchanged, so a refused table must
    // not touch the region entries.
    MemDumpInfo.MemRegions[0].fileName[0] = 'z';  // must survive a refused table
    eRamDumpPass pass = Feed(Frame(c.payload));
    std::string console = Console();
    // A refused table ends the attempt with INV_PARAM. It leaves the state, the region count and
    // the first entry unchanged, and prints nothing.
    if (c.regions == 0) {
        EXPECT_EQ(pass, PASS_END);
        EXPECT_EQ(status_, eRAM_DUMP_STATUS_FAIL_INV_PARAM);
        EXPECT_EQ(attempt_.state, STATE_GET_REGIONS);
        EXPECT_EQ(MemDumpInfo.maxMemRegion, 0);
        EXPECT_EQ(MemDumpInfo.MemRegions[0].fileName[0], 'z');
        EXPECT_EQ(console, "");
        return;
    }
    EXPECT_EQ(pass, PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_GET_CHUNK);
    ASSERT_EQ(MemDumpInfo.maxMemRegion, c.regions);
    EXPECT_EQ(std::string(MemDumpInfo.MemRegions[0].description), c.firstDesc);
    EXPECT_EQ(MemDumpInfo.currMemRegion, 0);
    EXPECT_EQ(MemDumpInfo.MemRegions[0].nextRead, MemDumpInfo.MemRegions[0].baseAddress);
    // rfind(..., 0) == 0 is a prefix test: the listing must start with the query line and the
    // first entry.
    EXPECT_EQ(console.rfind("Querying Memory Debug Info...\n1: " + c.firstDesc + " [Base:0x", 0), 0u) << console;
}

INSTANTIATE_TEST_SUITE_P(Session, RegionTable, ::testing::ValuesIn(TableCases()),
                         [](const ::testing::TestParamInfo<TableCase> &p) { return std::string(p.param.name); });

TEST_F(Session, RegionTableFieldsAndListing)
{
    attempt_.state = STATE_GET_REGIONS;
    // Frame without a leading flag. The listing prints base and length as unpadded lowercase hex,
    // such as 5000 as 0x1388.
    ASSERT_EQ(Feed(Frame(TablePayload(Entries(kThree)), false)), PASS_STATE_STEP);
    EXPECT_EQ(Console(), "Querying Memory Debug Info...\n"
                         "1: Main RAM [Base:0x7e7d0000, Length:0x1388]\n"
                         "2: Empty [Base:0x200000, Length:0x0]\n"
                         "3: Top [Base:0xfffff000, Length:0x1000]\n");
    // The total is the sum of all lengths: 5000 + 0 + 0x1000.
    EXPECT_EQ(MemDumpInfo.totalMemorySize, 5000u + 0x1000u);
    EXPECT_STREQ(MemDumpInfo.MemRegions[1].fileName, "empty.bin");
    EXPECT_EQ(MemDumpInfo.MemRegions[2].baseAddress, 0xFFFFF000u);
    EXPECT_EQ(MemDumpInfo.MemRegions[2].length, 0x1000u);
    // The region count is also copied into the progress record.
    EXPECT_EQ(sRamDumpProgress.data.MemDumpInfo.maxMemRegion, 3);
}

// ---- NAKs, bad frames and responses in the wrong state --------------------------------

struct NakCase {
    const char *name;
    const char *events;  // N: NAK, A: acknowledgement, B: bad CRC, X: unknown code
    bool endsAtLast;     // the last event ends the attempt with FAIL_RETRIES
};

void PrintTo(const NakCase &c, std::ostream *os) { *os << c.name; }

class NakCounting : public Session, public ::testing::WithParamInterface<NakCase> {};

TEST_P(NakCounting, EleventhConsecutiveNakEndsAttempt)
{
    const NakCase &c = GetParam();
    UseRegions({{0x1000, 100, "R", "r.bin"}}, 1);
    // With HSEnabled 1, one step sends an unframed request for the region's 100 bytes. Its 12 raw
    // bytes plus 2 CRC bytes and 2 flags make 16, since none of them needs escaping here.
    ASSERT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_NEXT);
    Bytes request = Sent();
    ASSERT_EQ(request.size(), 16u);
    std::string events = c.events;
    for (size_t i = 0; i < events.size(); i++) {
        Bytes block;
        switch (events[i]) {
        // In these tests 0x03 is a NAK and 0x02 an acknowledgement. 0x42 serves as a code the
        // handler does not know.
        case 'N': block = Frame({0x03}); break;
        case 'A': block = Frame({0x02}); break;
        case 'B': block = Frame({0x03}, true, true); break;
        default: block = Frame({0x42}); break;
        }
        eRamDumpPass pass = Feed(block);
        bool last = i + 1 == events.size();
        if (last && c.endsAtLast) {
            EXPECT_EQ(pass, PASS_END);
            EXPECT_EQ(status_, eRAM_DUMP_STATUS_FAIL_RETRIES);
            EXPECT_LT(serialFileDescriptor, 0) << "the port is closed";
            return;
        }
        ASSERT_NE(pass, PASS_END) << "event " << i;
        // After every event except an acknowledgement, the last request must go out again
        // unchanged.
        if (events[i] != 'A') {
            EXPECT_EQ(Sent(), request) << "the last request is sent again, event " << i;
        }
    }
    EXPECT_GE(serialFileDescriptor, 0);
}

// Ten consecutive NAKs are tolerated and the eleventh ends the attempt. Any other valid response,
// unknown codes included, resets the count. A bad-CRC frame neither counts nor resets it, so ten
// NAKs, a bad frame, then one more NAK ends the attempt.
INSTANTIATE_TEST_SUITE_P(Session, NakCounting,
                         ::testing::Values(NakCase{"TenSurvived", "NNNNNNNNNN", false},
                                           NakCase{"EleventhEnds", "NNNNNNNNNNN", true},
                                           NakCase{"OtherResponseResets", "NANNNNNNNNNN", false},
                                           NakCase{"BadCrcDoesNotReset", "NNNNNNNNNNBN", true},
                                           NakCase{"UnknownCodeResetsThenCounts", "NNNNNNNNNNXNNNNNNNNN", false},
                                           NakCase{"UnknownCodesAlone", "XXXXXXXXXXXXXXXXXXXX", false},
                                           NakCase{"UnknownCodeThenTenNaks", "XNNNNNNNNNN", true}),
                         [](const ::testing::TestParamInfo<NakCase> &p) { return std::string(p.param.name); });

struct ShortCase {
    const char *name;
    Bytes block;
};

void PrintTo(const ShortCase &c, std::ostream *os) { *os << c.name; }

class ShortFramedBlock : public Session, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortFramedBlock, TreatedAsCrcMismatch)
{
    // A request already in the write buffer, as though it had just been sent; a rejected block
    // must cause exactly these bytes to be sent again.
    const Bytes request = {0x7E, 0x12, 0x00, 0x00, 0x10, 0x00, 0x00, 0x10, 0xAB, 0xCD, 0x7E};
    std::memcpy(sSerialInfo.write, request.data(), request.size());
    sSerialInfo.writeLen = static_cast<uint16>(request.size());
    // The read buffer is filled with 0x02, so a handler that read past readLen would see a valid
    // acknowledgement.
    std::memset(sSerialInfo.read, 0x02, sizeof sSerialInfo.read);  // stale bytes that would pass as ACK
    // A rejected frame is not a NAK: the counter must still read 4 afterwards.
    attempt_.totalConsecutiveNaks = 4;
    EXPECT_EQ(Feed(GetParam().block), PASS_NEXT);
    EXPECT_EQ(attempt_.state, STATE_DEVICE_DETECTION);
    EXPECT_EQ(attempt_.totalConsecutiveNaks, 4);
    EXPECT_EQ(Sent(), request);
}

// Each block is too short or damaged. "CodeAndCrc" carries the same bytes that
// ShortestFramesAreAccepted accepts once they end with a closing flag. In "ShortAfterUnescaping",
// 7D 5E becomes a single byte, so only two bytes remain. "BadCrc" changes one CRC byte. The
// unframed header needs 12 bytes, and "UnframedHeaderCut" carries 11.
INSTANTIATE_TEST_SUITE_P(
    Session, ShortFramedBlock,
    ::testing::Values(ShortCase{"LoneFlag", {0x7E}}, ShortCase{"LoneCode", {0x02}},
                      ShortCase{"FlagAndCode", {0x7E, 0x02}}, ShortCase{"CodeAndCrc", {0x02, 0x6A, 0xD3}},
                      ShortCase{"FlaggedWithoutClosingFlag", {0x7E, 0x02, 0x6A, 0xD3}},
                      ShortCase{"ShortAfterUnescaping", {0x7E, 0x02, 0x7D, 0x5E, 0x7E}},
                      ShortCase{"BadCrc", {0x7E, 0x02, 0x6A, 0xD4, 0x7E}},
                      ShortCase{"UnframedHeaderCut", {0x15, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<ShortCase> &p) { return std::string(p.param.name); });

TEST_F(Session, ShortestFramesAreAccepted)
{
    // Three bytes plus a closing flag is the shortest frame accepted. In detection, an
    // acknowledgement moves the state to STATE_GET_PARAMS, with or without a leading flag.
    EXPECT_EQ(Feed({0x02, 0x6A, 0xD3, 0x7E}), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_GET_PARAMS);
    attempt_.state = STATE_DEVICE_DETECTION;
    EXPECT_EQ(Feed({0x7E, 0x02, 0x6A, 0xD3, 0x7E}), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_GET_PARAMS);
}

TEST_F(Session, ResponsesInTheWrongStateAreIgnored)
{
    // Parameter and table responses are ignored while still detecting.
    Feed(Frame({0x08, 1, 2, 3}));
    EXPECT_EQ(attempt_.state, STATE_DEVICE_DETECTION);
    Feed(Frame(TablePayload(Entries(kThree))));
    EXPECT_EQ(attempt_.state, STATE_DEVICE_DETECTION);
    Feed(Frame({0x02}));
    EXPECT_EQ(attempt_.state, STATE_GET_PARAMS);
    // A second acknowledgement, and then a read response, are ignored in STATE_GET_PARAMS. The
    // read response still returns PASS_STATE_STEP, but it neither changes the state nor creates a
    // file.
    Feed(Frame({0x02}));
    EXPECT_EQ(Feed(Frame(FramedRead(0, Data(4, 0)))), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_GET_PARAMS);
    EXPECT_EQ(Feed(Frame({0x08, 1, 2, 3})), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_GET_REGIONS);
    // The three parameter bytes after code 0x08 fill protocolVer, protocolMin and maxWriteSize, in
    // that order.
    EXPECT_EQ(MemDumpInfo.protocolVer, 1);
    EXPECT_EQ(MemDumpInfo.protocolMin, 2);
    EXPECT_EQ(MemDumpInfo.maxWriteSize, 3);
    EXPECT_EQ(Console(), "");
    EXPECT_TRUE(ramdump_test::ListDir(dir_.path()).empty());
}

TEST_F(Session, ShortParameterResponseReadsNothingStale)
{
    attempt_.state = STATE_GET_PARAMS;
    // The 0x55 bytes past the frame must not be taken as the missing parameter fields. The fields
    // absent from a two-byte payload come out as 0.
    std::memset(sSerialInfo.read, 0x55, sizeof sSerialInfo.read);
    EXPECT_EQ(Feed(Frame({0x08, 9})), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_GET_REGIONS);
    EXPECT_EQ(MemDumpInfo.protocolVer, 9);
    EXPECT_EQ(MemDumpInfo.protocolMin, 0);
    EXPECT_EQ(MemDumpInfo.maxWriteSize, 0);
}

TEST_F(Session, DetectionLimitHoldsOnPassesThatEndEarly)
{
    // The attempt now started 11 seconds ago, past the 10-second detection limit.
    attempt_.startTime -= 11;
    // Noise, and an unknown code, both end a late detection pass with NO_RESPONSE and print
    // nothing.
    EXPECT_EQ(Feed({'A', 'T', '\r', '\n', 'O', 'K'}), PASS_END);
    EXPECT_EQ(status_, eRAM_DUMP_STATUS_FAIL_NO_RESPONSE);
    status_ = eRAM_DUMP_STATUS_OK;
    EXPECT_EQ(Feed(Frame({0x42})), PASS_END);
    EXPECT_EQ(status_, eRAM_DUMP_STATUS_FAIL_NO_RESPONSE);
    attempt_.state = STATE_GET_PARAMS;  // no limit once the modem has answered
    EXPECT_EQ(Feed({'A', 'T', '\r', '\n', 'O', 'K'}), PASS_NEXT);
    EXPECT_EQ(Console(), "");
}

// After detection: a pass more than 10 seconds after the last stored chunk or advanced state
// ends the attempt as repeated NAKs do, unless the block it handles is itself progress.
struct StallCase {
    const char *name;
    Bytes block;
    eRamDumpPass afterBlock;  // PASS_STATE_STEP: then the state step decides
    eRamDumpPass afterStep;
};

void PrintTo(const StallCase &c, std::ostream *os) { *os << c.name; }

class Stall : public Session, public ::testing::WithParamInterface<StallCase> {};

TEST_P(Stall, TenSecondsWithoutProgressEndAttempt)
{
    const StallCase &c = GetParam();
    UseRegions({{0x1000u, 5000, "Main", "main.bin"}}, 0);
    // The first 2040-byte chunk is stored, so nextRead moves to 0x1000 + 2040 before the clock is
    // set back.
    ASSERT_EQ(Feed(Frame(FramedRead(0x1000u, Data(2040, 1)))), PASS_STATE_STEP);
    // The last progress is now 11 seconds old.
    attempt_.lastProgressTime -= 11;
    status_ = eRAM_DUMP_STATUS_OK;
    eRamDumpPass pass = Feed(c.block);
    EXPECT_EQ(pass, c.afterBlock);
    if (pass == PASS_STATE_STEP) {
        EXPECT_EQ(RamDumpStateStep(&attempt_, &status_), c.afterStep);
    }
    bool ended = pass == PASS_END || (pass == PASS_STATE_STEP && c.afterStep == PASS_END);
    EXPECT_EQ(status_, ended ? eRAM_DUMP_STATUS_FAIL_RETRIES : eRAM_DUMP_STATUS_OK);
}

// Noise and a cut frame end the pass at once. A repeat of the first chunk, or an empty answer at
// nextRead, stores nothing new, so the following state step ends the attempt. Only the next real
// chunk counts as progress and lets the step continue.
INSTANTIATE_TEST_SUITE_P(
    Session, Stall,
    ::testing::Values(StallCase{"Noise", {'A', 'T', '\r', '\n', 'O', 'K'}, PASS_END, PASS_END},
                      StallCase{"CutFrame", [] {
                                    Bytes b = Frame(FramedRead(0x1000u + 2040, Data(2040, 2)));
                                    b.resize(600);
                                    return b;
                                }(),
                                PASS_END, PASS_END},
                      StallCase{"StaleAnswer", Frame(FramedRead(0x1000u, Data(2040, 1))), PASS_STATE_STEP, PASS_END},
                      StallCase{"EmptyAnswer", Frame(FramedRead(0x1000u + 2040, Bytes())), PASS_STATE_STEP, PASS_END},
                      StallCase{"NextChunk", Frame(FramedRead(0x1000u + 2040, Data(2040, 2))), PASS_STATE_STEP,
                                PASS_NEXT}),
    [](const ::testing::TestParamInfo<StallCase> &p) { return std::string(p.param.name); });

TEST_F(Session, NoProgressLimitBeforeDetection)
{
    attempt_.lastProgressTime -= 11;  // the detection limit alone applies while detecting
    EXPECT_EQ(Feed({'A', 'T', '\r', '\n', 'O', 'K'}), PASS_NEXT);
    EXPECT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_NEXT);
    EXPECT_EQ(status_, eRAM_DUMP_STATUS_OK);
}

// ---- Read requests on the wire ------------------------------------------------------

struct RequestCase {
    const char *name;
    int hs;
    uint32 base, length, nextRead;
    uint32 count;  // expected
};

void PrintTo(const RequestCase &c, std::ostream *os) { *os << c.name; }

class ReadRequest : public Session, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ReadRequest, BuiltCrcdAndEscaped)
{
    const RequestCase &c = GetParam();
    UseRegions({{c.base, c.length, "R", "r.bin"}}, c.hs);
    MemDumpInfo.MemRegions[0].nextRead = c.nextRead;
    ASSERT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_NEXT);
    Bytes raw;
    // The unframed request is code 0x14, three fixed bytes, then a 32-bit address and a 32-bit
    // count. The framed request is 0x12, the address, and a 16-bit count.
    if (c.hs == 1) {
        raw = {0x14, 0x12, 0x56, 0x34};
        PutBe32(raw, c.nextRead);
        PutBe32(raw, c.count);
    } else {
        raw = {0x12};
        PutBe32(raw, c.nextRead);
        raw.push_back(static_cast<uint8>(c.count >> 8));
        raw.push_back(static_cast<uint8>(c.count));
    }
    EXPECT_EQ(Sent(), Frame(raw));
    std::string console = Console();
    // "\r0% Complete" is 12 characters. The first match must sit exactly at the end, so the
    // console ends with that progress text and contains it only once.
    EXPECT_EQ(console.find("\r0% Complete"), console.size() - 12) << console;
}

// Unframed chunks hold up to 4080 bytes and framed chunks up to 2040. At 0x7E7D0FF0, which is 4080
// bytes into a region of 5000, only 920 are left. The all-special address needs every byte
// escaped. At 0xFFFFFF00, 0x100 bytes remain to 4 GiB. HS value 2 is treated as framed.
INSTANTIATE_TEST_SUITE_P(
    Session, ReadRequest,
    ::testing::Values(RequestCase{"UnframedFirstChunk", 1, 0x7E7D0000u, 5000, 0x7E7D0000u, 4080},
                      RequestCase{"UnframedLastChunk", 1, 0x7E7D0000u, 5000, 0x7E7D0FF0u, 920},
                      RequestCase{"FramedFirstChunk", 0, 0x7E7D0000u, 5000, 0x7E7D0000u, 2040},
                      RequestCase{"FramedLastChunk", 0, 0x7E7D0000u, 5000, 0x7E7D0FF0u, 920},
                      RequestCase{"FramedAddressAllSpecial", 0, 0x7E7D7E7Du, 0x100, 0x7E7D7E7Du, 0x100},
                      RequestCase{"UnframedAtTopOfAddressSpace", 1, 0xFFFFF000u, 0x1000, 0xFFFFFF00u, 0x100},
                      RequestCase{"FramedForAnyOtherHsValue", 2, 0x1000u, 10, 0x1000u, 10}),
    [](const ::testing::TestParamInfo<RequestCase> &p) { return std::string(p.param.name); });

// ---- Storing read responses ---------------------------------------------------------

TEST_F(Session, ChunksStoredInOrderAcrossRegions)
{
    // Region A is read as 4080 + 920 bytes. The empty region E sits between A and B.
    UseRegions({{0x100, 5000, "A", "a.bin"}, {0x9000, 0, "E", "e.bin"}, {0x7E00, 300, "B", "b.bin"}}, 1);
    Bytes a = Data(5000, 1), b = Data(300, 2);
    EXPECT_EQ(Feed(UnframedRead(0x100, 4080, Bytes(a.begin(), a.begin() + 4080))), PASS_STATE_STEP);
    EXPECT_EQ(MemDumpInfo.MemRegions[0].nextRead, 0x100u + 4080);
    EXPECT_EQ(Feed(UnframedRead(0x100 + 4080, 920, Bytes(a.begin() + 4080, a.end()))), PASS_STATE_STEP);
    EXPECT_EQ(MemDumpInfo.currMemRegion, 1);
    // A zero-length response at the empty region's base moves on to region B and leaves an empty
    // e.bin.
    EXPECT_EQ(Feed(UnframedRead(0x9000, 0, {})), PASS_STATE_STEP);
    EXPECT_EQ(MemDumpInfo.MemRegions[2].nextRead, 0x7E00u);
    // The last region arrives framed, with a leading flag, read relative to its code.
    EXPECT_EQ(Feed(Frame(FramedRead(0x7E00, b))), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_CLEANUP);
    EXPECT_EQ(MemDumpInfo.totalMemoryRead, 5300u);
    EXPECT_EQ(ramdump_test::ReadFile("a.bin"), std::string(a.begin(), a.end()));
    EXPECT_EQ(ramdump_test::ReadFile("e.bin"), "");
    EXPECT_EQ(ramdump_test::ReadFile("b.bin"), std::string(b.begin(), b.end()));
    EXPECT_EQ(Console(), "");
}

// A 30-byte region read in 10-byte framed chunks that have no leading flag.
TEST_F(Session, LateDuplicateIsNotAppended)
{
    UseRegions({{0x100, 30, "A", "a.bin"}}, 0);
    Bytes a = Data(30, 5);
    Bytes first(a.begin(), a.begin() + 10), second(a.begin() + 10, a.begin() + 20), third(a.begin() + 20, a.end());
    EXPECT_EQ(Feed(Frame(FramedRead(0x100, first), false)), PASS_STATE_STEP);
    // A repeat of the chunk just stored is accepted but not appended, so after two chunks and two
    // repeats 20 bytes are stored and nextRead is 0x114.
    EXPECT_EQ(Feed(Frame(FramedRead(0x100, first), false)), PASS_STATE_STEP);  // base chunk again
    EXPECT_EQ(Feed(Frame(FramedRead(0x10A, second), false)), PASS_STATE_STEP);
    EXPECT_EQ(Feed(Frame(FramedRead(0x10A, second), false)), PASS_STATE_STEP);
    EXPECT_EQ(MemDumpInfo.totalMemoryRead, 20u);
    EXPECT_EQ(MemDumpInfo.MemRegions[0].nextRead, 0x114u);
    EXPECT_EQ(Feed(Frame(FramedRead(0x114, third), false)), PASS_STATE_STEP);
    EXPECT_EQ(attempt_.state, STATE_CLEANUP);
    EXPECT_EQ(ramdump_test::ReadFile("a.bin"), std::string(a.begin(), a.end()));
}

TEST_F(Session, UnframedResponseNotFullyReceivedIsAskedAgain)
{
    UseRegions({{0x100, 5000, "A", "a.bin"}}, 1);
    ASSERT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_NEXT);
    Bytes request = Sent();
    // Announces 4080 bytes but carries 2000. The request is sent again, and nothing is counted or
    // written.
    Bytes part = UnframedRead(0x100, 4080, Data(2000, 1));
    EXPECT_EQ(Feed(part), PASS_NEXT);
    EXPECT_EQ(Sent(), request);
    EXPECT_EQ(MemDumpInfo.totalMemoryRead, 0u);
    EXPECT_TRUE(ramdump_test::ListDir(dir_.path()).empty());
}

struct FailingResponse {
    const char *name;
    int hs;
    Bytes block;
    std::string console;
    bool fileCreated;
};

void PrintTo(const FailingResponse &c, std::ostream *os) { *os << c.name; }

class FailingReadResponse : public Session, public ::testing::WithParamInterface<FailingResponse> {};

TEST_P(FailingReadResponse, EndsAttemptAsFailure)
{
    const FailingResponse &c = GetParam();
    UseRegions({{0x100, 5000, "A", "a.bin"}}, c.hs);
    EXPECT_EQ(Feed(c.block), PASS_END);
    EXPECT_EQ(status_, eRAM_DUMP_STATUS_FAIL_GENERIC);
    EXPECT_EQ(Console(), c.console);
    EXPECT_EQ(ramdump_test::Exists("a.bin"), c.fileCreated);
}

// Builds a framed read response whose length field claims more data than the frame carries.
Bytes FramedPastBlock()
{
    // Announces 2040 data bytes, carries 10.
    Bytes p = FramedRead(0x100, Data(10, 1));
    // Bytes 5 and 6 are the 16-bit length that follows the code and the four address bytes. 0x07F8
    // is 2040.
    p[5] = 0x07;
    p[6] = 0xF8;
    return Frame(p);
}

// The expected console text and whether a.bin exists show what each failure is. An announced
// length of 4085, more than a 4080-byte chunk, fails after the file is opened. A response that is
// not at the region base fails before any file exists. A framed header of only 4 bytes fails
// before opening.
INSTANTIATE_TEST_SUITE_P(
    Session, FailingReadResponse,
    ::testing::Values(
        FailingResponse{"UnframedLongerThanBuffer", 1, UnframedRead(0x100, 4085, Data(100, 1)),
                        "Fatal error occured,exiting!\n", true},
        FailingResponse{"UnframedNotAtBase", 1, UnframedRead(0x200, 10, Data(10, 1)),
                        "Output file a.bin is not opened!!\nFatal error occured,exiting!\n", false},
        FailingResponse{"FramedNotAtBase", 0, Frame(FramedRead(0x200, Data(10, 1))),
                        "Output file a.bin is not opened!!\nRamDumpCmdMemReadResp: Fatal error occured,exiting!\n",
                        false},
        FailingResponse{"FramedDataPastBlock", 0, FramedPastBlock(),
                        "RamDumpCmdMemReadResp: Fatal error occured,exiting!\n", true},
        FailingResponse{"FramedHeaderCut", 0, Frame({0x13, 0x00, 0x00, 0x01}),
                        "RamDumpCmdMemReadResp: Fatal error occured,exiting!\n", false}),
    [](const ::testing::TestParamInfo<FailingResponse> &p) { return std::string(p.param.name); });

TEST_F(Session, RefusedFileNames)
{
    // An empty name, dot, dotdot, a name containing a slash, and an absolute path must each be
    // refused without creating any file.
    for (const char *name : {"", ".", "..", "a/b", "/tmp/x"}) {
        // Everything is reset on each pass, because the previous failure ended its attempt.
        std::memset(&MemDumpInfo, 0, sizeof MemDumpInfo);
        attempt_.state = STATE_GET_CHUNK;
        MemDumpInfo.maxMemRegion = 1;
        MemDumpInfo.MemRegions[0].baseAddress = 0x100;
        MemDumpInfo.MemRegions[0].length = 10;
        MemDumpInfo.MemRegions[0].nextRead = 0x100;
        std::strcpy(MemDumpInfo.MemRegions[0].fileName, name);
        EXPECT_EQ(Feed(UnframedRead(0x100, 10, Data(10, 1))), PASS_END) << name;
        EXPECT_EQ(Console(), "\nFailed to open Log file : " + std::string(name) + "!!\nFatal error occured,exiting!\n");
    }
    EXPECT_TRUE(ramdump_test::ListDir(dir_.path()).empty());
}

// ---- Progress and console lines -------------------------------------------------------

struct ProgressCase {
    std::uint64_t read, total;
    int percent;
};

TEST(Progress, NeverDividesByZeroNorPassesHundred)
{
    // The expected values match both counts taken in whole 256-byte units, floored, capped at 100,
    // and 0 when the total has no whole unit. For example, 511 of 512 is 1 of 2 units, which gives
    // 50. 0xB0000000000 of 0xC0000000000 is 11 of 12 units, which gives 91.
    const ProgressCase cases[] = {ProgressCase{0, 0, 0}, ProgressCase{100, 255, 0}, ProgressCase{0, 256, 0},
                                           ProgressCase{256, 512, 50}, ProgressCase{511, 512, 50},
                                           ProgressCase{512, 512, 100}, ProgressCase{4096, 512, 100},
                                           ProgressCase{0x7FFFFFFFu, 0xFFFFFFFFu, 49},
                                           ProgressCase{0xFFFFFFFFu, 0xFFFFFFFFu, 100},
                                           ProgressCase{0xFFFFFFFFu, 256, 100},
                                           ProgressCase{0x3000, 0x100003000u, 0},
                                           ProgressCase{0x80001800u, 0x100003000u, 50},
                                           ProgressCase{0x100003000u, 0x100003000u, 100},
                                           ProgressCase{0xB0000000000u, 0xC0000000000u, 91}};
    for (const ProgressCase &c : cases)
        EXPECT_EQ(RamDumpProgressPercent(c.read, c.total), c.percent) << c.read << " of " << c.total;
}

// Regions that together hold more than 4 GiB: the total and the percentage do not wrap, so the
// first chunks read show 0%, not 100%.
TEST_F(Session, ProgressOverMoreThan4GiB)
{
    // The lengths add up to 0x100003000, which does not fit in 32 bits.
    UseRegions({{0x00000000u, 0x80000000u, "Low", "low.bin"},
                {0x80000000u, 0x80000000u, "High", "high.bin"},
                {0x10000000u, 0x3000, "Small", "small.bin"}},
               0);
    EXPECT_EQ(MemDumpInfo.totalMemorySize, 0x100003000u);
    // Six framed chunks total 12240 bytes, far below 1% of the total. Every progress value must be
    // 0.
    for (uint32 at = 0; at < 6 * 2040; at += 2040) {
        ASSERT_EQ(Feed(Frame(FramedRead(at, Data(2040, 1)))), PASS_STATE_STEP);
        ASSERT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_NEXT);
        EXPECT_EQ(sRamDumpProgress.progress, 0) << "after " << at + 2040 << " bytes";
    }
    EXPECT_EQ(MemDumpInfo.totalMemoryRead, 6u * 2040u);
}

TEST_F(Session, ReadingMemoryShownOnceInProgramLife)
{
    // This flag is set before the updates below. With it set, the "Reading memory..." line appears
    // only on the first GET_CHUNK update.
    updateOnlyOnce = 1;
    RamDumpStatus_s progress;
    std::memset(&progress, 0, sizeof progress);
    progress.state = STATE_GET_CHUNK;
    progress.progress = 7;
    // GET_CHUNK prints the percentage without a newline. CLEANUP prints 100% followed by a
    // newline. DEVICE_DETECTION and STATE_MAX print nothing. GET_PARAMS prints its query line.
    DoProgressUpdate(&progress);
    DoProgressUpdate(&progress);
    progress.state = STATE_CLEANUP;
    DoProgressUpdate(&progress);
    progress.state = STATE_DEVICE_DETECTION;
    DoProgressUpdate(&progress);
    progress.state = STATE_MAX;
    DoProgressUpdate(&progress);
    progress.state = STATE_GET_PARAMS;
    DoProgressUpdate(&progress);
    EXPECT_EQ(Console(), "Reading memory...\n\r7% Complete\r7% Complete\r100% Complete\nQuerying device parameters...\n");
}

TEST_F(Session, InvalidStateEndsAttempt)
{
    // STATE_MAX is not a real state. Stepping from it ends the attempt with INV_STATE and sets
    // progress to 100.
    attempt_.state = STATE_MAX;
    EXPECT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_END);
    EXPECT_EQ(status_, eRAM_DUMP_STATUS_FAIL_INV_STATE);
    EXPECT_EQ(sRamDumpProgress.progress, 100);
}

TEST_F(Session, CleanupClosesPortAndSucceeds)
{
    attempt_.state = STATE_CLEANUP;
    // Cleanup closes the port, prints the final 100% line and ends the attempt with OK.
    EXPECT_EQ(RamDumpStateStep(&attempt_, &status_), PASS_END);
    EXPECT_EQ(status_, eRAM_DUMP_STATUS_OK);
    EXPECT_LT(serialFileDescriptor, 0);
    EXPECT_EQ(Console(), "\r100% Complete\n");
    CloseDMPort();  // a second close does nothing
    // On a closed port, a read returns 0 and a read or write prints "Port is not opened!".
    EXPECT_EQ(ReadFromDMPort(sSerialInfo.read, 10), 0);
    WriteOnDMPort(sSerialInfo.write, 0);
    EXPECT_EQ(Console(), "Port is not opened!\nPort is not opened!\n");
}

TEST_F(Session, OpeningMissingPortPrintsNothing)
{
    // A port that cannot be opened returns 0, leaves the descriptor negative and prints nothing.
    EXPECT_EQ(OpenDMPort("/nonexistent/ttyUSB0"), 0);
    EXPECT_LT(serialFileDescriptor, 0);
    EXPECT_EQ(Console(), "");
}

TEST_F(Session, NothingReceivedReadsZeroAtOnce)
{
    // When nothing has been written to the master, a read of the whole buffer returns 0.
    EXPECT_EQ(ReadFromDMPort(sSerialInfo.read, sizeof sSerialInfo.read), 0);
}

struct StatusCase {
    int status;
    const char *text;
};

TEST_F(Session, FinalStatusMessages)
{
    // Status 0 reports success. Status 2 names the given port. Statuses 3, 4, 5 and 8 print their
    // number as a protocol error, and 6 and 7 have their own lines. Status 1, status 9 and any
    // unknown value such as 42 print "Failed".
    const StatusCase cases[] = {StatusCase{0, "RAM Dump capture SUCCESS!!\n"}, StatusCase{1, "Failed\n"},
                      StatusCase{2, "Unable to find /dev/ttyUSB3\n"}, StatusCase{3, "Protocol Error: 3\n"},
                      StatusCase{4, "Protocol Error: 4\n"}, StatusCase{5, "Protocol Error: 5\n"},
                      StatusCase{6, "Modem COM port(s) in use.  Shutdown all modemapplications and try again.\n"},
                      StatusCase{7, "Modem not responding, please try again\n"},
                      StatusCase{8, "Protocol Error: 8\n"}, StatusCase{9, "Failed\n"},
                      StatusCase{42, "Failed\n"}};
    for (const StatusCase &c : cases) {
        PrintRamDumpStatus(static_cast<eRamDumpStatus>(c.status), "/dev/ttyUSB3");
        EXPECT_EQ(Console(), c.text) << c.status;
    }
}

}  // namespace
