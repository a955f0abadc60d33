// Capture session: the polling loop and its state machine, the region table, memory reads
// and the dump files, progress display, and the worker thread of the driver.
#include "memtrawl.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "crc.h"
#include "serialcomm.h"

const uint8 CMD_NOOP_PKT[5] = {0x7E, 0x06, 0x4E, 0x95, 0x7E};
const uint8 CMD_PREQ_PKT[5] = {0x7E, 0x07, 0xC7, 0x84, 0x7E};
const uint8 CMD_MEMDEBUG_QUERY_PKT[5] = {0x7E, 0x10, 0xF9, 0xE0, 0x7E};

MemoryDumpInfo_s MemDumpInfo;
RamDumpStatus_s sRamDumpProgress;
int updateOnlyOnce = 1;
int bForceSlow = 0;

namespace {

constexpr long SILENCE_LIMIT_SECONDS = 5;
constexpr long DETECTION_LIMIT_SECONDS = 10;
constexpr long PROGRESS_LIMIT_SECONDS = 10;
// Before a slow attempt that follows a failed fast one: the line must be quiet this long, and the
// wait for it ends after the limit whatever arrives.
constexpr int FALLBACK_QUIET_MILLIS = 100;
constexpr int FALLBACK_DRAIN_LIMIT_MILLIS = 10000;
constexpr unsigned MAX_CONSECUTIVE_NAKS = 10;

// The current dump file of each read path.
FILE *pFramedDumpFile = nullptr;
FILE *pUnframedDumpFile = nullptr;

uint32 GetBe32(const uint8 *p)
{
    return (static_cast<uint32>(p[0]) << 24) | (static_cast<uint32>(p[1]) << 16) |
           (static_cast<uint32>(p[2]) << 8) | static_cast<uint32>(p[3]);
}

uint16 GetBe16(const uint8 *p) { return static_cast<uint16>((p[0] << 8) | p[1]); }

void PutBe32(uint8 *p, uint32 v)
{
    p[0] = static_cast<uint8>(v >> 24);
    p[1] = static_cast<uint8>(v >> 16);
    p[2] = static_cast<uint8>(v >> 8);
    p[3] = static_cast<uint8>(v);
}

void CloseDumpFiles()
{
    if (pFramedDumpFile != nullptr)
        (void)fclose(pFramedDumpFile);
    if (pUnframedDumpFile != nullptr)
        (void)fclose(pUnframedDumpFile);
    pFramedDumpFile = nullptr;
    pUnframedDumpFile = nullptr;
}

// Creates (truncates) a region's dump file in the working directory. The name comes from the
// modem and is used only as a plain file name. Links are not followed, a FIFO or device does
// not block the open, and anything but a regular file with a single link is refused.
FILE *CreateDumpFile(const char *pName)
{
    if (pName[0] == '\0' || std::strchr(pName, '/') != nullptr || std::strcmp(pName, ".") == 0 ||
        std::strcmp(pName, "..") == 0)
        return nullptr;
    int fd = open(pName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || ftruncate(fd, 0) != 0) {
        (void)close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE *pFile = fdopen(fd, "wb");
    if (pFile == nullptr)
        (void)close(fd);
    return pFile;
}

// Stores one read response's data for the current region (both forms). *ppFile is this
// form's current dump file. The data lies at pData and is known to be inside the received
// block once the form's own length checks have passed (checked by the caller's pDataFits).
int StoreReadResponse(FILE **ppFile, uint32 address, uint32 dataLen, const uint8 *pData, bool dataFits,
                      bool unframed)
{
    if (MemDumpInfo.currMemRegion >= MemDumpInfo.maxMemRegion || MemDumpInfo.currMemRegion >= MAX_MEM_REGIONS)
        return 0;
    MemoryRegionInfo_s *pRegion = &MemDumpInfo.MemRegions[MemDumpInfo.currMemRegion];

    if (*ppFile == nullptr) {
        if (address != pRegion->baseAddress) {
            ConsolePrint("Output file %s is not opened!!\n", pRegion->fileName);
            return 0;
        }
        CloseDumpFiles();  // no other stream may keep writing into a file being re-created
        *ppFile = CreateDumpFile(pRegion->fileName);
        if (*ppFile == nullptr) {
            ConsolePrint("\nFailed to open Log file : %s!!\n", pRegion->fileName);
            return 0;
        }
    } else if (address != pRegion->nextRead) {
        // A late duplicate or stale answer: store nothing; the state step asks again.
        return 1;
    }

    if (unframed && dataLen > MAX_UNFRAMED_DATA)
        return 0;
    if (!dataFits)
        return 0;

    if (dataLen != 0 && fwrite(pData, 1, dataLen, *ppFile) != dataLen)
        return 0;
    MemDumpInfo.totalMemoryRead += dataLen;

    // Compared in 64 bits so that a region ending at the top of the address space completes.
    std::uint64_t end = static_cast<std::uint64_t>(pRegion->baseAddress) + pRegion->length;
    if (static_cast<std::uint64_t>(address) + dataLen < end) {
        pRegion->nextRead += dataLen;
        return 1;
    }
    int closed = fclose(*ppFile);
    *ppFile = nullptr;
    if (closed != 0)
        return 0;
    MemDumpInfo.currMemRegion++;
    if (MemDumpInfo.currMemRegion < MemDumpInfo.maxMemRegion)
        MemDumpInfo.MemRegions[MemDumpInfo.currMemRegion].nextRead =
            MemDumpInfo.MemRegions[MemDumpInfo.currMemRegion].baseAddress;
    return 1;
}

// End of a framed block's payload: the CRC (2 bytes) and the closing flag follow it.
const uint8 *FramedPayloadEnd() { return sSerialInfo.read + sSerialInfo.readLen - 3; }

void ResendLastRequest() { WriteOnDMPort(sSerialInfo.write, sSerialInfo.writeLen); }

// After detection, an attempt that has neither stored a chunk nor advanced a state for 10
// seconds (every answer garbled, cut in pieces or stale) ends as repeated NAKs end it: a
// high-speed attempt is then followed by a slow one, a slow one fails.
bool ProgressLimitReached(const RamDumpAttempt_s *pAttempt, eRamDumpStatus *pStatus)
{
    if (pAttempt->state == STATE_DEVICE_DETECTION ||
        RamDumpClock() - pAttempt->lastProgressTime <= PROGRESS_LIMIT_SECONDS)
        return false;
    CloseDMPort();
    *pStatus = eRAM_DUMP_STATUS_FAIL_RETRIES;
    return true;
}

// A pass that ends early still honours the detection limit, so that a port that chatters
// without ever acknowledging cannot keep the attempt alive, and the progress limit.
eRamDumpPass EndPassEarly(const RamDumpAttempt_s *pAttempt, eRamDumpStatus *pStatus)
{
    if (pAttempt->state == STATE_DEVICE_DETECTION &&
        RamDumpClock() - pAttempt->startTime > DETECTION_LIMIT_SECONDS) {
        *pStatus = eRAM_DUMP_STATUS_FAIL_NO_RESPONSE;
        return PASS_END;
    }
    if (ProgressLimitReached(pAttempt, pStatus))
        return PASS_END;
    return PASS_NEXT;
}

// Polls are paced by a clock with a fixed period (2 ms high-speed, 4 ms slow) rather than by
// a sleep added to each pass's own work, so that a chunk per poll really is a chunk every
// period. A pass that overruns by more than a period restarts the clock instead of letting
// passes run back to back.
void WaitForNextPoll(struct timespec *pNext, long intervalMicros)
{
    const long kNanos = 1000000000L;
    pNext->tv_nsec += intervalMicros * 1000L;
    while (pNext->tv_nsec >= kNanos) {
        pNext->tv_nsec -= kNanos;
        pNext->tv_sec++;
    }
    struct timespec now;
    (void)clock_gettime(CLOCK_MONOTONIC, &now);
    long long behind = (static_cast<long long>(now.tv_sec) - pNext->tv_sec) * kNanos + (now.tv_nsec - pNext->tv_nsec);
    if (behind > intervalMicros * 1000LL) {
        *pNext = now;
        pNext->tv_nsec += intervalMicros * 1000L;
        while (pNext->tv_nsec >= kNanos) {
            pNext->tv_nsec -= kNanos;
            pNext->tv_sec++;
        }
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, pNext, nullptr) == EINTR) {
    }
}

}  // namespace

