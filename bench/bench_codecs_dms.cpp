// ns per pack and per unpack of the DMS device identity and state messages.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "modemapi/qadms.h"

namespace {

using benchcodec::packLoop;
using benchcodec::unpackLoop;

// value is a std::string so test TLVs can be written as literals; its size() becomes the TLV
// length.
struct Tlv {
    BYTE type;
    std::string value;
};

// A response message: id, TLV-run length, the result TLV (success), then the given TLVs.
std::vector<BYTE> response(WORD id, std::initializer_list<Tlv> tlvs) {
    // The explicit count 7 is needed because the literal holds NUL bytes; built from a plain char
    // pointer, the string would stop at the first \x00 and keep only two bytes. These seven bytes
    // are the result TLV: type 0x02, length 4, then result and error both zero.
    std::string run("\x02\x04\x00\x00\x00\x00\x00", 7);
    for (const Tlv &t : tlvs) {
        run += static_cast<char>(t.type);
        // Each TLV length is written little-endian in two bytes; anything above 65535 would lose
        // its high bits, far beyond the values used here.
        run += static_cast<char>(t.value.size());
        run += static_cast<char>(t.value.size() >> 8);
        run += t.value;
    }
    // Header: message id, then the run size, both little-endian. For the serial numbers this is 7
    // + (3+8) + (3+15) + (3+14) = 53.
    std::string out{static_cast<char>(id), static_cast<char>(id >> 8), static_cast<char>(run.size()),
                    static_cast<char>(run.size() >> 8)};
    out += run;
    return std::vector<BYTE>(out.begin(), out.end());
}

void BM_PackDmsGetSerialNumbers(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDmsGetDeviceSerialNumbers(len, body); });
}
BENCHMARK(BM_PackDmsGetSerialNumbers);

void BM_UnpackDmsGetSerialNumbers(benchmark::State &state) {
    // The message is built once before the loop; the pointer-and-size form of unpackLoop then
    // times only the unpack.
    const std::vector<BYTE> m =
        response(eQMI_DMS_GET_IDS, {{0x10, "80A1B2C3"}, {0x11, "356789012345678"}, {0x12, "A1000012345678"}});
    unpackLoop(state, m.data(), m.size(), [](BYTE *msg) {
        // Each buffer is larger than its string: 16 for the 8-character ESN, 20 for the
        // 15-character IMEI and 20 for the 14-character MEID.
        CHAR esn[16], imei[20], meid[20];
        QmiDmsGetDeviceSerialNumbersResp resp{};
        resp.esnSize = sizeof esn;
        resp.pESNString = esn;
        resp.imeiSize = sizeof imei;
        resp.pIMEIString = imei;
        resp.meidSize = sizeof meid;
        resp.pMEIDString = meid;
        eQCWWANError rc = UpkQmiDmsGetDeviceSerialNumbers(msg, &resp);
        benchmark::DoNotOptimize(imei);
        return rc;
    });
}
BENCHMARK(BM_UnpackDmsGetSerialNumbers);

void BM_PackDmsGetRevisions(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDmsGetDeviceRevID(len, body); });
}
BENCHMARK(BM_PackDmsGetRevisions);

void BM_UnpackDmsGetRevisions(benchmark::State &state) {
    const std::vector<BYTE> m =
        response(eQMI_DMS_GET_REV_ID, {{0x01, "SWI9X30C_02.24.05.06 r7040 CARMD-EV-FRMWR2 2016/12/13 20:18:23"},
                                       {0x10, "SWI9X30C_02.24.05.06"},
                                       {0x11, "002.026_000"}});
    unpackLoop(state, m.data(), m.size(), [](BYTE *msg) {
        CHAR amss[128], boot[64], pri[32];
        QmiDmsGetDeviceRevIDResp resp{};
        resp.amssSize = sizeof amss;
        resp.pAMSSString = amss;
        resp.bootSize = sizeof boot;
        resp.pBootString = boot;
        resp.priSize = sizeof pri;
        resp.pPRIString = pri;
        eQCWWANError rc = UpkQmiDmsGetDeviceRevID(msg, &resp);
        benchmark::DoNotOptimize(amss);
        return rc;
    });
}
BENCHMARK(BM_UnpackDmsGetRevisions);

void BM_PackDmsSetOperatingMode(benchmark::State &state) {
    packLoop(state, [](WORD *len, BYTE *body) { return PkQmiDmsSetOperatingMode(len, body, 4); });
}
BENCHMARK(BM_PackDmsSetOperatingMode);

void BM_UnpackDmsSetOperatingMode(benchmark::State &state) {
    // With no TLVs given, the message is only the result TLV: a run length of 7.
    const std::vector<BYTE> m = response(eQMI_DMS_SET_OPERATING_MODE, {});
    unpackLoop(state, m.data(), m.size(), [](BYTE *msg) {
        QmiDmsSetOperatingModeResp resp{};
        return UpkQmiDmsSetOperatingMode(msg, &resp);
    });
}
BENCHMARK(BM_UnpackDmsSetOperatingMode);

} // namespace
