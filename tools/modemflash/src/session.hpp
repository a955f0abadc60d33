// The download session: switch to streaming download, hello, then per package hello, open (with
// the package header), the writes in order, close; after the last package the final reset. Every
// message is packed and unpacked by the library's streaming download modules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "link.hpp"
#include "package.hpp"

namespace modemflash {

// Exit statuses of the program.
enum ExitStatus { kExitOk = 0, kExitFailed = 1, kExitUsage = 2, kExitPort = 3, kExitNoAnswer = 4 };

struct SessionOptions {
    int writeTimeoutMs = 120000;
    int otherTimeoutMs = 2000;
    int retries = 3;
};

struct Failure {
    int exitStatus = kExitOk;
    std::string what;
};

// Bytes of the package file gone to the modem so far, of its size.
using ProgressFn = std::function<void(std::uint64_t done, std::uint64_t total)>;

class Session {
public:
    Session(Link &link, const SessionOptions &options) : link_(link), options_(options) {}
    // Switch to streaming download and find a hello version the modem answers.
    bool start(Failure *failure);
    bool writePackage(const Package &pkg, const ProgressFn &progress, Failure *failure);
    // The final reset (no answer).
    void finish();

private:
    bool hello(std::uint8_t version, Failure *failure, bool *unanswered);
    bool exchange(const std::uint8_t *message, std::uint16_t length, std::uint8_t expected, std::size_t minimum,
                  const char *what, Failure *failure, bool toleratedSilence = false, bool *silent = nullptr);
    bool modemError(const char *what, Failure *failure);
    bool writeImage(const Package &pkg, int fd, std::uint32_t chunk, const ProgressFn &progress, Failure *failure);

    Link &link_;
    SessionOptions options_;
    std::uint8_t helloVersion_ = 0;
};

} // namespace modemflash
