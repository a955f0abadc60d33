// Identification of a firmware package: its 400-byte header's fields and its size against the
// file's (each failure named), then the library's image inspection for its kind and model.
#include "package.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace modemflash {

namespace {

std::uint32_t be32(const std::uint8_t *p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// A fixed-size field: printable ASCII, then NULs only. False when it is not that.
bool takeText(const std::uint8_t *p, std::size_t n, std::string *out) {
    std::size_t len = 0;
    while (len < n && p[len] != 0) {
        if (p[len] < 0x20 || p[len] > 0x7E) return false;
        ++len;
    }
    for (std::size_t i = len; i < n; ++i)
        if (p[i] != 0) return false;
    out->assign(reinterpret_cast<const char *>(p), len);
    return true;
}

// A field of the image inspection: up to its first NUL, at most n characters.
std::string fieldText(const nuv_char *p, std::size_t n) { return std::string(p, strnlen(p, n)); }

Package refuse(Package pkg, Refusal r, const std::string &why) {
    pkg.refusal = r;
    pkg.why = why;
    return pkg;
}

} // namespace

Package identify(const std::string &path) {
    Package pkg;
    pkg.path = path;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return refuse(pkg, Refusal::Missing, std::string("cannot find it: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(pkg, Refusal::Missing, "not a regular file");
    pkg.fileSize = static_cast<std::uint64_t>(st.st_size);

    std::uint8_t h[kPackageHeaderSize];
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(pkg, Refusal::Unreadable, std::string("cannot read it: ") + std::strerror(errno));
    std::size_t got = 0;
    while (got < sizeof h) {
        const ssize_t n = read(fd, h + got, sizeof h - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got < sizeof h)
        return refuse(pkg, Refusal::Truncated, "truncated: shorter than its " + std::to_string(kPackageHeaderSize) + "-byte header");
    pkg.imageSize = be32(h + 276);
    const std::uint64_t held = pkg.fileSize - kPackageHeaderSize;
    if (pkg.imageSize > held)
        return refuse(pkg, Refusal::Truncated,
                      "truncated: its header announces " + std::to_string(pkg.imageSize) + " image bytes, the file holds " +
                          std::to_string(held));
    if (pkg.fileSize > 0xFFFFFFFFu)
        return refuse(pkg, Refusal::Unsupported, "unsupported: larger than the 4 GiB an open request can announce");
    if (pkg.imageSize == 0 || pkg.imageSize != held)
        return refuse(pkg, Refusal::Inconsistent,
                      "inconsistent: its header announces " + std::to_string(pkg.imageSize) + " image bytes, the file holds " +
                          std::to_string(held));
    if (!takeText(h + 268, 4, &pkg.type) || !takeText(h + 272, 4, &pkg.product) || !takeText(h + 284, 84, &pkg.version) ||
        !takeText(h + 368, 8, &pkg.date))
        return refuse(pkg, Refusal::Inconsistent, "inconsistent: a text field of its header holds other than text");

    // The header passed the checks the image inspection makes: it recognises the package and gives
    // its identification (a file changed between the two reads is refused as it then is).
    im_image_info_s info{};
    info.pimgpath = const_cast<nuv_char *>(path.c_str());
    const imerrcodes_e rc = imuser_image_info_get(&info);
    pkg.kind = info.imgtype;
    switch (rc) {
    case IMERRNONE: break;
    case IMERRINVLDPATH: return refuse(pkg, Refusal::Missing, "cannot find it");
    case IMERRSYSTEM: return refuse(pkg, Refusal::Unreadable, std::string("cannot read it: ") + std::strerror(errno));
    default: return refuse(pkg, Refusal::Unsupported, "unsupported: not a firmware package");
    }
    if (pkg.kind != FW_IMG_TYPE_KEX) return refuse(pkg, Refusal::Unsupported, "unsupported: not a firmware package");
    pkg.kindName = "KEX package";
    pkg.model = fieldText(info.imginfo.kexinfo.modelid_str, sizeof info.imginfo.kexinfo.modelid_str);
    return pkg;
}

} // namespace modemflash
