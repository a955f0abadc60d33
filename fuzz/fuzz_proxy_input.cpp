// Feeds arbitrary bytes, as a libqmi client could send them on modemd's proxy socket, to the proxy
// core. The first input byte gives the size of each read (1 to 256 bytes) and the second which of
// two connections reads them: the first is opened on the served device beforehand, the second is
// not. A scripted modem answers every request the proxy forwards (client ids granted, a response, an
// indication and a broadcast for each service request), so that answers, routing and the ids'
// bookkeeping are all reachable. Checked: every frame to the modem or to a connection is whole, with
// agreeing lengths; connections get only answers and indications.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "proxy.hpp"

namespace {

struct Forwarded {
    std::uint8_t bytes[qmux::kLargestFrame];
    std::size_t n = 0;
};
Forwarded g_forwarded[64];
std::size_t g_forwardedCount = 0;
std::uint8_t g_transaction = 0;
std::uint8_t g_nextClient = 1;

bool toDevice(void *, const std::uint8_t *frame, std::size_t n) {
    qmux::Frame f;
    std::size_t used = 0;
    if (qmux::parse(frame, n, &f, &used) != qmux::Parse::Frame || used != n || f.kind != qmux::Kind::Request) std::abort();
    if (g_forwardedCount < sizeof g_forwarded / sizeof g_forwarded[0]) {
        std::memcpy(g_forwarded[g_forwardedCount].bytes, frame, n);
        g_forwarded[g_forwardedCount++].n = n;
    }
    return true;
}
std::uint8_t controlTransaction(void *) {
    if (++g_transaction == 0) g_transaction = 1;
    return g_transaction;
}
bool ownClient(void *, std::uint8_t service, std::uint8_t client) { return service == 2 && client == 1; }
bool servesPath(void *, const char *path) { return std::strcmp(path, "/dev/cdc-wdm0") == 0; }
// A line of the log: bounded, and no control byte a client could have put there.
void log(void *, modemd::LogLevel, const char *line) {
    if (!line || std::strlen(line) >= 512) std::abort();
    for (const char *c = line; *c; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) >= 0x7F) std::abort();
    }
}

modemd::Proxy *g_proxy = new modemd::Proxy(modemd::ProxyIo{toDevice, controlTransaction, ownClient, servesPath, log, nullptr});

void fromModem(std::uint8_t service, std::uint8_t client, qmux::Kind kind, std::uint16_t tx, const std::uint8_t *m,
               std::size_t n) {
    static std::uint8_t frame[qmux::kLargestFrame];
    const std::size_t length = qmux::build(frame, sizeof frame, qmux::kFromModem, service, client, kind, tx, m, n);
    qmux::Frame f;
    std::size_t used = 0;
    if (length == 0 || qmux::parse(frame, length, &f, &used) != qmux::Parse::Frame) std::abort();
    (void)g_proxy->frame(f, 1);
}

// The modem's answers to what was forwarded since the last call.
void answerForwarded() {
    for (std::size_t i = 0; i < g_forwardedCount; ++i) {
        qmux::Frame f;
        std::size_t used = 0;
        if (qmux::parse(g_forwarded[i].bytes, g_forwarded[i].n, &f, &used) != qmux::Parse::Frame) std::abort();
        const std::uint16_t id = f.messageId();
        std::uint8_t service = 1;
        std::uint16_t len = 0;
        if (const std::uint8_t *v = qmux::findTlv(f.message, f.messageLength, 0x01, &len); v && len >= 1) service = v[0];
        const std::uint8_t granted[] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 12, 0,
                                        0x02, 4, 0, 0, 0, 0, 0, 0x01, 2, 0, service, g_nextClient};
        const std::uint8_t plain[] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 7, 0, 0x02, 4, 0, 0, 0, 0, 0};
        const std::uint8_t bare[] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8), 0, 0}; // no TLV
        if (f.service == qmux::kControlService && id == qmux::kCtlAllocateClientId) {
            fromModem(0, 0, qmux::Kind::Response, f.transaction, granted, sizeof granted);
            if (++g_nextClient == qmux::kBroadcastClient) g_nextClient = 1;
        } else {
            fromModem(f.service, f.client, qmux::Kind::Response, f.transaction, plain, sizeof plain);
            if (f.service != qmux::kControlService) {
                fromModem(f.service, f.client, qmux::Kind::Indication, 0, bare, sizeof bare);
                fromModem(f.service, qmux::kBroadcastClient, qmux::Kind::Indication, 0, bare, sizeof bare);
            }
        }
    }
    g_forwardedCount = 0;
}

// Takes what a connection was sent: whole answers and indications only.
void drain(int slot) {
    const std::uint8_t *p = nullptr;
    const std::size_t n = g_proxy->output(slot, &p);
    for (std::size_t at = 0; at < n;) {
        qmux::Frame f;
        std::size_t used = 0;
        if (qmux::parse(p + at, n - at, &f, &used) != qmux::Parse::Frame || f.kind == qmux::Kind::Request) std::abort();
        at += used;
    }
    g_proxy->sent(slot, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    for (int slot = 0; slot < modemd::Proxy::kMaxConnections; ++slot) g_proxy->hangup(slot, 0);
    g_proxy->deviceDown();
    g_proxy->deviceUp();
    g_forwardedCount = 0;
    const int opened = g_proxy->open(), fresh = g_proxy->open();
    static const std::uint8_t open[] = {0x01, 0x1b, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0xff, 0x10, 0x00, 0x01, 0x0d,
                                        0x00, '/', 'd', 'e', 'v', '/', 'c', 'd', 'c', '-', 'w', 'd', 'm', '0'};
    g_proxy->input(opened, open, sizeof open, 0);
    drain(opened);

    const std::size_t step = static_cast<std::size_t>(data[0]) + 1;
    const int slot = data[1] & 1 ? fresh : opened;
    for (std::size_t off = 2; off < size && !g_proxy->doomed(slot); off += step) {
        const std::size_t n = size - off < step ? size - off : step;
        g_proxy->input(slot, data + off, n, 1);
        answerForwarded();
        drain(opened);
        drain(fresh);
    }
    g_proxy->tick(modemd::Proxy::kDisownedLifetimeMs * 2);
    g_proxy->releaseAll(2);
    answerForwarded();
    return 0;
}
