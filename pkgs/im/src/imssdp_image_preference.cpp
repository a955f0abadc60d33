// Image preference: the command byte out; the answer's entry count (at most 12 kept) and its
// 17-byte entries back. Exported under the NUVSDKLITEFW_ prefix too, and copies with
// NUVSDKLITEFW_slmemcpy.
#include "imssdpWire.hpp"

extern "C" {

int imssdp_get_image_preference_pack(void *psrc, nuv_uint8 *pdest) {
    return imssdp::packCommandOnly<ssdp_get_image_preference_req_t>(psrc, pdest);
}

int imssdp_get_image_preference_unpack(nuv_uint8 *psrc, void *pdest) {
    if (!psrc || !pdest) return imssdp::kNullPointer;
    auto *rsp = static_cast<ssdp_get_image_preference_rsp_t *>(pdest);
    nuv_uint8 *cursor = psrc;
    rsp->command = *cursor++;
    nuv_uint8 count = *cursor++;
    if (count > SSDP_IMAGE_PREFERENCE_ENTRIES) count = SSDP_IMAGE_PREFERENCE_ENTRIES;
    rsp->total_entries_in_list = count;
    for (nuv_uint8 i = 0; i < count; ++i) {
        ssdp_img_pref_t &entry = rsp->ssdp_img_pref[i];
        entry.image_type = *cursor++;
        NUVSDKLITEFW_slmemcpy(entry.image_identifier, cursor, SSDP_IMAGE_IDENTIFIER_SIZE);
        cursor += SSDP_IMAGE_IDENTIFIER_SIZE;
    }
    return 0;
}

QM_EXPORT_ALIAS(NUVSDKLITEFW_, imssdp_get_image_preference_pack)
QM_EXPORT_ALIAS(NUVSDKLITEFW_, imssdp_get_image_preference_unpack)

} // extern "C"
