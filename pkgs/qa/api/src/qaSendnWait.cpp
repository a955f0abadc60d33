// Send and wait: fill the request record for the application-message layer and hand it the buffer.
// The record is zeroed first, so no stack bytes reach the SDK process.
#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemapi/qmcore.h"

namespace {

// The response length is stored only on success and only where a place for it was given, narrowed
// from the record's field to a WORD.
eQCWWANError sendAndWait(BYTE *pReqBuf, amrrparms *pParms, BYTE **ppInParam, WORD *pParamLength) {
    const eQCWWANError rc = amsendnwait(pReqBuf, pParms, ppInParam);
    if (rc == eQCWWAN_ERR_NONE && pParamLength) *pParamLength = static_cast<WORD>(pParms->amrrresplen);
    return rc;
}

} // namespace

extern "C" {

eQCWWANError NuvQmiMISendnWait(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout, BYTE **ppInParam,
                               WORD *pParamLength, BYTE instance) {
    amrrparms parms;
    // Zeroing first leaves every field not set below at zero, whatever the kind.
    slmemset(&parms, 0, sizeof(parms));
    parms.amrrkind = AMRRQMI;
    parms.amrrtimeout = timeout;
    // The caller's length counts only the parameters, and the QMI message header size is added on
    // top. The sum is formed in 32 bits, so a WORD length near 65535 plus the header is not cut
    // back.
    parms.amrrxact.amrrqmi.amqmilength = static_cast<nuv_uint32>(length) + QM_MSG_HEADER_SIZE;
    // The timeout is set on both the record and the QMI transaction.
    parms.amrrxact.amrrqmi.amqmitimeout = timeout;
    parms.amrrxact.amrrqmi.amqmisvc = static_cast<BYTE>(service);
    parms.amrrxact.amrrqmi.amqmiinstance = instance;
    return sendAndWait(pReqBuf, &parms, ppInParam, pParamLength);
}

eQCWWANError NuvQmiSendnWait(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout, BYTE **ppInParam,
                             WORD *pParamLength) {
    // Callers without an instance are sent on instance 0.
    return NuvQmiMISendnWait(pReqBuf, service, length, timeout, ppInParam, pParamLength, 0);
}

eQCWWANError NuvSdkSendnWait(BYTE *pReqBuf, WORD service, WORD, ULONG timeout, BYTE **ppInParam,
                             WORD *pParamLength) {
    amrrparms parms;
    slmemset(&parms, 0, sizeof(parms));
    // An SDK request sets only its kind, timeout and service; every other field keeps the zero
    // from slmemset.
    parms.amrrkind = AMRRSDK;
    parms.amrrtimeout = timeout;
    parms.amrrxact.amrrsdk.amsdksvc = static_cast<BYTE>(service);
    return sendAndWait(pReqBuf, &parms, ppInParam, pParamLength);
}

} // extern "C"
