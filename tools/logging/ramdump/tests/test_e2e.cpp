// memtrawl against dloadsim over a real pseudo-terminal: console texts, dump files and the
// requests the modem saw.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pattern.h"
#include "proc.h"

using namespace ramdump_test;

namespace {

// One memory region as both sides see it: the dump file name, the text shown in the region list,
// the start address, the length in bytes and the seed of the pattern dloadsim serves.
struct Region {
    std::string name;
    std::string desc;
    std::uint32_t base;
    std::uint32_t size;
    std::uint32_t seed;
};

// Lower-case hex with a 0x prefix, as the region list prints bases and lengths: 0x207D becomes
// "0x207d" and 0 becomes "0x0".
std::string Hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(v));
    return buf;
}

// Builds the value of one -r argument to dloadsim, for example
// name=boot.bin,base=0x207d,size=300,seed=3,desc=Boot stack, with the description last.
std::string SimArg(const Region &r)
{
    return "name=" + r.name + ",base=" + Hex(r.base) + ",size=" + std::to_string(r.size) +
           ",seed=" + std::to_string(r.seed) + ",desc=" + r.desc;
}

// Gives the first size bytes expected in a region's dump file. Each byte depends on the seed and
// the byte's absolute address, so a prefix can be compared when a capture stops early.
std::string Contents(const Region &r, std::uint32_t size)
{
    std::string data;
    for (std::uint32_t i = 0; i < size; i++)
        data.push_back(static_cast<char>(DloadPatternByte(r.seed, r.base + i)));
    return data;
}

// The console output with each run of "\rNN% Complete" replaced by "[%]" and repeated
// "Querying device parameters..." lines folded into one; the percentages are kept aside.
struct Transcript {
    std::string text;
    std::vector<int> percents;
};

// Example: "Reading memory...\n\r0% Complete\r50% Complete\r100% Complete\nRAM" becomes "Reading
// memory...\n[%]\nRAM", with percents {0, 50, 100}.
Transcript Normalize(const std::string &raw)
{
    static const std::string kComplete = "% Complete";
    static const std::string kQuerying = "Querying device parameters...\n";
    Transcript t;
    size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == '\r') {
            size_t j = i + 1;
            while (j < raw.size() && raw[j] >= '0' && raw[j] <= '9')
                j++;
            // A carriage return counts as progress only when at least one digit and "% Complete"
            // follow it. Any other carriage return is copied as it is.
            if (j > i + 1 && raw.compare(j, kComplete.size(), kComplete) == 0) {
                t.percents.push_back(std::stoi(raw.substr(i + 1, j - i - 1)));
                // Consecutive progress updates collapse into a single [%].
                if (t.text.size() < 3 || t.text.compare(t.text.size() - 3, 3, "[%]") != 0)
                    t.text += "[%]";
                i = j + kComplete.size();
                continue;
            }
        }
        // A querying line is dropped when the text so far already ends with one, so retried
        // parameter queries show once.
        if (raw.compare(i, kQuerying.size(), kQuerying) == 0 && t.text.size() >= kQuerying.size() &&
            t.text.compare(t.text.size() - kQuerying.size(), kQuerying.size(), kQuerying) == 0) {
            i += kQuerying.size();
            continue;
        }
        t.text += raw[i++];
    }
    return t;
}

std::string Opening(const std::string &port)
{
    return "Port open Success : " + port + "\nInitiating RAM Dump capture...\n";
}

// Regions are numbered from 1, and each description is cut to 99 characters, which is what
// LongDescriptionIsShortened checks with 120.
std::string RegionList(const std::vector<Region> &regions)
{
    std::string s = "Querying Memory Debug Info...\n";
    for (size_t i = 0; i < regions.size(); i++)
        s += std::to_string(i + 1) + ": " + regions[i].desc.substr(0, 99) + " [Base:" + Hex(regions[i].base) +
             ", Length:" + Hex(regions[i].size) + "]\n";
    return s;
}

// The output every run shares once it reaches reading; the trailing [%] is the normalized
// progress.
std::string UpToReading(const std::string &port, const std::vector<Region> &regions)
{
    return Opening(port) + "Querying device parameters...\n" + RegionList(regions) + "Reading memory...\n[%]";
}

