// NAS home network (0x25): no request TLV; the response carries the home PLMN (0x01), the 3GPP2
// home system id (0x10) and network (0x11), the MNC information (0x12) and the name's source (0x13).
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {

using Resp = QmiNasGetHomeNetworkResp;

eQCWWANError homeNetwork3gpp2(qa::Reader &in, NasHomeNetwork3gpp2 &v) {
    in.get<WORD>(&v.mcc).get<WORD>(&v.mnc).get<BYTE>(&v.display).get<BYTE>(&v.encoding);
    return in.counted<BYTE>(v.description, sizeof v.description, &v.descriptionLength).status();
}

eQCWWANError mncInfo(qa::Reader &in, NasMncInfo &v) {
    return in.get<BYTE>(&v.is3gpp).get<BYTE>(&v.includesPcsDigit).status();
}

} // namespace

extern "C" {

eQCWWANError PkQmiNasGetHomeNetwork(WORD *pMlength, BYTE *pParamField) {
    return qa::buildWithoutTlvs(pParamField, eQMI_NAS_GET_HOME_INFO, pMlength);
}

eQCWWANError UpkQmiNasGetHomeNetwork(BYTE *pMdmResp, QmiNasGetHomeNetworkResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_HOME_NETWORK, qa::unpackStructMember<&Resp::pHomeNetwork, qa::nas::plmn>},
        {eTLV_NAS_HOME_SYSTEM_ID, qa::unpackStructMember<&Resp::pHomeSystemId, qa::nas::systemId>},
        {eTLV_NAS_HOME_NETWORK_3GPP2, qa::unpackStructMember<&Resp::pHomeNetwork3gpp2, homeNetwork3gpp2>},
        {eTLV_NAS_HOME_MNC_INFO, qa::unpackStructMember<&Resp::pMncInfo, mncInfo>},
        {eTLV_NAS_HOME_NETWORK_NAME_SOURCE, qa::unpackFixedMember<ULONG, &Resp::pNetworkNameSource>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_GET_HOME_INFO);
}

} // extern "C"
