/*
 * The application-message header of the runtime, 10 bytes, every field little-endian:
 *
 *   offset 0-1  packet type: 0xC0 QMI request or response, 0xC1 SDK-internal service
 *   offset 2-3  reserved, always 0
 *   offset 4-7  tag: the sequence number amsendnwait gives each request; the SDK process echoes
 *               it, so a response that comes after its request timed out is recognised
 *   offset 8-9  length of what follows the header (transaction header and QMI message)
 */
#ifndef MODEMRT_AMHEADER_H
#define MODEMRT_AMHEADER_H

#include "modemapi/qmtypes.h"

QM_BEGIN_DECLS

typedef struct amhdr {
    WORD packettype;
    WORD reserved;
    nuv_uint32 tag;
    WORD length;
} amhdr;

/* Reads the 10 bytes at p (the caller made sure they were received). */
void amparseamheader(const BYTE *p, amhdr *pHdr);

QM_END_DECLS

#endif
