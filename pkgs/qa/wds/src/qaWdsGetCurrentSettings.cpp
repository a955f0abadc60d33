// WDS current settings (0x2d): TLV 0x10 the settings wanted (4-byte mask); the response carries
// every setting of the asking client id's session: texts, IPv4 values as 4-byte host integers,
// IPv6 addresses as 16 bytes (with a prefix-length byte for address and gateway), the granted QoS,
// counted lists of P-CSCF addresses and names and of domain names (names: 2-byte length, then the
// characters), MTU, IP family, technology and the operator-reserved PCO.
#include "modemapi/qawds.h"
#include "qaTlv.hpp"

namespace {

using Resp = QmiWdsGetCurrentSettingsResp;

// The sum of readUmtsQos's fields: 1 traffic class byte, four 4-byte bitrates, 1 delivery order
// byte, a 4-byte maximum SDU size, three 1-byte ratios and flags, then 4-byte delay and priority:
// 1 + 16 + 1 + 4 + 3 + 4 + 4 = 33.
constexpr WORD kUmtsQosSize = 33;
// Five 4-byte classes: 5 × 4 = 20.
constexpr WORD kGprsQosSize = 20;
// The address alone; readIpv6Prefix asks for one more byte for the prefix length, so 17.
constexpr WORD kIpv6Size = 16;
constexpr nuv_uint32 kSmallestName = 2; // its length alone

// pParam is the address of PkQmiWdsGetCurrentSettings's requestedSettings, so the mask is read
// back as a ULONG and written whole as TLV 0x10.
eQCWWANError buildRequested(BYTE *pBuf, BYTE *pParam) { return qa::putValue<ULONG>(pBuf, *qa::as<ULONG>(pParam)); }

// The chain starts with length(kUmtsQosSize), tying the TLV to the 33 bytes the reads below take
// in wire order; status() gives the outcome of the whole chain.
eQCWWANError readUmtsQos(qa::Reader &in, WdsUmtsQos &q) {
    return in.length(kUmtsQosSize)
        .get<BYTE>(&q.trafficClass)
        .get<ULONG>(&q.maxUplinkBitrate)
        .get<ULONG>(&q.maxDownlinkBitrate)
        .get<ULONG>(&q.guaranteedUplinkBitrate)
        .get<ULONG>(&q.guaranteedDownlinkBitrate)
        .get<BYTE>(&q.deliveryOrder)
        .get<ULONG>(&q.maxSduSize)
        .get<BYTE>(&q.sduErrorRatio)
        .get<BYTE>(&q.residualBitErrorRatio)
        .get<BYTE>(&q.deliveryOfErroneousSdu)
        .get<ULONG>(&q.transferDelay)
        .get<ULONG>(&q.trafficHandlingPriority)
        .status();
}

eQCWWANError readGprsQos(qa::Reader &in, WdsGprsQos &q) {
    return in.length(kGprsQosSize)
        .get<ULONG>(&q.precedenceClass)
        .get<ULONG>(&q.delayClass)
        .get<ULONG>(&q.reliabilityClass)
        .get<ULONG>(&q.peakThroughputClass)
        .get<ULONG>(&q.meanThroughputClass)
        .status();
}

eQCWWANError readIpv6Prefix(qa::Reader &in, WdsIpv6Prefix &p) {
    return in.length(kIpv6Size + 1).bytes(p.address, kIpv6Size).get<BYTE>(&p.prefixLength).status();
}

// No length check here: the app info is byte-counted and kept within sizeof appInfo, so the TLV's
// size varies with it, and the container id is read after it.
eQCWWANError readOperatorPco(qa::Reader &in, WdsOperatorPco &p) {
    return in.get<WORD>(&p.mcc)
        .get<WORD>(&p.mnc)
        .get<BYTE>(&p.mncHasThreeDigits)
        .counted<BYTE>(p.appInfo, sizeof p.appInfo, &p.appInfoLength)
        .get<WORD>(&p.containerId)
        .status();
}

// A name longer than the room is cut to it, as texts are; one past the value is malformed.
void readName(qa::Reader &in, WdsName &name) {
    WORD length = 0;
    in.get<WORD>(&length);
    // For a 256-byte text: length 300 keeps 255 and skips 45, length 256 keeps 255 and skips 1,
    // length 10 keeps 10 and skips none, so text[kept] stays inside the array.
    const nuv_uint32 kept = length < sizeof name.text ? length : sizeof name.text - 1;
    in.bytes(reinterpret_cast<BYTE *>(name.text), kept).skip(length - kept);
    // The terminator is written only if every read succeeded; readName returns nothing itself,
    // leaving any error in the reader's status.
    if (in.status() == eQCWWAN_ERR_NONE) name.text[kept] = '\0';
}

// Count and Names are member pointers, so one body serves P-CSCF names and domain names. The count
// the caller set on entry is the room in Names, zero when the pointer is null; the same pointer
// goes to readList for the count.
template <auto Count, auto Names>
eQCWWANError unpackNames(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    BYTE *count = resp->*Count;
    qa::Reader in(pTlvData);
    return qa::readList<BYTE>(in, resp->*Names, count ? *count : 0, count, kSmallestName, readName);
}

// Same scheme as unpackNames, with each address a 4-byte ULONG, so sizeof(ULONG) is the smallest
// entry.
eQCWWANError unpackPcscfAddresses(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    qa::Reader in(pTlvData);
    const BYTE room = resp->pPcscfAddressCount ? *resp->pPcscfAddressCount : 0;
    return qa::readList<BYTE>(in, resp->pPcscfAddresses, room, resp->pPcscfAddressCount, sizeof(ULONG),
                              qa::readScalar<ULONG, ULONG>);
}

eQCWWANError unpackProfileId(BYTE *pTlvData, BYTE *pResp) {
    Resp *resp = qa::as<Resp>(pResp);
    return qa::getTogether<BYTE>(pTlvData, resp->pProfileType, resp->pProfileIndex);
}

template <auto Member>
eQCWWANError unpackIpv6(BYTE *pTlvData, BYTE *pResp) {
    // A null destination means the address isn't wanted; the TLV is passed over with success.
    BYTE *dest = qa::as<Resp>(pResp)->*Member;
    if (!dest) return eQCWWAN_ERR_NONE;
    BYTE address[kIpv6Size];
    // Reading into a local first means dest changes only when the length check and the read both
    // succeed; a short TLV leaves the caller's buffer as it was.
    const eQCWWANError rc = qa::Reader(pTlvData).length(kIpv6Size).bytes(address, kIpv6Size).status();
    if (rc == eQCWWAN_ERR_NONE) slmemcpy(dest, address, kIpv6Size);
    return rc;
}

} // namespace

