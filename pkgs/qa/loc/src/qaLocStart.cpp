// LOC Start (0x0022): the session id (0x01) and the optional fix recurrence (0x10), intermediate
// reports (0x12) and least interval between reports in ms (0x13), each a u32; the response is the
// result only. The session's reports come as Position Report and NMEA indications.
#include "modemapi/qaloc.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError BuildTlvLocSessionId(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiLocStartReq>(pParam)->sessionId);
}

} // namespace

extern "C" {

eQCWWANError PkQmiLocStart(WORD *pMlength, BYTE *pParamField, QmiLocStartReq *pReq) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_LOC_SESSION_ID, BuildTlvLocSessionId},
        {eTLV_LOC_FIX_RECURRENCE, qa::buildOptionalMember<ULONG, &QmiLocStartReq::pFixRecurrence>},
        {eTLV_LOC_INTERMEDIATE_REPORTS, qa::buildOptionalMember<ULONG, &QmiLocStartReq::pIntermediateReports>},
        {eTLV_LOC_MIN_INTERVAL, qa::buildOptionalMember<ULONG, &QmiLocStartReq::pMinIntervalMs>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::buildFromRequest(pParamField, pReq, map, eQMI_LOC_START, pMlength);
}

eQCWWANError UpkQmiLocStart(BYTE *pMdmResp, QmiLocResultResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_LOC_START);
}

} // extern "C"