long RamDumpClock()
{
    struct timespec ts;
    (void)clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec);
}

uint8 RamDumpProgressPercent(std::uint64_t totalMemoryRead, std::uint64_t totalMemorySize)
{
    std::uint64_t divisor = totalMemorySize / 256;
    if (divisor == 0)
        return 0;
    std::uint64_t percent = totalMemoryRead / 256 * 100 / divisor;
    return static_cast<uint8>(percent > 100 ? 100 : percent);
}

eRamDumpStatus RamDumpCmdAck(eRamDumpState *pRamDumpState)
{
    if (*pRamDumpState == STATE_DEVICE_DETECTION)
        *pRamDumpState = STATE_GET_PARAMS;
    return eRAM_DUMP_STATUS_OK;
}

eRamDumpStatus RamDumpCmdParams(eRamDumpState *pRamDumpState, uint8 *pCmdBuf)
{
    if (*pRamDumpState != STATE_GET_PARAMS)
        return eRAM_DUMP_STATUS_OK;
    // Bytes the frame does not carry are taken as 0.
    const uint8 *pEnd = FramedPayloadEnd();
    uint8 b[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++)
        if (pCmdBuf + i < pEnd)
            b[i] = pCmdBuf[i];
    MemDumpInfo.protocolVer = b[0];
    MemDumpInfo.protocolMin = b[1];
    MemDumpInfo.maxWriteSize = b[2];
    MemDumpInfo.currMemRegion = 0;
    MemDumpInfo.maxMemRegion = 0;
    *pRamDumpState = STATE_GET_REGIONS;
    return eRAM_DUMP_STATUS_OK;
}

