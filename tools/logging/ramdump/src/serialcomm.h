// The modem's diagnostic serial port: a raw 115200-baud 8N1 line, polled without blocking.
#pragma once

#include "common.h"

// Program-wide serial buffers, used only by the capture worker.
struct SerialReadWriteInfo_s {
    uint8 read[4096];   // the block received by the last read of the port
    uint8 write[1024];  // the last memory read request built, escaped, kept for resending
    uint16 readLen;     // valid bytes in read
    uint16 writeLen;    // valid bytes in write (0 until the first request is built)
};

extern SerialReadWriteInfo_s sSerialInfo;

// Descriptor of the open port; negative when the port is not open.
extern int serialFileDescriptor;

// Opens and configures the port; 1 on success, 0 when the open failed (nothing printed).
int OpenDMPort(const char *portName);
// Closes the port if it is open.
void CloseDMPort();
// Opens the port on a descriptor of its own and throws away whatever arrives until the line has
// been quiet for quietMillis (at most limitMillis in all), then closes it. Nothing printed.
void DrainDMPort(const char *portName, int quietMillis, int limitMillis);
// Discards pending input and output, then writes len bytes.
void WriteOnDMPort(const uint8 *pBuf, int len);
// One read of at most len bytes: its result (0 when nothing arrived, negative on an error),
// or 0 when the port is not open.
int ReadFromDMPort(uint8 *pBuf, int len);
