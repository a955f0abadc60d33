// Image inspection of the runtime: recognises a firmware package by its header and an MBN image by
// its magic, and reads their identification (formats in modemrt/imfiles.h). Plain POSIX reads into
// fixed buffers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "modemapi/imimage.h"
#include "modemrt/imfiles.h"

namespace {

// Reads up to `room` bytes from the start of the file, and its size into *pSize when asked. -1 when
// it cannot be opened or read, or is not a regular file: the open does not wait (a FIFO without a
// writer would hold the caller forever).
long readHead(const char *path, nuv_uint8 *buf, unsigned long room, unsigned long long *pSize = nullptr) {
    if (!path) return -1;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (pSize) *pSize = static_cast<unsigned long long>(st.st_size);
    unsigned long got = 0;
    while (got < room) {
        const ssize_t n = ::read(fd, buf + got, room - got);
        if (n < 0) {
            ::close(fd);
            return -1;
        }
        if (n == 0) break;
        got += static_cast<unsigned long>(n);
    }
    ::close(fd);
    return static_cast<long>(got);
}

bool hasMagic(const nuv_uint8 *head, long got, const char *magic) {
    return got >= IMFILE_MAGIC_SIZE && std::memcmp(head, magic, IMFILE_MAGIC_SIZE) == 0;
}

constexpr unsigned long kTypeAt = 268, kProductAt = 272, kImageSizeAt = 276, kVersionAt = 284, kDateAt = 368;
constexpr unsigned long kTypeSize = 4, kProductSize = 4, kVersionSize = 84, kDateSize = 8;

// A fixed-size text field of a package header: printable ASCII, then NULs only.
bool isText(const nuv_uint8 *p, unsigned long n) {
    unsigned long len = 0;
    while (len < n && p[len] != 0) {
        if (p[len] < 0x20 || p[len] > 0x7E) return false;
        ++len;
    }
    for (; len < n; ++len) {
        if (p[len] != 0) return false;
    }
    return true;
}

// Whether the head read (got bytes of a file of `size`) is a firmware package's header.
bool isPackage(const nuv_uint8 *h, long got, unsigned long long size) {
    if (got < IMFILE_PACKAGE_HEADER_SIZE || size <= IMFILE_PACKAGE_HEADER_SIZE) return false;
    const nuv_uint32 image = static_cast<nuv_uint32>(h[kImageSizeAt]) << 24 | static_cast<nuv_uint32>(h[kImageSizeAt + 1]) << 16 |
                             static_cast<nuv_uint32>(h[kImageSizeAt + 2]) << 8 | h[kImageSizeAt + 3];
    return image != 0 && image == size - IMFILE_PACKAGE_HEADER_SIZE && isText(h + kTypeAt, kTypeSize) &&
           isText(h + kProductAt, kProductSize) && isText(h + kVersionAt, kVersionSize) && isText(h + kDateAt, kDateSize);
}

// Copies a text field into a fixed-size field, NUL-padded (no terminator when it fills it).
void copyField(nuv_char *dest, unsigned long room, const nuv_uint8 *src, unsigned long n) {
    std::memset(dest, 0, room);
    std::memcpy(dest, src, n < room ? n : room);
}

// Copies n bytes of the header at *cursor and advances it.
void take(void *dest, const nuv_uint8 *&cursor, unsigned long n) {
    std::memcpy(dest, cursor, n);
    cursor += n;
}

} // namespace

extern "C" {

fw_image_type_e imgetfiletype(nuv_char *pimgpath) {
    nuv_uint8 head[IMFILE_PACKAGE_HEADER_SIZE];
    unsigned long long size = 0;
    const long got = readHead(pimgpath, head, sizeof head, &size);
    if (isPackage(head, got, size)) return FW_IMG_TYPE_KEX;
    if (hasMagic(head, got, IMFILE_MAGIC_GOBI_MBN)) return FW_IMG_TYPE_MBN_GOBI;
    if (hasMagic(head, got, IMFILE_MAGIC_MBN)) return FW_IMG_TYPE_MBN;
    return FW_IMG_TYPE_INVLD;
}

imerrcodes_e im_gobi_img_info_get(struct im_image_info_s *pin) {
    if (!pin) return IMERRINVLDPATH;
    nuv_uint8 head[IMFILE_GOBI_MBN_SIZE];
    const long got = readHead(pin->pimgpath, head, sizeof head);
    if (got < 0) return IMERRSYSTEM;
    if (got < static_cast<long>(sizeof head) || !hasMagic(head, got, IMFILE_MAGIC_GOBI_MBN)) return IMERRCORRUPTIMAGE;
    gobi_mbn_img_info_s &info = pin->imginfo.gobiinfo;
    const nuv_uint8 *cursor = head + IMFILE_MAGIC_SIZE;
    const nuv_uint8 type = *cursor++;
    info.versionid = static_cast<nuv_uint32>(cursor[0]) | static_cast<nuv_uint32>(cursor[1]) << 8 |
                     static_cast<nuv_uint32>(cursor[2]) << 16 | static_cast<nuv_uint32>(cursor[3]) << 24;
    cursor += 4;
    take(info.imgidstr, cursor, sizeof info.imgidstr);
    take(info.imgvrsnstr, cursor, sizeof info.imgvrsnstr);
    if (type != MBN_IMG_TYPE_AMSS && type != MBN_IMG_TYPE_UQCN) {
        info.type = MBN_IMG_TYPE_UNSUPPORTED;
        return IMERRUNSUPPORTEDIMGTYPE;
    }
    info.type = static_cast<mbn_image_type_e>(type);
    return IMERRNONE;
}

imerrcodes_e im_kex_img_info_get(struct im_image_info_s *pin) {
    if (!pin) return IMERRINVLDPATH;
    nuv_uint8 head[IMFILE_PACKAGE_HEADER_SIZE];
    unsigned long long size = 0;
    const long got = readHead(pin->pimgpath, head, sizeof head, &size);
    if (got < 0) return IMERRSYSTEM;
    if (!isPackage(head, got, size)) return IMERRCORRUPTIMAGE;
    kex_img_info_s &info = pin->imginfo.kexinfo;
    std::memset(&info, 0, sizeof info);
    copyField(info.modelid_str, sizeof info.modelid_str, head + kProductAt, kProductSize);
    copyField(info.packageid_str, sizeof info.packageid_str, head + kTypeAt, kTypeSize);
    // The version's first word, from after its '_' ("SWI9X50C_01.08.04.00 r1234": "01.08.04.00").
    const nuv_uint8 *version = head + kVersionAt;
    unsigned long end = 0, start = 0;
    while (end < kVersionSize && version[end] != 0 && version[end] != ' ') ++end;
    for (unsigned long i = 0; i < end; ++i) {
        if (version[i] == '_') {
            start = i + 1;
            break;
        }
    }
    copyField(info.fwversion_str, sizeof info.fwversion_str, version + start, end - start);
    return IMERRNONE;
}

} // extern "C"
