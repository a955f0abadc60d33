// LOC Get NMEA Types (0x003F): no request TLV. The indication of the same id carries the status (0x01) and
// the NMEA type bits (0x10, u32).
#include "qaLocAnswer.hpp"

extern "C" {

eQCWWANError PkQmiLocGetNmeaTypes(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_LOC_GET_NMEA_TYPES, pMlength);
}

eQCWWANError UpkQmiLocGetNmeaTypes(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    return qa::loc::unpackAnswer<eQMI_LOC_GET_NMEA_TYPES>(pMdmResp, pApiResp);
}

} // extern "C"
