// LOC NMEA indication (0x0026): TLV 0x01, one sentence with its CR LF, kept as received with its
// length and a terminating NUL. A sentence the record cannot hold is eQCWWAN_ERR_BUFFER_SZ and is
// not stored.
#include "modemapi/qaloc.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError unpackSentence(BYTE *pTlvData, BYTE *pRecord) {
    QmiCbkLocNmeaInd *ind = qa::as<QmiCbkLocNmeaInd>(pRecord);
    qa::Reader in(pTlvData);
    const nuv_uint32 n = in.remaining();
    if (n >= sizeof ind->sentence) return eQCWWAN_ERR_BUFFER_SZ;
    in.bytes(reinterpret_cast<BYTE *>(ind->sentence), n);
    if (eQCWWANError rc = in.status()) return rc;
    ind->sentence[n] = '\0';
    ind->length = static_cast<WORD>(n);
    return qa::markPresent(ind->TlvPresent, eQCWWAN_ERR_NONE);
}

} // namespace

extern "C" {

eQCWWANError UpkQmiCbkLocNmeaInd(BYTE *pMdmResp, QmiCbkLocNmeaInd *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_LOC_NMEA_SENTENCE, unpackSentence},
        {eTLV_TYPE_INVALID, nullptr},
    };
    if (pInd) {
        pInd->TlvPresent = 0;
        pInd->length = 0;
        pInd->sentence[0] = '\0';
    }
    return qa::unpackIndication(pMdmResp, pInd, map, eQMI_LOC_NMEA_IND);
}

} // extern "C"
