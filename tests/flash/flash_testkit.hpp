// What the tests of modemflash and qdlsim share: firmware packages as download tools make them (the
// 400-byte package header, big-endian integers, its reserved bytes zero, then an image whose bytes hold 7E and 7D among the rest), temporary directories, and qdlsim on
// its pseudo-terminal.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child.hpp"

namespace flashtest {

struct PackageLayout {
    std::uint32_t imageSize = 65536;
    long announcedSize = -1;    // the header's image size; -1: imageSize
    std::uint32_t seed = 1;     // varies the image bytes
    const char *product = "9X50";
    const char *version = "SWI9X50C_01.08.04.00";
    bool badProductText = false;
    long cutTo = -1;            // the file cut to this many bytes; -1: whole
};

inline void putBe32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

inline std::vector<std::uint8_t> packageBytes(const PackageLayout &s) {
    std::vector<std::uint8_t> b(400 + static_cast<std::size_t>(s.imageSize), 0);
    std::memcpy(b.data() + 268, "APPL", 4);
    std::memcpy(b.data() + 272, s.badProductText ? "9X\x01" "0" : s.product, std::min<std::size_t>(4, std::strlen(s.product)));
    putBe32(b, 276, static_cast<std::uint32_t>(s.announcedSize >= 0 ? s.announcedSize : s.imageSize));
    std::memcpy(b.data() + 284, s.version, std::strlen(s.version));
    std::memcpy(b.data() + 368, "20261217", 8);
    std::uint32_t x = s.seed * 2654435761u + 0x7E7D;
    for (std::size_t i = 400; i < b.size(); ++i) {
        // Every eighth byte a flag or an escape, the rest a pseudo-random run.
        x = x * 1103515245u + 12345u;
        b[i] = (i % 8 == 3) ? static_cast<std::uint8_t>(i % 16 == 3 ? 0x7E : 0x7D) : static_cast<std::uint8_t>(x >> 16);
    }
    if (s.cutTo >= 0) b.resize(static_cast<std::size_t>(s.cutTo));
    return b;
}

inline bool writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<std::uint8_t> readFile(const std::string &path) {
    std::vector<std::uint8_t> b;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return b;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    return b;
}

inline std::string makePackage(const std::string &dir, const std::string &name, const PackageLayout &s) {
    const std::string path = dir + "/" + name;
    return writeFile(path, packageBytes(s)) ? path : std::string();
}

const bool kUnderEmulator = std::string(E2E_EMULATOR).size() > 0;
// Bounds of the waits: generous, and more so under a target's emulator.
const int kRunMs = kUnderEmulator ? 600000 : 120000;
const int kLineMs = kUnderEmulator ? 60000 : 20000;

inline std::vector<std::string> program(const char *path, std::vector<std::string> args) {
    args.insert(args.begin(), path);
    return testchild::underEmulator(E2E_EMULATOR, args);
}

class TempDir {
public:
    TempDir() {
        std::string t = (std::filesystem::temp_directory_path() / "flash-test-XXXXXX").string();
        if (mkdtemp(t.data())) path_ = t;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// qdlsim on its pseudo-terminal, storing under DIR/out.
class Emulator {
public:
    // faults: "--fault" arguments, or options of their own ("--name=value") when they start with "--".
    bool start(const std::string &dir, const std::vector<std::string> &faults = {}, bool store = true) {
        out_ = dir + "/out";
        mkdir(out_.c_str(), 0700);
        std::vector<std::string> args;
        if (store) args = {"--out", out_};
        for (const std::string &f : faults) {
            if (f.rfind("--", 0) != 0) args.push_back("--fault");
            args.push_back(f);
        }
        return sim_.start(program(QDLSIM_PATH, args)) && sim_.readLine(&port_, kLineMs) && port_.rfind("/dev/", 0) == 0;
    }
    const std::string &port() const { return port_; }
    std::string stored(const std::string &name) const { return out_ + "/" + name; }
    // Reads the log up to the line that contains text.
    bool waitFor(const std::string &text, int timeoutMs = kLineMs) { return sim_.waitFor(text, timeoutMs); }
    std::string log() const { return sim_.output(); }
    void stop() { sim_.stop(); }

private:
    testchild::Child sim_;
    std::string port_, out_;
};

} // namespace flashtest
