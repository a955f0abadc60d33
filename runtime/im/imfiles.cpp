// Image inspection of the runtime: recognises image files by their magic and reads their
// identification (formats in modemrt/imfiles.h). Plain POSIX reads into fixed buffers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "modemapi/imimage.h"
#include "modemrt/imfiles.h"

namespace {

// Reads up to `room` bytes from the start of the file. -1 when it cannot be opened or read, or is
// not a regular file: the open does not wait (a FIFO without a writer would hold the caller forever).
long readHead(const char *path, nuv_uint8 *buf, unsigned long room) {
    if (!path) return -1;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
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

// Copies n bytes of the header at *cursor and advances it.
void take(void *dest, const nuv_uint8 *&cursor, unsigned long n) {
    std::memcpy(dest, cursor, n);
    cursor += n;
}

} // namespace

extern "C" {

fw_image_type_e imgetfiletype(nuv_char *pimgpath) {
    nuv_uint8 head[IMFILE_MAGIC_SIZE];
    const long got = readHead(pimgpath, head, sizeof head);
    if (hasMagic(head, got, IMFILE_MAGIC_GOBI_MBN)) return FW_IMG_TYPE_MBN_GOBI;
    if (hasMagic(head, got, IMFILE_MAGIC_MBN)) return FW_IMG_TYPE_MBN;
    if (hasMagic(head, got, IMFILE_MAGIC_KEX)) return FW_IMG_TYPE_KEX;
    if (hasMagic(head, got, IMFILE_MAGIC_NVU)) return FW_IMG_TYPE_NVU;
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
    nuv_uint8 head[IMFILE_KEX_SIZE];
    const long got = readHead(pin->pimgpath, head, sizeof head);
    if (got < 0) return IMERRSYSTEM;
    if (got < static_cast<long>(sizeof head) ||
        !(hasMagic(head, got, IMFILE_MAGIC_KEX) || hasMagic(head, got, IMFILE_MAGIC_NVU)))
        return IMERRCORRUPTIMAGE;
    kex_img_info_s &info = pin->imginfo.kexinfo;
    const nuv_uint8 *cursor = head + IMFILE_MAGIC_SIZE;
    take(info.modelid_str, cursor, sizeof info.modelid_str);
    take(info.fwversion_str, cursor, sizeof info.fwversion_str);
    take(info.sku_str, cursor, sizeof info.sku_str);
    take(info.packageid_str, cursor, sizeof info.packageid_str);
    take(info.carrier_str, cursor, sizeof info.carrier_str);
    take(info.priversion_str, cursor, sizeof info.priversion_str);
    return IMERRNONE;
}

} // extern "C"
