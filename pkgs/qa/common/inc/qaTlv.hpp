// Shared mechanics of the codec modules. A module states its TLVs and their layouts with these;
// the message core bounds every read by the TLV received and every write by the request buffer.
#pragma once

#include <type_traits>

#include "modemapi/qacbk.h"
#include "modemapi/qmcore.h"

namespace qa {

// The request or response structure behind the BYTE * that a map row receives.
template <class S>
inline S *as(BYTE *p) {
    return static_cast<S *>(static_cast<void *>(p)); // p was made from an S *
}

// The member of a caller's structure, or null when the structure is: lets putOptional, getFixed,
// getLeading and getText treat a missing structure like a missing value.
template <class S, class M>
inline auto *field(S *s, M S::*member) {
    return s ? &(s->*member) : nullptr;
}

// The pointer a member of a caller's structure holds, or null when the structure is null (bundles
// of destination pointers behind a response record).
template <class S, class P>
inline P *target(const S *s, P *S::*member) {
    return s ? s->*member : nullptr;
}

// One little-endian value of wire width W.
template <class W>
[[nodiscard]] inline eQCWWANError put(BYTE *pBuf, W value) {
    static_assert(std::is_unsigned_v<W>, "wire values are unsigned");
    if constexpr (sizeof(W) == 1) return PutByte(pBuf, value);
    else if constexpr (sizeof(W) == 2) return PutWord(pBuf, value);
    else if constexpr (sizeof(W) == 4) return PutLong(pBuf, value);
    else return Put64(pBuf, value);
}

template <class W>
[[nodiscard]] inline eQCWWANError get(BYTE *pTlvData, W *pValue) {
    static_assert(std::is_unsigned_v<W>, "wire values are unsigned");
    if constexpr (sizeof(W) == 1) return GetByte(pTlvData, pValue);
    else if constexpr (sizeof(W) == 2) return GetWord(pTlvData, pValue);
    else if constexpr (sizeof(W) == 4) return GetLong(pTlvData, pValue);
    else return GetLongLong(pTlvData, pValue);
}

// Writes the fields of one TLV value in order; after a failed write the rest are not tried.
class Writer {
public:
    explicit Writer(BYTE *pBuf) : buf_(pBuf) {}

    // A field of wire width W (the value is cut to W, as the format says).
    template <class W, class V>
    Writer &put(V value) {
        if (rc_ == eQCWWAN_ERR_NONE) rc_ = qa::put<W>(buf_, static_cast<W>(value));
        return *this;
    }

    // n bytes as they are: all of them or, without room, none.
    Writer &bytes(const BYTE *data, nuv_uint32 n) {
        if (rc_ == eQCWWAN_ERR_NONE) rc_ = PutBytes(buf_, data, n);
        return *this;
    }

    // A count of width C, then the first n entries of an array of `capacity` bytes. A count the
    // array cannot hold (or C cannot carry) is eQCWWAN_ERR_INVALID_ARG with nothing written: the
    // bytes past the array are other memory of the caller and must not go out.
    template <class C>
    Writer &counted(const BYTE *data, nuv_uint32 n, nuv_uint32 capacity) {
        if (rc_ != eQCWWAN_ERR_NONE) return *this;
        if (n > capacity || n > static_cast<C>(~C{0})) {
            rc_ = eQCWWAN_ERR_INVALID_ARG;
            return *this;
        }
        return put<C>(n).bytes(data, n);
    }

    // The characters of a text, without length or terminator.
    Writer &chars(const CHAR *text, nuv_uint32 n) { return bytes(reinterpret_cast<const BYTE *>(text), n); }

    // A one-byte length followed by the characters. A text the length byte cannot count is refused:
    // a wrapped length would make the modem read the tail as further fields.
    Writer &countedText(const CHAR *text) {
        if (rc_ != eQCWWAN_ERR_NONE) return *this;
        const nuv_uint32 n = slstrlen(text);
        if (n > 0xFF) {
            rc_ = eQCWWAN_ERR_INVALID_ARG;
            return *this;
        }
        return put<BYTE>(n).chars(text, n);
    }

