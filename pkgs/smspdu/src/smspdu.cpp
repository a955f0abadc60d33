// SMS PDUs: SMS-SUBMIT from UTF-8 text (7-bit or UCS-2, split into concatenated parts), and
// SMS-DELIVER, SMS-SUBMIT and status reports back to text. Every read goes through Cursor, which
// refuses to step past the bytes given.
#include "modemapi/smspdu.h"

#include <cstring>

namespace {

// ---- The GSM 7-bit default alphabet and its extension table, as Unicode code points ----------
constexpr WORD kGsmDefault[128] = {
    0x0040, 0x00A3, 0x0024, 0x00A5, 0x00E8, 0x00E9, 0x00F9, 0x00EC, 0x00F2, 0x00C7, 0x000A, 0x00D8, 0x00F8,
    0x000D, 0x00C5, 0x00E5, 0x0394, 0x005F, 0x03A6, 0x0393, 0x039B, 0x03A9, 0x03A0, 0x03A8, 0x03A3, 0x0398,
    0x039E, 0x00A0, 0x00C6, 0x00E6, 0x00DF, 0x00C9, 0x0020, 0x0021, 0x0022, 0x0023, 0x00A4, 0x0025, 0x0026,
    0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033,
    0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x00A1,
    0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D,
    0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A,
    0x00C4, 0x00D6, 0x00D1, 0x00DC, 0x00A7, 0x00BF, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074,
    0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x00E4, 0x00F6, 0x00F1, 0x00FC, 0x00E0,
};
constexpr BYTE kEscape = 0x1B;
struct Extension {
    BYTE code;
    WORD codePoint;
};
constexpr Extension kGsmExtension[] = {
    {0x0A, 0x000C}, {0x14, 0x005E}, {0x28, 0x007B}, {0x29, 0x007D}, {0x2F, 0x005C},
    {0x3C, 0x005B}, {0x3D, 0x007E}, {0x3E, 0x005D}, {0x40, 0x007C}, {0x65, 0x20AC},
};

// The septets of a code point: 1 (default table), 2 (escape and extension code), 0 (none). The
// escape code itself stands for no character, so no code point maps to it.
int gsmSeptets(ULONG cp, BYTE out[2]) {
    // Letters, digits, space and most ASCII punctuation keep their codes: no table search for them.
    if ((cp >= 0x41 && cp <= 0x5A) || (cp >= 0x61 && cp <= 0x7A) || (cp >= 0x20 && cp <= 0x3F && cp != 0x24)) {
        out[0] = static_cast<BYTE>(cp);
        return 1;
    }
    for (BYTE i = 0; i < 128; ++i) {
        if (i != kEscape && kGsmDefault[i] == cp) {
            out[0] = i;
            return 1;
        }
    }
    for (const Extension &e : kGsmExtension) {
        if (e.codePoint == cp) {
            out[0] = kEscape;
            out[1] = e.code;
            return 2;
        }
    }
    return 0;
}

// ASCII to septets in one look-up: the default-table code, kEscapedAscii | the extension code for a
// character of the extension table, kNoSeptet for none (the grave accent, DEL, most controls).
constexpr BYTE kEscapedAscii = 0x80, kNoSeptet = 0xFF;
struct AsciiSeptets {
    BYTE code[128];
};
constexpr AsciiSeptets makeAsciiSeptets() {
    AsciiSeptets t{};
    for (BYTE c = 0; c < 128; ++c) {
        t.code[c] = kNoSeptet;
        for (BYTE i = 0; i < 128; ++i) {
            if (i != kEscape && kGsmDefault[i] == c) {
                t.code[c] = i;
                break;
            }
        }
        for (const Extension &e : kGsmExtension) {
            if (t.code[c] == kNoSeptet && e.codePoint == c) t.code[c] = static_cast<BYTE>(kEscapedAscii | e.code);
        }
    }
    return t;
}
constexpr AsciiSeptets kAsciiSeptets = makeAsciiSeptets();

// Each default-table character as UTF-8 (at most 2 bytes: every one lies below U+0800), for a copy
// of a whole entry per character.
struct Utf8Code {
    char bytes[3];
    BYTE length;
};
struct GsmUtf8 {
    Utf8Code code[128];
};
constexpr GsmUtf8 makeGsmUtf8() {
    GsmUtf8 t{};
    for (BYTE i = 0; i < 128; ++i) {
        const WORD cp = kGsmDefault[i];
        Utf8Code &c = t.code[i];
        if (cp < 0x80) {
            c.bytes[0] = static_cast<char>(cp);
            c.length = 1;
        } else {
            c.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            c.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            c.length = 2;
        }
    }
    return t;
}
constexpr GsmUtf8 kGsmUtf8 = makeGsmUtf8();

// ---- UTF-8 -----------------------------------------------------------------------------------
// The next code point of s at *pos; false for a byte sequence that is not UTF-8 (overlong forms,
// surrogates and values above U+10FFFF included).
bool nextCodePoint(const char *s, ULONG length, ULONG *pos, ULONG *cp) {
    const auto at = [&](ULONG i) { return static_cast<BYTE>(s[i]); };
    const BYTE b = at(*pos);
    ULONG need = 0, value = 0, least = 0;
    if (b < 0x80) {
        *cp = b;
        ++*pos;
        return true;
    }
    if ((b & 0xE0) == 0xC0) need = 1, value = b & 0x1F, least = 0x80;
    else if ((b & 0xF0) == 0xE0) need = 2, value = b & 0x0F, least = 0x800;
    else if ((b & 0xF8) == 0xF0) need = 3, value = b & 0x07, least = 0x10000;
    else return false;
    if (length - *pos <= need) return false;
    for (ULONG i = 1; i <= need; ++i) {
        if ((at(*pos + i) & 0xC0) != 0x80) return false;
        value = (value << 6) | (at(*pos + i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *pos += need + 1;
    *cp = value;
    return true;
}

// Appends code points as UTF-8 to the caller's buffer while they fit (keeping one byte for the
// terminator); the length counts every byte, also those that did not fit.
class Utf8Out {
public:
    Utf8Out(char *buf, ULONG room) : buf_(buf), room_(room), limit_(room ? room - 1 : 0) {}
    void put(ULONG cp) {
        if (cp < 0x80) {
            raw(static_cast<char>(cp));
            return;
        }
        BYTE b[4];
        ULONG n = 0;
        if (cp < 0x800) {
            b[n++] = static_cast<BYTE>(0xC0 | (cp >> 6));
        } else {
            if (cp < 0x10000) {
                b[n++] = static_cast<BYTE>(0xE0 | (cp >> 12));
            } else {
                b[n++] = static_cast<BYTE>(0xF0 | (cp >> 18));
                b[n++] = static_cast<BYTE>(0x80 | ((cp >> 12) & 0x3F));
            }
            b[n++] = static_cast<BYTE>(0x80 | ((cp >> 6) & 0x3F));
        }
        b[n++] = static_cast<BYTE>(0x80 | (cp & 0x3F));
        for (ULONG i = 0; i < n; ++i) raw(static_cast<char>(b[i]));
    }
    void raw(char c) {
        if (length_ < limit_) buf_[length_] = c;
        ++length_;
    }
    void put(const Utf8Code &c) {
        for (BYTE i = 0; i < c.length; ++i) raw(c.bytes[i]);
    }
    // For a run of writes without a check each: where the next byte goes, how many bytes are left
    // before the terminator's place, and the bytes written there.
    char *cursor() const { return buf_ + (length_ < limit_ ? length_ : limit_); }
    ULONG left() const { return length_ < limit_ ? limit_ - length_ : 0; }
    void commit(ULONG n) { length_ += n; }
    // Terminates what fit; true when all of it did.
    bool finish() {
        if (room_ == 0) return false;
        buf_[length_ < limit_ ? length_ : limit_] = '\0';
        return length_ < room_;
    }
    ULONG length() const { return length_; }

private:
    char *buf_;
    ULONG room_, limit_;
    ULONG length_ = 0;
};

// ---- Septet packing ----------------------------------------------------------------------------
// Septet i of a 7-bit user data occupies bits 7i..7i+6 of the bit stream, least significant first.
BYTE getSeptet(const BYTE *ud, ULONG octets, ULONG index) {
    const ULONG bit = index * 7, octet = bit / 8, shift = bit % 8;
    ULONG v = ud[octet] >> shift;
    if (shift > 1 && octet + 1 < octets) v |= static_cast<ULONG>(ud[octet + 1]) << (8 - shift);
    return static_cast<BYTE>(v & 0x7F);
}

ULONG septetOctets(ULONG septets) { return (septets * 7 + 7) / 8; }

// Septets packed from bit `startBit` of ud on (the bits before it as they are): eight into each seven
// octets through a 64-bit accumulator.
void packSeptets(BYTE *ud, ULONG startBit, const BYTE *septets, ULONG count) {
    BYTE *o = ud + startBit / 8;
    const unsigned shift = startBit % 8;
    unsigned long long acc = *o & ((1u << shift) - 1u);
    ULONG i = 0;
    for (; i + 8 <= count; i += 8) {
        unsigned long long v = 0;
        for (int k = 7; k >= 0; --k) v = (v << 7) | septets[i + static_cast<ULONG>(k)];
        acc |= v << shift;
        for (int k = 0; k < 7; ++k) o[k] = static_cast<BYTE>(acc >> (8 * k));
        o += 7;
        acc >>= 56;
    }
    unsigned bits = shift;
    for (; i < count; ++i, bits += 7) acc |= static_cast<unsigned long long>(septets[i]) << bits;
    for (; bits > 0; bits = bits > 8 ? bits - 8 : 0, acc >>= 8) *o++ = static_cast<BYTE>(acc);
}

// ---- Encoding ----------------------------------------------------------------------------------
constexpr ULONG kMaxDigits = 20;
constexpr ULONG kSingleSeptets = 160, kPartSeptets = 153, kSingleUnits = 70, kPartUnits = 67;
constexpr BYTE kInternational = 0x91, kUnknownIsdn = 0x81;

// An address field: length, type, swapped digits. "+digits" is international, digits alone are
// given type unknown (the network reads them as national). *pSize is 0 for a bad number.
void putAddress(const char *number, BYTE *out, ULONG *pSize, bool octetLength) {
    *pSize = 0;
    ULONG i = number[0] == '+' ? 1 : 0;
    const BYTE type = i ? kInternational : kUnknownIsdn;
    ULONG digits = 0;
    for (; number[i + digits] != '\0'; ++digits) {
        const char c = number[i + digits];
        if (c < '0' || c > '9' || digits == kMaxDigits) return;
    }
    if (digits == 0) return;
    const ULONG octets = (digits + 1) / 2;
    out[0] = static_cast<BYTE>(octetLength ? octets + 1 : digits);
    out[1] = type;
    for (ULONG d = 0; d < octets; ++d) {
        const BYTE lo = static_cast<BYTE>(number[i + 2 * d] - '0');
        const BYTE hi = 2 * d + 1 < digits ? static_cast<BYTE>(number[i + 2 * d + 1] - '0') : 0x0F;
        out[2 + d] = static_cast<BYTE>(lo | (hi << 4));
    }
    *pSize = 2 + octets;
}

// The characters of the text from *pos that fit in `capacity` units (septets or UTF-16 units),
// written to units; returns how many units were written and advances *pos past the characters taken.
// The text has been checked to be UTF-8 (and, for 7-bit, to have a code for every character).
ULONG takeUnits(const char *text, ULONG length, ULONG *pos, bool ucs2, ULONG capacity, WORD *units) {
    ULONG n = 0;
    while (*pos < length) {
        const BYTE b = static_cast<BYTE>(text[*pos]);
        if (b < 0x80 && !ucs2) {
            // ASCII to septets in one look-up; an escaped character is never cut between parts.
            const BYTE code = kAsciiSeptets.code[b];
            if (code & kEscapedAscii) {
                if (n + 2 > capacity) break;
                units[n++] = kEscape;
                units[n++] = code & 0x7F;
            } else {
                if (n + 1 > capacity) break;
                units[n++] = code;
            }
            ++*pos;
            continue;
        }
        ULONG next = *pos, cp = 0;
        nextCodePoint(text, length, &next, &cp);
        WORD u[2];
        ULONG need = 0;
        if (ucs2) {
            if (cp >= 0x10000) {
                u[0] = static_cast<WORD>(0xD800 + ((cp - 0x10000) >> 10));
                u[1] = static_cast<WORD>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                need = 2;
            } else {
                u[0] = static_cast<WORD>(cp);
                need = 1;
            }
        } else {
            BYTE s[2] = {0, 0};
            need = static_cast<ULONG>(gsmSeptets(cp, s));
            u[0] = s[0];
            u[1] = s[1];
        }
        if (n + need > capacity) break;
        for (ULONG k = 0; k < need; ++k) units[n++] = u[k];
        *pos = next;
    }
    return n;
}

struct Plan {
    bool ucs2;
    ULONG parts;
    ULONG capacity; // units per part
};

// One pass over the text counts its septets and its UTF-16 units and checks it; the parts follow by
// arithmetic unless a character takes two units (an escaped one, a surrogate pair), which must not
// be cut between parts: then a walk places them.
eSmsPduResult plan(const smsSubmitParams &p, Plan *out) {
    ULONG pos = 0, septets = 0, utf16 = 0, characters = 0;
    bool gsm = true;
    while (pos < p.textLength) {
        const BYTE b = static_cast<BYTE>(p.pText[pos]);
        if (b < 0x80) {
            const BYTE code = kAsciiSeptets.code[b];
            gsm = gsm && code != kNoSeptet;
            septets += (code & kEscapedAscii) ? 2 : 1;
            ++utf16;
            ++characters;
            ++pos;
            continue;
        }
        ULONG cp = 0;
        if (!nextCodePoint(p.pText, p.textLength, &pos, &cp)) return eSMS_PDU_BAD_ARGUMENT;
        BYTE s[2];
        const int n = gsmSeptets(cp, s);
        gsm = gsm && n != 0;
        septets += static_cast<ULONG>(n);
        utf16 += cp >= 0x10000 ? 2 : 1;
        ++characters;
    }
    out->ucs2 = !gsm;
    const ULONG units = gsm ? septets : utf16;
    const ULONG single = gsm ? kSingleSeptets : kSingleUnits;
    if (units <= single) {
        out->parts = 1;
        out->capacity = single;
        return eSMS_PDU_OK;
    }
    out->capacity = gsm ? kPartSeptets : kPartUnits;
    if (units == characters) {
        out->parts = (units + out->capacity - 1) / out->capacity;
        return out->parts > SMS_PDU_MAX_PARTS ? eSMS_PDU_TOO_LONG : eSMS_PDU_OK;
    }
    out->parts = 0;
    WORD scratch[kSingleSeptets];
    for (pos = 0; pos < p.textLength; ++out->parts) {
        if (out->parts == SMS_PDU_MAX_PARTS) return eSMS_PDU_TOO_LONG;
        takeUnits(p.pText, p.textLength, &pos, out->ucs2, out->capacity, scratch);
    }
    return eSMS_PDU_OK;
}

// One SMS-SUBMIT part: the centre field and the TPDU, with a concatenation header when total > 1.
void writePart(const smsSubmitParams &p, const BYTE *smsc, ULONG smscSize, const BYTE *da, ULONG daSize,
               bool ucs2, const WORD *units, ULONG n, ULONG total, ULONG number, smsPduPart *part) {
    BYTE *r = part->raw;
    for (ULONG i = 0; i < SMS_PDU_RAW_ROOM; ++i) r[i] = 0;
    ULONG at = 0;
    if (smscSize == 0) r[at++] = 0;
    for (ULONG i = 0; i < smscSize; ++i) r[at++] = smsc[i];
    const ULONG tpduStart = at;
    const bool concatenated = total > 1;
    BYTE first = 0x01; // SMS-SUBMIT
    if (p.validityMinutes) first |= 0x10;
    if (p.statusReport) first |= 0x20;
    if (concatenated) first |= 0x40;
    r[at++] = first;
    r[at++] = 0; // message reference: the modem assigns it
    for (ULONG i = 0; i < daSize; ++i) r[at++] = da[i];
    r[at++] = 0;                    // protocol identifier: plain SMS
    r[at++] = ucs2 ? 0x08 : 0x00;   // data coding scheme
    if (p.validityMinutes) r[at++] = smsPduRelativeValidity(p.validityMinutes);
    BYTE *udl = &r[at++];
    BYTE *ud = &r[at];
    ULONG headerOctets = 0;
    if (concatenated) {
        const BYTE header[6] = {5, 0x00, 3, p.reference, static_cast<BYTE>(total), static_cast<BYTE>(number)};
        for (ULONG i = 0; i < 6; ++i) ud[i] = header[i];
        headerOctets = 6;
    }
    ULONG udOctets = 0;
    if (ucs2) {
        for (ULONG i = 0; i < n; ++i) {
            ud[headerOctets + 2 * i] = static_cast<BYTE>(units[i] >> 8);
            ud[headerOctets + 2 * i + 1] = static_cast<BYTE>(units[i]);
        }
        udOctets = headerOctets + 2 * n;
        *udl = static_cast<BYTE>(udOctets);
    } else {
        // The text starts at the first septet boundary after the header (the fill bits stay 0).
        const ULONG start = (headerOctets * 8 + 6) / 7;
        BYTE septets[kSingleSeptets];
        for (ULONG i = 0; i < n && i < kSingleSeptets; ++i) septets[i] = static_cast<BYTE>(units[i]);
        packSeptets(ud, start * 7, septets, n < kSingleSeptets ? n : kSingleSeptets);
        *udl = static_cast<BYTE>(start + n);
        udOctets = septetOctets(start + n);
    }
    at += udOctets;
    part->rawLength = static_cast<WORD>(at);
    part->tpduLength = static_cast<WORD>(at - tpduStart);
}

// ---- Decoding ----------------------------------------------------------------------------------
// Reads forward through the bytes given; every step is checked first.
class Cursor {
public:
    Cursor(const BYTE *p, ULONG n) : p_(p), n_(n) {}
    bool has(ULONG k) const { return n_ - at_ >= k; }
    bool byte(BYTE *out) {
        if (!has(1)) return false;
        *out = p_[at_++];
        return true;
    }
    const BYTE *take(ULONG k) {
        if (!has(k)) return nullptr;
        const BYTE *q = p_ + at_;
        at_ += k;
        return q;
    }
    ULONG left() const { return n_ - at_; }

private:
    const BYTE *p_;
    ULONG n_;
    ULONG at_ = 0;
};

// The character of an escaped code: its extension-table character; an escape after the escape is
// shown as a space (it is kept for a further table), and a code the table leaves empty as its
// default-table character.
ULONG extensionCodePoint(BYTE code) {
    if (code == kEscape) return 0x20;
    for (const Extension &x : kGsmExtension) {
        if (x.code == code) return x.codePoint;
    }
    return kGsmDefault[code];
}

// UTF-16 units to UTF-8, a surrogate pair to its character; a surrogate alone is no character and
// shows as U+FFFD.
class Utf16Text {
public:
    void put(WORD u, Utf8Out &out) {
        if (high_ && u >= 0xDC00 && u <= 0xDFFF) {
            out.put(0x10000 + ((high_ - 0xD800ul) << 10) + (u - 0xDC00ul));
            high_ = 0;
            return;
        }
        end(out);
        if (u >= 0xD800 && u <= 0xDBFF) high_ = u;
        else out.put(u >= 0xDC00 && u <= 0xDFFF ? 0xFFFD : u);
    }
    // A high surrogate still waiting for its pair has none.
    void end(Utf8Out &out) {
        if (high_) out.put(0xFFFD);
        high_ = 0;
    }

private:
    WORD high_ = 0;
};

// Decodes count septets starting at septet `start` of ud (octets long) as 7-bit text.
void gsmText(const BYTE *ud, ULONG octets, ULONG start, ULONG count, Utf8Out &out) {
    const ULONG end = start + count;
    ULONG i = start;
    while (i < end) {
        if (i % 8 == 0) {
            // Whole groups of eight septets (seven octets, read with one 8-byte load where the data
            // goes on) while the room holds eight 2-byte characters and the 4-byte copy of the last:
            // each character's entry copied whole, the bytes after it overwritten by the next.
            char *dst = out.cursor();
            char *const first = dst;
            const ULONG left = out.left();
            while (i + 8 <= end && (i / 8) * 7 + 8 <= octets && left - static_cast<ULONG>(dst - first) >= 18) {
                unsigned long long v = 0;
                std::memcpy(&v, ud + (i / 8) * 7, sizeof v);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
                v = __builtin_bswap64(v);
#endif
                ULONG k = 0;
                for (; k < 8; ++k, v >>= 7) {
                    const BYTE s = static_cast<BYTE>(v & 0x7F);
                    if (s == kEscape) break;
                    std::memcpy(dst, kGsmUtf8.code[s].bytes, sizeof(Utf8Code));
                    dst += kGsmUtf8.code[s].length;
                }
                i += k;
                if (k < 8) break;
            }
            out.commit(static_cast<ULONG>(dst - first));
            if (i >= end) break;
        }
        // One septet at a time: up to the next group, at an escape, near the end of the data or room.
        const BYTE s = getSeptet(ud, octets, i);
        if (s != kEscape) {
            out.put(kGsmUtf8.code[s]);
            ++i;
        } else if (i + 1 < end) {
            out.put(extensionCodePoint(getSeptet(ud, octets, i + 1)));
            i += 2;
        } else {
            break; // an escape at the end stands for nothing
        }
    }
}

const char kHex[] = "0123456789ABCDEF";

// A semi-octet address (or centre) of `digits` digits in octets bytes, with '+' when international.
void digitsText(const BYTE *octets, ULONG digits, BYTE type, char *out, ULONG room) {
    Utf8Out o(out, room);
    if ((type & 0x70) == 0x10) o.raw('+');
    static const char kDigits[] = "0123456789*#abc";
    for (ULONG i = 0; i < digits; ++i) {
        const BYTE nibble = (i % 2 == 0) ? (octets[i / 2] & 0x0F) : (octets[i / 2] >> 4);
        if (nibble == 0x0F) break;
        o.raw(kDigits[nibble]);
    }
    o.finish();
}

eSmsPduResult readAddress(Cursor &c, smsPduMessage *m) {
    BYTE digits = 0, type = 0;
    if (!c.byte(&digits) || !c.byte(&type)) return eSMS_PDU_TRUNCATED;
    if (digits > kMaxDigits) return eSMS_PDU_MALFORMED;
    const ULONG octets = (digits + 1u) / 2u;
    const BYTE *p = c.take(octets);
    if (!p) return eSMS_PDU_TRUNCATED;
    m->addressType = type;
    if ((type & 0x70) == 0x50) {
        // Alphanumeric: 7-bit text in the digit octets. The length counts the semi-octets that
        // hold text, so a fill septet in the last octet (7 characters in 7 octets) is not one.
        Utf8Out o(m->address, sizeof m->address);
        gsmText(p, octets, 0, digits * 4u / 7u, o);
        o.finish();
    } else {
        digitsText(p, digits, type, m->address, sizeof m->address);
    }
    return eSMS_PDU_OK;
}

BYTE bcd(BYTE swapped) { return static_cast<BYTE>((swapped & 0x0F) * 10 + (swapped >> 4)); }

eSmsPduResult readTime(Cursor &c, smsPduTime *t) {
    const BYTE *p = c.take(7);
    if (!p) return eSMS_PDU_TRUNCATED;
    const BYTE yy = bcd(p[0]);
    t->year = static_cast<WORD>(yy > 70 ? 1900 + yy : 2000 + yy);
    t->month = bcd(p[1]);
    t->day = bcd(p[2]);
    t->hour = bcd(p[3]);
    t->minute = bcd(p[4]);
    t->second = bcd(p[5]);
    // Quarters of an hour; bit 3 (the tens nibble's high bit) is the sign.
    const int quarters = (p[6] & 0x07) * 10 + (p[6] >> 4);
    t->zoneQuarters = static_cast<signed char>((p[6] & 0x08) ? -quarters : quarters);
    return eSMS_PDU_OK;
}

// The alphabet a data coding scheme gives its user data. A receiver reads a reserved alphabet or
// coding group as the GSM 7-bit default alphabet.
BYTE codingOf(BYTE dcs) {
    const BYTE group = dcs >> 4;
    if (group <= 0x07) {
        if (dcs & 0x20) return eSMS_PDU_8BIT; // compressed: shown as data
        switch ((dcs >> 2) & 0x03) {
        case 1: return eSMS_PDU_8BIT;
        case 2: return eSMS_PDU_UCS2;
        default: return eSMS_PDU_GSM7;
        }
    }
    if (group == 0x0E) return eSMS_PDU_UCS2;
    if (group == 0x0F) return (dcs & 0x04) ? eSMS_PDU_8BIT : eSMS_PDU_GSM7;
    return eSMS_PDU_GSM7;
}

// The user-data header's information elements: the concatenation ones are kept.
void readHeader(const BYTE *h, ULONG length, smsPduMessage *m) {
    ULONG i = 0;
    while (length - i >= 2) {
        const BYTE iei = h[i], len = h[i + 1];
        if (length - i - 2 < len) break;
        const BYTE *v = h + i + 2;
        if (iei == 0x00 && len == 3 && v[1] != 0) {
            m->isPart = 1;
            m->partReference = v[0];
            m->partCount = v[1];
            m->partNumber = v[2];
        } else if (iei == 0x08 && len == 4 && v[2] != 0) {
            m->isPart = 1;
            m->partReference = static_cast<WORD>((v[0] << 8) | v[1]);
            m->partCount = v[2];
            m->partNumber = v[3];
        }
        i += 2u + len;
    }
}

eSmsPduResult readUserData(Cursor &c, bool hasHeader, smsPduMessage *m) {
    BYTE udl = 0;
    if (!c.byte(&udl)) return eSMS_PDU_TRUNCATED;
    const bool septets = m->coding == eSMS_PDU_GSM7;
    if (udl > (septets ? kSingleSeptets : 140u)) return eSMS_PDU_MALFORMED;
    const ULONG octets = septets ? septetOctets(udl) : udl;
    const BYTE *ud = c.take(octets);
    if (!ud) return eSMS_PDU_TRUNCATED;
    ULONG headerOctets = 0;
    if (hasHeader) {
        if (octets < 1) return eSMS_PDU_MALFORMED;
        headerOctets = ud[0] + 1u;
        // The header must lie within the user data (in septets for 7-bit text).
        if (headerOctets > octets || (septets && headerOctets * 8 > udl * 7u)) return eSMS_PDU_MALFORMED;
        readHeader(ud + 1, ud[0], m);
    }
    Utf8Out out(m->text, sizeof m->text);
    if (septets) {
        const ULONG start = (headerOctets * 8 + 6) / 7;
        gsmText(ud, octets, start, udl - start, out);
    } else if (m->coding == eSMS_PDU_UCS2) {
        Utf16Text utf16;
        for (ULONG i = headerOctets; i + 1 < octets; i += 2) {
            const WORD u = static_cast<WORD>((ud[i] << 8) | ud[i + 1]);
            m->units[m->unitCount++] = u;
            utf16.put(u, out);
        }
        utf16.end(out);
    } else {
        for (ULONG i = headerOctets; i < octets; ++i) {
            out.raw(kHex[ud[i] >> 4]);
            out.raw(kHex[ud[i] & 0x0F]);
        }
    }
    out.finish();
    m->textLength = static_cast<WORD>(out.length() < sizeof m->text ? out.length() : sizeof m->text - 1);
    return eSMS_PDU_OK;
}

} // namespace

extern "C" {

const char *smsPduResultText(eSmsPduResult result) {
    switch (result) {
    case eSMS_PDU_OK: return "success";
    case eSMS_PDU_BAD_ARGUMENT: return "bad argument (number of 1 to 20 digits, UTF-8 text)";
    case eSMS_PDU_TRUNCATED: return "a length in the PDU runs past its end";
    case eSMS_PDU_MALFORMED: return "a field of the PDU holds an impossible value";
    case eSMS_PDU_UNSUPPORTED: return "a message type this codec does not read";
    case eSMS_PDU_NO_ROOM: return "not enough room in the caller's buffer";
    case eSMS_PDU_TOO_LONG: return "the text needs more than 255 parts";
    case eSMS_PDU_INCOMPLETE: return "a part of the message is missing";
    }
    return "unknown result";
}

BYTE smsPduRelativeValidity(ULONG minutes) {
    if (minutes <= 12 * 60) return static_cast<BYTE>(minutes <= 5 ? 0 : (minutes + 4) / 5 - 1);
    if (minutes <= 24 * 60) return static_cast<BYTE>(143 + (minutes - 12 * 60 + 29) / 30);
    const ULONG days = (minutes + 24 * 60 - 1) / (24 * 60);
    if (days <= 30) return static_cast<BYTE>(166 + days);
    const ULONG weeks = (days + 6) / 7;
    return static_cast<BYTE>(weeks >= 63 ? 255 : 192 + weeks);
}

eSmsPduResult smsPduEncodeSubmit(const smsSubmitParams *pParams, smsPduPart *pParts, ULONG room, ULONG *pCount,
                                 BYTE *pUcs2) {
    if (!pParams || !pCount || !pParams->pNumber || (!pParams->pText && pParams->textLength)) {
        return eSMS_PDU_BAD_ARGUMENT;
    }
    const smsSubmitParams &p = *pParams;
    BYTE da[2 + kMaxDigits / 2], smsc[2 + kMaxDigits / 2];
    ULONG daSize = 0, smscSize = 0;
    putAddress(p.pNumber, da, &daSize, false);
    if (daSize == 0) return eSMS_PDU_BAD_ARGUMENT;
    if (p.pSmsc) {
        putAddress(p.pSmsc, smsc, &smscSize, true);
        if (smscSize == 0) return eSMS_PDU_BAD_ARGUMENT;
    }
    Plan pl{};
    const eSmsPduResult planned = plan(p, &pl);
    if (planned != eSMS_PDU_OK) return planned;
    *pCount = pl.parts;
    if (pUcs2) *pUcs2 = pl.ucs2 ? 1 : 0;
    if (room < pl.parts || !pParts) return eSMS_PDU_NO_ROOM;
    ULONG pos = 0;
    WORD units[kSingleSeptets];
    for (ULONG i = 0; i < pl.parts; ++i) {
        const ULONG n = takeUnits(p.pText, p.textLength, &pos, pl.ucs2, pl.capacity, units);
        writePart(p, smsc, smscSize, da, daSize, pl.ucs2, units, n, pl.parts, i + 1, &pParts[i]);
    }
    return eSMS_PDU_OK;
}

eSmsPduResult smsPduDecode(const BYTE *pRaw, ULONG length, smsPduMessage *pMessage) {
    if (!pRaw || !pMessage) return eSMS_PDU_BAD_ARGUMENT;
    smsPduMessage &m = *pMessage;
    std::memset(pMessage, 0, sizeof m);
    Cursor c(pRaw, length);
    BYTE smscOctets = 0;
    if (!c.byte(&smscOctets)) return eSMS_PDU_TRUNCATED;
    if (smscOctets > 1 + kMaxDigits / 2) return eSMS_PDU_MALFORMED;
    if (smscOctets > 0) {
        const BYTE *s = c.take(smscOctets);
        if (!s) return eSMS_PDU_TRUNCATED;
        digitsText(s + 1, (smscOctets - 1u) * 2u, s[0], m.smsc, sizeof m.smsc);
    }
    BYTE first = 0;
    if (!c.byte(&first)) return eSMS_PDU_TRUNCATED;
    const bool header = (first & 0x40) != 0;
    eSmsPduResult r = eSMS_PDU_OK;
    switch (first & 0x03) {
    case 0: // SMS-DELIVER
        m.type = eSMS_PDU_DELIVER;
        if ((r = readAddress(c, &m)) != eSMS_PDU_OK) return r;
        if (!c.byte(&m.protocolId) || !c.byte(&m.dataCoding)) return eSMS_PDU_TRUNCATED;
        if ((r = readTime(c, &m.timestamp)) != eSMS_PDU_OK) return r;
        m.hasTimestamp = 1;
        break;
    case 1: { // SMS-SUBMIT
        m.type = eSMS_PDU_SUBMIT;
        if (!c.byte(&m.messageReference)) return eSMS_PDU_TRUNCATED;
        if ((r = readAddress(c, &m)) != eSMS_PDU_OK) return r;
        if (!c.byte(&m.protocolId) || !c.byte(&m.dataCoding)) return eSMS_PDU_TRUNCATED;
        const BYTE vpf = (first >> 3) & 0x03;
        if (vpf == 2) {
            if (!c.byte(&m.validity)) return eSMS_PDU_TRUNCATED;
            m.hasValidity = 1;
        } else if (vpf != 0 && !c.take(7)) {
            return eSMS_PDU_TRUNCATED; // absolute or enhanced: not shown
        }
        break;
    }
    case 2: // SMS-STATUS-REPORT: the optional fields after the status are not read
        m.type = eSMS_PDU_STATUS_REPORT;
        if (!c.byte(&m.messageReference)) return eSMS_PDU_TRUNCATED;
        if ((r = readAddress(c, &m)) != eSMS_PDU_OK) return r;
        if ((r = readTime(c, &m.timestamp)) != eSMS_PDU_OK) return r;
        m.hasTimestamp = 1;
        if ((r = readTime(c, &m.dischargeTime)) != eSMS_PDU_OK) return r;
        if (!c.byte(&m.status)) return eSMS_PDU_TRUNCATED;
        return eSMS_PDU_OK;
    default:
        return eSMS_PDU_UNSUPPORTED;
    }
    m.coding = codingOf(m.dataCoding);
    return readUserData(c, header, &m);
}

eSmsPduResult smsPduJoin(const smsPduMessage *pParts, ULONG count, char *pText, ULONG room, ULONG *pLength) {
    if (!pParts || count == 0 || !pText || !pLength) return eSMS_PDU_BAD_ARGUMENT;
    const smsPduMessage &first = pParts[0];
    const ULONG total = first.isPart ? first.partCount : 1;
    if (count != total) return eSMS_PDU_INCOMPLETE;
    Utf8Out out(pText, room);
    Utf16Text utf16;
    for (ULONG number = 1; number <= total; ++number) {
        const smsPduMessage *found = nullptr;
        for (ULONG i = 0; i < count; ++i) {
            const smsPduMessage &q = pParts[i];
            const bool same = total == 1 || (q.isPart && q.partReference == first.partReference &&
                                              q.partCount == first.partCount);
            if (!same) return eSMS_PDU_INCOMPLETE;
            for (ULONG k = 0; k < sizeof q.address && (first.address[k] || q.address[k]); ++k) {
                if (first.address[k] != q.address[k]) return eSMS_PDU_INCOMPLETE;
            }
            if ((total == 1 || q.partNumber == number) && found) return eSMS_PDU_INCOMPLETE;
            if (total == 1 || q.partNumber == number) found = &q;
        }
        if (!found) return eSMS_PDU_INCOMPLETE;
        if (found->coding == eSMS_PDU_UCS2) {
            for (ULONG k = 0; k < found->unitCount && k < SMS_PDU_MAX_UNITS; ++k) utf16.put(found->units[k], out);
            continue;
        }
        utf16.end(out);
        for (ULONG k = 0; k < found->textLength && k < sizeof found->text; ++k) out.raw(found->text[k]);
    }
    utf16.end(out);
    *pLength = out.length();
    return out.finish() ? eSMS_PDU_OK : eSMS_PDU_NO_ROOM;
}

} // extern "C"
