// The shape the LOC requests answered through an indication share: a Set sends its value as a u32
// in TLV 0x01, a Get sends nothing; the answer (the SDK process's joined answer, or the bare
// indication) carries the result (0x02, absent in the indication), the status (0x01) and the value
// a Get reads (0x10).
#pragma once

#include "modemapi/qaloc.h"
#include "qaTlv.hpp"

namespace qa::loc {

template <WORD Id>
[[nodiscard]] eQCWWANError packSetting(WORD *pMlength, BYTE *pParamField, ULONG value) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_LOC_SETTING, [](BYTE *pBuf, BYTE *pParam) { return putValue<ULONG>(pBuf, *as<ULONG>(pParam)); }},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&value), map, Id, pMlength);
}

template <WORD Id>
[[nodiscard]] eQCWWANError unpackAnswer(BYTE *pMdmResp, QmiLocIndicationResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_LOC_INDICATION_STATUS, unpackFixedMember<ULONG, &QmiLocIndicationResp::pStatus>},
        {eTLV_LOC_INDICATION_VALUE, unpackFixedMember<ULONG, &QmiLocIndicationResp::pValue>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, Id);
}

} // namespace qa::loc
