// NAS serving system indication (0x0024): the registration values, read as the serving system
// response reads them (qaNasFields.hpp) but under the indication's own TLV numbers.
#include "modemapi/qacbknas.h"
#include "qaNasFields.hpp"

namespace {

using Ind = QmiCbkNasServingSystemInd;

// Reads eight bytes: the year (2 bytes), then month, day, hour, minute, second and time zone (1
// byte each). The last field is the time zone, not a day of the week. The read is split over two
// statements on the same reader, and the status taken after the last field is the result for all
// eight bytes.
eQCWWANError universalTime(qa::Reader &in, NasUniversalTime &v) {
    in.get<WORD>(&v.year).get<BYTE>(&v.month).get<BYTE>(&v.day).get<BYTE>(&v.hour);
    return in.get<BYTE>(&v.minute).get<BYTE>(&v.second).get<BYTE>(&v.timeZone).status();
}

} // namespace

extern "C" {

// The map is a static table terminated by eTLV_TYPE_INVALID with a null handler. Only the serving
// system TLV writes TlvPresent. Each other TLV marks only its own presence member.
eQCWWANError UpkQmiCbkNasServingSystemInd(BYTE *pMdmResp, QmiCbkNasServingSystemInd *pInd) {
    using qa::unpackPresentMember, qa::readScalar;
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_NAS_SS_SERVING_SYSTEM,
         unpackPresentMember<&Ind::TlvPresent, &Ind::servingSystem, qa::nas::servingSystem>},
        {eTLV_CBK_NAS_SS_ROAMING_INDICATOR,
         unpackPresentMember<&Ind::roamingIndicatorPresent, &Ind::roamingIndicator, readScalar<BYTE, BYTE>>},
        {eTLV_CBK_NAS_SS_DATA_CAPABILITIES,
         unpackPresentMember<&Ind::dataCapabilitiesPresent, &Ind::dataCapabilities, qa::nas::byteList>},
        {eTLV_CBK_NAS_SS_CURRENT_PLMN, unpackPresentMember<&Ind::currentPlmnPresent, &Ind::currentPlmn, qa::nas::plmn>},
        {eTLV_CBK_NAS_SS_PLMN_NAME_FLAG,
         unpackPresentMember<&Ind::plmnNameFlagPresent, &Ind::plmnNameFlag, readScalar<BYTE, BYTE>>},
        {eTLV_CBK_NAS_SS_UNIVERSAL_TIME, unpackPresentMember<&Ind::universalTimePresent, &Ind::universalTime, universalTime>},
        {eTLV_CBK_NAS_SS_LAC, unpackPresentMember<&Ind::lacPresent, &Ind::lac, readScalar<WORD, WORD>>},
        {eTLV_CBK_NAS_SS_CELL_ID, unpackPresentMember<&Ind::cellIdPresent, &Ind::cellId, readScalar<ULONG, ULONG>>},
        {eTLV_CBK_NAS_SS_DETAILED_STATUS,
         unpackPresentMember<&Ind::detailedStatusPresent, &Ind::detailedStatus, qa::nas::detailedStatus>},
        {eTLV_CBK_NAS_SS_LTE_TAC, unpackPresentMember<&Ind::lteTacPresent, &Ind::lteTac, readScalar<WORD, WORD>>},
        {eTLV_CBK_NAS_SS_PLMN_NOT_CHANGED,
         unpackPresentMember<&Ind::plmnNotChangedPresent, &Ind::plmnNotChanged, readScalar<BYTE, BYTE>>},
        {eTLV_CBK_NAS_SS_NETWORK_NAME_SOURCE,
         unpackPresentMember<&Ind::networkNameSourcePresent, &Ind::networkNameSource, readScalar<ULONG, ULONG>>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Zeroing the record first clears every presence member and value. A TLV missing from this
    // indication then reads as absent instead of keeping what an earlier indication left in the
    // record.
    if (pInd) slmemset(pInd, 0, sizeof *pInd);
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_NAS_SS_INFO_IND);
}

} // extern "C"
