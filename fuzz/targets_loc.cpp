// LOC: every unpacker with all destinations given, the Position Report and NMEA records whole.
#include "modemapi/qaloc.h"
#include "unpack_targets.hpp"

namespace {

// Register, start and stop responses carry no destination, so the response is only
// value-initialized.
template <eQCWWANError (*Upk)(BYTE *, QmiLocResultResp *)>
eQCWWANError resultOnly(BYTE *m) {
    QmiLocResultResp resp{};
    return Upk(m, &resp);
}

template <eQCWWANError (*Upk)(BYTE *, QmiLocIndicationResp *)>
eQCWWANError answer(BYTE *m) {
    // Status and value both start at 0 and are the only two destinations given.
    ULONG status = 0, value = 0;
    QmiLocIndicationResp resp{};
    resp.pStatus = &status;
    resp.pValue = &value;
    return Upk(m, &resp);
}

// The position report and NMEA records are at namespace scope, zeroed once at program start; each
// decode writes over what the previous input left, unlike the stack responses above.
QmiCbkLocPositionReportInd g_report;
QmiCbkLocNmeaInd g_nmea;

const fuzzreg::Register loc{
    {"LocRegisterEvents", eQMI_LOC_REGISTER_EVENTS, resultOnly<UpkQmiLocRegisterEvents>},
    {"LocStart", eQMI_LOC_START, resultOnly<UpkQmiLocStart>},
    {"LocStop", eQMI_LOC_STOP, resultOnly<UpkQmiLocStop>},
    {"LocSetNmeaTypes", eQMI_LOC_SET_NMEA_TYPES, answer<UpkQmiLocSetNmeaTypes>},
    {"LocGetNmeaTypes", eQMI_LOC_GET_NMEA_TYPES, answer<UpkQmiLocGetNmeaTypes>},
    {"LocSetOperationMode", eQMI_LOC_SET_OPERATION_MODE, answer<UpkQmiLocSetOperationMode>},
    {"LocGetOperationMode", eQMI_LOC_GET_OPERATION_MODE, answer<UpkQmiLocGetOperationMode>},
    {"LocSetEngineLock", eQMI_LOC_SET_ENGINE_LOCK, answer<UpkQmiLocSetEngineLock>},
    {"LocGetEngineLock", eQMI_LOC_GET_ENGINE_LOCK, answer<UpkQmiLocGetEngineLock>},
    {"CbkLocPositionReportInd", eQMI_LOC_POSITION_REPORT_IND,
     [](BYTE *m) { return UpkQmiCbkLocPositionReportInd(m, &g_report); }},
    {"CbkLocNmeaInd", eQMI_LOC_NMEA_IND, [](BYTE *m) { return UpkQmiCbkLocNmeaInd(m, &g_nmea); }},
};

} // namespace