    [[nodiscard]] eQCWWANError status() const { return rc_; }

private:
    BYTE *buf_;
    eQCWWANError rc_ = eQCWWAN_ERR_NONE;
};

// Reads the fields of one TLV value in order. A field is stored only once read whole; after a
// failed read the rest are not tried. It reads the core's span of the value in place (the Get
// operations share it), so each field costs one bounds check and a copy.
class Reader {
public:
    explicit Reader(BYTE *pTlvData) : tlv_(pTlvData), span_(qm_readSpan) {}

    // Requires the value to be exactly `expected` bytes (fixed-size values).
    Reader &length(WORD expected) {
        if (ok() && static_cast<nuv_uint32>(span_->end - span_->value) != expected)
            rc_ = eQCWWAN_ERR_MALFORMED_QMI_RSP;
        return *this;
    }

    // A field of wire width W, stored widened (or cut) into *pDest.
    template <class W, class D>
    Reader &get(D *pDest) {
        static_assert(std::is_unsigned_v<W>, "wire values are unsigned");
        if (const BYTE *at = take(sizeof(W))) *pDest = static_cast<D>(littleEndian<W>(at));
        return *this;
    }

    // An IEEE 754 value (float: 4 bytes, double: 8), little-endian like every wire value, stored
    // into *pDest once read whole.
    template <class F>
    Reader &real(F *pDest) {
        static_assert(sizeof(F) == 4 || sizeof(F) == 8, "single or double");
        using Bits = std::conditional_t<sizeof(F) == 4, nuv_uint32, nuv_uint64>;
        Bits bits = 0;
        get<Bits>(&bits);
        if (rc_ == eQCWWAN_ERR_NONE) __builtin_memcpy(pDest, &bits, sizeof bits);
        return *this;
    }

    // Exactly n bytes into pDest, which has room for them.
    Reader &bytes(BYTE *pDest, nuv_uint32 n) {
        if (const BYTE *at = take(n)) {
            if (n != 0) __builtin_memcpy(pDest, at, n);
        }
        return *this;
    }

    // n bytes read and dropped (reserved or unwanted fields).
    Reader &skip(nuv_uint32 n) {
        take(n);
        return *this;
    }

    // A count of width C, then that many bytes into pDest (room bytes). A count larger than the room
    // is eQCWWAN_ERR_BUFFER_SZ with nothing stored; *pCount is stored after the bytes were read.
    template <class C, class L>
    Reader &counted(BYTE *pDest, nuv_uint32 room, L *pCount) {
        C count = 0;
        get<C>(&count);
        if (rc_ != eQCWWAN_ERR_NONE) return *this;
        if (count > room) {
            rc_ = eQCWWAN_ERR_BUFFER_SZ;
            return *this;
        }
        bytes(pDest, count);
        if (rc_ == eQCWWAN_ERR_NONE) *pCount = static_cast<L>(count);
        return *this;
    }

    // The rest of the value as NUL-terminated text, at most room - 1 characters.
    Reader &text(CHAR *pDest, nuv_uint32 room) {
        if (rc_ == eQCWWAN_ERR_NONE) rc_ = qmQmiExtractStringN(tlv_, pDest, room);
        return *this;
    }

    // Stops the reader with rc, unless it stopped already: a nested list read apart (readList)
    // hands its failure to the reader of the value around it.
    Reader &fail(eQCWWANError rc) {
        if (rc_ == eQCWWAN_ERR_NONE) rc_ = rc;
        return *this;
    }

