// Console output and framing of the diagnostic port.
#include "common.h"

#include <cstdarg>
#include <cstring>

#include "crc.h"
#include "serialcomm.h"

static FILE *pConsoleStream = nullptr;

void SetConsoleStream(FILE *pStream) { pConsoleStream = pStream; }

void ConsolePrint(const char *pFormat, ...)
{
    FILE *pOut = pConsoleStream ? pConsoleStream : stderr;
    va_list args;
    va_start(args, pFormat);
    vfprintf(pOut, pFormat, args);
    va_end(args);
}

uint16 dmunescape(uint8 *pBuf, uint16 len)
{
    if (pBuf == nullptr || len < 4)
        return 0;
    // One linear pass. A byte at original position r has exactly len - r - 1 bytes after it in
    // the shrinking buffer, so "at least two bytes follow" is r + 2 < len.
    unsigned r = 0;
    unsigned w = 0;
    while (r + 2 < len) {
        if (pBuf[r] == DM_ESCAPE) {
            pBuf[w++] = pBuf[r + 1] | DM_ESCAPE_XOR;  // restored byte is not examined again
            r += 2;
        } else {
            pBuf[w++] = pBuf[r++];
        }
    }
    while (r < len)
        pBuf[w++] = pBuf[r++];
    return static_cast<uint16>(w);
}

uint16 dmcrc(const uint8 *pBuf, uint16 len)
{
    if (pBuf == nullptr || len < 4)
        return 0;
    if (pBuf[0] == DM_FLAG)
        return crc_16_l_calc(pBuf + 1, static_cast<uint16>((len - 4) * 8));
    return crc_16_l_calc(pBuf, static_cast<uint16>((len - 3) * 8));
}

int EscapePkt()
{
    uint8 *pBuf = sSerialInfo.write;
    unsigned len = sSerialInfo.writeLen;
    if (len < 2)
        return 1;
    unsigned extra = 0;
    for (unsigned i = 1; i + 1 < len; i++)
        if (pBuf[i] == DM_FLAG || pBuf[i] == DM_ESCAPE)
            extra++;
    if (extra == 0)
        return 1;
    unsigned newLen = len + extra;
    if (newLen > sizeof sSerialInfo.write)
        return 1;  // cannot happen for requests of at most 16 bytes
    // Expand from the end so that every byte moves once.
    unsigned w = newLen;
    pBuf[--w] = pBuf[len - 1];  // closing flag
    for (unsigned r = len - 1; r-- > 1;) {
        if (pBuf[r] == DM_FLAG || pBuf[r] == DM_ESCAPE) {
            pBuf[--w] = pBuf[r] ^ DM_ESCAPE_XOR;
            pBuf[--w] = DM_ESCAPE;
        } else {
            pBuf[--w] = pBuf[r];
        }
    }
    sSerialInfo.writeLen = static_cast<uint16>(newLen);
    return 1;
}

void UnEscapePkt()
{
    // The first byte is the leading flag or the command code, never an escape. A tail of
    // fewer than four bytes holds no complete escape pair in front of a CRC and flag, so it
    // is left as it is; the caller's length checks judge such a block.
    if (sSerialInfo.readLen < 5)
        return;
    uint16 n = dmunescape(sSerialInfo.read + 1, static_cast<uint16>(sSerialInfo.readLen - 1));
    sSerialInfo.readLen = static_cast<uint16>(n + 1);
}
