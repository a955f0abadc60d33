// Diagnostic serial port.
#include "serialcomm.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

SerialReadWriteInfo_s sSerialInfo;

// -1 rather than 0 for "not open": descriptor 0 is a valid descriptor when standard input
// is closed.
int serialFileDescriptor = -1;

namespace {

// A raw line built from a cleared record: 8N1, no translation, no flow control, no output
// processing, and reads that return at once with whatever has arrived. CREAD and CLOCAL let a
// real UART receive and ignore the carrier line.
void SetRawLine(int fd)
{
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
    (void)tcsetattr(fd, TCSANOW, &tio);
}

long long MonotonicMillis()
{
    struct timespec now;
    (void)clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace

int OpenDMPort(const char *portName)
{
    CloseDMPort();
    serialFileDescriptor = open(portName, O_RDWR | O_NOCTTY);
    if (serialFileDescriptor < 0) {
        serialFileDescriptor = -1;
        return 0;
    }
    (void)fcntl(serialFileDescriptor, F_SETFL, 0);  // blocking descriptor
    SetRawLine(serialFileDescriptor);

    ConsolePrint("Port open Success : %s\n", portName);
    return 1;
}

void DrainDMPort(const char *portName, int quietMillis, int limitMillis)
{
    int fd = open(portName, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return;
    SetRawLine(fd);
    const long long start = MonotonicMillis();
    long long lastData = start;
    uint8 discard[4096];
    for (;;) {
        const long long now = MonotonicMillis();
        if (now - lastData >= quietMillis || now - start >= limitMillis)
            break;
        struct pollfd pfd = {fd, POLLIN, 0};
        if (poll(&pfd, 1, quietMillis) > 0 && read(fd, discard, sizeof discard) > 0)
            lastData = MonotonicMillis();
    }
    (void)close(fd);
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
