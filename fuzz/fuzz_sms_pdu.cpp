// Feeds arbitrary bytes to the SMS PDU codec. The first input byte picks the mode:
//  even: the rest is a raw buffer for the decoder; a decoded text is always terminated within its
//        room, at its length.
//  odd:  the rest is a text to send; when the encoder takes it, every part decodes and the parts
//        join back to exactly the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modemapi/smspdu.h"

namespace {

void decode(const std::uint8_t *data, std::size_t size) {
    std::vector<BYTE> raw(data, data + size); // exactly the bytes: a read past them is caught
    smsPduMessage m;
    if (smsPduDecode(raw.data(), static_cast<ULONG>(raw.size()), &m) != eSMS_PDU_OK) return;
    // The text may hold U+0000 (UCS-2 allows it): the length, not the first NUL, ends it.
    if (m.textLength >= sizeof m.text || m.text[m.textLength] != '\0') std::abort();
    if (!std::memchr(m.address, 0, sizeof m.address) || !std::memchr(m.smsc, 0, sizeof m.smsc)) std::abort();
}

void roundTrip(const std::uint8_t *data, std::size_t size) {
    smsSubmitParams p{};
    p.pNumber = "+447700900123";
    p.pText = reinterpret_cast<const char *>(data);
    p.textLength = static_cast<ULONG>(size);
    ULONG count = 0;
    if (smsPduEncodeSubmit(&p, nullptr, 0, &count, nullptr) != eSMS_PDU_NO_ROOM) return;
    std::vector<smsPduPart> parts(count);
    if (smsPduEncodeSubmit(&p, parts.data(), count, &count, nullptr) != eSMS_PDU_OK) std::abort();
    std::vector<smsPduMessage> messages(count);
    for (ULONG i = 0; i < count; ++i) {
        if (smsPduDecode(parts[i].raw, parts[i].rawLength, &messages[i]) != eSMS_PDU_OK) std::abort();
    }
    std::vector<char> text(size + 1);
    ULONG length = 0;
    if (smsPduJoin(messages.data(), count, text.data(), static_cast<ULONG>(text.size()), &length) != eSMS_PDU_OK ||
        length != size || std::memcmp(text.data(), data, size) != 0) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) decode(data + 1, size - 1);
    else roundTrip(data + 1, size - 1);
    return 0;
}
