// FMS unpackers, and the runtime's FMS response unpackers they hand to, into a whole response record.
#include "modemapi/qafms.h"
#include "unpack_targets.hpp"

namespace {

// The whole response record is value-initialized and handed over, so every pointer in it starts
// null.
template <eQCWWANError (*Upk)(BYTE *, qm_qmi_response_tlvs_values *)>
eQCWWANError record(BYTE *m) {
    qm_qmi_response_tlvs_values rec{};
    return Upk(m, &rec);
}

// The two Runtime entries share ids with FmsGetKexSpkgsInfo and FmsGetMbnInfo; image deletion
// alone decodes into its own response type.
const fuzzreg::Register fms{
    {"FmsSetImagePath", eQMI_FMS_SET_IMAGE_PATH, record<UpkQmiFmsSetImagePath>},
    {"FmsGetKexSpkgsInfo", eQMI_FMS_GET_KEX_SPKGS_INFO, record<UpkQmiGetKexSpkgsInfo>},
    {"FmsGetMbnInfo", eQMI_FMS_GET_MBN_INFO, record<UpkQmiGetMbnInfo>},
    {"FmsSetFirmwarePreference", eQMI_FMS_DMS_SET_FIRMWARE_PREF, record<UpkQmiFmsSetFirmwarePreference>},
    {"FmsDeleteStoredImage", eQMI_FMS_DMS_DELETE_FIRMWARE,
     [](BYTE *m) {
         QmiFmsDeleteStoredImageResp resp{};
         return UpkQmiFmsDeleteStoredImage(m, &resp);
     }},
    {"RuntimeFmsKexSpkgsInfo", eQMI_FMS_GET_KEX_SPKGS_INFO, record<qm_fms_get_kex_spkgs_info_response_unpack>},
    {"RuntimeFmsMbnInfo", eQMI_FMS_GET_MBN_INFO, record<qm_fms_get_mbn_info_response_unpack>},
};

} // namespace