// Region table: N (2 bytes), then N bytes of entries { savePref, baseAddress, length,
// description NUL, fileName NUL }. Entries are parsed while the position lies within the N
// bytes (the first even when N is 0), never beyond the received payload. A table that does
// not fit (more than 12 entries, an entry cut off, a missing NUL, a file name longer than 24
// characters, two regions with the same file name, a region ending above 4 GiB, which no
// 32-bit read address can reach) ends the attempt before anything is shown or created; a
// description longer than 99 characters is shortened.
eRamDumpStatus RamDumpCmdMemDebugInfo(eRamDumpState *pRamDumpState, uint8 *pCmdBuf)
{
    if (*pRamDumpState != STATE_GET_REGIONS)
        return eRAM_DUMP_STATUS_OK;

    const uint8 *pEnd = FramedPayloadEnd();
    if (pEnd - pCmdBuf < 2)
        return eRAM_DUMP_STATUS_FAIL_INV_PARAM;
    const uint8 *pEntries = pCmdBuf + 2;
    size_t announced = GetBe16(pCmdBuf);
    size_t available = static_cast<size_t>(pEnd - pEntries);
    size_t limit = announced < available ? announced : available;

    MemoryRegionInfo_s table[MAX_MEM_REGIONS];
    unsigned count = 0;
    const uint8 *p = pEntries;
    do {
        if (count == MAX_MEM_REGIONS || pEnd - p < 9)
            return eRAM_DUMP_STATUS_FAIL_INV_PARAM;
        MemoryRegionInfo_s *pRegion = &table[count];
        std::memset(pRegion, 0, sizeof *pRegion);
        pRegion->savePref = p[0];
        pRegion->baseAddress = GetBe32(p + 1);
        pRegion->length = GetBe32(p + 5);
        p += 9;
        if (static_cast<std::uint64_t>(pRegion->baseAddress) + pRegion->length > (std::uint64_t{1} << 32))
            return eRAM_DUMP_STATUS_FAIL_INV_PARAM;

        const uint8 *pNul = static_cast<const uint8 *>(std::memchr(p, 0, static_cast<size_t>(pEnd - p)));
        if (pNul == nullptr)
            return eRAM_DUMP_STATUS_FAIL_INV_PARAM;
        size_t textLen = static_cast<size_t>(pNul - p);
        if (textLen > sizeof pRegion->description - 1)
            textLen = sizeof pRegion->description - 1;
        std::memcpy(pRegion->description, p, textLen);
        p = pNul + 1;

        pNul = static_cast<const uint8 *>(std::memchr(p, 0, static_cast<size_t>(pEnd - p)));
        if (pNul == nullptr)
            return eRAM_DUMP_STATUS_FAIL_INV_PARAM;
        textLen = static_cast<size_t>(pNul - p);
        if (textLen > sizeof pRegion->fileName - 1)
            return eRAM_DUMP_STATUS_FAIL_INV_PARAM;
        std::memcpy(pRegion->fileName, p, textLen);
        p = pNul + 1;

        for (unsigned i = 0; i < count; i++)
            if (std::strcmp(table[i].fileName, pRegion->fileName) == 0)
                return eRAM_DUMP_STATUS_FAIL_INV_PARAM;
        count++;
    } while (static_cast<size_t>(p - pEntries) < limit);

    std::memcpy(MemDumpInfo.MemRegions, table, count * sizeof table[0]);
    MemDumpInfo.maxMemRegion = static_cast<uint8>(count);
    std::uint64_t total = 0;
    for (unsigned i = 0; i < count; i++)
        total += table[i].length;
    MemDumpInfo.totalMemorySize = total;
    MemDumpInfo.currMemRegion = 0;
    MemDumpInfo.MemRegions[0].nextRead = MemDumpInfo.MemRegions[0].baseAddress;
    *pRamDumpState = STATE_GET_CHUNK;
    sRamDumpProgress.data.MemDumpInfo = MemDumpInfo;
    sRamDumpProgress.state = STATE_GET_REGIONS;  // the state whose step asked for the table
    DoProgressUpdate(&sRamDumpProgress);
    return eRAM_DUMP_STATUS_OK;
}

