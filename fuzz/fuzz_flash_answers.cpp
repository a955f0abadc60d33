// modemflash's answer path: whatever a modem in download mode could send back, through the HDLC
// receive state machine into the answer buffer and the streaming download unpackers, across a
// whole session (switch, hello, open, writes, close) with its resends. The port is one end of a
// socket pair holding the modem's bytes and then closed, so every wait ends at once. The first
// input byte picks what the rest is:
//  even: the modem's bytes as they are;
//  odd:  answers (a length byte, then that many bytes), each framed with a good check by the HDLC
//        engine, so that the fuzzer reaches the answers of the later requests.
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <vector>

#include "link.hpp"
#include "modemrt/hdengine.h"
#include "session.hpp"

namespace {

modemflash::Package package;

// A small package of two writes' worth (the session reads it from the file).
bool makePackage() {
    char path[] = "/tmp/fuzz-flash-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    std::uint8_t bytes[modemflash::kPackageHeaderSize + 300] = {};
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 0x7D);
    const bool ok = write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
    close(fd);
    package.path = path;
    package.fileSize = sizeof bytes;
    package.imageSize = 300;
    return ok;
}

void removePackage() { unlink(package.path.c_str()); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (!makePackage()) std::abort();
    std::atexit(removePackage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Direct: the reader alone, fed in two pieces.
    modemflash::AnswerReader reader;
    reader.reset();
    const std::size_t cut = size / 2;
    if (!reader.feed(data, cut)) reader.feed(data + cut, size - cut);
    if (reader.length() > modemflash::kAnswerRoom) std::abort();

    // A session over a socket holding the modem's bytes.
    if (size == 0 || size > 30000) return 0;
    std::vector<std::uint8_t> modem;
    if (data[0] % 2 == 0) {
        modem.assign(data + 1, data + size);
    } else {
        std::uint8_t frame[HD_FRAMED_MAX(255)];
        for (std::size_t at = 1; at < size;) {
            const std::size_t n = std::min<std::size_t>(data[at], size - at - 1);
            if (n == 0) {
                ++at;
                continue;
            }
            hdTxPacket(hdtxaddrlo(data + at + 1), static_cast<nuv_uint16>(n), hdtxaddrhi(data + at + 1), 0, 0, 0);
            const nuv_uint32 framed = hdtxtake(frame, sizeof frame);
            modem.insert(modem.end(), frame, frame + framed);
            at += 1 + n;
        }
    }
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return 0;
    if (!modem.empty() && write(sv[1], modem.data(), modem.size()) != static_cast<ssize_t>(modem.size())) {
        close(sv[0]);
        close(sv[1]);
        return 0;
    }
    shutdown(sv[1], SHUT_WR);
    modemflash::Link link;
    link.adopt(sv[0]);
    modemflash::SessionOptions options;
    options.writeTimeoutMs = options.otherTimeoutMs = 50;
    options.retries = 2;
    modemflash::Session session(link, options);
    modemflash::Failure failure;
    // The open answer may offer a smaller chunk: the package then goes in several writes.
    if (session.start(&failure) && session.writePackage(package, {}, &failure)) session.finish();
    link.close();
    close(sv[1]);
    return 0;
}
