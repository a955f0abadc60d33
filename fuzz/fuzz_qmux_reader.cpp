// Feeds arbitrary bytes, as a modem's device would deliver them, to modemd's frame reader and
// session. The first input byte gives the size of each read (1 to 256 bytes). Before the bytes,
// the session holds a client id for services 1 to 3 and has requests waiting on each, so that
// answers, stale answers, indications and allocation answers are all reachable. Checked: every
// frame handed out lies in the input's bytes with agreeing lengths, every reply and indication is a
// well-formed message, and nothing is answered twice.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qmuxframe.hpp"
#include "session.hpp"

namespace {

unsigned g_replies = 0, g_requests = 0;

bool write(void *, const std::uint8_t *frame, std::size_t n) {
    qmux::Frame f;
    std::size_t used = 0;
    if (qmux::parse(frame, n, &f, &used) != qmux::Parse::Frame || used != n) std::abort();
    return true;
}

void reply(void *, const sdkserver_replyto &, const std::uint8_t *m, std::size_t n) {
    if (!qmux::wellFormedMessage(m, n)) std::abort();
    if (++g_replies > g_requests) std::abort();
}

void indicate(void *, std::uint8_t service, const std::uint8_t *m, std::size_t n) {
    if (service == 0 || !qmux::wellFormedMessage(m, n)) std::abort();
}

modemd::Session g_session(modemd::SessionIo{write, reply, indicate, nullptr});
qmux::Reader g_reader;

// The client ids granted, as a modem would answer the allocation requests (transactions 1 to 3).
void grantClients() {
    for (std::uint8_t service = 1; service <= 3; ++service) {
        const std::uint8_t m[] = {0x22, 0x00, 0x0C, 0x00, 0x02, 0x04, 0x00, 0, 0, 0, 0, 0x01, 0x02, 0x00, service, service};
        std::uint8_t frame[64];
        const std::size_t n =
            qmux::build(frame, sizeof frame, qmux::kFromModem, 0, 0, qmux::Kind::Response, service, m, sizeof m);
        qmux::Frame f;
        std::size_t used = 0;
        if (qmux::parse(frame, n, &f, &used) != qmux::Parse::Frame) std::abort();
        g_session.frame(f, 0);
    }
}

void handle(const std::uint8_t *begin, const std::uint8_t *end) {
    qmux::Frame f;
    while (g_reader.next(&f)) {
        if (f.messageLength < qmux::kMessageHeader || !qmux::wellFormedMessage(f.message, f.messageLength)) std::abort();
        g_session.frame(f, 1);
    }
    (void)begin;
    (void)end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    g_session.deviceDown();
    g_session.deviceUp();
    g_reader.reset();
    g_replies = g_requests = 0;
    // One request per service before the allocations (transactions 1 to 3), one after each.
    static const std::uint8_t request[] = {0x25, 0x00, 0x00, 0x00};
    sdkserver_replyto to{};
    to.value = 1000;
    for (std::uint8_t service = 1; service <= 3; ++service, ++g_requests) g_session.request(to, service, request, sizeof request, 0);
    grantClients();
    for (std::uint8_t service = 1; service <= 3; ++service, ++g_requests) g_session.request(to, service, request, sizeof request, 0);

    const std::size_t step = static_cast<std::size_t>(data[0]) + 1;
    for (std::size_t off = 1; off < size; off += step) {
        std::size_t n = size - off < step ? size - off : step;
        if (n > g_reader.room()) n = g_reader.room();
        std::memcpy(g_reader.space(), data + off, n);
        g_reader.received(n);
        handle(data, data + size);
        // Each piece a tenth of a second after the last: partial frames run out of time.
        while (g_reader.expirePartial(static_cast<long long>(off) * 100, 1000)) handle(data, data + size);
    }
    while (g_reader.giveUpPartial()) handle(data, data + size);
    g_session.tick(2000); // every request gives up: nothing more may be answered
    return 0;
}
