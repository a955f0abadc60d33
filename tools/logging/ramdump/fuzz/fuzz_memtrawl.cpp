// Feeds arbitrary received blocks through the same handling as memtrawl's polling loop:
// unescaping, CRC check, dispatch, region-table parsing and storing read responses into dump
// files (in a scratch directory), followed by the state step as in a real pass.
//
// Input: one setup byte, then blocks of [mode][length high][length low][bytes].
//   setup bit 0: high-speed mode; bit 1: start in STATE_GET_CHUNK with a two-region table
//   already known; bits 2-4: the starting state otherwise.
//   mode bit 0: frame the bytes as the modem would (CRC, escaping, closing flag), so that
//   the fuzzer reaches the handlers behind the CRC check; bit 1: with a leading flag.
//   A block of length 0 is a pass with nothing received.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dirent.h>
#include <unistd.h>

#include "crc.h"
#include "memtrawl.h"
#include "serialcomm.h"

namespace {

FILE *pNullConsole = nullptr;
char scratchDir[] = "/tmp/fuzz_memtrawl-XXXXXX";

void ClearScratch()
{
    DIR *d = opendir(".");
    if (d == nullptr)
        return;
    while (struct dirent *e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            (void)unlink(e->d_name);
    }
    closedir(d);
}

void PresetRegions()
{
    std::memset(&MemDumpInfo, 0, sizeof MemDumpInfo);
    MemDumpInfo.maxMemRegion = 2;
    MemoryRegionInfo_s *r = MemDumpInfo.MemRegions;
    r[0].baseAddress = 0x1000;
    r[0].length = 5000;
    r[0].nextRead = 0x1000;
    std::strcpy(r[0].fileName, "f0.bin");
    r[1].baseAddress = 0x7E7D0000u;
    r[1].length = 300;
    std::strcpy(r[1].fileName, "f1.bin");
    MemDumpInfo.totalMemorySize = 5300;
}

// Builds a framed block from payload bytes: CRC over them, escaping, closing flag.
uint16 FrameBlock(const uint8 *p, size_t n, bool leadingFlag, uint8 *out, size_t cap)
{
    uint8 raw[4200];
    if (n > sizeof raw - 2)
        n = sizeof raw - 2;
    std::memcpy(raw, p, n);
    uint16 crc = crc_16_l_calc(raw, static_cast<uint16>(n * 8));
    raw[n] = static_cast<uint8>(crc);
    raw[n + 1] = static_cast<uint8>(crc >> 8);
    size_t w = 0;
    if (leadingFlag && w < cap)
        out[w++] = DM_FLAG;
    for (size_t i = 0; i < n + 2 && w + 2 < cap; i++) {
        if (raw[i] == DM_FLAG || raw[i] == DM_ESCAPE) {
            out[w++] = DM_ESCAPE;
            out[w++] = raw[i] ^ DM_ESCAPE_XOR;
        } else {
            out[w++] = raw[i];
        }
    }
    if (w < cap)
        out[w++] = DM_FLAG;
    return static_cast<uint16>(w);
}

void RemoveScratch()
{
    RamDumpEndAttempt();
    ClearScratch();
    if (chdir("/") == 0)
        (void)rmdir(scratchDir);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (mkdtemp(scratchDir) == nullptr || chdir(scratchDir) != 0)
        std::abort();
    std::atexit(RemoveScratch);
    pNullConsole = std::fopen("/dev/null", "w");
    SetConsoleStream(pNullConsole);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // Writes go to /dev/null: the port is just a sink here.
    if (serialFileDescriptor < 0 && !OpenDMPort("/dev/null"))
        return 0;
    std::memset(&sRamDumpProgress, 0, sizeof sRamDumpProgress);
    std::memset(&sSerialInfo, 0, sizeof sSerialInfo);

    RamDumpAttempt_s attempt;
    RamDumpBeginAttempt(&attempt, (data[0] & 1) ? 1 : 0);
    if (data[0] & 2) {
        PresetRegions();
        attempt.state = STATE_GET_CHUNK;
    } else {
        std::memset(&MemDumpInfo, 0, sizeof MemDumpInfo);
        attempt.state = static_cast<eRamDumpState>((data[0] >> 2) & 7);
    }

    size_t pos = 1;
    while (pos + 3 <= size) {
        uint8 mode = data[pos];
        size_t len = (static_cast<size_t>(data[pos + 1]) << 8 | data[pos + 2]) % (sizeof sSerialInfo.read + 1);
        pos += 3;
        if (len > size - pos)
            len = size - pos;
        eRamDumpStatus status = eRAM_DUMP_STATUS_OK;
        eRamDumpPass pass = PASS_STATE_STEP;
        if (len > 0) {
            uint16 n;
            if (mode & 1) {
                n = FrameBlock(data + pos, len, (mode & 2) != 0, sSerialInfo.read, sizeof sSerialInfo.read);
            } else {
                std::memcpy(sSerialInfo.read, data + pos, len);
                n = static_cast<uint16>(len);
            }
            pos += len;
            if (n == 0)
                continue;
            sSerialInfo.readLen = n;
            pass = RamDumpHandleBlock(&attempt, &status);
        }
        if (pass == PASS_STATE_STEP)
            pass = RamDumpStateStep(&attempt, &status);
        if (pass == PASS_END)
            break;
    }
    RamDumpEndAttempt();
    ClearScratch();
    return 0;
}