extern "C" {

// requestedSettings is a by-value copy whose address serves as the parameter block; it stays valid
// because qmbuild finishes before this call returns.
eQCWWANError PkQmiWdsGetCurrentSettings(WORD *pMlength, BYTE *pParamField, ULONG requestedSettings) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_WDS_CURRENT_REQUESTED, buildRequested},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&requestedSettings), map, eQMI_WDS_GET_CURRENT_SETTINGS,
                   pMlength);
}

eQCWWANError UpkQmiWdsGetCurrentSettings(BYTE *pMdmResp, QmiWdsGetCurrentSettingsResp *pApiResp) {
    // Texts come paired with their room fields, fixed values are read by their width, and the
    // profile id, P-CSCF lists, names and IPv6 values use the local unpackers above.
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_WDS_CURRENT_PROFILE_NAME, qa::unpackTextMember<&Resp::pProfileName, &Resp::profileNameRoom>},
        {eTLV_WDS_CURRENT_PDP_TYPE, qa::unpackFixedMember<BYTE, &Resp::pPDPType>},
        {eTLV_WDS_CURRENT_APN, qa::unpackTextMember<&Resp::pAPNName, &Resp::apnNameRoom>},
        {eTLV_WDS_CURRENT_PRIMARY_DNS_V4, qa::unpackFixedMember<ULONG, &Resp::pPrimaryDNSv4>},
        {eTLV_WDS_CURRENT_SECONDARY_DNS_V4, qa::unpackFixedMember<ULONG, &Resp::pSecondaryDNSv4>},
        {eTLV_WDS_CURRENT_UMTS_QOS, qa::unpackStructMember<&Resp::pUmtsGrantedQos, readUmtsQos>},
        {eTLV_WDS_CURRENT_GPRS_QOS, qa::unpackStructMember<&Resp::pGprsGrantedQos, readGprsQos>},
        {eTLV_WDS_CURRENT_USERNAME, qa::unpackTextMember<&Resp::pUsername, &Resp::usernameRoom>},
        {eTLV_WDS_CURRENT_AUTHENTICATION, qa::unpackFixedMember<BYTE, &Resp::pAuthentication>},
        {eTLV_WDS_CURRENT_IPV4_ADDRESS, qa::unpackFixedMember<ULONG, &Resp::pIPv4Address>},
        {eTLV_WDS_CURRENT_PROFILE_ID, unpackProfileId},
        {eTLV_WDS_CURRENT_IPV4_GATEWAY, qa::unpackFixedMember<ULONG, &Resp::pIPv4Gateway>},
        {eTLV_WDS_CURRENT_IPV4_SUBNET_MASK, qa::unpackFixedMember<ULONG, &Resp::pIPv4SubnetMask>},
        {eTLV_WDS_CURRENT_PCSCF_VIA_PCO, qa::unpackFixedMember<BYTE, &Resp::pPcscfViaPco>},
        {eTLV_WDS_CURRENT_PCSCF_ADDRESSES, unpackPcscfAddresses},
        {eTLV_WDS_CURRENT_PCSCF_NAMES, unpackNames<&Resp::pPcscfNameCount, &Resp::pPcscfNames>},
        {eTLV_WDS_CURRENT_IPV6_ADDRESS, qa::unpackStructMember<&Resp::pIPv6Address, readIpv6Prefix>},
        {eTLV_WDS_CURRENT_IPV6_GATEWAY, qa::unpackStructMember<&Resp::pIPv6Gateway, readIpv6Prefix>},
        {eTLV_WDS_CURRENT_PRIMARY_DNS_V6, unpackIpv6<&Resp::pPrimaryDNSv6>},
        {eTLV_WDS_CURRENT_SECONDARY_DNS_V6, unpackIpv6<&Resp::pSecondaryDNSv6>},
        {eTLV_WDS_CURRENT_MTU, qa::unpackFixedMember<ULONG, &Resp::pMtu>},
        {eTLV_WDS_CURRENT_DOMAIN_NAMES, unpackNames<&Resp::pDomainNameCount, &Resp::pDomainNames>},
        {eTLV_WDS_CURRENT_IP_FAMILY, qa::unpackFixedMember<BYTE, &Resp::pIPFamily>},
        {eTLV_WDS_CURRENT_IMCN, qa::unpackFixedMember<BYTE, &Resp::pImCnFlag>},
        {eTLV_WDS_CURRENT_EXT_TECHNOLOGY, qa::unpackFixedMember<WORD, &Resp::pExtTechnology>},
        {eTLV_WDS_CURRENT_OPERATOR_PCO, qa::unpackStructMember<&Resp::pOperatorPco, readOperatorPco>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_WDS_GET_CURRENT_SETTINGS);
}

} // extern "C"