    [[nodiscard]] nuv_uint32 remaining() const {
        return span_ ? static_cast<nuv_uint32>(span_->end - span_->at) : 0;
    }
    [[nodiscard]] eQCWWANError status() const { return rc_; }

private:
    // The little-endian value of width W at p, as one load.
    template <class W>
    static W littleEndian(const BYTE *p) {
        W value;
        __builtin_memcpy(&value, p, sizeof(W));
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        if constexpr (sizeof(W) == 2) value = __builtin_bswap16(value);
        else if constexpr (sizeof(W) == 4) value = __builtin_bswap32(value);
        else if constexpr (sizeof(W) == 8) value = __builtin_bswap64(value);
#endif
        return value;
    }

    // True while no read failed; outside an unpacker (no span) the first read fails.
    bool ok() {
        if (rc_ != eQCWWAN_ERR_NONE) return false;
        if (span_) return true;
        rc_ = eQCWWAN_ERR_INTERNAL;
        return false;
    }

    // The next n bytes of the value, consumed; null (and the reader failed) when fewer are left.
    const BYTE *take(nuv_uint32 n) {
        if (!ok()) return nullptr;
        const BYTE *at = span_->at;
        if (static_cast<nuv_uint32>(span_->end - at) < n) {
            rc_ = eQCWWAN_ERR_MALFORMED_QMI_RSP;
            return nullptr;
        }
        span_->at = at + n;
        return at;
    }

    BYTE *tlv_;
    qmReadSpan *span_;
    eQCWWANError rc_ = eQCWWAN_ERR_NONE;
};

// A mandatory scalar of the request structure, written with wire width W.
template <class W, class V>
[[nodiscard]] inline eQCWWANError putValue(BYTE *pBuf, V value) {
    return Writer(pBuf).put<W>(value).status();
}

// An optional scalar: a null pointer leaves the TLV out.
template <class W, class V>
[[nodiscard]] inline eQCWWANError putOptional(BYTE *pBuf, const V *pValue) {
    return pValue ? putValue<W>(pBuf, *pValue) : eQCWWAN_ERR_NONE;
}

// A scalar the message cannot go without, behind a pointer: null is eQCWWAN_ERR_INVALID_ARG.
template <class W, class V>
[[nodiscard]] inline eQCWWANError putRequired(BYTE *pBuf, const V *pValue) {
    return pValue ? putValue<W>(pBuf, *pValue) : eQCWWAN_ERR_INVALID_ARG;
}

// An optional counted text: null leaves the TLV out; longer than 255 is eQCWWAN_ERR_INVALID_ARG.
[[nodiscard]] inline eQCWWANError putCountedText(BYTE *pBuf, const CHAR *text) {
    return text ? Writer(pBuf).countedText(text).status() : eQCWWAN_ERR_NONE;
}

// A member of the caller's structure that the request record's member `to` points at, written with
// wire width W; nothing (the TLV left out) when that pointer is null.
template <class W, class Rec, class S, class M>
[[nodiscard]] inline eQCWWANError putMember(BYTE *pBuf, BYTE *pParam, S *Rec::*to, M S::*member) {
    return putOptional<W>(pBuf, field(as<Rec>(pParam)->*to, member));
}

// A fixed-width scalar into a nullable destination: skipped when null, else the value must be
// exactly sizeof(W) bytes; stored widened into *pDest.
template <class W, class D>
[[nodiscard]] inline eQCWWANError getFixed(BYTE *pTlvData, D *pDest) {
    if (!pDest) return eQCWWAN_ERR_NONE;
    return Reader(pTlvData).length(sizeof(W)).get<W>(pDest).status();
}

// A scalar of wire width W read from the start of the value into a nullable destination: skipped
// when null; a value shorter than W fails, a longer one is accepted (its first W bytes are read).
template <class W, class D>
[[nodiscard]] inline eQCWWANError getLeading(BYTE *pTlvData, D *pDest) {
    if (!pDest) return eQCWWAN_ERR_NONE;
    return Reader(pTlvData).get<W>(pDest).status();
}

// A scalar of wire width W into a member of the caller's structure that the response record's
// member `to` points at, read as getLeading does; skipped when that pointer is null.
template <class W, class Rec, class S, class M>
[[nodiscard]] inline eQCWWANError getMember(BYTE *pTlvData, BYTE *pResp, S *Rec::*to, M S::*member) {
    return getLeading<W>(pTlvData, field(as<Rec>(pResp)->*to, member));
}

// Consecutive fields of wire width W that only mean something together, each into its own
// destination: skipped unless every destination is given. Read from the start of the value like
// getLeading; a field cut short fails and the fields before it stay stored.
template <class W, class... D>
[[nodiscard]] inline eQCWWANError getTogether(BYTE *pTlvData, D *...pDest) {
    if (((pDest == nullptr) || ...)) return eQCWWAN_ERR_NONE;
    Reader reader(pTlvData);
    (reader.get<W>(pDest), ...);
    return reader.status();
}

// Exactly n characters of a text, without length or terminator: null leaves the TLV out; a text
// shorter than n is eQCWWAN_ERR_INVALID_ARG (nothing written). Nothing past the n-th character is
// read, so an unterminated array of n characters is valid.
[[nodiscard]] inline eQCWWANError putFixedText(BYTE *pBuf, const CHAR *text, nuv_uint32 n) {
    if (!text) return eQCWWAN_ERR_NONE;
    for (nuv_uint32 i = 0; i < n; ++i) {
        if (text[i] == '\0') return eQCWWAN_ERR_INVALID_ARG;
    }
    return Writer(pBuf).chars(text, n).status();
}

// The packer of a message without request TLVs: the map of the terminator alone and no request
// structure. Build is the core's qmbuild under the name the module calls it by.
template <auto Build = qmbuild>
[[nodiscard]] inline eQCWWANError buildWithoutTlvs(BYTE *pParamField, WORD messageId, WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_TYPE_INVALID, nullptr},
    };
    return Build(pParamField, nullptr, map, messageId, pMlength);
}

