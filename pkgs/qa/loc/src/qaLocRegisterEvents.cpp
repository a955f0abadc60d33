// LOC Register Events (0x0021): TLV 0x01, the u64 event mask (it replaces the client's previous
// one); the response is the result only.
#include "modemapi/qaloc.h"
#include "qaTlv.hpp"

namespace {

struct Request {
    ULONGLONG eventMask;
};

eQCWWANError BuildTlvLocEventMask(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<nuv_uint64>(pBuf, qa::as<Request>(pParam)->eventMask);
}

} // namespace

extern "C" {

eQCWWANError PkQmiLocRegisterEvents(WORD *pMlength, BYTE *pParamField, ULONGLONG eventMask) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_LOC_EVENT_MASK, BuildTlvLocEventMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    Request req{eventMask};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_LOC_REGISTER_EVENTS, pMlength);
}

eQCWWANError UpkQmiLocRegisterEvents(BYTE *pMdmResp, QmiLocResultResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_LOC_REGISTER_EVENTS);
}

} // extern "C"