eRamDumpStatus RamDumpCmdMemReadResp(eRamDumpState *pRamDumpState)
{
    if (*pRamDumpState != STATE_GET_CHUNK)
        return eRAM_DUMP_STATUS_OK;
    if (!ProcessCmdMemReadResp()) {
        ConsolePrint("%s: Fatal error occured,exiting!\n", "RamDumpCmdMemReadResp");
        return eRAM_DUMP_STATUS_FAIL_GENERIC;
    }
    if (MemDumpInfo.currMemRegion >= MemDumpInfo.maxMemRegion)
        *pRamDumpState = STATE_CLEANUP;
    return eRAM_DUMP_STATUS_OK;
}

eRamDumpStatus RamDumpCmdMemUnframedReadResp(eRamDumpState *pRamDumpState)
{
    if (*pRamDumpState != STATE_GET_CHUNK)
        return eRAM_DUMP_STATUS_OK;
    if (!ProcessCmdMemUnframedReadResp()) {
        ConsolePrint("Fatal error occured,exiting!\n");
        return eRAM_DUMP_STATUS_FAIL_GENERIC;
    }
    if (MemDumpInfo.currMemRegion >= MemDumpInfo.maxMemRegion)
        *pRamDumpState = STATE_CLEANUP;
    return eRAM_DUMP_STATUS_OK;
}

eRamDumpStatus RamDumpCmdNak(uint16 *pTotalConsecutiveNaks)
{
    (*pTotalConsecutiveNaks)++;
    if (*pTotalConsecutiveNaks > MAX_CONSECUTIVE_NAKS) {
        CloseDMPort();
        return eRAM_DUMP_STATUS_FAIL_RETRIES;
    }
    ResendLastRequest();
    return eRAM_DUMP_STATUS_OK;
}

