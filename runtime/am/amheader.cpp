// The application-message header (layout in modemrt/amheader.h).
#include "modemapi/amapi.h"
#include "modemapi/byteorder.h"
#include "modemrt/amheader.h"

extern "C" {

void ambuildamheader(WORD packettype, WORD reserved, nuv_uint32 parm, WORD length, BYTE **cursor) {
    // Fields are written in the same order that amparseamheader reads them back, so changing the
    // order in either function breaks the other.
    piput16(packettype, cursor);
    piput16(reserved, cursor);
    piput32(parm, cursor);
    piput16(length, cursor);
}

void amparseamheader(const BYTE *p, amhdr *pHdr) {
    BYTE *pos = const_cast<BYTE *>(p);
    pHdr->packettype = piget16(&pos);
    pHdr->reserved = piget16(&pos);
    // The third field, written from parm when the header is built, comes back here as the tag.
    pHdr->tag = piget32(&pos);
    pHdr->length = piget16(&pos);
}

} // extern "C"
