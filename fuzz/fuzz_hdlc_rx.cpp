// Feeds arbitrary bytes to the HDLC receive path over the runtime's framing engine. The first input
// byte picks the mode:
//  even: the rest are raw received bytes, fed in two calls split where the second byte says. Every
//        delivery lies in the engine's packet buffer, holds 1 to 1024 bytes, or exactly 1025 with
//        its overflow indication set.
//  odd:  the rest are up to eight packets (a length byte, then that many bytes), sent with
//        hdTxPacket, framed by the engine and fed back: each comes out whole, in order, once.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "modemapi/hdlc.h"
#include "modemrt/hdengine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<Bytes> received;

void checkDelivery(nuv_uint32, nuv_uint8 *packetp, nuv_uint16 length, int overflow) {
    const hdrxctlbk *rxp = hdGetRxCtlBk();
    if (packetp != rxp->rxstartp) std::abort();
    if (overflow ? length != HD_RX_PACKET_ROOM : (length == 0 || length > HD_RX_PACKET_MAX)) std::abort();
    received.emplace_back(packetp, packetp + length);
}

void rawBytes(const std::uint8_t *data, std::size_t size) {
    Bytes raw(data, data + size);
    const std::size_t cut = size > 0 ? data[0] * size / 256 : 0;
    hdRxPacket(raw.data(), static_cast<nuv_uint16>(cut), checkDelivery);
    hdRxPacket(raw.data() + cut, static_cast<nuv_uint16>(size - cut), checkDelivery);
}

void roundTrip(const std::uint8_t *data, std::size_t size) {
    std::vector<Bytes> sent;
    std::size_t i = 0;
    while (i < size && sent.size() < HD_TX_POOL_BLOCKS) {
        std::size_t n = data[i++];
        if (n > size - i) n = size - i;
        if (n == 0) continue; // an empty packet is a frame of its check alone: not delivered
        sent.emplace_back(data + i, data + i + n);
        i += n;
    }
    for (const Bytes &p : sent)
        hdTxPacket(hdtxaddrlo(p.data()), static_cast<nuv_uint16>(p.size()), hdtxaddrhi(p.data()), 0,
                   (p[0] & 1) ? HD_TXOPT_OPENFLAG : 0, 0);
    Bytes wire(HD_TX_POOL_BLOCKS * HD_FRAMED_MAX(255));
    wire.resize(hdtxtake(wire.data(), static_cast<nuv_uint32>(wire.size())));
    hdRxPacket(wire.data(), static_cast<nuv_uint16>(wire.size()), checkDelivery);
    if (received != sent || hdtxfree() != HD_TX_POOL_BLOCKS) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1 || size > 60000) return 0;
    hdinit(0);
    received.clear();
    if (data[0] & 1)
        roundTrip(data + 1, size - 1);
    else
        rawBytes(data + 1, size - 1);
    return 0;
}
