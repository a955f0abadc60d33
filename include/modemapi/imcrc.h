/*
 * CRC-16 routines of the firmware download helpers. Lengths count bits, 32 bits wide (any buffer
 * up to 512 MiB); a length that is not a multiple of 8 takes len mod 8 bits of the next byte.
 * A null buffer is a caller defect: the routine reports it through erAbort and ends the process.
 */
#ifndef MODEMAPI_IMCRC_H
#define MODEMAPI_IMCRC_H

#include "qmtypes.h"

QM_BEGIN_DECLS

/* CRC-16/X-25 (the FCS-16 of RFC 1662): polynomial 0x1021 reflected (0x8408), least significant
 * bit first, register from 0xFFFF, result complemented. Trailing bits go in least significant
 * first. "123456789" gives 0x906E. */
nuv_uint16 crc_16_l_calc(nuv_uint8 *buf_ptr, nuv_uint32 len);
/* CRC-16/GENIBUS: polynomial 0x1021, most significant bit first, register from 0xFFFF, result
 * complemented. Trailing bits go in most significant first. "123456789" gives 0xD64E. */
nuv_uint16 crc_16_calc(nuv_uint8 *buf_ptr, nuv_uint32 len);
/* The header check of the streaming download protocol: crc_16_l_calc(dataBuf, length). */
nuv_uint16 imCalculate16CRC(nuv_uint8 *dataBuf, nuv_uint32 length);

QM_END_DECLS

#endif
