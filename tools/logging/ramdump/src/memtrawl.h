// memtrawl: captures a RAM dump from a modem whose boot loader waits in download mode.
// One capture attempt detects the modem, asks for its parameters and its table of memory
// regions, then reads every region in chunks into a file of its own.
#pragma once

#include "common.h"

enum eRamDumpState {
    STATE_DEVICE_DETECTION = 0,
    STATE_GET_PARAMS = 1,
    STATE_GET_REGIONS = 2,
    STATE_GET_CHUNK = 3,
    STATE_CLEANUP = 4,
    STATE_MAX = 5  // the count of states, never a state
};

enum eRamDumpStatus {
    eRAM_DUMP_STATUS_OK = 0,
    eRAM_DUMP_STATUS_FAIL_GENERIC = 1,
    eRAM_DUMP_STATUS_FAIL_PORT_NOT_FOUND = 2,
    eRAM_DUMP_STATUS_FAIL_INV_PARAM = 3,
    eRAM_DUMP_STATUS_FAIL_INV_STATE = 4,
    eRAM_DUMP_STATUS_FAIL_CRC = 5,
    eRAM_DUMP_STATUS_FAIL_PORT_BUSY_DM = 6,
    eRAM_DUMP_STATUS_FAIL_NO_RESPONSE = 7,
    eRAM_DUMP_STATUS_FAIL_RETRIES = 8,
    eRAM_DUMP_STATUS_STATUS_MAX = 9  // the count, never returned
};

// Command codes, the first byte of a packet after its optional leading flag.
constexpr uint8 CMD_ACK = 0x02;
constexpr uint8 CMD_NAK = 0x03;
constexpr uint8 CMD_NOOP = 0x06;
constexpr uint8 CMD_PREQ = 0x07;
constexpr uint8 CMD_PARAMS = 0x08;
constexpr uint8 CMD_MEMDEBUG_QUERY = 0x10;
constexpr uint8 CMD_MEMDEBUG_INFO = 0x11;
constexpr uint8 CMD_MEM_READ_REQ = 0x12;
constexpr uint8 CMD_MEM_READ_RESP = 0x13;
constexpr uint8 CMD_MEM_UNFRAMED_READ_REQ = 0x14;
constexpr uint8 CMD_MEM_UNFRAMED_READ_RESP = 0x15;

// Fixed command packets, framed and checksummed.
extern const uint8 CMD_NOOP_PKT[5];
extern const uint8 CMD_PREQ_PKT[5];
extern const uint8 CMD_MEMDEBUG_QUERY_PKT[5];

constexpr unsigned MAX_MEM_REGIONS = 12;
constexpr unsigned MAX_FRAMED_READ = 2040;    // data bytes per framed read
constexpr unsigned MAX_UNFRAMED_READ = 4080;  // data bytes per unframed read
constexpr unsigned MAX_UNFRAMED_DATA = 4084;  // largest unframed response data that fits the buffer
constexpr unsigned UNFRAMED_HEADER = 12;

struct MemoryRegionInfo_s {
    uint8 savePref;  // stored, not consulted: every region is read
    char description[100];
    char fileName[25];
    uint32 baseAddress;
    uint32 length;
    uint32 nextRead;
};

struct MemoryDumpInfo_s {
    uint8 currMemRegion;
    uint8 maxMemRegion;
    uint8 protocolVer;
    uint8 protocolMin;
    uint16 maxWriteSize;
    std::uint64_t totalMemorySize;  // sum of the region lengths: up to 12 regions of 4 GiB
    std::uint64_t totalMemoryRead;
    MemoryRegionInfo_s MemRegions[MAX_MEM_REGIONS];
};

struct RamDumpStatus_s {
    eRamDumpState state;  // the state whose step ran last
    uint8 progress;       // percent complete
    union {
        MemoryDumpInfo_s MemDumpInfo;  // copy taken when the region table arrives
    } data;
};

extern MemoryDumpInfo_s MemDumpInfo;
extern RamDumpStatus_s sRamDumpProgress;
extern int updateOnlyOnce;
extern int bForceSlow;

// One capture attempt on the port; see the state machine in memtrawl.cpp.
eRamDumpStatus StartRamDump(const char *dmport, int HSEnabled);

// Response handlers.
eRamDumpStatus RamDumpCmdAck(eRamDumpState *pRamDumpState);
eRamDumpStatus RamDumpCmdParams(eRamDumpState *pRamDumpState, uint8 *pCmdBuf);
eRamDumpStatus RamDumpCmdMemDebugInfo(eRamDumpState *pRamDumpState, uint8 *pCmdBuf);
eRamDumpStatus RamDumpCmdMemReadResp(eRamDumpState *pRamDumpState);
eRamDumpStatus RamDumpCmdMemUnframedReadResp(eRamDumpState *pRamDumpState);
eRamDumpStatus RamDumpCmdNak(uint16 *pTotalConsecutiveNaks);

int SendNextReadReq();
int SendNextUnframedReadReq();
int ProcessCmdMemReadResp();
int ProcessCmdMemUnframedReadResp();
void DoProgressUpdate(RamDumpStatus_s *pRamDumpProgress);

// Percent complete: 0 while all regions together hold fewer than 256 bytes, never above 100.
uint8 RamDumpProgressPercent(std::uint64_t totalMemoryRead, std::uint64_t totalMemorySize);

// The polling loop of one attempt, split into its parts so that the handling of a received
// block can be driven without a port (tests, fuzzing).
struct RamDumpAttempt_s {
    eRamDumpState state;
    uint16 totalConsecutiveNaks;
    long startTime;        // whole seconds of the monotonic clock
    long lastReceiveTime;  // whole seconds of the monotonic clock
    long lastProgressTime; // whole seconds of the monotonic clock: a chunk stored or a state advanced
    int HSEnabled;
};

enum eRamDumpPass {
    PASS_STATE_STEP,  // go on with the state step of this pass
    PASS_NEXT,        // start the next pass without the state step
    PASS_END          // the attempt is over
};

long RamDumpClock();
void RamDumpBeginAttempt(RamDumpAttempt_s *pAttempt, int HSEnabled);
// Handles the block of sSerialInfo.readLen (> 0) bytes in sSerialInfo.read.
eRamDumpPass RamDumpHandleBlock(RamDumpAttempt_s *pAttempt, eRamDumpStatus *pStatus);
eRamDumpPass RamDumpStateStep(RamDumpAttempt_s *pAttempt, eRamDumpStatus *pStatus);
// Closes any dump file still open when an attempt ends.
void RamDumpEndAttempt();

// Driver: usage lines, the worker thread and its final console line.
void usage(const char *pProgname);
void *RAMDumpThread(void *ptr);
void PrintRamDumpStatus(eRamDumpStatus status, const char *pPort);
