// sdk_standin: the SDK-process stand-in as a program. It answers the SAR, RMS and CAT requests of
// the library from a small modem state of its own, the requests to its own FMS and DCS services
// (sdkserver_answer_sdk_service), and every other request with a QMI error. A CAT event-report
// registration with a non-zero mask is answered and then followed by a scripted indication on the
// notification channel: the "display text" proactive command of kScriptedText, as a SIM sends one
// once the host listens for it.
//   usage: sdk_standin [-d socket-directory]
// The socket directory is, without -d, the one the library uses: $MODEMAPI_IPC_DIR, else
// /run/modemapi.
// Runs until SIGTERM or SIGINT, then removes its sockets.
#include <signal.h>

#include <cstdio>
#include <cstring>

#include "modemapi/amapi.h"
#include "modemapi/qaapi.h"
#include "modemrt/notify.h"
#include "modemrt/sdkserver.h"
#include "modemrt/runtime.h"
#include "mt_version.h"
#include "sdk_response.hpp"

namespace {

// QMI error codes the stand-in answers with.
constexpr WORD kQmiErrMalformedMsg = 0x0001;
constexpr WORD kQmiErrInvalidQmiCmd = 0x0047;

struct ModemState {
    ULONG rfSarState = 0;
    BYTE smsWakeSetting = 0;
    ULONG smsWakeMask = 0;
};

using sdkserver::Response;

// The proactive command the stand-in's SIM sends after a CAT event-report registration.
constexpr char kScriptedText[] = "Welcome";
constexpr BYTE kCatDisplayTextTlv = 0x10;
constexpr ULONG kScriptedCommandRef = 0x00000001;

// The CAT event report indication carrying kScriptedText: message 0x0001, one command TLV of
// reference id (4 bytes), data length (2 bytes) and the data.
void sendScriptedCatEvent(BYTE instance) {
    constexpr nuv_uint32 textLen = sizeof kScriptedText - 1;
    constexpr nuv_uint32 valueLen = 4 + 2 + textLen;
    BYTE m[4 + 3 + valueLen];
    nuv_uint32 n = 0;
    auto put8 = [&](nuv_uint32 v) { m[n++] = static_cast<BYTE>(v); };
    auto put16 = [&](nuv_uint32 v) { put8(v); put8(v >> 8); };
    put16(0x0001);
    put16(3 + valueLen);
    put8(kCatDisplayTextTlv);
    put16(valueLen);
    put16(kScriptedCommandRef);
    put16(kScriptedCommandRef >> 16);
    put16(textLen);
    for (nuv_uint32 i = 0; i < textLen; ++i) put8(static_cast<BYTE>(kScriptedText[i]));
    const int reached = sdkserver_indicate(AMTYPEQMIREQ, QANOTIFY_SVC_CAT, instance, m, n);
    std::printf("sdk_standin: CAT event report indication sent to %d listener(s)\n", reached);
    std::fflush(stdout);
}

// The value of the first TLV of `type` in a checked request message, when it has `size` bytes.
bool tlvValue(const sdkserver_request &req, BYTE type, nuv_uint32 size, ULONG *pValue) {
    nuv_uint32 len = 0;
    const BYTE *value = sdkserver::requestTlv(req, type, &len);
    if (!value || len != size) return false;
    ULONG v = 0;
    for (nuv_uint32 i = 0; i < size; ++i) v |= static_cast<ULONG>(value[i]) << (8 * i);
    *pValue = v;
    return true;
}

sdkserver_action respond(void *ctx, const sdkserver_request *req, BYTE *out, nuv_uint32 room, nuv_uint32 *pLength) {
    ModemState &modem = *static_cast<ModemState *>(ctx);
    const WORD id = static_cast<WORD>(req->message[0] | (req->message[1] << 8));
    const bool qmi = req->packettype == 0xC0;
    ULONG a = 0, b = 0;
    nuv_uint32 len = 0;
    if (qmi && req->service == eQMI_SVC_SAR && id == 0x0002) {
        len = Response(out, room, id, 0).tlv32(0x10, modem.rfSarState).finish();
    } else if (qmi && req->service == eQMI_SVC_SAR && id == 0x0001) {
        const bool ok = tlvValue(*req, 0x01, 4, &a);
        if (ok) modem.rfSarState = a;
        len = Response(out, room, id, ok ? 0 : kQmiErrMalformedMsg).finish();
    } else if (qmi && req->service == eQMI_SVC_RMS && id == 0x0020) {
        len = Response(out, room, id, 0).tlv8(0x10, modem.smsWakeSetting).tlv32(0x11, modem.smsWakeMask).finish();
    } else if (qmi && req->service == eQMI_SVC_RMS && id == 0x0021) {
        const bool ok = tlvValue(*req, 0x10, 1, &a) && tlvValue(*req, 0x11, 4, &b);
        if (ok) {
            modem.smsWakeSetting = static_cast<BYTE>(a);
            modem.smsWakeMask = b;
        }
        len = Response(out, room, id, ok ? 0 : kQmiErrMalformedMsg).finish();
    } else if (qmi && req->service == eQMI_SVC_CAT && id == 0x0001) {
        // Event-report registration: the mask (TLV 0x10) is taken as the registration status.
        const bool ok = tlvValue(*req, 0x10, 4, &a);
        len = ok ? Response(out, room, id, 0).tlv32(0x10, a).finish() : Response(out, room, id, kQmiErrMalformedMsg).finish();
        if (ok && a != 0) sendScriptedCatEvent(req->instance);
    } else if (qmi && req->service == eQMI_SVC_CAT && (id == 0x0021 || id == 0x0022)) {
        len = Response(out, room, id, 0).finish();
    } else if (!qmi && sdkserver_answer_sdk_service(req, out, room, &len)) {
        // the SDK process's own services (FMS, DCS)
    } else {
        len = Response(out, room, id, kQmiErrInvalidQmiCmd).finish();
    }
    std::printf("sdk_standin: service 0x%02X message 0x%04X, %u bytes, answered with %u bytes\n", req->service, id,
                static_cast<unsigned>(req->length), static_cast<unsigned>(len));
    std::fflush(stdout);
    *pLength = len;
    return len ? SDKSERVER_REPLY : SDKSERVER_NO_REPLY;
}

void onSignal(int) { sdkserver_stop(); }

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("sdk_standin %s\n", MT_VERSION);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "-d") == 0) {
        if (nuv_osipcsetdir(argv[2]) != 0) {
            std::fprintf(stderr, "sdk_standin: socket directory path too long\n");
            return 2;
        }
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: sdk_standin [-d socket-directory] | --version\n");
        return 2;
    }
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);

    if (sdkserver_open() != 0) {
        std::fprintf(stderr, "sdk_standin: cannot open the SDK end in %s (in use, or not a directory of this user closed to others)\n",
                     nuv_osipcgetdir());
        return 1;
    }
    std::printf("sdk_standin: serving in %s\n", nuv_osipcgetdir());
    std::fflush(stdout);
    ModemState modem;
    sdkserver_serve(respond, &modem);
    sdkserver_close();
    std::printf("sdk_standin: stopped\n");
    return 0;
}
