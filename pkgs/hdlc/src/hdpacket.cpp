// HDLC packet layer over the runtime's engine: transmit requests are queued with the engine,
// received bytes are fed through its receive state machine and each ended packet is delivered or
// dropped as the engine marks it.
#include <cstdio>

#include "modemapi/er_sdk.h"
#include "modemapi/hdlc.h"

namespace {

// The pool ran dry: the caller queues faster than the engine sends. A defect, not a condition.
[[noreturn]] void noTxBuffer() {
    char text[100];
    std::snprintf(text, sizeof text, "%s:%d No Tx buffer", "hdTxPacket", 74);
    erAbort(text, 0);
}

} // namespace

extern "C" {

void hdTxPacket(nuv_uint32 txarg1, nuv_uint16 txarg2, nuv_uint32 txarg3, nuv_uint32 txarg4, nuv_uint32 txarg5,
                nuv_uint16 txarg6) {
    hdtxreqbk *reqp = mmbufget(&hdGetTxCtlBk()->txpool);
    if (!reqp) noTxBuffer();
    reqp->txarg1 = txarg1;
    reqp->txarg2 = txarg2;
    reqp->txarg3 = txarg3;
    reqp->txarg4 = txarg4;
    reqp->txarg5 = txarg5;
    reqp->txarg6 = txarg6;
    hdsend(reqp);
}

void hdRxPacket(nuv_uint8 *rxbytesp, nuv_uint16 count, hdrxdeliverfp deliverfp) {
    if (!deliverfp || (!rxbytesp && count > 0)) return;
    hdrxctlbk *rxp = hdGetRxCtlBk();
    int overflow = 0;
    for (nuv_uint16 i = 0; i < count; ++i) {
        const nuv_uint8 decoded = hdrxdllstate(&rxbytesp[i]);
        if (rxp->rxcollecting) {
            *rxp->rxcurp++ = decoded;
            // The store that takes the packet past its limit ends it.
            if (rxp->rxcurp - rxp->rxstartp > HD_RX_PACKET_MAX) {
                rxp->rxcomplete = 1;
                overflow = 1;
            }
        }
        if (!rxp->rxcomplete) continue;
        if (rxp->rxdeliver == 0) {
            hdrxreset(rxp, 0);
        } else {
            const auto length = static_cast<nuv_uint16>(rxp->rxcurp - rxp->rxstartp);
            deliverfp(rxp->rxcontext, rxp->rxstartp, length, overflow);
            hdrxreset(rxp, 1);
        }
        // Each packet reports its own overflow, not one of an earlier packet of this call.
        overflow = 0;
    }
}

void hdinit(nuv_uint32 arg) {
    hdTxInit(arg);
    hdRxInit(arg);
}

} // extern "C"