// Framed read request: flag, 0x12, address (4), count (2, at most 2040), CRC, flag.
int SendNextReadReq()
{
    if (MemDumpInfo.currMemRegion >= MemDumpInfo.maxMemRegion || MemDumpInfo.currMemRegion >= MAX_MEM_REGIONS)
        return 1;
    const MemoryRegionInfo_s *pRegion = &MemDumpInfo.MemRegions[MemDumpInfo.currMemRegion];
    uint32 count = pRegion->baseAddress + pRegion->length - pRegion->nextRead;
    if (count > MAX_FRAMED_READ)
        count = MAX_FRAMED_READ;
    uint8 *w = sSerialInfo.write;
    w[0] = DM_FLAG;
    w[1] = CMD_MEM_READ_REQ;
    PutBe32(w + 2, pRegion->nextRead);
    w[6] = static_cast<uint8>(count >> 8);
    w[7] = static_cast<uint8>(count);
    uint16 crc = dmcrc(w, 11);
    w[8] = static_cast<uint8>(crc);
    w[9] = static_cast<uint8>(crc >> 8);
    w[10] = DM_FLAG;
    sSerialInfo.writeLen = 11;
    EscapePkt();
    WriteOnDMPort(sSerialInfo.write, sSerialInfo.writeLen);
    return 1;
}

// Unframed read request: flag, 0x14, 12 56 34, address (4), count (4, at most 4080), CRC, flag.
int SendNextUnframedReadReq()
{
    if (MemDumpInfo.currMemRegion >= MemDumpInfo.maxMemRegion || MemDumpInfo.currMemRegion >= MAX_MEM_REGIONS)
        return 1;
    const MemoryRegionInfo_s *pRegion = &MemDumpInfo.MemRegions[MemDumpInfo.currMemRegion];
    uint32 count = pRegion->baseAddress + pRegion->length - pRegion->nextRead;
    if (count > MAX_UNFRAMED_READ)
        count = MAX_UNFRAMED_READ;
    uint8 *w = sSerialInfo.write;
    w[0] = DM_FLAG;
    w[1] = CMD_MEM_UNFRAMED_READ_REQ;
    w[2] = 0x12;
    w[3] = 0x56;
    w[4] = 0x34;
    PutBe32(w + 5, pRegion->nextRead);
    PutBe32(w + 9, count);
    uint16 crc = dmcrc(w, 16);
    w[13] = static_cast<uint8>(crc);
    w[14] = static_cast<uint8>(crc >> 8);
    w[15] = DM_FLAG;
    sSerialInfo.writeLen = 16;
    EscapePkt();
    WriteOnDMPort(sSerialInfo.write, sSerialInfo.writeLen);
    return 1;
}

// Framed read response, read relative to its command code: 0x13, address (4), count (2),
// data, CRC (2), flag. The data must end before the CRC.
int ProcessCmdMemReadResp()
{
    const uint8 *pRead = sSerialInfo.read;
    unsigned readLen = sSerialInfo.readLen;
    unsigned code = (readLen > 0 && pRead[0] == DM_FLAG) ? 1 : 0;
    if (readLen < code + 10)
        return 0;
    uint32 address = GetBe32(pRead + code + 1);
    uint32 dataLen = GetBe16(pRead + code + 5);
    bool fits = code + 7 + dataLen <= readLen - 3;
    return StoreReadResponse(&pFramedDumpFile, address, dataLen, pRead + code + 7, fits, false);
}

// Unframed read response: 0x15, 3 bytes not examined, address (4), count (4, low 16 bits
// used), data; no framing, escaping or CRC.
int ProcessCmdMemUnframedReadResp()
{
    const uint8 *pRead = sSerialInfo.read;
    unsigned readLen = sSerialInfo.readLen;
    if (readLen < UNFRAMED_HEADER)
        return 0;
    uint32 address = GetBe32(pRead + 4);
    uint32 dataLen = GetBe16(pRead + 10);
    bool fits = UNFRAMED_HEADER + dataLen <= readLen;
    return StoreReadResponse(&pUnframedDumpFile, address, dataLen, pRead + UNFRAMED_HEADER, fits, true);
}

