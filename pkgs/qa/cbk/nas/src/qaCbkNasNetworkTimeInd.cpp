// NAS network time indication (0x004C): universal time (TLV 0x01: year (2 bytes), month, day, hour,
// minute, second, day of week), time zone (TLV 0x10) and daylight-saving adjustment (TLV 0x11), one
// byte each. The record's pointers are set to this module's bytes before they are read, so they are
// set even when the read fails; every decode shares these two bytes.
#include "modemapi/qacbknas.h"
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace {
BYTE timeZone;
BYTE daylightSavingAdjustment;
} // namespace

extern "C" {

eQCWWANError UnpackTlvIndUniversalTime(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkNasNetworkTimeInd *ind = qa::as<QmiCbkNasNetworkTimeInd>(pResp);
    return qa::Reader(pTlvData)
        .get<WORD>(&ind->year)
        .get<BYTE>(&ind->month)
        .get<BYTE>(&ind->day)
        .get<BYTE>(&ind->hour)
        .get<BYTE>(&ind->minute)
        .get<BYTE>(&ind->second)
        .get<BYTE>(&ind->dayOfWeek)
        .status();
}

eQCWWANError UnpackTlvIndTimeZone(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkNasNetworkTimeInd *ind = qa::as<QmiCbkNasNetworkTimeInd>(pResp);
    ind->pTimeZone = &timeZone;
    return qa::Reader(pTlvData).get<BYTE>(ind->pTimeZone).status();
}

eQCWWANError UnpackTlvIndDaylightSavingAdjustment(BYTE *pTlvData, BYTE *pResp) {
    QmiCbkNasNetworkTimeInd *ind = qa::as<QmiCbkNasNetworkTimeInd>(pResp);
    ind->pDayltSavAdj = &daylightSavingAdjustment;
    return qa::Reader(pTlvData).get<BYTE>(ind->pDayltSavAdj).status();
}

eQCWWANError UpkQmiCbkNasNetworkTimeInd(BYTE *pMdmResp, QmiCbkNasNetworkTimeInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_NAS_UNIVERSAL_TIME, UnpackTlvIndUniversalTime},
        {eTLV_CBK_NAS_TIME_ZONE, UnpackTlvIndTimeZone},
        {eTLV_CBK_NAS_DAYLIGHT_SAVING, UnpackTlvIndDaylightSavingAdjustment},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_NAS_NETWORK_TIME_IND);
}

} // extern "C"
