// The QoS identifier builders that release, suspend, resume and get flow status share, under their
// plain names and (for the prefixed modules) under NUVSDKLITE_.
#include "modemapi/qaqos.h"
#include "qaTlv.hpp"

extern "C" {

// The count (one byte), then that many identifiers of 4 bytes each. A missing list, or a missing
// array behind a count above 0, is eQCWWAN_ERR_INVALID_ARG with nothing written.
eQCWWANError mBuildTlvQosIds(BYTE *pBuf, BYTE *pParam) {
    const nuvQosIds *ids = qa::as<nuvQosIds>(pParam);
    if (!ids || (ids->sz > 0 && !ids->pIds)) return eQCWWAN_ERR_INVALID_ARG;
    qa::Writer writer(pBuf);
    writer.put<BYTE>(ids->sz);
    for (nuv_uint32 i = 0; i < ids->sz; ++i) writer.put<ULONG>(ids->pIds[i]);
    return writer.status();
}

// One identifier of 4 bytes, without a count.
eQCWWANError mBuildTlvId(BYTE *pBuf, BYTE *pParam) {
    return qa::putRequired<ULONG>(pBuf, qa::as<ULONG>(pParam));
}

QM_EXPORT_ALIAS(NUVSDKLITE_, mBuildTlvQosIds)
QM_EXPORT_ALIAS(NUVSDKLITE_, mBuildTlvId)

} // extern "C"
