// LOC Position Report indication (0x0024): the session status (0x01) and id (0x02), then any of the
// optional TLVs 0x10 to 0x2D: position (f64 degrees), uncertainties, speeds, altitudes, heading and
// deviation (f32), confidences, reliabilities, technology, DOP, UTC and GPS time, time uncertainty
// and source, sensor usage, fix count, the satellites used and whether the altitude was assumed.
// Each optional TLV read whole sets its bit of `present`.
#include "modemapi/qaloc.h"
#include "qaTlv.hpp"

namespace {

using Ind = QmiCbkLocPositionReportInd;

// A value of wire width W (an integer) or an IEEE 754 value (float, double: their own width).
template <class W, class T>
void readValue(qa::Reader &in, T &value) {
    if constexpr (std::is_floating_point_v<T>) in.real(&value);
    else in.get<W>(&value);
}

// One optional scalar TLV of exactly its width, into its member, marked in `present`.
template <BYTE Type, auto Member, class W = typename qa::MemberOf<decltype(Member)>::Type>
eQCWWANError unpackScalar(BYTE *pTlvData, BYTE *pRecord) {
    Ind *ind = qa::as<Ind>(pRecord);
    auto value = ind->*Member;
    qa::Reader in(pTlvData);
    in.length(sizeof(W));
    readValue<W>(in, value);
    if (eQCWWANError rc = in.status()) return rc;
    ind->*Member = value;
    ind->present |= 1u << (Type - 0x10u);
    return eQCWWAN_ERR_NONE;
}

// A TLV of several fields, read by Read(reader, copy) and stored once read whole.
template <BYTE Type, auto Read>
eQCWWANError unpackFields(BYTE *pTlvData, BYTE *pRecord) {
    Ind *ind = qa::as<Ind>(pRecord);
    Ind copy = *ind;
    qa::Reader in(pTlvData);
    if (eQCWWANError rc = Read(in, copy)) return rc;
    *ind = copy;
    ind->present |= 1u << (Type - 0x10u);
    return eQCWWAN_ERR_NONE;
}

eQCWWANError readDop(qa::Reader &in, Ind &v) { return in.length(12).real(&v.pdop).real(&v.hdop).real(&v.vdop).status(); }

eQCWWANError readGpsTime(qa::Reader &in, Ind &v) {
    return in.length(6).get<WORD>(&v.gpsWeek).get<ULONG>(&v.gpsTimeOfWeekMs).status();
}

eQCWWANError readSatellites(qa::Reader &in, Ind &v) {
    const eQCWWANError rc = qa::readList<BYTE>(in, v.satellitesUsed, QA_LOC_MAX_SATELLITES, &v.satellitesUsedCount, 2,
                                               [](qa::Reader &r, WORD &id) { r.get<WORD>(&id); });
    if (rc == eQCWWAN_ERR_NONE && in.remaining() != 0) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    return rc;
}

eQCWWANError unpackStatus(BYTE *pTlvData, BYTE *pRecord) {
    Ind *ind = qa::as<Ind>(pRecord);
    return qa::markPresent(ind->TlvPresent, qa::Reader(pTlvData).length(4).get<ULONG>(&ind->sessionStatus).status());
}

eQCWWANError unpackSessionId(BYTE *pTlvData, BYTE *pRecord) {
    return qa::getFixed<BYTE>(pTlvData, &qa::as<Ind>(pRecord)->sessionId);
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkLocPositionReportInd(BYTE *pMdmResp, QmiCbkLocPositionReportInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_LOC_SESSION_STATUS, unpackStatus},
        {eTLV_LOC_REPORT_SESSION_ID, unpackSessionId},
        {eTLV_LOC_LATITUDE, unpackScalar<eTLV_LOC_LATITUDE, &Ind::latitude>},
        {eTLV_LOC_LONGITUDE, unpackScalar<eTLV_LOC_LONGITUDE, &Ind::longitude>},
        {eTLV_LOC_HORIZONTAL_UNCERTAINTY, unpackScalar<eTLV_LOC_HORIZONTAL_UNCERTAINTY, &Ind::horizontalUncertainty>},
        {eTLV_LOC_ELLIPSE_SEMI_MINOR, unpackScalar<eTLV_LOC_ELLIPSE_SEMI_MINOR, &Ind::ellipseSemiMinor>},
        {eTLV_LOC_ELLIPSE_SEMI_MAJOR, unpackScalar<eTLV_LOC_ELLIPSE_SEMI_MAJOR, &Ind::ellipseSemiMajor>},
        {eTLV_LOC_ELLIPSE_AZIMUTH, unpackScalar<eTLV_LOC_ELLIPSE_AZIMUTH, &Ind::ellipseAzimuth>},
        {eTLV_LOC_HORIZONTAL_CONFIDENCE, unpackScalar<eTLV_LOC_HORIZONTAL_CONFIDENCE, &Ind::horizontalConfidence>},
        {eTLV_LOC_HORIZONTAL_RELIABILITY, unpackScalar<eTLV_LOC_HORIZONTAL_RELIABILITY, &Ind::horizontalReliability>},
        {eTLV_LOC_HORIZONTAL_SPEED, unpackScalar<eTLV_LOC_HORIZONTAL_SPEED, &Ind::horizontalSpeed>},
        {eTLV_LOC_SPEED_UNCERTAINTY, unpackScalar<eTLV_LOC_SPEED_UNCERTAINTY, &Ind::speedUncertainty>},
        {eTLV_LOC_ALTITUDE_ELLIPSOID, unpackScalar<eTLV_LOC_ALTITUDE_ELLIPSOID, &Ind::altitudeEllipsoid>},
        {eTLV_LOC_ALTITUDE_SEA_LEVEL, unpackScalar<eTLV_LOC_ALTITUDE_SEA_LEVEL, &Ind::altitudeSeaLevel>},
        {eTLV_LOC_VERTICAL_UNCERTAINTY, unpackScalar<eTLV_LOC_VERTICAL_UNCERTAINTY, &Ind::verticalUncertainty>},
        {eTLV_LOC_VERTICAL_CONFIDENCE, unpackScalar<eTLV_LOC_VERTICAL_CONFIDENCE, &Ind::verticalConfidence>},
        {eTLV_LOC_VERTICAL_RELIABILITY, unpackScalar<eTLV_LOC_VERTICAL_RELIABILITY, &Ind::verticalReliability>},
        {eTLV_LOC_VERTICAL_SPEED, unpackScalar<eTLV_LOC_VERTICAL_SPEED, &Ind::verticalSpeed>},
        {eTLV_LOC_HEADING, unpackScalar<eTLV_LOC_HEADING, &Ind::heading>},
        {eTLV_LOC_HEADING_UNCERTAINTY, unpackScalar<eTLV_LOC_HEADING_UNCERTAINTY, &Ind::headingUncertainty>},
        {eTLV_LOC_MAGNETIC_DEVIATION, unpackScalar<eTLV_LOC_MAGNETIC_DEVIATION, &Ind::magneticDeviation>},
        {eTLV_LOC_TECHNOLOGY, unpackScalar<eTLV_LOC_TECHNOLOGY, &Ind::technology>},
        {eTLV_LOC_DOP, unpackFields<eTLV_LOC_DOP, readDop>},
        {eTLV_LOC_UTC_TIME, unpackScalar<eTLV_LOC_UTC_TIME, &Ind::utcMs>},
        {eTLV_LOC_LEAP_SECONDS, unpackScalar<eTLV_LOC_LEAP_SECONDS, &Ind::leapSeconds>},
        {eTLV_LOC_GPS_TIME, unpackFields<eTLV_LOC_GPS_TIME, readGpsTime>},
        {eTLV_LOC_TIME_UNCERTAINTY, unpackScalar<eTLV_LOC_TIME_UNCERTAINTY, &Ind::timeUncertainty>},
        {eTLV_LOC_TIME_SOURCE, unpackScalar<eTLV_LOC_TIME_SOURCE, &Ind::timeSource>},
        {eTLV_LOC_SENSOR_USAGE, unpackScalar<eTLV_LOC_SENSOR_USAGE, &Ind::sensorUsage>},
        {eTLV_LOC_FIX_COUNT, unpackScalar<eTLV_LOC_FIX_COUNT, &Ind::fixCount>},
        {eTLV_LOC_SATELLITES_USED, unpackFields<eTLV_LOC_SATELLITES_USED, readSatellites>},
        {eTLV_LOC_ALTITUDE_ASSUMED, unpackScalar<eTLV_LOC_ALTITUDE_ASSUMED, &Ind::altitudeAssumed>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    if (pInd) slmemset(pInd, 0, sizeof *pInd);
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_LOC_POSITION_REPORT_IND);
}

} // extern "C"
