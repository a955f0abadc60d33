// DMS band capabilities (0x45): no request TLV; the bands the modem supports, as masks and as
// lists of band numbers with a 2-byte count (layouts in qadms.h).
#include "modemapi/qadms.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiDmsGetBandCapabilitiesResp;

eQCWWANError bandList(qa::Reader &in, DmsBandList &v) {
    return qa::readList<WORD>(in, v.bands, QA_DMS_BAND_ROOM, &v.count, 2,
                              [](qa::Reader &r, WORD &band) { r.get<WORD>(&band); });
}

} // namespace

extern "C" {

eQCWWANError PkQmiDmsGetBandCapabilities(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DMS_GET_BAND_CAPS, pMlength);
}

eQCWWANError UpkQmiDmsGetBandCapabilities(BYTE *pMdmResp, QmiDmsGetBandCapabilitiesResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_DMS_BAND_CAPABILITY, qa::unpackFixedMember<ULONGLONG, &Resp::pBandCapability>},
        {eTLV_DMS_LTE_BAND_CAPABILITY, qa::unpackFixedMember<ULONGLONG, &Resp::pLteBandCapability>},
        {eTLV_DMS_EXT_LTE_BANDS, qa::unpackStructMember<&Resp::pExtLteBands, bandList>},
        {eTLV_DMS_NR5G_BANDS, qa::unpackStructMember<&Resp::pNr5gBands, bandList>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_DMS_GET_BAND_CAPS);
}

} // extern "C"