const char kExit[] = "Exit Application!\n";
const char kSuccess[] = "\nRAM Dump capture SUCCESS!!\nExit Application!\n";
const char kNotResponding[] = "Modem not responding, please try again\nExit Application!\n";
const char kSilence[] = "\nNo communication received for 5 seconds. Aborting!!\n";
const char kFatalHs[] = "Fatal error occured,exiting!\n";
const char kFatalSlow[] = "RamDumpCmdMemReadResp: Fatal error occured,exiting!\n";

// The bases 0x7E7D0000 and 0x0000207D contain the bytes 0x7E and 0x7D that the framing escapes.
// One region has length 0, and the lengths 5000 and 300 are multiples of neither chunk size.
std::vector<Region> ThreeRegions()
{
    return {
        {"main.bin", "Main RAM", 0x7E7D0000u, 5000, 1},
        {"empty.bin", "Empty region", 0x00200000u, 0, 2},
        {"boot.bin", "Boot stack", 0x0000207Du, 300, 3},
    };
}

enum class Files {
    kAll,            // every region's file, byte-identical, and nothing else
    kNone,           // no file at all
    kPrefixOfFirst,  // only the first region's file, holding its first two chunks
    // No listing check; any checks are left to the case's verify callback.
    kUnchecked,
};

struct Case {
    const char *name;
    std::vector<Region> regions;
    std::vector<std::string> simArgs;
    std::vector<std::string> toolArgs;  // after the port
    std::function<std::string(const std::string &port, const std::vector<Region> &)> expected;
    Files files = Files::kAll;
    unsigned chunk = 0;  // when not 0: the read requests must split every region in chunks of this size
    // Accepted range, in seconds, for the run's wall time.
    double minSeconds = 0;
    double maxSeconds = 60;
    // Passed to Run as the child's file size limit; -1 by default.
    long fileSizeLimit = -1;
    std::function<void(const TempDir &base)> plant;   // before the run; work dir is base/"work"
    std::function<void(const TempDir &base)> verify;  // after the run
};

std::string Success(const std::string &port, const std::vector<Region> &regions)
{
    return UpToReading(port, regions) + kSuccess;
}

std::string SlowSuccess(const std::string &port, const std::vector<Region> &regions)
{
    return "Starting in slow mode\n" + Success(port, regions);
}

// A high-speed attempt gets as far as reading. Then comes a second opening and region list, whose
// progress follows the list directly, with no further "Reading memory..." line and no slow-mode
// notice.
std::string Fallback(const std::string &port, const std::vector<Region> &regions)
{
    return UpToReading(port, regions) + Opening(port) + "Querying device parameters...\n" + RegionList(regions) +
           "[%]" + kSuccess;
}

// The table is refused right after the parameter query, before any region is listed.
std::string BadTable(const std::string &port, const std::vector<Region> &)
{
    return Opening(port) + "Querying device parameters...\nProtocol Error: 3\n" + kExit;
}

std::string Silence(const std::string &port, const std::vector<Region> &)
{
    return Opening(port) + kSilence + kNotResponding;
}

std::string SilenceMidCapture(const std::string &port, const std::vector<Region> &regions)
{
    return UpToReading(port, regions) + kSilence + kNotResponding;
}

// The rejected name must appear as given in the failure line. Slow runs add the mode notice and
// report the fatal error as kFatalSlow does.
std::function<std::string(const std::string &, const std::vector<Region> &)> Refused(const std::string &name,
                                                                                     bool slow)
{
    return [name, slow](const std::string &port, const std::vector<Region> &regions) {
        return std::string(slow ? "Starting in slow mode\n" : "") + UpToReading(port, regions) +
               "\nFailed to open Log file : " + name + "!!\n" + (slow ? kFatalSlow : kFatalHs) + "Failed\n" + kExit;
    };
}

// A single 5000-byte region whose file name is under test.
Region Named(const std::string &name) { return {name, "Main RAM", 0x10000000u, 5000, 7}; }

