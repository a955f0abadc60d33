// WDA (wireless data administration): the data format of the modem's network interface. It starts
// in 802.3 without aggregation; set data format (0x0020) applies what it is asked (the downlink
// aggregation limits capped) and answers with the format in force, as get data format (0x0021)
// does.
#include "modem.hpp"

namespace qmuxsim {

namespace err = profile::error;

namespace {

Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

std::uint32_t value32(const std::uint8_t *v) {
    return static_cast<std::uint32_t>(v[0]) | static_cast<std::uint32_t>(v[1]) << 8 |
           static_cast<std::uint32_t>(v[2]) << 16 | static_cast<std::uint32_t>(v[3]) << 24;
}

} // namespace

// Every TLV optional; one of a wrong size is malformed, a protocol the modem does not know an
// invalid argument (nothing applied then).
std::uint16_t Modem::wdaSetDataFormat(const Request &req, Reply &reply) {
    DataFormat f = wda_;
    struct Field {
        std::uint8_t type;
        std::uint32_t *value;
    };
    const Field fields[] = {{0x11, &f.linkLayer},     {0x12, &f.ulAggregation}, {0x13, &f.dlAggregation},
                            {0x14, &f.ndpSignature},  {0x15, &f.dlDatagrams},   {0x16, &f.dlSize},
                            {0x1B, &f.ulDatagrams},   {0x1C, &f.ulSize}};
    std::uint16_t length = 0;
    if (const std::uint8_t *qos = req.find(0x10, &length)) {
        if (length != 1) return err::kMalformedMessage;
        f.qos = qos[0] != 0;
    }
    if (req.find(0x17, &length) && length != 8) return err::kMalformedMessage;
    for (const Field &field : fields) {
        const std::uint8_t *v = req.find(field.type, &length);
        if (!v) continue;
        if (length != 4) return err::kMalformedMessage;
        *field.value = value32(v);
    }
    if ((f.linkLayer != profile::kLinkLayer8023 && f.linkLayer != profile::kLinkLayerRawIp) ||
        f.ulAggregation > profile::kLargestAggregation || f.dlAggregation > profile::kLargestAggregation)
        return err::kInvalidArgument;
    if (f.dlDatagrams > profile::kLargestDlDatagrams) f.dlDatagrams = profile::kLargestDlDatagrams;
    if (f.dlSize > profile::kLargestDlSize) f.dlSize = profile::kLargestDlSize;
    wda_ = f;
    reply.note = std::string("data format ") + (f.linkLayer == profile::kLinkLayerRawIp ? "raw IP" : "802.3") +
                 ", aggregation " + std::to_string(f.ulAggregation) + "/" + std::to_string(f.dlAggregation);
    return wdaGetDataFormat(req, reply);
}

// TLV 0x10 (the endpoint) is accepted when 8 bytes. The aggregation limits come only with
// aggregation on.
std::uint16_t Modem::wdaGetDataFormat(const Request &req, Reply &reply) {
    std::uint16_t length = 0;
    if (req.frame.messageId() == 0x0021 && req.find(0x10, &length) && length != 8) return err::kMalformedMessage;
    reply.out.tlv(0x10, {wda_.qos});
    reply.out.tlv(0x11, le32(wda_.linkLayer));
    reply.out.tlv(0x12, le32(wda_.ulAggregation));
    reply.out.tlv(0x13, le32(wda_.dlAggregation));
    if (wda_.ulAggregation == 0 && wda_.dlAggregation == 0) return err::kNone;
    reply.out.tlv(0x14, le32(wda_.ndpSignature));
    reply.out.tlv(0x15, le32(wda_.dlDatagrams));
    reply.out.tlv(0x16, le32(wda_.dlSize));
    reply.out.tlv(0x17, le32(wda_.ulDatagrams));
    reply.out.tlv(0x18, le32(wda_.ulSize));
    reply.out.tlv(0x1A, le32(wda_.dlPadding));
    reply.out.tlv(0x1B, {wda_.flowControl});
    return err::kNone;
}

} // namespace qmuxsim