// The packer of a message whose builders read the caller's request structure as it is: a null
// structure is eQCWWAN_ERR_INVALID_ARG with nothing packed. Build is the core's qmbuild under the
// name the module calls it by.
template <auto Build = qmbuild, class Req>
[[nodiscard]] inline eQCWWANError buildFromRequest(BYTE *pParamField, Req *pReq, const qmTlvBuilderItem *pMap,
                                                   WORD messageId, WORD *pMlength) {
    if (!pReq) return eQCWWAN_ERR_INVALID_ARG;
    return Build(pParamField, reinterpret_cast<BYTE *>(pReq), pMap, messageId, pMlength);
}

// The unpacker of a response that carries the result only: the map of the result row alone.
// Unpack and Result are the core's qmunpackresp and qmUnpackTlvResultCode under the names the
// module calls them by (the NUVSDKLITE_ ones in prefixed modules).
template <auto Unpack = qmunpackresp, auto Result = qmUnpackTlvResultCode, class Resp>
[[nodiscard]] inline eQCWWANError unpackResultOnly(BYTE *pMdmResp, Resp *pApiResp, WORD messageId) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, Result},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return Unpack(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, messageId);
}

// The packer of a message whose builders read the caller's request through a one-member record:
// a null request is eQCWWAN_ERR_INVALID_ARG with nothing packed (a builder would dereference it);
// otherwise the record, zeroed and pointing at the request, goes to Build with the map.
template <auto Build = qmbuild, class Rec, class S>
[[nodiscard]] inline eQCWWANError buildWrapped(BYTE *pParamField, S *Rec::*to, S *pRequest,
                                               const qmTlvBuilderItem *map, WORD messageId, WORD *pMlength) {
    if (!pRequest) return eQCWWAN_ERR_INVALID_ARG;
    Rec record;
    slmemset(&record, 0, sizeof(record));
    record.*to = pRequest;
    return Build(pParamField, static_cast<BYTE *>(static_cast<void *>(&record)), map, messageId, pMlength);
}

