// The QMI transaction header: written behind the application-message header of every request,
// read from every response. Both directions check the bytes they handled against the size
// constants; a difference means the layout and the constants went out of step, a build defect.
#include <cstdio>

#include "modemapi/amapi.h"
#include "modemapi/byteorder.h"
#include "modemapi/er_sdk.h"

namespace {

constexpr int kReportRoom = 100;
// The fixed numbers these reports have always carried.
constexpr int kBuildReportNumber = 82;
constexpr int kParseReportNumber = 140;

// The data of a size report: the count found times 65536 plus the count expected.
nuv_ulong sizeData(long count, nuv_ulong expected) { return (static_cast<nuv_ulong>(count) << 16) | expected; }

} // namespace

extern "C" {

WORD ambuildqmixactionheader(BYTE **cursor, amqmixactparms *pXact, WORD packettype) {
    BYTE *pos = *cursor;
    const WORD lengthBehind = static_cast<WORD>((pXact->amqmilength & 0xFFFFu) + AMQMIRRNSZ);
    ambuildamheader(packettype, 0, pXact->amqmiparm, lengthBehind, &pos);
    *pos++ = pXact->amqmisvc;
    piput32(pXact->amqmitimeout, &pos);
    piput16(static_cast<WORD>(pXact->amqmilength), &pos);
    *pos++ = pXact->amqmiinstance;

    const long count = pos - *cursor;
    if (count != AMQMIREQTOTAL) {
        char report[kReportRoom];
        std::snprintf(report, sizeof report, "%s:%d Update AMQMIREQTOTAL", "ambuildqmixactionheader",
                      kBuildReportNumber);
        erAbort(report, sizeData(count, AMQMIREQTOTAL));
    }
    return static_cast<WORD>(count);
}

void amparseqmixactionheader(BYTE **cursor, amqmixactparms *pXact) {
    BYTE *pos = *cursor;
    pXact->amqmisvc = *pos++;
    pXact->amqmitimeout = piget32(&pos);
    pXact->amqmilength = piget16(&pos);
    pXact->amqmiinstance = *pos++;

    const long count = pos - *cursor;
    if (count != AMQMIRRNSZ) {
        char report[kReportRoom];
        std::snprintf(report, sizeof report, "%s:%d Update AMQMIRRNSZ", "amparseqmixactionheader", kParseReportNumber);
        erAbort(report, sizeData(count, AMQMIRRNSZ));
    }
    *cursor += count;
}

} // extern "C"