void DoProgressUpdate(RamDumpStatus_s *pRamDumpProgress)
{
    switch (pRamDumpProgress->state) {
    case STATE_GET_PARAMS:
        ConsolePrint("Querying device parameters...\n");
        break;
    case STATE_GET_REGIONS: {
        ConsolePrint("Querying Memory Debug Info...\n");
        const MemoryDumpInfo_s *pInfo = &pRamDumpProgress->data.MemDumpInfo;
        for (unsigned i = 0; i < pInfo->maxMemRegion && i < MAX_MEM_REGIONS; i++)
            ConsolePrint("%d: %s [Base:0x%lx, Length:0x%lx]\n", static_cast<int>(i + 1),
                         pInfo->MemRegions[i].description,
                         static_cast<unsigned long>(pInfo->MemRegions[i].baseAddress),
                         static_cast<unsigned long>(pInfo->MemRegions[i].length));
        break;
    }
    case STATE_GET_CHUNK:
        if (updateOnlyOnce) {
            ConsolePrint("Reading memory...\n");
            updateOnlyOnce = 0;
        }
        ConsolePrint("\r%d%% Complete", static_cast<int>(pRamDumpProgress->progress));
        break;
    case STATE_CLEANUP:
        ConsolePrint("\r100%% Complete\n");
        break;
    default:
        break;
    }
}

void RamDumpBeginAttempt(RamDumpAttempt_s *pAttempt, int HSEnabled)
{
    pAttempt->state = STATE_DEVICE_DETECTION;
    pAttempt->totalConsecutiveNaks = 0;
    pAttempt->startTime = RamDumpClock();
    pAttempt->lastReceiveTime = pAttempt->startTime;
    pAttempt->lastProgressTime = pAttempt->startTime;
    pAttempt->HSEnabled = HSEnabled;
}

eRamDumpPass RamDumpHandleBlock(RamDumpAttempt_s *pAttempt, eRamDumpStatus *pStatus)
{
    uint8 *pRead = sSerialInfo.read;
    pAttempt->lastReceiveTime = RamDumpClock();
    if (sSerialInfo.readLen == 0)
        return PASS_STATE_STEP;

    bool leadingFlag = pRead[0] == DM_FLAG;
    uint8 code = leadingFlag ? (sSerialInfo.readLen > 1 ? pRead[1] : 0) : pRead[0];

    if (code != CMD_MEM_UNFRAMED_READ_RESP) {
        // A framed block must hold a code, the CRC and the closing flag, before and after
        // unescaping; anything shorter, or a bad CRC, is answered with a resend.
        unsigned minLen = leadingFlag ? 5 : 4;
        bool good = sSerialInfo.readLen >= minLen;
        if (good) {
            UnEscapePkt();
            good = sSerialInfo.readLen >= minLen;
        }
        if (good) {
            unsigned n = sSerialInfo.readLen;
            uint16 received = static_cast<uint16>(pRead[n - 3] | (pRead[n - 2] << 8));
            good = received == dmcrc(pRead, sSerialInfo.readLen);
        }
        if (!good) {
            ResendLastRequest();
            return EndPassEarly(pAttempt, pStatus);
        }
    } else {
        // An unframed response whose data has not all arrived in this block is asked for
        // again; one announcing more than fits the buffer fails in the handler.
        bool good = sSerialInfo.readLen >= UNFRAMED_HEADER;
        if (good) {
            unsigned dataLen = GetBe16(pRead + 10);
            good = dataLen > MAX_UNFRAMED_DATA || UNFRAMED_HEADER + dataLen <= sSerialInfo.readLen;
        }
        if (!good) {
            ResendLastRequest();
            return EndPassEarly(pAttempt, pStatus);
        }
    }

    if (code != CMD_NAK)
        pAttempt->totalConsecutiveNaks = 0;

    uint8 *pCmdBuf = pRead + (leadingFlag ? 2 : 1);
    const eRamDumpState stateBefore = pAttempt->state;
    const std::uint64_t readBefore = MemDumpInfo.totalMemoryRead;
    const uint8 regionBefore = MemDumpInfo.currMemRegion;
    eRamDumpStatus status;
    switch (code) {
    case CMD_ACK:
        status = RamDumpCmdAck(&pAttempt->state);
        break;
    case CMD_PARAMS:
        status = RamDumpCmdParams(&pAttempt->state, pCmdBuf);
        break;
    case CMD_MEMDEBUG_INFO:
        status = RamDumpCmdMemDebugInfo(&pAttempt->state, pCmdBuf);
        break;
    case CMD_MEM_READ_RESP:
        status = RamDumpCmdMemReadResp(&pAttempt->state);
        break;
    case CMD_MEM_UNFRAMED_READ_RESP:
        status = RamDumpCmdMemUnframedReadResp(&pAttempt->state);
        break;
    default:
        status = RamDumpCmdNak(&pAttempt->totalConsecutiveNaks);
        if (status == eRAM_DUMP_STATUS_OK)
            return EndPassEarly(pAttempt, pStatus);
        break;
    }
    if (status != eRAM_DUMP_STATUS_OK) {
        *pStatus = status;
        return PASS_END;
    }
    if (pAttempt->state != stateBefore || MemDumpInfo.totalMemoryRead != readBefore ||
        MemDumpInfo.currMemRegion != regionBefore)
        pAttempt->lastProgressTime = RamDumpClock();
    return PASS_STATE_STEP;
}