// A text value into a caller's buffer of `room` bytes; skipped when the buffer is null or has no room.
[[nodiscard]] inline eQCWWANError getText(BYTE *pTlvData, CHAR *pDest, nuv_uint32 room) {
    if (!pDest || room == 0) return eQCWWAN_ERR_NONE;
    return qmQmiExtractStringN(pTlvData, pDest, room);
}

// Indications: a record's presence byte says that a TLV was decoded. It is set to 1 only when every
// value of the TLV was read (rc is eQCWWAN_ERR_NONE) and left as it was otherwise; rc is returned.
[[nodiscard]] inline eQCWWANError markPresent(BYTE &presence, eQCWWANError rc) {
    if (rc == eQCWWAN_ERR_NONE) presence = 1;
    return rc;
}

// The decoder of an indication: the body through the map into the record. A null body or record is
// eQCWWAN_ERR_INVALID_ARG with nothing decoded. Unpack is the core's qmunpackresp under the name the
// module calls it by.
template <auto Unpack = qmunpackresp, class R>
[[nodiscard]] inline eQCWWANError unpackIndication(BYTE *pMdmResp, R *pRecord, const qmTlvUnpackerItem *pMap,
                                                   WORD messageId) {
    if (!pMdmResp || !pRecord) return eQCWWAN_ERR_INVALID_ARG;
    return Unpack(pMdmResp, static_cast<BYTE *>(static_cast<void *>(pRecord)), pMap, messageId);
}

// A three-valued registration setting as one byte (its low 8 bits); QMI_CBK_PARAM_NOCHANGE leaves
// the TLV out.
[[nodiscard]] inline eQCWWANError putSetting(BYTE *pBuf, eQmiCbkSetStatus setting) {
    return setting == QMI_CBK_PARAM_NOCHANGE ? eQCWWAN_ERR_NONE : putValue<BYTE>(pBuf, setting);
}

// A text into a caller's buffer whose size a separate byte gives: skipped unless both are given and
// the size is not 0; written NUL-terminated, at most size - 1 characters.
[[nodiscard]] inline eQCWWANError getSizedText(BYTE *pTlvData, BYTE *pDest, const BYTE *pSize) {
    if (!pDest || !pSize) return eQCWWAN_ERR_NONE;
    return getText(pTlvData, static_cast<CHAR *>(static_cast<void *>(pDest)), *pSize);
}

// An optional text that is the whole value, without length or terminator: null leaves the TLV out.
[[nodiscard]] inline eQCWWANError putText(BYTE *pBuf, const CHAR *text) {
    return text ? Writer(pBuf).chars(text, slstrlen(text)).status() : eQCWWAN_ERR_NONE;
}

// A text a user may clear, as the whole value: null leaves the TLV out, "" sends it with an empty
// value (the modem clears the field). For the messages added beyond the original set; the original
// modules keep putText, where "" leaves the TLV out.
[[nodiscard]] inline eQCWWANError putClearableText(BYTE *pBuf, const CHAR *text) {
    if (!text) return eQCWWAN_ERR_NONE;
    return *text == '\0' ? PutEmptyValue(pBuf) : putText(pBuf, text);
}

// The record type and member type of a pointer to member.
template <class T>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Record = C;
    using Type = M;
};
template <auto Member>
using RecordOf = typename MemberOf<decltype(Member)>::Record;

