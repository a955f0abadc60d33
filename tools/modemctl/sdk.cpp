// modemctl's commands to the SDK process itself (its device connectivity
// service): the device it serves, that device's serial ports and its state. The
// SDK process answers them without the modem.
#include <cstring>
#include <string_view>

#include "modemapi/qadcs.h"
#include "modemapi/qmsdksvc.h"
#include "modemctl.hpp"

namespace modemctl {

namespace {

template <std::size_t N> std::string_view textOf(const nuv_char (&field)[N]) { return {field, strnlen(field, N)}; }

void addText(Report &report, const char *key, const char *label, std::string_view value) {
    if (!value.empty()) report.text(key, label, value);
}

eQCWWANError device(Context &ctx) {
    qm_dcs_deviceinfo info{};
    qm_qmi_response_tlvs_values answer{};
    answer.tlvvalues.qmdcstlvs.connecteddevid.pdevice = &info;
    const eQCWWANError rc = transactSdk(ctx, eQMI_SDK_SVC_DCS, PkQmiDcsQCWWAN2kGetConnectedDeviceID,
                                        [&](BYTE *r) { return UpkQmiDcsQCWWAN2kGetConnectedDeviceID(r, &answer); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    addText(ctx.report, "device", "Device", textOf(info.devnode));
    addText(ctx.report, "key", "Key", textOf(info.devkey));
    return rc;
}

eQCWWANError ports(Context &ctx) {
    qm_qmi_response_tlvs_values answer{};
    const eQCWWANError rc = transactSdk(ctx, eQMI_SDK_SVC_DCS, PkQmiDcsZEKAGetUsbPortNames,
                                        [&](BYTE *r) { return UpkQmiDcsZEKAGetUsbPortNames(r, &answer); });
    if (rc != eQCWWAN_ERR_NONE) return rc;
    const qm_dcs_usb_port_names &p = answer.tlvvalues.qmdcstlvs.portnames.usbportnames;
    addText(ctx.report, "at_port", "AT command port", textOf(p.AtCmdPort));
    addText(ctx.report, "nmea_port", "NMEA port", textOf(p.NmeaPort));
    addText(ctx.report, "dm_port", "Diagnostic port", textOf(p.DmPort));
    if (ctx.report.empty()) ctx.notFound = "the SDK process found no serial port of its device";
    return rc;
}

constexpr unsigned kStateNotSent = 0xFF;

// The device state the SDK process tells: 1 open, 0 not; kStateNotSent when it did not tell.
eQCWWANError deviceState(const Context &ctx, unsigned *pState) {
    qm_qmi_response_tlvs_values answer{};
    answer.tlvvalues.qmdcstlvs.devicestate.devstate = kStateNotSent;
    const eQCWWANError rc = transactSdk(ctx, eQMI_SDK_SVC_DCS, PkQmiDcsZEKAGetDeviceMode,
                                        [&](BYTE *r) { return UpkQmiDcsZEKAGetDeviceMode(r, &answer); });
    *pState = rc == eQCWWAN_ERR_NONE ? answer.tlvvalues.qmdcstlvs.devicestate.devstate : kStateNotSent;
    return rc;
}

eQCWWANError state(Context &ctx) {
    unsigned s = kStateNotSent;
    const eQCWWANError rc = deviceState(ctx, &s);
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (s != kStateNotSent)
        ctx.report.named("device_state", "Device state", s == 1 ? "ready" : s == 0 ? "not-ready" : "unknown", s);
    return rc;
}

constexpr Command kCommands[] = {
    {"device", 0, "", "the device the SDK process serves: its node and key", "", device},
    {"ports", 0, "", "the device's serial ports: AT command, NMEA and diagnostic",
     "Ports that the SDK process could not find are left out; when it found none, that is said on\n"
     "standard error and the exit status is 7.\n",
     ports},
    {"state", 0, "", "whether the SDK process has the device open (ready) or not (not-ready)", "", state},
};

} // namespace

std::span<const Command> sdkCommands() { return kCommands; }

bool sdkHasNoDevice(const Context &ctx) {
    unsigned s = kStateNotSent;
    const eQCWWANError rc = deviceState(ctx, &s);
    // An SDK process that answered DEVICE_NOT_READY and is gone a moment later was stopping: it
    // serves no device either, whether the question reached it before it closed or not.
    return (rc == eQCWWAN_ERR_NONE && s == 0) || rc == eQCWWAN_ERR_NO_CONNECTION;
}

} // namespace modemctl
