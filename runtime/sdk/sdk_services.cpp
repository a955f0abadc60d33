// The SDK process's own services as the SDK-process end answers them: firmware management (FMS) reads
// the image file a request names, device connectivity (DCS) describes one fixed device. Messages
// are laid out as modemapi/qmsdksvc.h says, with the TLV types of modemrt/sdkmessages.h.
#include <cstring>

#include "modemapi/amapi.h"
#include "modemapi/imimage.h"
#include "modemapi/qadcs.h"
#include "modemapi/qafms.h"
#include "modemrt/sdkmessages.h"
#include "modemrt/sdkserver.h"
#include "sdk_response.hpp"

namespace {

using sdkserver::Response;

// QMI error codes of the answers.
constexpr WORD kMalformedMsg = 0x0001;
constexpr WORD kMissingArg = 0x0011;
constexpr WORD kArgTooLong = 0x0013;
constexpr WORD kInvalidArg = 0x0030;
constexpr WORD kInvalidQmiCmd = 0x0047;

// The path of an FMS request as text in path (SDKMSG_FMS_MAX_PATH + 1 bytes); 0 or the QMI error.
WORD requestPath(const sdkserver_request &req, nuv_char *path) {
    nuv_uint32 len = 0;
    const BYTE *value = sdkserver::requestTlv(req, SDKMSG_FMS_PATH, &len);
    if (!value) return kMissingArg;
    if (len > SDKMSG_FMS_MAX_PATH) return kArgTooLong;
    std::memcpy(path, value, len);
    path[len] = '\0';
    return 0;
}

// A request TLV that must be there with exactly `size` bytes; 0 or the QMI error.
WORD requireTlv(const sdkserver_request &req, BYTE type, nuv_uint32 size, const BYTE **pValue) {
    nuv_uint32 len = 0;
    *pValue = sdkserver::requestTlv(req, type, &len);
    if (!*pValue) return kMissingArg;
    return len == size ? 0 : kMalformedMsg;
}

// The image file's identification, read by the runtime's image inspection; 0 or the QMI error.
WORD inspect(nuv_char *path, fw_image_type_e type, im_image_info_s *info) {
    std::memset(info, 0, sizeof *info);
    info->pimgpath = path;
    info->imgtype = type;
    const imerrcodes_e rc = type == FW_IMG_TYPE_KEX ? im_kex_img_info_get(info) : im_gobi_img_info_get(info);
    return rc == IMERRNONE ? 0 : kInvalidArg;
}

nuv_uint32 answerFms(const sdkserver_request &req, WORD id, BYTE *out, nuv_uint32 room) {
    nuv_char path[SDKMSG_FMS_MAX_PATH + 1];
    const BYTE *value = nullptr;
    im_image_info_s info;
    switch (id) {
    case eQMI_FMS_SET_IMAGE_PATH: {
        WORD err = requestPath(req, path);
        if (!err) err = requireTlv(req, SDKMSG_FMS_IS_MDM9X15, 4, &value);
        if (!err) err = requireTlv(req, SDKMSG_FMS_IMAGE_MASK, 2, &value);
        return Response(out, room, id, err).finish();
    }
    case eQMI_FMS_GET_KEX_SPKGS_INFO: {
        WORD err = requestPath(req, path);
        if (!err) err = requireTlv(req, SDKMSG_FMS_IMAGE_TYPE, 1, &value);
        if (!err) err = inspect(path, FW_IMG_TYPE_KEX, &info);
        if (err) return Response(out, room, id, err).finish();
        const kex_img_info_s &k = info.imginfo.kexinfo;
        return Response(out, room, id, 0)
            .tlvText(SDKMSG_FMS_KEX_MODEL_ID, k.modelid_str, sizeof k.modelid_str)
            .tlvText(SDKMSG_FMS_KEX_FW_VERSION, k.fwversion_str, sizeof k.fwversion_str)
            .tlvText(SDKMSG_FMS_KEX_SKU, k.sku_str, sizeof k.sku_str)
            .tlvText(SDKMSG_FMS_KEX_PACKAGE_ID, k.packageid_str, sizeof k.packageid_str)
            .tlvText(SDKMSG_FMS_KEX_CARRIER, k.carrier_str, sizeof k.carrier_str)
            .tlvText(SDKMSG_FMS_KEX_PRI_VERSION, k.priversion_str, sizeof k.priversion_str)
            .finish();
    }
    case eQMI_FMS_GET_MBN_INFO: {
        WORD err = requestPath(req, path);
        if (!err) err = requireTlv(req, SDKMSG_FMS_IMAGE_TYPE, 1, &value);
        if (!err) err = inspect(path, FW_IMG_TYPE_MBN_GOBI, &info);
        if (err) return Response(out, room, id, err).finish();
        const gobi_mbn_img_info_s &g = info.imginfo.gobiinfo;
        return Response(out, room, id, 0)
            .tlv32(SDKMSG_FMS_MBN_FIRMWARE_ID, g.versionid)
            .tlvText(SDKMSG_FMS_MBN_ID_TEXT, g.imgidstr, sizeof g.imgidstr)
            .tlvText(SDKMSG_FMS_MBN_VERSION_TEXT, g.imgvrsnstr, sizeof g.imgvrsnstr)
            .finish();
    }
    case eQMI_FMS_DMS_SET_FIRMWARE_PREF:
        return Response(out, room, id, 0).finish();
    default:
        return Response(out, room, id, kInvalidQmiCmd).finish();
    }
}

// The device described: a fixed example one unless the process serving a real device
// set its own (sdkserver_setdevice).
const sdkserver_device kStandinDevice = {"/dev/qcqmi0", "SDKSERVER0001", SDKSERVER_AT_PORT,
                                          SDKSERVER_NMEA_PORT, SDKSERVER_DM_PORT, SDKSERVER_DEVICE_STATE};
const sdkserver_device *g_device = &kStandinDevice;

// A text of the device description, whole (the receiver cuts it to its record's field).
Response &text(Response &r, BYTE type, const nuv_char *value) { return r.tlvText(type, value ? value : "", 0xFFFF); }

Response &device(Response &&r) {
    text(r, SDKMSG_DCS_DEVICE_NODE, g_device->node);
    return text(r, SDKMSG_DCS_DEVICE_KEY, g_device->key);
}

nuv_uint32 answerDcs(const sdkserver_request &req, WORD id, BYTE *out, nuv_uint32 room) {
    const BYTE *value = nullptr;
    switch (id) {
    case eQMI_DCS_ENUMERATE_DEVICES:
    case eQMI_DCS_GET_CONNECTED_DEVICE_ID:
        return device(Response(out, room, id, 0)).finish();
    case eQMI_DCS_CONNECT:
        return Response(out, room, id, requireTlv(req, SDKMSG_DCS_CONNECT_VALUES, 16, &value)).finish();
    case eQMI_DCS_DISCONNECT:
        return Response(out, room, id, 0).finish();
    case eQMI_DCS_GET_USB_PORT_NAMES: {
        Response r(out, room, id, 0);
        text(r, SDKMSG_DCS_AT_PORT, g_device->atport);
        text(r, SDKMSG_DCS_NMEA_PORT, g_device->nmeaport);
        return text(r, SDKMSG_DCS_DM_PORT, g_device->dmport).finish();
    }
    case eQMI_DCS_GET_DEVICE_MODE:
        return Response(out, room, id, 0).tlv8(SDKMSG_DCS_DEVICE_STATE, g_device->state).finish();
    case eQMI_DCS_START_SRV: {
        // The services asked for are started: the status is the action, the mask as asked.
        const WORD err = requireTlv(req, SDKMSG_DCS_START_SRV, 2, &value);
        if (err) return Response(out, room, id, err).finish();
        return Response(out, room, id, 0).tlv8x2(SDKMSG_DCS_SRV_STATUS, value[0], value[1]).finish();
    }
    default:
        return Response(out, room, id, kInvalidQmiCmd).finish();
    }
}

} // namespace

extern "C" {

void sdkserver_setdevice(const sdkserver_device *pDevice) { g_device = pDevice ? pDevice : &kStandinDevice; }

int sdkserver_answer_sdk_service(const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
    if (!req || !out || !pLength || req->packettype != AMTYPESDKREQ || req->length < 4) return 0;
    const WORD id = sdkserver::requestId(*req);
    if (req->service == eQMI_SDK_SVC_FMS) *pLength = answerFms(*req, id, out, room);
    else if (req->service == eQMI_SDK_SVC_DCS) *pLength = answerDcs(*req, id, out, room);
    else return 0;
    return 1;
}

} // extern "C"
