// The application-message layer: carries a request to the SDK process and waits for its response.
//
// - Each request buffer has its own API end of the request/response channel, opened on first use
//   and kept; a buffer is its holder's alone, so its socket is too, and the SDK process's answer
//   lands on the socket of the buffer that asked. Threads never share a socket and need no lock.
// - Each request gets a sequence number (the tag of the application-message header) that the
//   response must echo. A reply with another tag answered a request that timed out earlier on this
//   buffer: it is dropped and counted, never taken as this request's answer.
// - The response is received into the response area that travels with the buffer, so it lives
//   until the buffer is released.
// - Time-out: eQCWWAN_ERR_QMI_RSP_TO, once amrrtimeout milliseconds passed without the answer.
#include <time.h>

#include <atomic>

#include "modemapi/amapi.h"
#include "modemapi/ciipc.h"
#include "modemapi/qmcore.h"
#include "modemrt/amheader.h"
#include "modemrt/runtime.h"
#include "mt_version.h"

namespace {

char g_tagName[] = "modemrt SDK " MT_VERSION;

// More than the request buffer pool holds.
constexpr unsigned kChannels = 32;

struct BufferChannel {
    std::atomic<BYTE *> buffer{nullptr};
    icipccb cb{};
    bool open = false;
};
BufferChannel g_channels[kChannels];

std::atomic<nuv_uint32> g_nextTag{0};
std::atomic<nuv_uint32> g_dropped{0};

// The channel of a request buffer: found, or claimed once for it.
BufferChannel *channelOf(BYTE *pReqBuf) {
    for (BufferChannel &c : g_channels) {
        if (c.buffer.load(std::memory_order_acquire) == pReqBuf) return &c;
    }
    for (BufferChannel &c : g_channels) {
        BYTE *expected = nullptr;
        if (c.buffer.compare_exchange_strong(expected, pReqBuf, std::memory_order_acq_rel)) return &c;
        if (expected == pReqBuf) return &c;
    }
    return nullptr;
}

bool ensureOpen(BufferChannel &c) {
    if (!c.open) {
        char name[] = CI_API_RR_NAME;
        c.open = ciinitapiipcchan(&c.cb, reinterpret_cast<nuv_uint8 *>(name)) != 0;
        c.cb.icipcopen = c.open;
    }
    return c.open;
}

nuv_uint32 nextTag() {
    nuv_uint32 tag = 0;
    while (tag == 0) tag = ++g_nextTag;
    return tag;
}

long long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

WORD le16(const BYTE *p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void dropReply(BufferChannel &c) {
    ++c.cb.icipcsdktoapidropped;
    ++g_dropped;
}

// Checks a received reply that carries our tag; on success *ppMsg/*pLen give its QMI message.
eQCWWANError acceptReply(BYTE *area, nuv_uint32 received, const amqmixactparms &sent, BYTE **ppMsg,
                         nuv_uint32 *pLen) {
    if (received < AMQMIREQTOTAL) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    amhdr hdr{};
    amparseamheader(area, &hdr);
    if (hdr.length != received - AMHDRSZ) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    amqmixactparms got{};
    BYTE *cursor = area + AMHDRSZ;
    amparseqmixactionheader(&cursor, &got);
    if (got.amqmisvc != sent.amqmisvc || got.amqmiinstance != sent.amqmiinstance) return eQCWWAN_ERR_INVALID_QMI_RSP;
    const nuv_uint32 msgLen = received - AMQMIREQTOTAL;
    if (got.amqmilength != msgLen) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    if (qmQmiCheckRxMessage(cursor, msgLen) != eQCWWAN_ERR_NONE) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    *ppMsg = cursor;
    *pLen = msgLen;
    return eQCWWAN_ERR_NONE;
}

} // namespace

extern "C" {

BYTE *amgetparamp(WORD, BYTE *pReqBuf) { return pReqBuf ? pReqBuf + AMQMIREQTOTAL : nullptr; }

CHAR *amgettagname(void) { return g_tagName; }

eQCWWANError amsendnwait(BYTE *pReqBuf, amrrparms *pParms, BYTE **ppInParam) {
    if (!pReqBuf || !pParms || !ppInParam) return eQCWWAN_ERR_INVALID_ARG;
    nuv_uint32 room = 0;
    BYTE *area = qmreqbkresparea(pReqBuf, &room);
    if (!area) return eQCWWAN_ERR_INVALID_ARG;

    // The transaction record as sent: a QMI request's own, or one made for an SDK-internal service
    // whose message length comes from the packed message's header.
    amqmixactparms xact{};
    WORD packetType = AMTYPEQMIREQ;
    if (pParms->amrrkind == AMRRQMI) {
        xact = pParms->amrrxact.amrrqmi;
    } else if (pParms->amrrkind == AMRRSDK) {
        packetType = AMTYPESDKREQ;
        const BYTE *msg = pReqBuf + AMQMIREQTOTAL;
        xact.amqmilength = static_cast<nuv_uint32>(le16(msg + 2)) + QM_MSG_HEADER_SIZE;
        xact.amqmitimeout = pParms->amrrtimeout;
        xact.amqmisvc = pParms->amrrxact.amrrsdk.amsdksvc;
    } else {
        return eQCWWAN_ERR_INVALID_ARG;
    }
    if (xact.amqmilength > QM_REQBUF_SIZE - AMQMIREQTOTAL) return eQCWWAN_ERR_BUFFER_SZ;

    BufferChannel *chan = channelOf(pReqBuf);
    if (!chan || !ensureOpen(*chan)) return eQCWWAN_ERR_NO_CONNECTION;

    const nuv_uint32 tag = nextTag();
    xact.amqmiparm = tag;
    BYTE *cursor = pReqBuf;
    const WORD headers = ambuildqmixactionheader(&cursor, &xact, packetType);
    if (icapi_send(&chan->cb, pReqBuf, headers + xact.amqmilength) != NUV_OSIPC_OK) return eQCWWAN_ERR_NO_CONNECTION;

    const long long deadline = nowMs() + pParms->amrrtimeout;
    for (;;) {
        const long long left = deadline - nowMs();
        nuv_uint32 received = room;
        const nuv_osipcresult r =
            icapi_rcv(&chan->cb, area, &received, left > 0 ? static_cast<nuv_uint32>(left) : 0);
        if (r == NUV_OSIPC_TIMEOUT) return eQCWWAN_ERR_QMI_RSP_TO;
        if (r == NUV_OSIPC_FAILED) return eQCWWAN_ERR_NO_CONNECTION;
        amhdr hdr{};
        if (received >= AMHDRSZ) amparseamheader(area, &hdr);
        if (received < AMHDRSZ || hdr.packettype != packetType || hdr.tag != tag) {
            dropReply(*chan);
            continue;
        }
        if (r == NUV_OSIPC_TOOBIG) return eQCWWAN_ERR_BUFFER_SZ;
        BYTE *msg = nullptr;
        nuv_uint32 msgLen = 0;
        const eQCWWANError rc = acceptReply(area, received, xact, &msg, &msgLen);
        if (rc != eQCWWAN_ERR_NONE) return rc;
        pParms->amrrresplen = msgLen;
        *ppInParam = msg;
        return eQCWWAN_ERR_NONE;
    }
}

void amresetchannels(void) {
    for (BufferChannel &c : g_channels) {
        if (c.open) nuv_osapiipcclose(&c.cb.icipcip);
        c.open = false;
        c.cb = icipccb{};
        c.buffer.store(nullptr);
    }
}

nuv_uint32 amdroppedreplies(void) { return g_dropped; }

} // extern "C"