eRamDumpPass RamDumpStateStep(RamDumpAttempt_s *pAttempt, eRamDumpStatus *pStatus)
{
    if (pAttempt->state != STATE_CLEANUP && ProgressLimitReached(pAttempt, pStatus))
        return PASS_END;
    sRamDumpProgress.state = pAttempt->state;
    switch (pAttempt->state) {
    case STATE_DEVICE_DETECTION:
        if (RamDumpClock() - pAttempt->startTime > DETECTION_LIMIT_SECONDS) {
            *pStatus = eRAM_DUMP_STATUS_FAIL_NO_RESPONSE;
            return PASS_END;
        }
        WriteOnDMPort(CMD_NOOP_PKT, sizeof CMD_NOOP_PKT);
        sRamDumpProgress.progress = 0;
        DoProgressUpdate(&sRamDumpProgress);
        break;
    case STATE_GET_PARAMS:
        WriteOnDMPort(CMD_PREQ_PKT, sizeof CMD_PREQ_PKT);
        sRamDumpProgress.progress = 0;
        DoProgressUpdate(&sRamDumpProgress);
        break;
    case STATE_GET_REGIONS:
        WriteOnDMPort(CMD_MEMDEBUG_QUERY_PKT, sizeof CMD_MEMDEBUG_QUERY_PKT);
        sRamDumpProgress.progress = 0;
        MemDumpInfo.totalMemoryRead = 0;
        break;
    case STATE_GET_CHUNK:
        if (pAttempt->HSEnabled == 1)
            SendNextUnframedReadReq();
        else
            SendNextReadReq();
        sRamDumpProgress.progress = RamDumpProgressPercent(MemDumpInfo.totalMemoryRead, MemDumpInfo.totalMemorySize);
        DoProgressUpdate(&sRamDumpProgress);
        break;
    case STATE_CLEANUP:
        CloseDMPort();
        sRamDumpProgress.progress = 100;
        DoProgressUpdate(&sRamDumpProgress);
        *pStatus = eRAM_DUMP_STATUS_OK;
        return PASS_END;
    default:
        sRamDumpProgress.progress = 100;
        DoProgressUpdate(&sRamDumpProgress);
        *pStatus = eRAM_DUMP_STATUS_FAIL_INV_STATE;
        return PASS_END;
    }
    return PASS_NEXT;
}

void RamDumpEndAttempt() { CloseDumpFiles(); }