// Map rows made from a member of the request or response record, for messages of many optional
// scalars: the builder of the optional scalar the member points at (null: TLV left out), of the
// optional whole-value text it points at ("" sent as an empty TLV), and the unpacker of a
// fixed-width scalar into the destination it points at (null: skipped).
template <class W, auto Member>
[[nodiscard]] eQCWWANError buildOptionalMember(BYTE *pBuf, BYTE *pParam) {
    return putOptional<W>(pBuf, as<RecordOf<Member>>(pParam)->*Member);
}
template <auto Member>
[[nodiscard]] eQCWWANError buildClearableTextMember(BYTE *pBuf, BYTE *pParam) {
    return putClearableText(pBuf, as<RecordOf<Member>>(pParam)->*Member);
}
template <class W, auto Member>
[[nodiscard]] eQCWWANError unpackFixedMember(BYTE *pTlvData, BYTE *pResp) {
    return getFixed<W>(pTlvData, as<RecordOf<Member>>(pResp)->*Member);
}
// The whole value as text into the buffer one member points at, of the room another member gives.
template <auto Buffer, auto Room>
[[nodiscard]] eQCWWANError unpackTextMember(BYTE *pTlvData, BYTE *pResp) {
    auto *rec = as<RecordOf<Buffer>>(pResp);
    return getText(pTlvData, rec->*Buffer, rec->*Room);
}
// A structured value read by Read(reader, tmp) into the destination the member points at; stored
// only once read whole, so a value cut short leaves the destination as it was.
template <auto Member, auto Read>
[[nodiscard]] eQCWWANError unpackStructMember(BYTE *pTlvData, BYTE *pResp) {
    auto *dest = as<RecordOf<Member>>(pResp)->*Member;
    if (!dest) return eQCWWAN_ERR_NONE;
    auto value = *dest;
    Reader reader(pTlvData);
    const eQCWWANError rc = Read(reader, value);
    if (rc == eQCWWAN_ERR_NONE) *dest = value;
    return rc;
}

// A count of width C, then that many entries, each read by read(reader, entry), into the caller's
// array of `room` entries; *pCount is stored once every entry was read. A count the value cannot
// hold (each entry at least minSize bytes) is eQCWWAN_ERR_MALFORMED_QMI_RSP and a count above the
// room eQCWWAN_ERR_BUFFER_SZ, both before anything is stored. Null entries or count: skipped.
template <class C, class E, class N, class Read>
[[nodiscard]] eQCWWANError readList(Reader &reader, E *entries, nuv_uint32 room, N *pCount, nuv_uint32 minSize,
                                    Read read) {
    if (!entries || !pCount) return eQCWWAN_ERR_NONE;
    C count = 0;
    reader.get<C>(&count);
    if (reader.status() != eQCWWAN_ERR_NONE) return reader.status();
    if (static_cast<nuv_uint64>(count) * minSize > reader.remaining()) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    if (count > room) return eQCWWAN_ERR_BUFFER_SZ;
    for (C i = 0; i < count; ++i) {
        E entry = entries[i];
        read(reader, entry);
        if (reader.status() != eQCWWAN_ERR_NONE) return reader.status();
        entries[i] = entry;
    }
    *pCount = static_cast<N>(count);
    return eQCWWAN_ERR_NONE;
}

// A list of count width C into the array the member List points at, of the room the member Count
// points at (in: entries the array holds; out: entries read), each entry at least Smallest bytes.
template <class C, auto Count, auto List, auto Read, nuv_uint32 Smallest>
[[nodiscard]] eQCWWANError unpackListMember(BYTE *pTlvData, BYTE *pResp) {
    auto *rec = as<RecordOf<Count>>(pResp);
    const nuv_uint32 room = rec->*Count ? *(rec->*Count) : 0;
    Reader in(pTlvData);
    return readList<C>(in, rec->*List, room, rec->*Count, Smallest, Read);
}

// One scalar of wire width W as a reader function (for unpackStructMember, unpackPresentMember).
template <class W, class T>
[[nodiscard]] eQCWWANError readScalar(Reader &in, T &value) {
    return in.get<W>(&value).status();
}

// Indications: a value read by Read(reader, tmp) into one member of the record, stored only once
// read whole, and the presence byte another member is marked then.
template <auto Present, auto Value, auto Read>
[[nodiscard]] eQCWWANError unpackPresentMember(BYTE *pTlvData, BYTE *pRecord) {
    auto *rec = as<RecordOf<Present>>(pRecord);
    auto value = rec->*Value;
    Reader reader(pTlvData);
    const eQCWWANError rc = Read(reader, value);
    if (rc == eQCWWAN_ERR_NONE) rec->*Value = value;
    return markPresent(rec->*Present, rc);
}

} // namespace qa