// n regions 16 MiB apart from 0x01000000, with lengths 100, 137, 174 and so on, and each seed
// equal to the index.
std::vector<Region> Many(unsigned n)
{
    std::vector<Region> regions;
    for (unsigned i = 0; i < n; i++)
        regions.push_back({"region_" + std::to_string(i) + ".bin", "Region " + std::to_string(i),
                           0x01000000u * (i + 1), 100 + 37 * i, i});
    return regions;
}

// Size of the first region entry in dloadsim's table.
long FirstEntrySize(const std::vector<Region> &regions)
{
    // 9 fixed bytes plus the description and the name, each followed by a NUL. For ThreeRegions
    // this is 9 + 9 + 9 = 27.
    return static_cast<long>(9 + regions[0].desc.size() + 1 + regions[0].name.size() + 1);
}

// This file lies outside the working directory and is what planted links point to; TargetUntouched
// checks that it was not written.
void PlantTarget(const TempDir &base) { WriteFile(base / "target", "precious contents\n"); }

void TargetUntouched(const TempDir &base)
{
    EXPECT_EQ(ReadFile(base / "target"), "precious contents\n");
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    // Cases are aggregates in field order name, regions, simArgs, toolArgs, expected, files,
    // chunk; later fields are set on a named Case.
    auto add = [&cases](Case c) { cases.push_back(std::move(c)); };
    const std::vector<Region> three = ThreeRegions();

    // Successful captures.
    add({"HighSpeedThreeRegions", three, {}, {}, Success, Files::kAll, 4080});
    add({"SlowThreeRegions", three, {}, {"-s"}, SlowSuccess, Files::kAll, 2040});
    add({"SlowWithoutLeadingFlags", three, {"--no-lead-flag"}, {"-s"}, SlowSuccess, Files::kAll, 2040});
    add({"HighSpeedWithoutLeadingFlags", three, {"--no-lead-flag"}, {}, Success, Files::kAll, 4080});
    // Slow mode comes only from -s as the single extra argument: -x, or -s followed by another
    // argument, still gives high-speed output.
    add({"UnknownOptionMeansHighSpeed", three, {}, {"-x"}, Success, Files::kAll, 4080});
    add({"ThreeArgumentsMeanHighSpeed", three, {}, {"-s", "extra"}, Success, Files::kAll, 4080});
    // A total under 256 bytes, with a zero-length region first and a base holding 0x7D and 0x7E.
    add({"TotalBelow256Bytes", {{"zero.bin", "Zero", 0x100u, 0, 1}, {"small.bin", "Small", 0x7D7Eu, 100, 2}}, {}, {},
         Success, Files::kAll, 4080});
    // 0xFFFFE000 + 0x2000 is exactly 0x100000000, so the region ends at the top of the 32-bit
    // space and must still be captured.
    add({"RegionEndingAtTopOfAddressSpace", {{"top.bin", "Top", 0xFFFFE000u, 0x2000, 9}}, {}, {"-s"}, SlowSuccess,
         Files::kAll, 2040});
    // Twelve regions and a 24-character name must pass, while ThirteenRegions and
    // NameOf25Characters are refused.
    add({"TwelveRegionsAndLongestName",
         [] {
             std::vector<Region> r = Many(12);
             r[11].name = "abcdefghijklmnopqrstuvwx";  // 24 characters
             return r;
         }(),
         {}, {}, Success, Files::kAll, 4080});
    {
        std::vector<Region> r = {{"long.bin", std::string(120, 'd'), 0x4000u, 600, 4}};
        add({"LongDescriptionIsShortened", r, {}, {}, Success, Files::kAll, 4080});
    }
    // The table length dloadsim announces, whether 0 or beyond the frame, must not change the
    // region list or the files.
    add({"AnnouncedLengthZeroStillOneRegion", {{"one.bin", "One", 0x4000u, 3000, 5}}, {"--table-n", "0"}, {}, Success,
         Files::kAll, 4080});
    add({"AnnouncedLengthPastFrame", three, {"--table-n", "4000"}, {}, Success, Files::kAll, 4080});
    {
        // A longer stale file of the same name must be replaced, not overwritten in part: kAll
        // compares whole files.
        Case c{"ExistingFileIsReplaced", three, {}, {}, Success, Files::kAll, 4080};
        c.plant = [](const TempDir &base) { WriteFile(base / "work/main.bin", std::string(9000, 'x')); };
        add(c);
    }

    // Recovery from a misbehaving modem.
    add({"TenNaksSurvived", three, {"--nak", "1-10"}, {}, Success, Files::kAll, 4080});
    // One other answer lies between a single NAK and a run of ten.
    add({"NakThenOtherThenTenNaksSurvived", three, {"--nak", "1,3-12"}, {}, Success, Files::kAll, 4080});
    // Chunk 0 skips the request walk, since requests from both attempts are mixed in the log.
    add({"NaksFallBackToSlowMode", three, {"--nak-unframed"}, {}, Fallback, Files::kAll, 0});
    add({"NaksInBothModes", three, {"--nak-all"}, {},
         [](const std::string &port, const std::vector<Region> &) {
             return Opening(port) + Opening(port) + "Protocol Error: 8\n" + kExit;
         },
         Files::kNone});
    add({"NaksInForcedSlowMode", three, {"--nak-all"}, {"-s"},
         [](const std::string &port, const std::vector<Region> &) {
             return "Starting in slow mode\n" + Opening(port) + "Protocol Error: 8\n" + kExit;
         },
         Files::kNone});
    // Answers with a bad CRC are asked for again. The walk merges each repeated request, so it
    // must match the plain split.
    add({"BadCrcResentHighSpeed", three, {"--bad-crc", "1,4,6"}, {}, Success, Files::kAll, 4080});
    add({"BadCrcResentSlow", three, {"--bad-crc", "2,5,6"}, {"-s"}, SlowSuccess, Files::kAll, 2040});
    add({"LateDuplicateIgnoredHighSpeed", {{"big.bin", "Big", 0x8000u, 20000, 6}}, {"--late-dup", "5,7"}, {}, Success,
         Files::kAll, 4080});
    add({"LateDuplicateIgnoredSlow", {{"big.bin", "Big", 0x8000u, 9000, 6}}, {"--late-dup", "5,7"}, {"-s"},
         SlowSuccess, Files::kAll, 2040});
    add({"SplitResponseAskedAgain", {{"big.bin", "Big", 0x8000u, 20000, 8}}, {"--split", "4,6"}, {}, Success,
         Files::kAll, 4080});
    // A late duplicate at the start of a region is not ignored; the run fails before b.bin is
    // opened.
    add({"LateDuplicateAtRegionStartFails", {{"a.bin", "A", 0x1000u, 100, 1}, {"b.bin", "B", 0x9000u, 100, 2}},
         {"--late-dup", "5"}, {},
         [](const std::string &port, const std::vector<Region> &regions) {
             return UpToReading(port, regions) + "Output file b.bin is not opened!!\n" + kFatalHs + "Failed\n" + kExit;
         },
         Files::kUnchecked});

    // Silence and chatter.
    {
        Case c{"NeverAnswering", three, {"--silent-after", "0"}, {}, Silence, Files::kNone};
        // dloadsim never answers, so the run must last at least the 5 seconds of silence that
        // precede the abort.
        c.minSeconds = 5;
        c.maxSeconds = 9;
        add(c);
    }
    {
        // Two chunks are answered before the silence, so only a partial first file may remain.
        Case c{"SilenceMidCapture", {{"big.bin", "Big", 0x8000u, 20000, 6}}, {"--silent-after", "5"}, {},
               SilenceMidCapture, Files::kPrefixOfFirst};
        c.minSeconds = 5;
        c.maxSeconds = 9;
        add(c);
    }
    {
        // A vanishing modem must give the same output and partial file as a silent one.
        Case c{"ModemVanishesMidCapture", {{"big.bin", "Big", 0x8000u, 20000, 6}}, {"--hangup-after", "5"}, {},
               SilenceMidCapture, Files::kPrefixOfFirst};
        c.minSeconds = 5;
        c.maxSeconds = 9;
        add(c);
    }
    {
        // A port that never stops talking must give up after 10 to 14 seconds without the silence
        // message.
        Case c{"ChatteringPortEndsAtDetectionLimit", three, {"--chatter"}, {},
               [](const std::string &port, const std::vector<Region> &) { return Opening(port) + kNotResponding; },
               Files::kNone};
        c.minSeconds = 10;
        c.maxSeconds = 14;
        add(c);
    }

    // Answers that never arrive clean after detection: no chunk stored and no state advanced for
    // 10 seconds ends the attempt as repeated NAKs do.
    {
        Case c{"GarbledUnframedAnswersFallBackToSlowMode", three, {"--noise-unframed"}, {}, Fallback, Files::kAll};
        c.minSeconds = 10;
        c.maxSeconds = 16;
        add(c);
    }
    {
        Case c{"GarbledAnswersEndSlowMode", three, {"--noise-reads"}, {"-s"},
               [](const std::string &port, const std::vector<Region> &regions) {
                   return "Starting in slow mode\n" + UpToReading(port, regions) + "Protocol Error: 8\n" + kExit;
               },
               Files::kNone};
        c.minSeconds = 10;
        c.maxSeconds = 16;
        add(c);
    }

    // Hostile region tables: refused before anything is shown or created.
    add({"ThirteenRegions", Many(13), {}, {}, BadTable, Files::kNone});
    // For ThreeRegions the cut is 27 + 5 = 32, and it follows the first entry's text lengths.
    add({"EntryCutOffInFixedBytes", three, {"--table-cut", std::to_string(FirstEntrySize(three) + 5)}, {}, BadTable,
         Files::kNone});
    add({"TextWithoutNul", three, {"--table-cut", "14"}, {}, BadTable, Files::kNone});
    add({"NameOf25Characters", {{"abcdefghijklmnopqrstuvwxy", "Main", 0x1000u, 10, 1}}, {}, {}, BadTable,
         Files::kNone});
    // 0xFFFFF000 + 0x2000 passes 0x100000000 by 0x1000.
    add({"RegionEndingAbove4GiB", {{"over.bin", "Over", 0xFFFFF000u, 0x2000, 9}}, {"--past-end"}, {}, BadTable,
         Files::kNone});
    add({"DuplicateNames", {{"same.bin", "A", 0x1000u, 10, 1}, {"same.bin", "B", 0x2000u, 10, 2}}, {}, {}, BadTable,
         Files::kNone});

    // File names that are not plain names, and things planted in the working directory.
    add({"EmptyName", {Named("")}, {}, {}, Refused("", false), Files::kNone});
    add({"DotName", {Named(".")}, {}, {}, Refused(".", false), Files::kNone});
    add({"DotDotName", {Named("..")}, {}, {"-s"}, Refused("..", true), Files::kNone});
    {
        Case c{"NameWithSeparator", {Named("a/b")}, {}, {}, Refused("a/b", false), Files::kUnchecked};
        // The planted directory must stay empty, and nothing else may appear in work.
        c.plant = [](const TempDir &base) { mkdir((base / "work/a").c_str(), 0755); };
        c.verify = [](const TempDir &base) {
            EXPECT_EQ(ListDir(base / "work"), std::vector<std::string>{"a"});
            EXPECT_TRUE(ListDir(base / "work/a").empty());
        };
        add(c);
    }
    add({"NameLeavingWorkDir", {Named("../escape.bin")}, {}, {"-s"}, Refused("../escape.bin", true), Files::kNone});
    {
        // The link must still be a link afterwards, and its target must be unchanged.
        Case c{"PlantedSymlinkUntouched", {Named("main.bin")}, {}, {}, Refused("main.bin", false), Files::kUnchecked};
        c.plant = [](const TempDir &base) {
            PlantTarget(base);
            ASSERT_EQ(symlink((base / "target").c_str(), (base / "work/main.bin").c_str()), 0);
        };
        c.verify = [](const TempDir &base) {
            TargetUntouched(base);
            struct stat st;
            ASSERT_EQ(lstat((base / "work/main.bin").c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        };
        add(c);
    }
    {
        Case c{"PlantedHardLinkUntouched", {Named("main.bin")}, {}, {"-s"}, Refused("main.bin", true),
               Files::kUnchecked};
        c.plant = [](const TempDir &base) {
            PlantTarget(base);
            ASSERT_EQ(link((base / "target").c_str(), (base / "work/main.bin").c_str()), 0);
        };
        c.verify = TargetUntouched;
        add(c);
    }
    {
        Case c{"PlantedFifoDoesNotBlock", {Named("main.bin")}, {}, {}, Refused("main.bin", false), Files::kUnchecked};
        // Opening a FIFO for writing can wait for a reader. The refusal must still come well
        // inside the 60-second window, and the run must not time out.
        c.plant = [](const TempDir &base) { ASSERT_EQ(mkfifo((base / "work/main.bin").c_str(), 0644), 0); };
        add(c);
    }
    {
        Case c{"WriteErrorIsNoSuccess", {{"big.bin", "Big", 0x8000u, 20000, 6}}, {}, {},
               [](const std::string &port, const std::vector<Region> &regions) {
                   return UpToReading(port, regions) + kFatalHs + "Failed\n" + kExit;
               },
               Files::kUnchecked};
        // A 6000-byte limit with SIGXFSZ ignored makes writes past that size fail. The run must
        // end in the fatal error, not the success line.
        c.fileSizeLimit = 6000;
        add(c);
    }
    return cases;
}

// Lets gtest print a case by its name.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

std::string MemtrawlPath() { return MEMTRAWL_PATH; }

class Capture : public ::testing::TestWithParam<Case> {};

TEST_P(Capture, AgainstEmulatedModem)
{
    const Case &c = GetParam();
    TempDir base;
    // work is the tool's working directory and sim is dloadsim's scratch directory. The base
    // directory also receives Run's capture files.
    ASSERT_EQ(mkdir((base / "work").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((base / "sim").c_str(), 0755), 0);
    if (c.plant) {
        c.plant(base);
        // An ASSERT inside plant only leaves the lambda, so a fatal failure is checked here.
        if (HasFatalFailure())
            return;
    }
    // One -r argument per region comes first, then the case's own dloadsim options.
    std::vector<std::string> simArgs;
    for (const Region &r : c.regions) {
        simArgs.push_back("-r");
        simArgs.push_back(SimArg(r));
    }
    simArgs.insert(simArgs.end(), c.simArgs.begin(), c.simArgs.end());
    DloadSim sim(DLOADSIM_PATH, simArgs, base / "sim");
    // ok() is false when dloadsim reported no port; its error output says why.
    ASSERT_TRUE(sim.ok()) << sim.Errors();

    std::vector<std::string> argv = TargetCommand(MemtrawlPath());
    argv.push_back(sim.port());
    argv.insert(argv.end(), c.toolArgs.begin(), c.toolArgs.end());
    // The tool runs in work with a 60-second kill timeout, and its stdout and stderr are captured
    // through files in the base directory.
    RunResult run = ramdump_test::Run(argv, base / "work", base.path(), 60, c.fileSizeLimit);
    // dloadsim must be stopped before its request log is read.
    sim.Stop();

    ASSERT_FALSE(run.timedOut) << run.err;
    ASSERT_TRUE(run.exited) << run.err;
    // Failures must exit with 0 too; the outcome shows only in the standard error text.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "") << "nothing belongs on standard output";
    Transcript t = Normalize(run.err);
    EXPECT_EQ(t.text, c.expected(sim.port(), c.regions));
    for (int p : t.percents) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
    }
    // A successful run must end its progress at 100.
    if (t.text.find("SUCCESS") != std::string::npos) {
        ASSERT_FALSE(t.percents.empty());
        EXPECT_EQ(t.percents.back(), 100);
    }
    EXPECT_GE(run.seconds, c.minSeconds);
    EXPECT_LE(run.seconds, c.maxSeconds);

    std::vector<std::string> names = ListDir(base / "work");
    switch (c.files) {
    case Files::kAll: {
        std::vector<std::string> expectedNames;
        for (const Region &r : c.regions) {
            expectedNames.push_back(r.name);
            // The whole file must equal the region's pattern, so a leftover longer file fails.
            EXPECT_TRUE(ReadFile(base / ("work/" + r.name)) == Contents(r, r.size)) << r.name << " differs";
        }
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(names, expectedNames);
        break;
    }
    case Files::kNone:
        EXPECT_TRUE(names.empty());
        break;
    case Files::kPrefixOfFirst: {
        ASSERT_EQ(names, std::vector<std::string>{c.regions[0].name});
        std::string got = ReadFile(base / ("work/" + c.regions[0].name));
        // Only the first region's file may exist, holding exactly the two 4080-byte chunks
        // answered before the modem stopped.
        EXPECT_EQ(got.size(), 2 * 4080u) << "the two chunks answered before the silence";
        EXPECT_TRUE(got == Contents(c.regions[0], static_cast<std::uint32_t>(got.size())));
        break;
    }
    case Files::kUnchecked:
        break;
    }
    // Nothing appears outside the working directory.
    for (const std::string &n : ListDir(base.path()))
        EXPECT_TRUE(n == "work" || n == "sim" || n == "target" || n == "run.stdout" || n == "run.stderr") << n;
    if (c.verify)
        c.verify(base);

    if (c.chunk != 0) {
        // The distinct read requests, in order, must walk every region in chunks.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;
        // Every read must use its mode's single code: 0x14 with 4080-byte chunks, 0x12 otherwise.
        unsigned code = c.chunk == 4080 ? 0x14 : 0x12;
        for (const LoggedRequest &r : sim.Requests())
            if ((r.code == 0x12 || r.code == 0x14) && r.action != "nak") {
                EXPECT_EQ(r.code, code);
                if (seen.empty() || seen.back() != std::make_pair(r.address, r.count))
                    seen.push_back({r.address, r.count});
            }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> want;
        for (const Region &r : c.regions) {
            // The end is kept in 64 bits so a region ending at 0x100000000 does not wrap to 0. The
            // do-while gives an empty region one request of count 0. Example: main.bin yields
            // (0x7E7D0000, 4080), then (0x7E7D0FF0, 920).
            std::uint64_t at = r.base, end = static_cast<std::uint64_t>(r.base) + r.size;
            do {
                std::uint64_t n = end - at < c.chunk ? end - at : c.chunk;
                want.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(n)});
                at += n;
            } while (at < end);
        }
        EXPECT_EQ(seen, want);
    }
}

