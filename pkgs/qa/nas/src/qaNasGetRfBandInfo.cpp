// NAS RF band information (0x31): no request TLV; three lists of the active band and channel, or
// bandwidth, per radio interface (layouts in qanas.h).
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {

using Resp = QmiNasGetRfBandInfoResp;

void band(qa::Reader &in, NasRfBandEntry &v) { in.get<BYTE>(&v.radioInterface).get<WORD>(&v.activeBand).get<WORD>(&v.channel); }

void extBand(qa::Reader &in, NasRfBandEntry &v) {
    in.get<BYTE>(&v.radioInterface).get<WORD>(&v.activeBand).get<ULONG>(&v.channel);
}

void bandwidth(qa::Reader &in, NasRfBandwidthEntry &v) { in.get<BYTE>(&v.radioInterface).get<ULONG>(&v.bandwidth); }

} // namespace

extern "C" {

eQCWWANError PkQmiNasGetRfBandInfo(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_RF_INFO, pMlength);
}

eQCWWANError UpkQmiNasGetRfBandInfo(BYTE *pMdmResp, QmiNasGetRfBandInfoResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_RF_BANDS, qa::unpackListMember<BYTE, &Resp::pNumBands, &Resp::pBands, band, 5>},
        {eTLV_NAS_RF_EXT_BANDS, qa::unpackListMember<BYTE, &Resp::pNumExtBands, &Resp::pExtBands, extBand, 7>},
        {eTLV_NAS_RF_BANDWIDTHS, qa::unpackListMember<BYTE, &Resp::pNumBandwidths, &Resp::pBandwidths, bandwidth, 5>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_RF_INFO);
}

} // extern "C"
