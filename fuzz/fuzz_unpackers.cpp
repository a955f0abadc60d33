// Feeds arbitrary bytes as a received message to every registered unpacker. The first two input
// bytes pick the unpacker (so that every one stays reachable once more than 256 are registered);
// the third says whether the message id is forced to the one it expects (so most inputs get past
// the id check and into the TLV walk). The message is copied into a buffer of exactly its size, so
// any read past what was received is caught by AddressSanitizer.
#include <cstdint>
#include <cstring>
#include <vector>

#include "unpack_targets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto &all = fuzzreg::targets();
    if (size < 3 || all.empty()) return 0;
    const fuzzreg::UnpackTarget &target = all[(data[0] | (data[1] << 8)) % all.size()];
    const bool forceId = (data[2] & 1) != 0;
    std::vector<BYTE> message(data + 3, data + size);
    if (forceId && message.size() >= 2) {
        message[0] = static_cast<BYTE>(target.messageId);
        message[1] = static_cast<BYTE>(target.messageId >> 8);
    }
    if (message.empty() || qmQmiCheckRxMessage(message.data(), static_cast<nuv_uint32>(message.size())) != eQCWWAN_ERR_NONE)
        return 0;
    (void)!target.run(message.data());
    return 0;
}
