// The SDK-process end: one thread receives, checks and answers requests in turn.
#include <poll.h>
#include <sys/socket.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "modemapi/amapi.h"
#include "modemapi/ciipc.h"
#include "modemapi/qmcore.h"
#include "modemrt/amheader.h"
#include "modemrt/notify.h"
#include "modemrt/sdkserver.h"
#include "modemrt/runtime.h"

namespace {

// The poll time-out in sdkserver_serve, which bounds how long a call to sdkserver_stop waits
// before the loop sees g_stop.
constexpr int kStopPollMs = 20;

// One byte more than the largest request, so that a larger one shows as truncated.
BYTE g_rx[SDKSERVER_MAX_REQUEST + 1];
// Replies are built here: both headers take the first AMQMIREQTOTAL bytes and the message follows.
// answer has responders write straight into that message area.
BYTE g_tx[SDKSERVER_MAX_REQUEST];

// Set by sdkserver_stop and read once per turn of the sdkserver_serve loop; atomic so another
// thread can set it.
std::atomic<bool> g_stop{false};
// Zeroed by sdkserver_open and copied out by sdkserver_getstats.
std::atomic<nuv_uint32> g_received{0}, g_refused{0}, g_answered{0}, g_replyDropped{0};

// Both channels are opened together by sdkserver_open and closed together by sdkserver_close.
const char *const kSdkEnds[] = {CI_SDK_RR_NAME, CI_SDK_NOTIF_NAME};

// Looks the channel up by name; an index at or past the channel count yields nullptr.
icipccb *sdkEnd(const char *name) {
    const nuv_uint16 index = cigetindex(reinterpret_cast<nuv_uint8 *>(const_cast<char *>(name)));
    if (index >= cigetnumchannels()) return nullptr;
    return &cigetgcbp()->ciipcchanlist[index].ciipccb;
}

// Little-endian: the bytes 0x34 0x12 give 0x1234.
WORD le16(const BYTE *p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// Whether a datagram came from a process the SDK end serves (its peer credentials, SO_PASSCRED).
bool fromAllowedPeer(const nuv_osipcsender &sender) {
    // A datagram without credentials is refused, whatever its sender.
    return sender.hascred && nuv_osipcpeerallowed(sender.pid, sender.uid, sender.gid);
}

// Fills *req from a datagram of n bytes (n already within the bounds of g_rx); false: refused.
bool parseRequest(BYTE *data, nuv_uint32 n, sdkserver_request *req) {
    // Both headers must fit. Because g_rx is one byte longer than SDKSERVER_MAX_REQUEST, a
    // datagram that fills it fails the upper bound.
    if (n < AMQMIREQTOTAL || n > SDKSERVER_MAX_REQUEST) return false;
    amhdr hdr{};
    amparseamheader(data, &hdr);
    if (hdr.packettype != AMTYPEQMIREQ && hdr.packettype != AMTYPESDKREQ) return false;
    // The AM header's length counts every byte after that header, so it must equal n - AMHDRSZ
    // exactly.
    if (hdr.reserved != 0 || hdr.length != n - AMHDRSZ) return false;
    amqmixactparms xact{};
    BYTE *cursor = data + AMHDRSZ;
    amparseqmixactionheader(&cursor, &xact);
    const nuv_uint32 msgLen = n - AMQMIREQTOTAL;
    // The transaction header must announce exactly the bytes left after both headers.
    if (xact.amqmilength != msgLen) return false;
    if (qmQmiCheckRxMessage(cursor, msgLen) != eQCWWAN_ERR_NONE) return false;
    // The QMI message's own length field (bytes 2 and 3) plus its header must fill the datagram: a
    // length field of 7 needs msgLen == 7 + QM_MSG_HEADER_SIZE, so trailing bytes are refused.
    if (le16(cursor + 2) + QM_MSG_HEADER_SIZE != msgLen) return false;
    req->packettype = hdr.packettype;
    req->tag = hdr.tag;
    req->service = xact.amqmisvc;
    // The timeout field is kept as value and echoed in the reply's transaction header.
    req->value = xact.amqmitimeout;
    req->instance = xact.amqmiinstance;
    // Points into g_rx, so it is valid only until the next receive.
    req->message = cursor;
    req->length = msgLen;
    return true;
}

// Never waits on a requester that does not read.
bool sendDatagram(int sock, const sdkserver_replyto &to, const BYTE *datagram, nuv_uint32 len) {
    // MSG_DONTWAIT drops the reply when the requester's queue is full instead of blocking;
    // MSG_NOSIGNAL keeps a failed send from raising SIGPIPE.
    const ssize_t sent = ::sendto(sock, datagram, len, MSG_DONTWAIT | MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr *>(&to.addr), to.addrlen);
    const bool whole = sent == static_cast<ssize_t>(len);
    if (whole) ++g_answered;
    else ++g_replyDropped;
    return whole;
}

// Sends a response message with both headers to a requester; true when the whole datagram went.
bool sendReply(int sock, const sdkserver_replyto &to, const BYTE *message, nuv_uint32 len) {
    if (len > sizeof g_tx - AMQMIREQTOTAL) return false;
    // A message already at the reply offset, as answer arranges, is not copied. memmove is used
    // because the caller's buffer may overlap g_tx.
    if (message != g_tx + AMQMIREQTOTAL) std::memmove(g_tx + AMQMIREQTOTAL, message, len);
    amqmixactparms xact{};
    // The request's tag goes back in amqmiparm, so the requester can match the reply to its
    // request.
    xact.amqmiparm = to.tag;
    xact.amqmilength = len;
    xact.amqmitimeout = to.value;
    xact.amqmisvc = to.service;
    xact.amqmiinstance = to.instance;
    BYTE *cursor = g_tx;
    // The builder writes from the start of g_tx and returns the header bytes it added, so len
    // becomes the size of the whole datagram.
    len += ambuildqmixactionheader(&cursor, &xact, to.packettype);
    return sendDatagram(sock, to, g_tx, len);
}

void answer(int sock, const sdkserver_request &req, sdkserver_responder responder, void *ctx) {
    nuv_uint32 len = 0;
    BYTE *out = g_tx + AMQMIREQTOTAL;
    // The responder fills the message area and its length and picks what happens next.
    const sdkserver_action action = responder(ctx, &req, out, sizeof g_tx - AMQMIREQTOTAL, &len);
    // A length past the capacity is dropped without a send and without being counted.
    if (action == SDKSERVER_NO_REPLY || len > sizeof g_tx - AMQMIREQTOTAL) return;
    sdkserver_replyto to{};
    sdkserver_replyto_of(&req, &to);
    // SDKSERVER_REPLY gets both headers added; any other action sends the responder's bytes as the
    // whole datagram.
    if (action == SDKSERVER_REPLY) sendReply(sock, to, out, len);
    else sendDatagram(sock, to, out, len);
}

// Indications: the API ends that subscribed on the notification channel, learnt from their
// subscription datagrams as they arrive; each is answered, so that a listener knows whether it is
// heard. An end that is gone is forgotten: when a send to it fails, or when a new end needs its
// place. A live end is never dropped for a newer one: the newer one is refused.
constexpr unsigned kMaxSubscribers = SDKSERVER_MAX_LISTENERS;
struct Subscriber {
    sockaddr_un addr;
    socklen_t len;
};
// Kept unordered: removing an entry moves the last one into its place.
Subscriber g_subscribers[kMaxSubscribers];
unsigned g_subscriberCount = 0;
// A buffer of its own, so indications never overwrite a reply being built in g_tx.
BYTE g_indication[SDKSERVER_MAX_REQUEST];
// Guards the subscriber list and g_indication between serveSubscriptions and sdkserver_indicate.
pthread_mutex_t g_indicateLock = PTHREAD_MUTEX_INITIALIZER;

bool sameAddress(const Subscriber &s, const sockaddr_un &addr, socklen_t len) {
    // memcmp runs only when the lengths match.
    return s.len == len && std::memcmp(&s.addr, &addr, len) == 0;
}

// True while some socket is bound to the end's address (a connect tells, and sends nothing).
bool alive(int probe, const Subscriber &s) {
    if (::connect(probe, reinterpret_cast<const sockaddr *>(&s.addr), s.len) == 0) return true;
    // Only ECONNREFUSED and ENOENT mark an end as gone; any other error keeps it.
    return errno != ECONNREFUSED && errno != ENOENT;
}

// Forgets the ends that are gone; true when that made room.
bool dropDeadSubscribers() {
    // A separate probe socket, so connect never touches the notification socket.
    const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    const unsigned before = g_subscriberCount;
    // After a swap, i stays put so the moved entry is checked as well.
    for (unsigned i = 0; i < g_subscriberCount;) {
        if (alive(probe, g_subscribers[i])) ++i;
        else g_subscribers[i] = g_subscribers[--g_subscriberCount];
    }
    ::close(probe);
    return g_subscriberCount < before;
}

// A header-only datagram carrying the result; a failed send is ignored.
void confirm(int sock, const sockaddr_un &to, socklen_t toLen, nuv_uint32 result) {
    BYTE datagram[AMHDRSZ];
    BYTE *cursor = datagram;
    ambuildamheader(QANOTIFY_SUBSCRIBE, 0, result, 0, &cursor);
    (void)::sendto(sock, datagram, sizeof datagram, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&to),
                   toLen);
}

// Called with g_indicateLock held.
void takeSubscriptions(int sock) {
    for (;;) {
        // One byte more than a header, so a longer datagram cannot read back as exactly AMHDRSZ
        // bytes.
        BYTE datagram[AMHDRSZ + 1];
        nuv_osipcsender sender{};
        const long n = nuv_osipcreceive(sock, datagram, sizeof datagram, &sender);
        // The loop takes datagrams until a receive fails.
        if (n < 0) return;
        const sockaddr_un &from = sender.from;
        const auto fromLen = static_cast<socklen_t>(sender.fromlen);
        amhdr hdr{};
        // A sender whose address is no longer than its family field has no name to answer, so it
        // is skipped.
        if (n != AMHDRSZ || fromLen <= sizeof(sa_family_t) || !fromAllowedPeer(sender)) continue;
        amparseamheader(datagram, &hdr);
        if (hdr.packettype != QANOTIFY_SUBSCRIBE || hdr.length != 0) continue;
        bool known = false;
        // A repeated subscription from a known address is confirmed again but not added twice.
        for (unsigned i = 0; i < g_subscriberCount; ++i) known = known || sameAddress(g_subscribers[i], from, fromLen);
        // With the list full, dead ends are pruned first; only if none is gone is the newcomer
        // refused.
        if (!known && g_subscriberCount == kMaxSubscribers && !dropDeadSubscribers()) {
            confirm(sock, from, fromLen, QANOTIFY_LIST_FULL);
            continue;
        }
        if (!known) g_subscribers[g_subscriberCount++] = Subscriber{from, fromLen};
        confirm(sock, from, fromLen, QANOTIFY_SUBSCRIBED);
    }
}

// Returns -1 when the channel is missing or not open.
int notifyFd() {
    icipccb *notif = sdkEnd(CI_SDK_NOTIF_NAME);
    return notif && notif->icipcopen ? notif->icipcip.osipcsocket : -1;
}

void serveSubscriptions() {
    const int sock = notifyFd();
    if (sock < 0) return;
    pthread_mutex_lock(&g_indicateLock);
    takeSubscriptions(sock);
    pthread_mutex_unlock(&g_indicateLock);
}

void serveOne(int sock, sdkserver_responder responder, void *ctx) {
    nuv_osipcsender sender{};
    const long n = nuv_osipcreceive(sock, g_rx, sizeof g_rx, &sender);
    if (n < 0) return;
    ++g_received;
    sdkserver_request req{};
    // Unnamed, truncated and disallowed datagrams are refused and counted, never answered.
    const bool answerable = sender.fromlen > sizeof(sa_family_t) && !sender.truncated && fromAllowedPeer(sender);
    if (!answerable || !parseRequest(g_rx, static_cast<nuv_uint32>(n), &req)) {
        ++g_refused;
        return;
    }
    // sender lives on this frame, so req is valid only during answer. A responder that replies
    // later must copy it first with sdkserver_replyto_of.
    req.sender = &sender.from;
    req.senderlen = static_cast<socklen_t>(sender.fromlen);
    answer(sock, req, responder, ctx);
}

} // namespace

