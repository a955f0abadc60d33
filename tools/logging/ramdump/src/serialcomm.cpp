// Diagnostic serial port.
#include "serialcomm.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

SerialReadWriteInfo_s sSerialInfo;

// -1 rather than 0 for "not open": descriptor 0 is a valid descriptor when standard input
// is closed.
int serialFileDescriptor = -1;

int OpenDMPort(const char *portName)
{
    CloseDMPort();
    serialFileDescriptor = open(portName, O_RDWR | O_NOCTTY);
    if (serialFileDescriptor < 0) {
        serialFileDescriptor = -1;
        return 0;
    }
    (void)fcntl(serialFileDescriptor, F_SETFL, 0);  // blocking descriptor

    // A raw line built from a cleared record: 8N1, no translation, no flow control, no output
    // processing, and reads that return at once with whatever has arrived. CREAD and CLOCAL
    // let a real UART receive and ignore the carrier line.
    struct termios tio;
    std::memset(&tio, 0, sizeof tio);
    (void)cfsetispeed(&tio, B115200);
    (void)cfsetospeed(&tio, B115200);
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE);
    tio.c_cflag |= CS8 | CREAD | CLOCAL;
    tio.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHOE | ISIG);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    (void)tcsetattr(serialFileDescriptor, TCSANOW, &tio);

    ConsolePrint("Port open Success : %s\n", portName);
    return 1;
}

void CloseDMPort()
{
    if (serialFileDescriptor >= 0) {
        (void)close(serialFileDescriptor);
        serialFileDescriptor = -1;
    }
}

void WriteOnDMPort(const uint8 *pBuf, int len)
{
    if (serialFileDescriptor < 0) {
        ConsolePrint("Port is not opened!\n");
        return;
    }
    // Stale input is thrown away so that the answer lands in an empty queue.
    (void)tcflush(serialFileDescriptor, TCIOFLUSH);
    int done = 0;
    while (done < len) {
        ssize_t n = write(serialFileDescriptor, pBuf + done, static_cast<size_t>(len - done));
        if (n > 0)
            done += static_cast<int>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;  // write errors are not reported; the protocol's resends and limits cover them
    }
}

int ReadFromDMPort(uint8 *pBuf, int len)
{
    if (serialFileDescriptor < 0) {
        ConsolePrint("Port is not opened!\n");
        return 0;
    }
    return static_cast<int>(read(serialFileDescriptor, pBuf, static_cast<size_t>(len)));
}
