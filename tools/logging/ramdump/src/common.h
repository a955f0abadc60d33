// Basic types, console output and the octet-stuffed framing of the diagnostic port.
#pragma once

#include <cstdint>
#include <cstdio>

typedef std::uint8_t uint8;
typedef std::uint16_t uint16;
typedef std::uint32_t uint32;

// Framing bytes: a flag ends every frame; flag and escape bytes inside a frame travel
// as the escape byte followed by the byte XOR 0x20.
constexpr uint8 DM_FLAG = 0x7E;
constexpr uint8 DM_ESCAPE = 0x7D;
constexpr uint8 DM_ESCAPE_XOR = 0x20;

// Every console line goes to standard error. Tests and the fuzz target may redirect it
// (a null stream means standard error).
void SetConsoleStream(FILE *pStream);
void ConsolePrint(const char *pFormat, ...) __attribute__((format(printf, 1, 2)));

// Unescapes pBuf in place; returns the new length, or 0 when len is below 4 or pBuf is null.
// The last two bytes are never examined: an escape pair ends at the latest just before the
// closing flag.
uint16 dmunescape(uint8 *pBuf, uint16 len);

// CRC-16/X-25 of a whole frame of len bytes (with or without its leading flag), leaving out
// the two CRC bytes and the closing flag; 0 when len is below 4 or pBuf is null.
uint16 dmcrc(const uint8 *pBuf, uint16 len);

// Escapes the write buffer of sSerialInfo in place (everything between the two flags) and
// updates writeLen. Always returns 1.
int EscapePkt();

// Unescapes the received block in sSerialInfo after its first byte and updates readLen.
void UnEscapePkt();
