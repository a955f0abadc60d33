/*
 * Cursor byte-order functions: each reads or writes at *cursor and advances it by the field's size.
 * Byte by byte, so results never depend on the host's byte order or alignment.
 *  - little-endian piput16/piput32/piget16/piget32: the runtime's;
 *  - big-endian piput16Be ... piget64Be: the library's, for fields sent most significant byte first.
 */
#ifndef MODEMAPI_BYTEORDER_H
#define MODEMAPI_BYTEORDER_H

#include "qmtypes.h"

QM_BEGIN_DECLS

/* Little-endian: writes value at *cursor, or reads the value there; *cursor advances past it. */
void piput16(WORD value, BYTE **cursor);
void piput32(ULONG value, BYTE **cursor);
WORD piget16(BYTE **cursor);
ULONG piget32(BYTE **cursor);
QM_DECLARE_PREFIXED_UNCHECKED(NUVSDKLITELIBSDP_, piput16)
QM_DECLARE_PREFIXED_UNCHECKED(NUVSDKLITELIBSDP_, piput32)
QM_DECLARE_PREFIXED_UNCHECKED(NUVSDKLITELIBSDP_, piget16)
QM_DECLARE_PREFIXED_UNCHECKED(NUVSDKLITELIBSDP_, piget32)

/* Big-endian: writes value at *cursor, or reads the value there; *cursor advances past it. */
void piput16Be(nuv_uint16 value, nuv_uint8 **cursor);
void piput32Be(nuv_uint32 value, nuv_uint8 **cursor);
void piput64Be(nuv_uint64 value, nuv_uint8 **cursor);
nuv_uint16 piget16Be(nuv_uint8 **cursor);
nuv_uint32 piget32Be(nuv_uint8 **cursor);
nuv_uint64 piget64Be(nuv_uint8 **cursor);

QM_END_DECLS

#endif
