// The runtime's packers and unpackers of the firmware management service that the SDK process
// answers itself (wire formats in modemapi/qmsdksvc.h). Requests are written with the message core,
// TLV by TLV; responses are read into qm_qmi_response_tlvs_values field by field, each read bounded
// by the TLV received.
#include "modemapi/qafms.h"
#include "modemrt/sdkmessages.h"
#include "qaTlv.hpp"

namespace {

// What the request builders read: the packers' arguments, as they were given.
struct ImageRequest {
    // Borrowed from the caller, not copied: buildPath reads it while qmbuild runs.
    const CHAR *path;
    // Zero in requests whose map has no row for it, as are imgMask and imgType.
    ULONG isMDM9x15;
    WORD imgMask;
    BYTE imgType;
};

// Casts qmbuild's untyped request pointer back to the copy made by buildImageRequest.
const ImageRequest *request(BYTE *pParam) { return qa::as<const ImageRequest>(pParam); }

// The path's characters, without terminator.
eQCWWANError buildPath(BYTE *pBuf, BYTE *pParam) {
    const CHAR *path = request(pParam)->path;
    // No length prefix or terminator: the TLV's length marks the path's end, so abc is a
    // three-byte value.
    return qa::Writer(pBuf).chars(path, slstrlen(path)).status();
}
// Each writes one field of the request as the whole TLV value, sized by the template type.
eQCWWANError buildIsMdm9x15(BYTE *pBuf, BYTE *pParam) { return qa::putValue<ULONG>(pBuf, request(pParam)->isMDM9x15); }
eQCWWANError buildImageMask(BYTE *pBuf, BYTE *pParam) { return qa::putValue<WORD>(pBuf, request(pParam)->imgMask); }
eQCWWANError buildImageType(BYTE *pBuf, BYTE *pParam) { return qa::putValue<BYTE>(pBuf, request(pParam)->imgType); }

// A null path or one the request records cannot hold is refused with nothing packed.
bool pathFits(const CHAR *path) {
    if (!path) return false;
    // Up to SDKMSG_FMS_MAX_PATH + 1 characters are looked at: a NUL at index SDKMSG_FMS_MAX_PATH
    // passes, so a path of exactly that many characters fits, and a longer one fails without
    // reading past that index.
    for (nuv_uint32 i = 0; i <= SDKMSG_FMS_MAX_PATH; ++i) {
        if (path[i] == '\0') return true;
    }
    return false;
}

eQCWWANError buildImageRequest(const ImageRequest &req, const qmTlvBuilderItem *map, WORD id, BYTE *pParamField,
                               WORD *pMlength) {
    if (!pathFits(req.path)) return eQCWWAN_ERR_INVALID_ARG;
    // qmbuild takes a non-const pointer; the copy lives in this frame until qmbuild returns.
    ImageRequest copy = req;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&copy), map, id, pMlength);
}

// The firmware part of the caller's response record, where every unpacker below stores.
qm_qmi_fms_tlv_values &fms(BYTE *pResp) { return qa::as<qm_qmi_response_tlvs_values>(pResp)->tlvvalues.qmfmstlvs; }

// A text of the response into its field of the record (NUL-terminated, cut to the field).
template <auto Field>
eQCWWANError unpackKexText(BYTE *pTlvData, BYTE *pResp) {
    // Field points to a CHAR array member of qm_fms_kex_spkgs_rsp_values; sizeof on it gives that
    // array's length, so each instantiation is bounded by its own field.
    CHAR *text = fms(pResp).kex_spkgs_rsp.*Field;
    return qa::getText(pTlvData, text, sizeof(fms(pResp).kex_spkgs_rsp.*Field));
}

