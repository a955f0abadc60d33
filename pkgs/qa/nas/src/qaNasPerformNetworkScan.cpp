// NAS network scan (0x21): TLV 0x10 the network types to scan (1 byte). The response's lists have a
// 2-byte count: networks {MCC, MNC, status, counted description}, their radio interfaces, their
// PCS-digit flags; TLV 0x13 the scan result (4 bytes).
#include "modemapi/qanas.h"
#include "qaNasFields.hpp"

namespace {

using Resp = QmiNasPerformNetworkScanResp;

void network(qa::Reader &in, NasScanNetwork &v) {
    in.get<WORD>(&v.mcc).get<WORD>(&v.mnc).get<BYTE>(&v.status);
    qa::nas::countedText(in, v.description);
}

void radio(qa::Reader &in, NasScanRadio &v) { in.get<WORD>(&v.mcc).get<WORD>(&v.mnc).get<BYTE>(&v.radioInterface); }

void pcsDigit(qa::Reader &in, NasScanPcsDigit &v) {
    in.get<WORD>(&v.mcc).get<WORD>(&v.mnc).get<BYTE>(&v.includesPcsDigit);
}

// A list into the array one member points at, of the room the count member points at.
template <auto Count, auto List, auto Read, nuv_uint32 Smallest>
eQCWWANError unpackList(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    const WORD room = resp->*Count ? *(resp->*Count) : 0;
    qa::Reader in(pTlvData);
    return qa::readList<WORD>(in, resp->*List, room, resp->*Count, Smallest, Read);
}

eQCWWANError buildTypes(BYTE *pBuf, BYTE *pParam) { return qa::putOptional<BYTE>(pBuf, qa::as<BYTE>(pParam)); }

} // namespace

extern "C" {

eQCWWANError PkQmiNasPerformNetworkScan(WORD *pMlength, BYTE *pParamField, BYTE *pNetworkTypes) {
    static const qmTlvBuilderItem map[] = {
        {0x10, buildTypes},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, pNetworkTypes, map, eQMI_NAS_SCAN_NETS, pMlength);
}

eQCWWANError UpkQmiNasPerformNetworkScan(BYTE *pMdmResp, QmiNasPerformNetworkScanResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_NAS_SCAN_NETWORKS, unpackList<&Resp::pNumNetworks, &Resp::pNetworks, network, 6>},
        {eTLV_NAS_SCAN_RADIO_INTERFACES, unpackList<&Resp::pNumRadios, &Resp::pRadios, radio, 5>},
        {eTLV_NAS_SCAN_PCS_DIGITS, unpackList<&Resp::pNumPcsDigits, &Resp::pPcsDigits, pcsDigit, 5>},
        {eTLV_NAS_SCAN_RESULT, qa::unpackFixedMember<ULONG, &Resp::pScanResult>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_NAS_SCAN_NETS);
}

} // extern "C"