// Each test takes its case's name.
INSTANTIATE_TEST_SUITE_P(Memtrawl, Capture, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case> &p) { return std::string(p.param.name); });

// The driver without a modem.
struct CommandLineCase {
    const char *name;
    std::vector<std::string> args;
    std::string expected;
};

void PrintTo(const CommandLineCase &c, std::ostream *os) { *os << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ReportsOnStandardError)
{
    const CommandLineCase &c = GetParam();
    TempDir base;
    std::vector<std::string> argv = TargetCommand(MemtrawlPath());
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // The working and scratch directories are the same fresh directory, so the two capture files
    // must be its only entries and the tool may create nothing.
    RunResult run = ramdump_test::Run(argv, base.path(), base.path(), 30);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    std::string expected = c.expected;
    // The usage line names the program, so $0 is replaced by its path.
    size_t at = expected.find("$0");
    if (at != std::string::npos)
        expected.replace(at, 2, MemtrawlPath());
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(ListDir(base.path()), (std::vector<std::string>{"run.stderr", "run.stdout"}));
}

// Without a port the usage is printed, and a missing port is reported with or without the
// slow-mode notice; every case still exits with 0.
INSTANTIATE_TEST_SUITE_P(
    Memtrawl, CommandLine,
    ::testing::Values(
        CommandLineCase{"NoArguments", {},
                        "usage: $0 /dev/ttyUSB<digit> [-s]\n-s  slow mode operation( tool defaults to high-speed mode )\n"},
        CommandLineCase{"PortMissing", {"/nonexistent/ttyUSB9"}, "Unable to find /nonexistent/ttyUSB9\nExit Application!\n"},
        CommandLineCase{"PortMissingSlow", {"/nonexistent/ttyUSB9", "-s"},
                        "Starting in slow mode\nUnable to find /nonexistent/ttyUSB9\nExit Application!\n"}),
    [](const ::testing::TestParamInfo<CommandLineCase> &p) { return std::string(p.param.name); });

}  // namespace