eRamDumpStatus StartRamDump(const char *dmport, int HSEnabled)
{
    if (!OpenDMPort(dmport))
        return eRAM_DUMP_STATUS_FAIL_PORT_NOT_FOUND;
    ConsolePrint("Initiating RAM Dump capture...\n");
    WriteOnDMPort(CMD_NOOP_PKT, sizeof CMD_NOOP_PKT);

    RamDumpAttempt_s attempt;
    RamDumpBeginAttempt(&attempt, HSEnabled);
    eRamDumpStatus status = eRAM_DUMP_STATUS_FAIL_GENERIC;
    struct timespec nextPoll;
    (void)clock_gettime(CLOCK_MONOTONIC, &nextPoll);
    for (;;) {
        WaitForNextPoll(&nextPoll, HSEnabled != 0 ? 2000 : 4000);
        int n = ReadFromDMPort(sSerialInfo.read, sizeof sSerialInfo.read);
        eRamDumpPass pass = PASS_STATE_STEP;
        if (n > 0) {
            // A failed read (negative) counts as a pass with nothing received.
            sSerialInfo.readLen = static_cast<uint16>(n);
            pass = RamDumpHandleBlock(&attempt, &status);
        } else if (RamDumpClock() - attempt.lastReceiveTime > SILENCE_LIMIT_SECONDS) {
            ConsolePrint("\nNo communication received for %d seconds. Aborting!!\n",
                         static_cast<int>(SILENCE_LIMIT_SECONDS));
            status = eRAM_DUMP_STATUS_FAIL_NO_RESPONSE;
            pass = PASS_END;
        }
        if (pass == PASS_STATE_STEP)
            pass = RamDumpStateStep(&attempt, &status);
        if (pass == PASS_END)
            break;
    }
    RamDumpEndAttempt();
    return status;
}

void usage(const char *pProgname)
{
    ConsolePrint("%s: %s /dev/ttyUSB<digit> [-s]\n", "usage", pProgname);
    ConsolePrint("-s  slow mode operation( tool defaults to high-speed mode )\n");
}

void PrintRamDumpStatus(eRamDumpStatus status, const char *pPort)
{
    switch (status) {
    case eRAM_DUMP_STATUS_OK:
        ConsolePrint("RAM Dump capture SUCCESS!!\n");
        break;
    case eRAM_DUMP_STATUS_FAIL_PORT_NOT_FOUND:
        ConsolePrint("Unable to find %s\n", pPort);
        break;
    case eRAM_DUMP_STATUS_FAIL_INV_PARAM:
    case eRAM_DUMP_STATUS_FAIL_INV_STATE:
    case eRAM_DUMP_STATUS_FAIL_CRC:
    case eRAM_DUMP_STATUS_FAIL_RETRIES:
        ConsolePrint("Protocol Error: %d\n", static_cast<int>(status));
        break;
    case eRAM_DUMP_STATUS_FAIL_PORT_BUSY_DM:
        ConsolePrint("Modem COM port(s) in use.  Shutdown all modemapplications and try again.\n");
        break;
    case eRAM_DUMP_STATUS_FAIL_NO_RESPONSE:
        ConsolePrint("Modem not responding, please try again\n");
        break;
    default:
        ConsolePrint("Failed\n");
        break;
    }
}

void *RAMDumpThread(void *ptr)
{
    const char *pPort = static_cast<const char *>(ptr);
    eRamDumpStatus status;
    if (bForceSlow == 0) {
        status = StartRamDump(pPort, 1);
        if (status == eRAM_DUMP_STATUS_FAIL_RETRIES) {
            // The modem refuses high-speed reads: go slow. It may still be answering requests
            // the fast attempt queued; let those go by before slow detection starts its clock.
            DrainDMPort(pPort, FALLBACK_QUIET_MILLIS, FALLBACK_DRAIN_LIMIT_MILLIS);
            status = StartRamDump(pPort, 0);
        }
    } else {
        status = StartRamDump(pPort, 0);
    }
    PrintRamDumpStatus(status, pPort);
    CloseDMPort();
    return nullptr;
}
