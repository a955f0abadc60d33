// HDLC engine of the runtime: a fixed pool of transmit request blocks, a transmit queue written out
// as frames by the transmit task, and the receive state machine (flags, escapes, frame check).
// Formats in modemrt/hdengine.h.
#include <cstdint>

#include "modemrt/hdengine.h"

namespace {

// CRC-16/X-25 (the FCS-16 of RFC 1662), byte at a time.
struct FcsTable {
    nuv_uint16 v[256];
};

constexpr FcsTable fcsTable() {
    FcsTable t{};
    for (unsigned i = 0; i < 256; ++i) {
        nuv_uint16 reg = static_cast<nuv_uint16>(i);
        for (int b = 0; b < 8; ++b) reg = static_cast<nuv_uint16>((reg & 1) ? (reg >> 1) ^ 0x8408 : reg >> 1);
        t.v[i] = reg;
    }
    return t;
}

constexpr FcsTable kFcs = fcsTable();
constexpr nuv_uint16 kFcsStart = 0xFFFF;
constexpr nuv_uint16 kFcsGood = 0xF0B8; // register after a frame and its own check

constexpr nuv_uint16 fcsStep(nuv_uint16 reg, nuv_uint8 byte) {
    return static_cast<nuv_uint16>((reg >> 8) ^ kFcs.v[(reg ^ byte) & 0xFF]);
}

// ---- transmit ----

struct Tx {
    hdtxctlbk ctl;
    hdtxreqbk blocks[HD_TX_POOL_BLOCKS];
    hdtxreqbk *queueHead, *queueTail;
    hdtxdonefp donefp;
};
Tx tx;

void poolPut(mmpool *poolp, hdtxreqbk *blockp) {
    blockp->txhdr.mmnextp = poolp->mmfreep;
    poolp->mmfreep = &blockp->txhdr;
    ++poolp->mmfree;
}

const nuv_uint8 *packetOf(const hdtxreqbk *reqp) {
    const std::uint64_t address = (static_cast<std::uint64_t>(reqp->txarg3) << 32) | reqp->txarg1;
    return reinterpret_cast<const nuv_uint8 *>(static_cast<std::uintptr_t>(address));
}

// Writes one byte of a frame, escaped when it would read as a flag or an escape.
struct FrameWriter {
    nuv_uint8 *outp;
    nuv_uint32 n;
    void raw(nuv_uint8 b) { outp[n++] = b; }
    void escaped(nuv_uint8 b) {
        if (b == HD_FLAG || b == HD_ESCAPE) {
            raw(HD_ESCAPE);
            raw(static_cast<nuv_uint8>(b ^ HD_ESCAPE_XOR));
        } else {
            raw(b);
        }
    }
};

nuv_uint32 framedSize(const hdtxreqbk *reqp) {
    const nuv_uint8 *p = packetOf(reqp);
    nuv_uint16 fcs = kFcsStart;
    nuv_uint32 n = (reqp->txarg5 & HD_TXOPT_OPENFLAG) ? 2 : 1;
    auto count = [&n](nuv_uint8 b) { n += (b == HD_FLAG || b == HD_ESCAPE) ? 2 : 1; };
    for (nuv_uint32 i = 0; i < reqp->txarg2; ++i) {
        count(p[i]);
        fcs = fcsStep(fcs, p[i]);
    }
    fcs = static_cast<nuv_uint16>(~fcs);
    count(static_cast<nuv_uint8>(fcs));
    count(static_cast<nuv_uint8>(fcs >> 8));
    return n;
}

nuv_uint32 writeFrame(const hdtxreqbk *reqp, nuv_uint8 *outp) {
    const nuv_uint8 *p = packetOf(reqp);
    FrameWriter w{outp, 0};
    if (reqp->txarg5 & HD_TXOPT_OPENFLAG) w.raw(HD_FLAG);
    nuv_uint16 fcs = kFcsStart;
    for (nuv_uint32 i = 0; i < reqp->txarg2; ++i) {
        w.escaped(p[i]);
        fcs = fcsStep(fcs, p[i]);
    }
    fcs = static_cast<nuv_uint16>(~fcs);
    w.escaped(static_cast<nuv_uint8>(fcs));
    w.escaped(static_cast<nuv_uint8>(fcs >> 8));
    w.raw(HD_FLAG);
    return w.n;
}

// ---- receive ----

enum class RxState { Frame, Skip };

struct Rx {
    hdrxctlbk ctl;
    nuv_uint8 buffer[HD_RX_PACKET_ROOM];
    RxState state;
    bool escaped;
    nuv_uint32 frameBytes; // decoded bytes of the open frame, the two held back included
    nuv_uint8 held[2];     // the last two decoded bytes: the check, if the frame ends now
    nuv_uint16 fcs;
    hdrxresetfp observerfp;
    const hdrxstep *scriptp;
    nuv_uint32 scriptCount, scriptPos;
};
Rx rx;

void openFrame() {
    rx.state = RxState::Frame;
    rx.escaped = false;
    rx.frameBytes = 0;
    rx.fcs = kFcsStart;
}

// A flag: the frame ends here, unless nothing was in it.
void endFrame(hdrxctlbk &c) {
    const bool aborted = rx.escaped;
    if (rx.frameBytes > 0 || aborted) {
        c.rxcomplete = 1;
        c.rxdeliver = (!aborted && rx.frameBytes > 2 && rx.fcs == kFcsGood) ? 1 : 0;
    }
    openFrame();
}

nuv_uint8 scriptedStep(const nuv_uint8 *rawp) {
    hdrxctlbk &c = rx.ctl;
    if (rx.scriptPos < rx.scriptCount) {
        const hdrxstep &s = rx.scriptp[rx.scriptPos++];
        c.rxcollecting = s.collecting;
        c.rxcomplete = s.complete;
        c.rxdeliver = s.deliver;
    } else {
        c.rxcollecting = c.rxcomplete = 0;
        c.rxdeliver = 0;
    }
    return *rawp;
}

} // namespace

