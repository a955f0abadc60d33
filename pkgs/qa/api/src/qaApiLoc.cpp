// LOC API functions: events, the position session, and the engine settings whose outcome the
// modem tells in an indication (the answer of the SDK process carries it; see qaloc.h).
#include "modemapi/qaloc.h"
#include "qaRequest.hpp"

namespace {

constexpr ULONG kNoStatus = 0xFFFFFFFFu;

// The outcome of a request answered through an indication, from what its answer held.
eQCWWANError outcome(eQCWWANError rc, ULONG status, ULONG *pStatus) {
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (status == kNoStatus) return eQCWWAN_ERR_INVALID_QMI_RSP;
    if (pStatus) *pStatus = status;
    return status == QA_LOC_STATUS_SUCCESS ? eQCWWAN_ERR_NONE : eQCWWAN_ERR_GENERAL;
}

// One such request: pack, then read the status and (for a Get) the value into *pValue.
template <class Pack>
eQCWWANError answeredByIndication(Pack pack, eQCWWANError (*unpack)(BYTE *, QmiLocIndicationResp *), ULONG *pValue,
                                  ULONG *pStatus) {
    ULONG status = kNoStatus;
    const eQCWWANError rc = qa::transact(eQMI_SVC_LOC, pack, [&](BYTE *pResp) {
        QmiLocIndicationResp resp;
        resp.pStatus = &status;
        resp.pValue = pValue;
        return unpack(pResp, &resp);
    });
    return outcome(rc, status, pStatus);
}

} // namespace

extern "C" {

eQCWWANError LocRegisterEvents(ULONGLONG eventMask) {
    return qa::transact(
        eQMI_SVC_LOC, [&](WORD *pLen, BYTE *pParam) { return PkQmiLocRegisterEvents(pLen, pParam, eventMask); },
        qa::resultOnly(UpkQmiLocRegisterEvents));
}

eQCWWANError LocStart(BYTE sessionId, ULONG minIntervalMs) {
    ULONG recurrence = QA_LOC_FIX_PERIODIC, intermediate = 1;
    QmiLocStartReq req{sessionId, &recurrence, &intermediate, &minIntervalMs};
    return qa::transact(
        eQMI_SVC_LOC, [&](WORD *pLen, BYTE *pParam) { return PkQmiLocStart(pLen, pParam, &req); },
        qa::resultOnly(UpkQmiLocStart));
}

eQCWWANError LocStop(BYTE sessionId) {
    return qa::transact(
        eQMI_SVC_LOC, [&](WORD *pLen, BYTE *pParam) { return PkQmiLocStop(pLen, pParam, sessionId); },
        qa::resultOnly(UpkQmiLocStop));
}

eQCWWANError LocSetNmeaTypes(ULONG nmeaTypes, ULONG *pStatus) {
    return answeredByIndication(
        [&](WORD *pLen, BYTE *pParam) { return PkQmiLocSetNmeaTypes(pLen, pParam, nmeaTypes); },
        UpkQmiLocSetNmeaTypes, nullptr, pStatus);
}

eQCWWANError LocGetNmeaTypes(ULONG *pNmeaTypes, ULONG *pStatus) {
    if (!pNmeaTypes) return eQCWWAN_ERR_INVALID_ARG;
    return answeredByIndication(PkQmiLocGetNmeaTypes, UpkQmiLocGetNmeaTypes, pNmeaTypes, pStatus);
}

eQCWWANError LocSetOperationMode(ULONG mode, ULONG *pStatus) {
    return answeredByIndication(
        [&](WORD *pLen, BYTE *pParam) { return PkQmiLocSetOperationMode(pLen, pParam, mode); },
        UpkQmiLocSetOperationMode, nullptr, pStatus);
}

eQCWWANError LocGetOperationMode(ULONG *pMode, ULONG *pStatus) {
    if (!pMode) return eQCWWAN_ERR_INVALID_ARG;
    return answeredByIndication(PkQmiLocGetOperationMode, UpkQmiLocGetOperationMode, pMode, pStatus);
}

eQCWWANError LocSetEngineLock(ULONG lockType, ULONG *pStatus) {
    return answeredByIndication(
        [&](WORD *pLen, BYTE *pParam) { return PkQmiLocSetEngineLock(pLen, pParam, lockType); },
        UpkQmiLocSetEngineLock, nullptr, pStatus);
}

eQCWWANError LocGetEngineLock(ULONG *pLockType, ULONG *pStatus) {
    if (!pLockType) return eQCWWAN_ERR_INVALID_ARG;
    return answeredByIndication(PkQmiLocGetEngineLock, UpkQmiLocGetEngineLock, pLockType, pStatus);
}

} // extern "C"
