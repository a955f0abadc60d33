// LOC Set NMEA Types (0x003E): TLV 0x01, the NMEA type bits (u32). The outcome comes in the indication of
// the same id: its status (0x01).
#include "qaLocAnswer.hpp"

extern "C" {

eQCWWANError PkQmiLocSetNmeaTypes(WORD *pMlength, BYTE *pParamField, ULONG nmeaTypes) {
    return qa::loc::packSetting<eQMI_LOC_SET_NMEA_TYPES>(pMlength, pParamField, nmeaTypes);
}

eQCWWANError UpkQmiLocSetNmeaTypes(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    return qa::loc::unpackAnswer<eQMI_LOC_SET_NMEA_TYPES>(pMdmResp, pApiResp);
}

} // extern "C"