extern "C" {

// ---- transmit ----

hdtxctlbk *hdGetTxCtlBk(void) { return &tx.ctl; }

void hdTxInit(nuv_uint32) {
    tx.ctl.txpool = mmpool{nullptr, 0, HD_TX_POOL_BLOCKS};
    for (hdtxreqbk &b : tx.blocks) poolPut(&tx.ctl.txpool, &b);
    tx.queueHead = tx.queueTail = nullptr;
}

hdtxreqbk *mmbufget(mmpool *poolp) {
    if (!poolp || !poolp->mmfreep) return nullptr;
    mmbufhdr *h = poolp->mmfreep;
    poolp->mmfreep = h->mmnextp;
    --poolp->mmfree;
    h->mmnextp = nullptr;
    return reinterpret_cast<hdtxreqbk *>(h); // the header is the block's first member
}

void hdsend(hdtxreqbk *reqp) {
    reqp->txhdr.mmnextp = nullptr;
    if (tx.queueTail)
        tx.queueTail->txhdr.mmnextp = &reqp->txhdr;
    else
        tx.queueHead = reqp;
    tx.queueTail = reqp;
}

nuv_uint32 hdtxtake(nuv_uint8 *outp, nuv_uint32 room) {
    nuv_uint32 written = 0;
    while (tx.queueHead && outp) {
        hdtxreqbk *reqp = tx.queueHead;
        if (framedSize(reqp) > room - written) break;
        written += writeFrame(reqp, outp + written);
        tx.queueHead = reinterpret_cast<hdtxreqbk *>(reqp->txhdr.mmnextp);
        if (!tx.queueHead) tx.queueTail = nullptr;
        const nuv_uint32 token = reqp->txarg4;
        const nuv_uint16 tag = reqp->txarg6;
        poolPut(&tx.ctl.txpool, reqp);
        if (tx.donefp) tx.donefp(token, tag);
    }
    return written;
}

void hdtxsetdone(hdtxdonefp donefp) { tx.donefp = donefp; }

nuv_uint16 hdtxfree(void) { return tx.ctl.txpool.mmfree; }

// ---- receive ----

hdrxctlbk *hdGetRxCtlBk(void) { return &rx.ctl; }

void hdRxInit(nuv_uint32 arg) {
    rx.ctl = hdrxctlbk{arg, rx.buffer, rx.buffer, 0, 0, 0};
    rx.scriptp = nullptr;
    rx.scriptCount = rx.scriptPos = 0;
    openFrame();
}

nuv_uint8 hdrxdllstate(nuv_uint8 *rawp) {
    if (rx.scriptp) return scriptedStep(rawp);
    hdrxctlbk &c = rx.ctl;
    c.rxcollecting = 0;
    const nuv_uint8 raw = *rawp;
    if (rx.state == RxState::Skip) {
        if (raw == HD_FLAG) openFrame();
        return raw;
    }
    if (raw == HD_FLAG) {
        endFrame(c);
        return raw;
    }
    if (raw == HD_ESCAPE && !rx.escaped) {
        rx.escaped = true;
        return raw;
    }
    const nuv_uint8 decoded = rx.escaped ? static_cast<nuv_uint8>(raw ^ HD_ESCAPE_XOR) : raw;
    rx.escaped = false;
    rx.fcs = fcsStep(rx.fcs, decoded);
    if (++rx.frameBytes <= 2) {
        rx.held[rx.frameBytes - 1] = decoded;
        return decoded;
    }
    // The oldest held byte is a packet byte after all; the new one is held in its place.
    const nuv_uint8 out = rx.held[0];
    rx.held[0] = rx.held[1];
    rx.held[1] = decoded;
    c.rxcollecting = 1;
    c.rxdeliver = 1;
    return out;
}

void hdrxreset(hdrxctlbk *rxp, int delivered) {
    rxp->rxcurp = rxp->rxstartp;
    rxp->rxcomplete = 0;
    rxp->rxcollecting = 0;
    // Ended by the layer in the middle of a frame: the rest of that frame is not a packet.
    if (!rx.scriptp && rx.state == RxState::Frame && rx.frameBytes > 0) rx.state = RxState::Skip;
    if (rx.observerfp) rx.observerfp(delivered);
}

void hdrxsetresetobserver(hdrxresetfp observerfp) { rx.observerfp = observerfp; }

void hdrxscript(const hdrxstep *stepsp, nuv_uint32 count) {
    rx.scriptp = count > 0 ? stepsp : nullptr;
    rx.scriptCount = rx.scriptp ? count : 0;
    rx.scriptPos = 0;
    rx.ctl.rxcurp = rx.ctl.rxstartp;
    rx.ctl.rxcollecting = rx.ctl.rxcomplete = 0;
    rx.ctl.rxdeliver = 0;
    openFrame();
}

} // extern "C"
