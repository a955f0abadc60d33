// What the SDK-process end's responders share: reading a TLV of a checked request, and writing
// a response message (header, result TLV, then the TLVs added) into a bounded area.
#pragma once

#include "modemrt/sdkserver.h"

namespace sdkserver {

// The value of the first TLV of `type` in a request message and its length in *pLen; null when the
// request has none (or the TLV runs past the message).
inline const BYTE *requestTlv(const sdkserver_request &req, BYTE type, nuv_uint32 *pLen) {
    nuv_uint32 off = 4;
    while (off + 3 <= req.length) {
        const nuv_uint32 len = req.message[off + 1] | (req.message[off + 2] << 8);
        if (off + 3 + len > req.length) return nullptr;
        if (req.message[off] == type) {
            *pLen = len;
            return req.message + off + 3;
        }
        off += 3 + len;
    }
    return nullptr;
}

// The message id of a request.
inline WORD requestId(const sdkserver_request &req) {
    return static_cast<WORD>(req.message[0] | (req.message[1] << 8));
}

class Response {
public:
    Response(BYTE *out, nuv_uint32 room, WORD messageId, WORD qmiError) : out_(out), room_(room) {
        put16(messageId);
        put16(0);
        tlvHeader(0x02, 4);
        put16(qmiError ? 1 : 0);
        put16(qmiError);
    }
    Response &tlv32(BYTE type, ULONG v) {
        tlvHeader(type, 4);
        put16(static_cast<WORD>(v));
        put16(static_cast<WORD>(v >> 16));
        return *this;
    }
    Response &tlv8(BYTE type, BYTE v) {
        tlvHeader(type, 1);
        put8(v);
        return *this;
    }
    Response &tlv8x2(BYTE type, BYTE a, BYTE b) {
        tlvHeader(type, 2);
        put8(a);
        put8(b);
        return *this;
    }
    // The characters of a text up to its terminator or the end of its field of `size` bytes.
    Response &tlvText(BYTE type, const nuv_char *text, nuv_uint32 size) {
        WORD n = 0;
        while (n < size && n < 0xFFFF && text[n] != '\0') ++n;
        tlvHeader(type, n);
        for (WORD i = 0; i < n; ++i) put8(static_cast<BYTE>(text[i]));
        return *this;
    }
    // The whole message's length, 0 when it does not fit the room.
    nuv_uint32 finish() {
        if (len_ > room_ || len_ - 4 > 0xFFFF) return 0;
        const nuv_uint32 run = len_ - 4;
        out_[2] = static_cast<BYTE>(run);
        out_[3] = static_cast<BYTE>(run >> 8);
        return len_;
    }

private:
    void put8(BYTE v) {
        if (len_ < room_) out_[len_] = v;
        ++len_;
    }
    void put16(WORD v) {
        put8(static_cast<BYTE>(v));
        put8(static_cast<BYTE>(v >> 8));
    }
    void tlvHeader(BYTE type, WORD len) {
        put8(type);
        put16(len);
    }
    BYTE *out_;
    nuv_uint32 room_;
    nuv_uint32 len_ = 0;
};

} // namespace sdkserver
