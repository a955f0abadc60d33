// The SDK version and raw QMI entry points.
#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"

extern "C" {

// The pointer from amgettagname is handed out as returned; the text itself is not copied.
eQCWWANError ZEKAGetSdkVersion(CHAR **ppVersion) {
    if (!ppVersion) return eQCWWAN_ERR_INVALID_ARG;
    *ppVersion = amgettagname();
    return eQCWWAN_ERR_NONE;
}

eQCWWANError ZEKASendRawQMI(BYTE *pReqBuf, WORD service, WORD length, ULONG timeout, BYTE **ppInParam,
                            WORD *pParamLength) {
    // All three pointers must be present before the request is passed on unchanged as a
    // single-instance QMI request.
    if (!pReqBuf || !ppInParam || !pParamLength) return eQCWWAN_ERR_INVALID_ARG;
    return NuvQmiSendnWait(pReqBuf, service, length, timeout, ppInParam, pParamLength);
}

} // extern "C"
