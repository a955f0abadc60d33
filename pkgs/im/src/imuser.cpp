// Image inspection: checks that the path names a file, records its kind and hands it to the
// runtime's getter for that kind.
#include "modemapi/imimage.h"
#include "modemapi/osapi.h"

extern "C" imerrcodes_e imuser_image_info_get(struct im_image_info_s *pin) {
    if (!pin || !pin->pimgpath || nuv_ossdk_stat(pin->pimgpath) != 0) return IMERRINVLDPATH;
    pin->imgtype = imgetfiletype(pin->pimgpath);
    switch (pin->imgtype) {
    case FW_IMG_TYPE_MBN_GOBI:
        return im_gobi_img_info_get(pin);
    case FW_IMG_TYPE_KEX:
    case FW_IMG_TYPE_NVU:
        return im_kex_img_info_get(pin);
    default: // plain MBN files and files of no known kind
        return IMERRUNSUPPORTEDIMGTYPE;
    }
}
