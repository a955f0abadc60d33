// Readers of the NAS values that the serving system response, its indication and the home
// network response share. Each reads one TLV value into a copy of the caller's structure and
// returns the reader's status; unpackStructMember stores the copy only when it was read whole.
#pragma once

#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace qa::nas {

// A length byte, then that many characters, stored NUL-terminated (the room holds 255).
inline void countedText(Reader &in, CHAR (&text)[QA_NAS_TEXT_ROOM]) {
    BYTE length = 0;
    in.counted<BYTE>(reinterpret_cast<BYTE *>(text), QA_NAS_TEXT_ROOM - 1, &length);
    if (in.status() == eQCWWAN_ERR_NONE) text[length] = '\0';
}

inline eQCWWANError servingSystem(Reader &in, NasServingSystem &v) {
    in.get<BYTE>(&v.registrationState).get<BYTE>(&v.csAttachState).get<BYTE>(&v.psAttachState);
    in.get<BYTE>(&v.selectedNetwork);
    if (in.status() != eQCWWAN_ERR_NONE) return in.status();
    return readList<BYTE>(in, v.radioInterfaces, QA_NAS_LIST_ROOM, &v.numRadioInterfaces, 1,
                          [](Reader &r, int8_t &radio) { r.get<BYTE>(&radio); });
}

inline eQCWWANError plmn(Reader &in, NasPlmn &v) {
    in.get<WORD>(&v.mcc).get<WORD>(&v.mnc);
    countedText(in, v.description);
    return in.status();
}

inline eQCWWANError byteList(Reader &in, NasByteList &v) {
    return readList<BYTE>(in, v.values, QA_NAS_LIST_ROOM, &v.count, 1, [](Reader &r, BYTE &b) { r.get<BYTE>(&b); });
}

inline eQCWWANError systemId(Reader &in, NasSystemId &v) { return in.get<WORD>(&v.sid).get<WORD>(&v.nid).status(); }

inline eQCWWANError baseStation(Reader &in, NasBaseStation &v) {
    return in.get<WORD>(&v.id).get<ULONG>(&v.latitude).get<ULONG>(&v.longitude).status();
}

inline eQCWWANError roamingList(Reader &in, NasRoamingList &v) {
    return readList<BYTE>(in, v.entries, QA_NAS_LIST_ROOM, &v.count, 2, [](Reader &r, NasRoamingEntry &e) {
        r.get<BYTE>(&e.radioInterface).get<BYTE>(&e.roamingIndicator);
    });
}

inline eQCWWANError timeZone3gpp2(Reader &in, Nas3gpp2TimeZone &v) {
    return in.get<BYTE>(&v.leapSeconds).get<BYTE>(&v.localOffset).get<BYTE>(&v.daylightSaving).status();
}

inline eQCWWANError detailedStatus(Reader &in, NasDetailedServiceStatus &v) {
    in.get<BYTE>(&v.status).get<BYTE>(&v.capability).get<BYTE>(&v.hdrStatus);
    return in.get<BYTE>(&v.hdrHybrid).get<BYTE>(&v.forbidden).status();
}

inline eQCWWANError cdmaSystemInfo(Reader &in, NasCdmaSystemInfo &v) {
    return in.get<WORD>(&v.mcc).get<BYTE>(&v.imsi1112).status();
}

inline eQCWWANError callBarring(Reader &in, NasCallBarring &v) {
    return in.get<ULONG>(&v.cs).get<ULONG>(&v.ps).status();
}

inline eQCWWANError mncPcsDigit(Reader &in, NasMncPcsDigit &v) {
    return in.get<WORD>(&v.mcc).get<WORD>(&v.mnc).get<BYTE>(&v.hasPcsDigit).status();
}

// A band mask of several 64-bit words, lowest first (system selection preference).
template <class Mask>
inline eQCWWANError bandMask(Reader &in, Mask &v) {
    for (ULONGLONG &w : v.words) in.get<ULONGLONG>(&w);
    return in.status();
}
template <class Mask>
inline eQCWWANError putBandMask(BYTE *pBuf, const Mask *pMask) {
    if (!pMask) return eQCWWAN_ERR_NONE;
    Writer out(pBuf);
    for (const ULONGLONG w : pMask->words) out.put<ULONGLONG>(w);
    return out.status();
}

// A count byte, then that many radio interfaces.
inline eQCWWANError acquisitionOrder(Reader &in, NasAcquisitionOrder &v) {
    return readList<BYTE>(in, v.radios, QA_NAS_LIST_ROOM, &v.count, 1, [](Reader &r, int8_t &radio) { r.get<BYTE>(&radio); });
}
inline eQCWWANError putAcquisitionOrder(BYTE *pBuf, const NasAcquisitionOrder *pOrder) {
    if (!pOrder) return eQCWWAN_ERR_NONE;
    return Writer(pBuf).counted<BYTE>(reinterpret_cast<const BYTE *>(pOrder->radios), pOrder->count, sizeof pOrder->radios).status();
}

} // namespace qa::nas
