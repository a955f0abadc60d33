// Captures 16 MiB from dloadsim with memtrawl, in high-speed and in slow mode, and reports
// throughput, memtrawl's CPU time and how close the capture comes to one poll interval per
// chunk (ratio = wall time / (chunks x poll interval); 1.0 would be a chunk every poll).
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include "pattern.h"
#include "proc.h"

namespace {

using namespace ramdump_test;

constexpr std::uint32_t kSize = 16u << 20;
constexpr std::uint32_t kBase = 0x10000000u;
constexpr std::uint32_t kSeed = 11;

// Each iteration builds a fresh temporary tree, starts dloadsim on one generated region, runs
// memtrawl against its port and checks the dump byte for byte, so a wrong capture is reported as
// an error rather than timed.
void Capture(benchmark::State &state, bool slow)
{
    // Chunks rounds up: 16777216 bytes give 4113 chunks of 4080 (8225 of 2040 in slow mode), so a
    // ratio of 1.0 would mean 4113 x 0.002 = 8.226 s of wall time.
    const double interval = slow ? 0.004 : 0.002;
    const std::uint32_t chunk = slow ? 2040 : 4080;
    const double chunks = static_cast<double>((kSize + chunk - 1) / chunk);
    for (auto _ : state) {
        TempDir base;
        mkdir((base / "work").c_str(), 0755);
        mkdir((base / "sim").c_str(), 0755);
        DloadSim sim(DLOADSIM_PATH,
                     {"-r", "name=ram.bin,base=" + std::to_string(kBase) + ",size=" + std::to_string(kSize) +
                                ",seed=" + std::to_string(kSeed) + ",desc=Main RAM"},
                     base / "sim");
        if (!sim.ok()) {
            state.SkipWithError("dloadsim did not start");
            return;
        }
        std::vector<std::string> argv = TargetCommand(MEMTRAWL_PATH);
        argv.push_back(sim.port());
        if (slow)
            argv.push_back("-s");
        RunResult run = Run(argv, base / "work", base.path(), 600);
        sim.Stop();
        std::string dump = ReadFile(base / "work/ram.bin");
        bool same = dump.size() == kSize;
        // The dump must match the pattern dloadsim generates from the same seed, starting at
        // kBase.
        for (std::uint32_t i = 0; same && i < kSize; i++)
            same = static_cast<std::uint8_t>(dump[i]) == DloadPatternByte(kSeed, kBase + i);
        // Success needs a normal exit, SUCCESS on memtrawl's standard error and an identical dump.
        if (!run.exited || run.err.find("SUCCESS") == std::string::npos || !same) {
            state.SkipWithError("capture failed or dump differs");
            return;
        }
        // With UseManualTime, memtrawl's measured run time is the reported time.
        state.SetIterationTime(run.seconds);
        state.counters["MB_per_s"] = static_cast<double>(kSize) / 1e6 / run.seconds;
        state.counters["cpu_s"] = run.cpuSeconds;
        state.counters["chunks"] = chunks;
        state.counters["ratio"] = run.seconds / (chunks * interval);
    }
}

}  // namespace

BENCHMARK_CAPTURE(Capture, high_speed, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Capture, slow, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
