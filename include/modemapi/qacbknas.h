/* NAS network time indication. */
#ifndef MODEMAPI_QACBKNAS_H
#define MODEMAPI_QACBKNAS_H

#include "qacbk.h"

QM_BEGIN_DECLS

typedef enum eQMI_CBK_NAS_NETWORK_TIME_IND_TLV {
    eTLV_CBK_NAS_UNIVERSAL_TIME = 0x01, /* year (2), month, day, hour, minute, second, day of week */
    eTLV_CBK_NAS_TIME_ZONE = 0x10,      /* 1 byte */
    eTLV_CBK_NAS_DAYLIGHT_SAVING = 0x11 /* 1 byte */
} eQMI_CBK_NAS_NETWORK_TIME_IND_TLV;

/* pTimeZone and pDayltSavAdj are set to bytes of the decoder's own (shared by every decode: the
 * next network time indication overwrites them) when the indication carries the value; otherwise
 * they keep what the caller set. */
typedef struct QmiCbkNasNetworkTimeInd {
    WORD year;
    BYTE month;
    BYTE day;
    BYTE hour;
    BYTE minute;
    BYTE second;
    BYTE dayOfWeek;
    BYTE *pTimeZone;
    BYTE *pDayltSavAdj;
} QmiCbkNasNetworkTimeInd;

QM_CHECKRETURN eQCWWANError UpkQmiCbkNasNetworkTimeInd(BYTE *pMdmResp, QmiCbkNasNetworkTimeInd *pInd);
QM_CHECKRETURN eQCWWANError UnpackTlvIndUniversalTime(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIndTimeZone(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvIndDaylightSavingAdjustment(BYTE *pTlvData, BYTE *pResp);

QM_END_DECLS

#endif