extern "C" {

int sdkserver_open(void) {
    g_stop = false;
    g_received = g_refused = g_answered = g_replyDropped = 0;
    // Subscribers from an earlier open are forgotten.
    g_subscriberCount = 0;
    for (const char *name : kSdkEnds) {
        ciinitsdkipcchan(reinterpret_cast<nuv_uint8 *>(const_cast<char *>(name)));
        icipccb *cb = sdkEnd(name);
        // If either channel fails to open, both are closed and -1 is returned.
        if (!cb || !cb->icipcopen) {
            sdkserver_close();
            return -1;
        }
    }
    return 0;
}

int sdkserver_request_fd(void) {
    icipccb *rr = sdkEnd(CI_SDK_RR_NAME);
    return rr && rr->icipcopen ? rr->icipcip.osipcsocket : -1;
}

int sdkserver_notify_fd(void) { return notifyFd(); }

// A single pass that never waits: it takes pending subscriptions, then serves requests while a
// zero-timeout poll reports one ready.
void sdkserver_serve_ready(sdkserver_responder responder, void *ctx) {
    serveSubscriptions();
    const int sock = sdkserver_request_fd();
    if (sock < 0 || !responder) return;
    for (;;) {
        pollfd p{sock, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return;
        serveOne(sock, responder, ctx);
    }
}

void sdkserver_replyto_of(const sdkserver_request *req, sdkserver_replyto *pTo) {
    *pTo = sdkserver_replyto{};
    // The address is copied only when it fits; otherwise addrlen stays 0, and sdkserver_reply
    // refuses that target.
    if (req->sender && req->senderlen <= sizeof pTo->addr) {
        std::memcpy(&pTo->addr, req->sender, req->senderlen);
        pTo->addrlen = req->senderlen;
    }
    pTo->packettype = req->packettype;
    pTo->tag = req->tag;
    pTo->service = req->service;
    pTo->value = req->value;
    pTo->instance = req->instance;
}

int sdkserver_reply(const sdkserver_replyto *to, const BYTE *message, nuv_uint32 length) {
    const int sock = sdkserver_request_fd();
    if (sock < 0 || !to || !message || to->addrlen == 0) return -1;
    return sendReply(sock, *to, message, length) ? 0 : -1;
}

void sdkserver_serve(sdkserver_responder responder, void *ctx) {
    const int sock = sdkserver_request_fd();
    if (sock < 0 || !responder) return;
    while (!g_stop) {
        // notifyFd may give -1; poll ignores a negative fd, so requests are still served.
        pollfd p[2] = {{sock, POLLIN, 0}, {notifyFd(), POLLIN, 0}};
        const int ready = ::poll(p, 2, kStopPollMs);
        // Subscriptions are taken before the request of the same turn.
        if (ready > 0 && p[1].revents) serveSubscriptions();
        if (ready > 0 && p[0].revents) serveOne(sock, responder, ctx);
        else if (ready < 0 && errno != EINTR) return;
    }
}

int sdkserver_indicate(WORD packettype, BYTE service, BYTE instance, const BYTE *message, nuv_uint32 length) {
    const int sock = notifyFd();
    if (sock < 0 || !message || length > sizeof g_indication - AMQMIREQTOTAL) return -1;
    pthread_mutex_lock(&g_indicateLock);
    // Pending subscriptions are taken first, so a listener that has just subscribed also gets this
    // indication.
    takeSubscriptions(sock);
    amqmixactparms xact{};
    xact.amqmilength = length;
    xact.amqmisvc = service;
    xact.amqmiinstance = instance;
    BYTE *cursor = g_indication;
    // The header builder returns how many header bytes precede the message; the tag and timeout
    // are left zero.
    const WORD headers = ambuildqmixactionheader(&cursor, &xact, packettype);
    std::memcpy(g_indication + headers, message, length);
    int reached = 0;
    for (unsigned i = 0; i < g_subscriberCount;) {
        const Subscriber &s = g_subscribers[i];
        const ssize_t sent = ::sendto(sock, g_indication, headers + length, MSG_DONTWAIT | MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr *>(&s.addr), s.len);
        // Ends that are gone are dropped. Other failures, such as a full queue, keep the
        // subscriber but do not count it as reached.
        if (sent < 0 && (errno == ECONNREFUSED || errno == ENOENT)) {
            g_subscribers[i] = g_subscribers[--g_subscriberCount];
            continue;
        }
        if (sent == static_cast<ssize_t>(headers + length)) ++reached;
        ++i;
    }
    pthread_mutex_unlock(&g_indicateLock);
    // The count of subscribers sent the whole datagram; 0 when there are none.
    return reached;
}

// Takes effect within kStopPollMs once sdkserver_serve polls again.
void sdkserver_stop(void) { g_stop = true; }

void sdkserver_close(void) {
    for (const char *name : kSdkEnds) {
        icipccb *cb = sdkEnd(name);
        // Channels already closed are skipped, so a second call does nothing.
        if (!cb || !cb->icipcopen) continue;
        nuv_ossdkipcclose(&cb->icipcip, name);
        cb->icipcopen = 0;
    }
}

// pStats is written without a null check.
void sdkserver_getstats(sdkserver_stats *pStats) {
    pStats->received = g_received;
    pStats->refused = g_refused;
    pStats->answered = g_answered;
    pStats->replydropped = g_replyDropped;
}

} // extern "C"