eQCWWANError unpackMbnFirmwareId(BYTE *pTlvData, BYTE *pResp) {
    return qa::getFixed<ULONG>(pTlvData, &fms(pResp).mbn_rsp.firmwareid);
}
eQCWWANError unpackMbnIdText(BYTE *pTlvData, BYTE *pResp) {
    // The id and version texts are bounded by their own arrays, terminator included.
    return qa::getText(pTlvData, fms(pResp).mbn_rsp.fwidstr, sizeof fms(pResp).mbn_rsp.fwidstr);
}
eQCWWANError unpackMbnVersionText(BYTE *pTlvData, BYTE *pResp) {
    return qa::getText(pTlvData, fms(pResp).mbn_rsp.fwversionstr, sizeof fms(pResp).mbn_rsp.fwversionstr);
}

} // namespace

extern "C" {

eQCWWANError qm_fms_set_image_path_request_pack(WORD imgMask, ULONG isMDM9x15, const CHAR *path, BYTE *pParamField,
                                                WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_FMS_PATH, buildPath},
        {SDKMSG_FMS_IS_MDM9X15, buildIsMdm9x15},
        {SDKMSG_FMS_IMAGE_MASK, buildImageMask},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Path, flag, then mask, in the map's order; a null or too-long path returns
    // eQCWWAN_ERR_INVALID_ARG before the buffer is touched.
    return buildImageRequest({path, isMDM9x15, imgMask, 0}, map, eQMI_FMS_SET_IMAGE_PATH, pParamField, pMlength);
}

eQCWWANError qm_fms_get_kex_spkgs_info_request_pack(BYTE imgType, const CHAR *path, BYTE *pParamField,
                                                    WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_FMS_PATH, buildPath},
        {SDKMSG_FMS_IMAGE_TYPE, buildImageType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Path, then image type; the zeroed flag and mask are never written, having no row.
    return buildImageRequest({path, 0, 0, imgType}, map, eQMI_FMS_GET_KEX_SPKGS_INFO, pParamField, pMlength);
}

eQCWWANError qm_fms_get_mbn_info_request_pack(const CHAR *path, BYTE imgType, BYTE *pParamField, WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_FMS_PATH, buildPath},
        {SDKMSG_FMS_IMAGE_TYPE, buildImageType},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return buildImageRequest({path, 0, 0, imgType}, map, eQMI_FMS_GET_MBN_INFO, pParamField, pMlength);
}

eQCWWANError qm_fms_set_firmware_preference_request_pack(BYTE *pParamField, WORD *pMlength) {
    // A request with no TLV values, only the message id.
    return qa::buildWithoutTlvs(pParamField, eQMI_FMS_DMS_SET_FIRMWARE_PREF, pMlength);
}

// Six texts, each into its own member of kex_spkgs_rsp; an absent TLV leaves its member unchanged.
eQCWWANError qm_fms_get_kex_spkgs_info_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    using K = qm_fms_kex_spkgs_rsp_values;
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_FMS_KEX_MODEL_ID, unpackKexText<&K::modelid_str>},
        {SDKMSG_FMS_KEX_FW_VERSION, unpackKexText<&K::fwversion_str>},
        {SDKMSG_FMS_KEX_SKU, unpackKexText<&K::sku_str>},
        {SDKMSG_FMS_KEX_PACKAGE_ID, unpackKexText<&K::packageid_str>},
        {SDKMSG_FMS_KEX_CARRIER, unpackKexText<&K::carrier_str>},
        {SDKMSG_FMS_KEX_PRI_VERSION, unpackKexText<&K::priversion_str>},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Texts are stored before the result is judged, so a failure answer can still have filled
    // members.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_FMS_GET_KEX_SPKGS_INFO);
}

eQCWWANError qm_fms_get_mbn_info_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_FMS_MBN_FIRMWARE_ID, unpackMbnFirmwareId},
        {SDKMSG_FMS_MBN_ID_TEXT, unpackMbnIdText},
        {SDKMSG_FMS_MBN_VERSION_TEXT, unpackMbnVersionText},
        {eTLV_TYPE_INVALID, nullptr},
    };
    // Id, then the two texts; a non-zero result is returned as an error after they are stored.
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_FMS_GET_MBN_INFO);
}

// Only the path and KEX functions get NUVSDKLITE_ names here.
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_fms_set_image_path_request_pack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_fms_get_kex_spkgs_info_request_pack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_fms_get_kex_spkgs_info_response_unpack)

} // extern "C"
