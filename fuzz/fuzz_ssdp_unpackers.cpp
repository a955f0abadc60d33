// Feeds arbitrary bytes to the streaming download unpackers. The first input byte picks the
// unpacker; the rest is the received message, cut (or zero-padded) to exactly the minimum the
// unpacker may read, so AddressSanitizer catches any read past it. Every text comes out
// NUL-terminated within its field and at most 12 preference entries are kept.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modemapi/imssdp.h"

namespace {

// Bytes the unpacker may read from `m` (zero-padded to its largest size).
using Readable = std::size_t (*)(const std::vector<std::uint8_t> &m);

std::size_t textEnd(const std::vector<std::uint8_t> &m, std::size_t start) {
    for (std::size_t i = 0; i < 255; ++i)
        if (m[start + i] == 0) return start + i + 1;
    return start + 255;
}

struct Target {
    Readable readable;
    void (*run)(std::uint8_t *message);
};

void checkText(const nuv_char (&text)[SSDP_ERROR_DESCRIPTION_SIZE]) {
    if (!std::memchr(text, 0, sizeof text)) std::abort();
}

template <class Rsp, int (*Upk)(nuv_uint8 *, void *)>
Rsp unpackInto(std::uint8_t *m) {
    Rsp rsp;
    std::memset(&rsp, 0xA5, sizeof rsp);
    if (Upk(m, &rsp) != 0) std::abort();
    return rsp;
}

const Target kTargets[] = {
    {[](const auto &) -> std::size_t { return SSDP_DLOAD_TO_SDP_RSP_MIN; },
     [](std::uint8_t *m) { (void)unpackInto<ssdp_dload_to_sdp_rsp_s, imssdp_dload_to_sdp_unpack>(m); }},
    {[](const auto &) -> std::size_t { return SSDP_OPEN_UNFRAMED_RSP_MIN; },
     [](std::uint8_t *m) { (void)unpackInto<ssdp_open_unframed_rsp_s, imssdp_open_unframed_unpack>(m); }},
    {[](const auto &) -> std::size_t { return SSDP_UNFRAMED_WRITE_RSP_MIN; },
     [](std::uint8_t *m) { (void)unpackInto<ssdp_unframed_write_rsp_s, imssdp_unframed_write_unpack>(m); }},
    {[](const auto &m) -> std::size_t { return SSDP_IMAGE_PREFERENCE_RSP_MIN(m[1]); },
     [](std::uint8_t *m) {
         auto rsp = unpackInto<ssdp_get_image_preference_rsp_t, imssdp_get_image_preference_unpack>(m);
         if (rsp.total_entries_in_list > SSDP_IMAGE_PREFERENCE_ENTRIES) std::abort();
     }},
    {[](const auto &m) { return textEnd(m, 4); },
     [](std::uint8_t *m) { checkText(unpackInto<ssdp_done_rsp_s, imssdp_done_unpack>(m).error_description); }},
    {[](const auto &m) { return textEnd(m, 5); },
     [](std::uint8_t *m) { checkText(unpackInto<ssdp_error_rsp_s, imssdp_error_unpack>(m).error_description); }},
};

constexpr std::size_t kLargestMessage = 5 + 255;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    const Target &target = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
    std::vector<std::uint8_t> padded(data + 1, data + size);
    if (padded.size() < kLargestMessage) padded.resize(kLargestMessage, 0);
    std::vector<std::uint8_t> message(padded.begin(), padded.begin() + static_cast<long>(target.readable(padded)));
    target.run(message.data());
    return 0;
}
