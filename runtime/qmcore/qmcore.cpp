// The QMI message core. Bounds live here, once: builders and unpackers only state layouts.
//
// Decisions:
// - Framing: qmbuild writes the 4-byte message header (id, TLV-run length; little-endian) at the
//   body area, then the TLVs; *pMlength is the TLV-run length, so the message is *pMlength + 4.
// - Position: a thread-local cursor. qmbuild/qmunpackresp open it around each builder/unpacker;
//   Put*/Get* outside one fail with eQCWWAN_ERR_INTERNAL. Any thread may pack or unpack.
// - Writes are bounded by the end of the lent request buffer that holds the body area
//   (eQCWWAN_ERR_BUFFER_SZ); reads by the value of the current TLV (eQCWWAN_ERR_MALFORMED_QMI_RSP).
// - Responses: the TLV run is validated whole before any unpacker runs, so a malformed message
//   writes nothing. A message id mismatch is eQCWWAN_ERR_INVALID_QMI_RSP.
// - A TLV type that occurs twice: the first occurrence is unpacked, later ones are ignored.
// - Success or failure comes from what the result unpacker read (whatever TLV type its row binds),
//   never from looking for type 0x02; no result TLV at all is a success (indications).
// - Request buffers: a fixed pool; a buffer is its holder's alone until released, and
//   qmgetreqbkp waits while all are lent, qmgetreqbkpwithin no longer than its caller allows
//   (on the monotonic clock). The library itself takes no lock.
#include <pthread.h>
#include <time.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "modemapi/qmcore.h"

namespace {

constexpr unsigned kPoolSlots = 16;
constexpr nuv_uint32 kRespAreaSize = 8192;

struct PoolSlot {
    alignas(8) BYTE request[QM_REQBUF_SIZE];
    alignas(8) BYTE response[kRespAreaSize];
    bool lent;
};

PoolSlot g_pool[kPoolSlots];
pthread_mutex_t g_poolLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_poolFreed;
pthread_once_t g_poolOnce = PTHREAD_ONCE_INIT;

// The condition of a released buffer, timed on the monotonic clock.
void initPool() {
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    pthread_cond_init(&g_poolFreed, &attr);
    pthread_condattr_destroy(&attr);
}

timespec monotonicNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts;
}

long long msBetween(const timespec &from, const timespec &to) {
    return (static_cast<long long>(to.tv_sec) - from.tv_sec) * 1000 + (to.tv_nsec - from.tv_nsec) / 1000000;
}

// Buffers lent to this thread, most recent last (qmrelreqbkp releases the most recent).
constexpr unsigned kHeldMax = kPoolSlots;
thread_local PoolSlot *t_held[kHeldMax];
thread_local unsigned t_heldCount;

struct WriteCursor {
    BYTE *base;
    std::size_t off;
    std::size_t cap;
    bool active;
    bool sendEmpty; // the builder asked for its TLV even with an empty value
};

// The TLV value being unpacked: [value, end), read up to `at` (the span the helpers read in place).
struct ReadCursor {
    qmReadSpan span;
    bool active;
};

struct ResultSeen {
    bool seen;
    WORD result;
    WORD error;
};

thread_local WriteCursor t_write;
thread_local ReadCursor t_read;
thread_local ResultSeen t_result;

WORD le16(const BYTE *p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
void setLe16(BYTE *p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// The slot whose request buffer holds p: found by its offset in the pool, not by a search.
PoolSlot *slotHoldingRequest(const BYTE *p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(g_pool[0].request);
    if (at < first) return nullptr;
    const std::uintptr_t index = (at - first) / sizeof(PoolSlot);
    if (index >= kPoolSlots) return nullptr;
    PoolSlot &slot = g_pool[index];
    return p < slot.request + QM_REQBUF_SIZE ? &slot : nullptr;
}

eQCWWANError putLe(ULONGLONG value, unsigned width) {
    WriteCursor &w = t_write;
    if (!w.active) return eQCWWAN_ERR_INTERNAL;
    if (w.off > w.cap || w.cap - w.off < width) return eQCWWAN_ERR_BUFFER_SZ;
    for (unsigned i = 0; i < width; ++i) w.base[w.off + i] = static_cast<BYTE>(value >> (8 * i));
    w.off += width;
    return eQCWWAN_ERR_NONE;
}

eQCWWANError getBytes(const BYTE **pAt, unsigned width) {
    ReadCursor &r = t_read;
    if (!r.active) return eQCWWAN_ERR_INTERNAL;
    if (static_cast<std::size_t>(r.span.end - r.span.at) < width) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    *pAt = r.span.at;
    r.span.at += width;
    return eQCWWAN_ERR_NONE;
}

template <class T>
eQCWWANError getLe(T *pValue) {
    if (!pValue) return eQCWWAN_ERR_INVALID_ARG;
    const BYTE *at = nullptr;
    if (eQCWWANError rc = getBytes(&at, sizeof(T))) return rc;
    T value = 0;
    for (unsigned i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | (static_cast<T>(at[i]) << (8 * i)));
    *pValue = value;
    return eQCWWAN_ERR_NONE;
}


// Where the first TLV of each type lies in a run, found in one walk that also checks that every TLV
// lies inside the run. `header` is read only for the types `seen` flags.
struct RunIndex {
    std::uint64_t seen[4];
    const BYTE *header[256];

    bool has(BYTE type) const { return (seen[type >> 6] >> (type & 63)) & 1U; }
};

// False when a header or a value passes the end of the run.
bool indexRun(const BYTE *run, std::size_t runLen, RunIndex &index) {
    index.seen[0] = index.seen[1] = index.seen[2] = index.seen[3] = 0;
    std::size_t off = 0;
    // off only grows (by at least a header), and a value past the end leaves it past runLen.
    while (off + QM_TLV_HEADER_SIZE <= runLen) {
        const BYTE type = run[off];
        std::uint64_t &word = index.seen[type >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (type & 63);
        if (!(word & bit)) { // a later TLV of the same type is ignored
            word |= bit;
            index.header[type] = run + off;
        }
        off += QM_TLV_HEADER_SIZE + le16(run + off + 1);
    }
    return off == runLen;
}

// The rows in the map's order, each finding its TLV in the index in one step: the cost is linear in
// the TLVs and rows, not their product.
eQCWWANError unpackRows(const RunIndex &index, BYTE *pMdmResp, BYTE *pResp, const qmTlvUnpackerItem *pMap) {
    qmReadSpan &r = t_read.span;
    for (const qmTlvUnpackerItem *row = pMap; row->tlvType != eTLV_TYPE_INVALID; ++row) {
        if (!row->Unpacker || !index.has(row->tlvType)) continue;
        const BYTE *header = index.header[row->tlvType];
        r.value = r.at = header + QM_TLV_HEADER_SIZE;
        r.end = r.value + le16(header + 1);
        if (eQCWWANError rc = row->Unpacker(pMdmResp, pResp)) return rc;
    }
    return eQCWWAN_ERR_NONE;
}

// Flags the zero bytes of a word: 0x80 in each byte that is zero, nothing elsewhere (no carry
// crosses a byte, so the flags are exact in either byte order).
inline std::uint64_t zeroBytes(std::uint64_t v) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & low7) + low7) | v | low7);
}

// Index, in memory order, of the first flagged byte of a non-zero zeroBytes() result.
inline std::size_t firstFlagged(std::uint64_t flags) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    return static_cast<std::size_t>(__builtin_ctzll(flags)) / 8;
#else
    return static_cast<std::size_t>(__builtin_clzll(flags)) / 8;
#endif
}

// Copies the characters of src[0, n) up to its first NUL; returns how many. A bounded search and
// one copy in the same pass, eight bytes at a time. The last word ends at n and may overlap the
// word before it: the bytes they share held no NUL, so any flag in it is a byte of its own.
__attribute__((noinline)) std::size_t copyTextByWords(CHAR *dest, const BYTE *src, std::size_t n) {
    std::size_t i = 0;
    if (n < 8) {
        for (; i < n && src[i] != 0; ++i) dest[i] = static_cast<CHAR>(src[i]);
        return i;
    }
    std::uint64_t v;
    std::size_t len = n;
    for (; n - i > 8; i += 8) {
        std::memcpy(&v, src + i, 8);
        if (const std::uint64_t z = zeroBytes(v)) {
            len = i + firstFlagged(z);
            goto partial;
        }
        std::memcpy(dest + i, &v, 8);
    }
    std::memcpy(&v, src + n - 8, 8);
    if (const std::uint64_t z = zeroBytes(v)) {
        len = n - 8 + firstFlagged(z);
        goto partial;
    }
    std::memcpy(dest + n - 8, &v, 8);
    return n;
partial:
    for (; i < len; ++i) dest[i] = static_cast<CHAR>(src[i]);
    return len;
}

// The usual text, 8 to 16 characters without a NUL, as two words (the second ending at n);
// everything else word by word.
inline std::size_t copyText(CHAR *dest, const BYTE *src, std::size_t n) {
    if (n - 8 <= 8) {
        std::uint64_t v;
        std::uint64_t w;
        std::memcpy(&v, src, 8);
        std::memcpy(&w, src + n - 8, 8);
        if ((zeroBytes(v) | zeroBytes(w)) == 0) {
            std::memcpy(dest, &v, 8);
            std::memcpy(dest + n - 8, &w, 8);
            return n;
        }
    }
    return copyTextByWords(dest, src, n);
}

eQCWWANError unpackResult(BYTE *pResp) {
    // qmTlvResult and qm_qmi_result_tlv_values share one layout.
    qmReadSpan &r = t_read.span;
    if (!t_read.active) return eQCWWAN_ERR_INTERNAL;
    if (r.end - r.value != 4) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    const WORD result = le16(r.value);
    const WORD error = le16(r.value + 2);
    r.at = r.end;
    auto *out = static_cast<qmTlvResult *>(static_cast<void *>(pResp));
    out->TlvResultCode = 1;
    out->DeviceResult = result;
    out->DeviceError = error;
    t_result = ResultSeen{true, result, error};
    return eQCWWAN_ERR_NONE;
}

} // namespace

extern "C" {

__thread qmReadSpan *qm_readSpan;

eQCWWANError qmbuild(BYTE *pParamField, BYTE *pReqStruct, const qmTlvBuilderItem *pMap, WORD messageId,
                     WORD *pMlength) {
    if (!pParamField || !pMap || !pMlength) return eQCWWAN_ERR_INVALID_ARG;
    if (t_write.active) return eQCWWAN_ERR_INTERNAL; // a builder may not start another message
    PoolSlot *slot = slotHoldingRequest(pParamField);
    if (!slot) return eQCWWAN_ERR_INVALID_ARG;
    const std::size_t cap = static_cast<std::size_t>(slot->request + QM_REQBUF_SIZE - pParamField);
    if (cap < QM_MSG_HEADER_SIZE) return eQCWWAN_ERR_BUFFER_SZ;

    setLe16(pParamField, messageId);
    std::size_t off = QM_MSG_HEADER_SIZE;
    for (const qmTlvBuilderItem *row = pMap; row->tlvType != eTLV_TYPE_INVALID; ++row) {
        if (!row->Builder) continue;
        const std::size_t tlvStart = off;
        t_write = WriteCursor{pParamField, tlvStart + QM_TLV_HEADER_SIZE, cap, true, false};
        eQCWWANError rc = row->Builder(pParamField, pReqStruct);
        const std::size_t end = t_write.off;
        t_write.active = false;
        if (rc != eQCWWAN_ERR_NONE) return rc;
        const std::size_t valueLen = end - tlvStart - QM_TLV_HEADER_SIZE;
        if (valueLen == 0 && !t_write.sendEmpty) continue; // nothing written: the TLV is left out
        if (valueLen > 0xFFFF) return eQCWWAN_ERR_BUFFER_SZ;
        pParamField[tlvStart] = row->tlvType;
        setLe16(pParamField + tlvStart + 1, static_cast<WORD>(valueLen));
        off = end;
    }
    const std::size_t runLen = off - QM_MSG_HEADER_SIZE;
    if (runLen > 0xFFFF) return eQCWWAN_ERR_BUFFER_SZ;
    setLe16(pParamField + 2, static_cast<WORD>(runLen));
    *pMlength = static_cast<WORD>(runLen);
    return eQCWWAN_ERR_NONE;
}

eQCWWANError qmQmiCheckRxMessage(const BYTE *pMsg, nuv_uint32 received) {
    if (!pMsg) return eQCWWAN_ERR_INVALID_ARG;
    if (received < QM_MSG_HEADER_SIZE) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    if (le16(pMsg + 2) > received - QM_MSG_HEADER_SIZE) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    return eQCWWAN_ERR_NONE;
}

eQCWWANError qmunpackresp(BYTE *pMdmResp, BYTE *pResp, const qmTlvUnpackerItem *pMap, WORD messageId) {
    if (!pMdmResp || !pResp || !pMap) return eQCWWAN_ERR_INVALID_ARG;
    if (t_read.active) return eQCWWAN_ERR_INTERNAL;
    if (le16(pMdmResp) != messageId) return eQCWWAN_ERR_INVALID_QMI_RSP;
    const BYTE *run = pMdmResp + QM_MSG_HEADER_SIZE;
    const std::size_t runLen = le16(pMdmResp + 2);
    RunIndex index; // NOLINT(cppcoreguidelines-pro-type-member-init): filled by indexRun
    if (!indexRun(run, runLen, index)) return eQCWWAN_ERR_MALFORMED_QMI_RSP;

    t_result = ResultSeen{};
    t_read.active = true;
    qm_readSpan = &t_read.span;
    // The first TLV of each row's type goes to its unpacker, in the map's order.
    const eQCWWANError rc = unpackRows(index, pMdmResp, pResp, pMap);
    t_read.active = false;
    qm_readSpan = nullptr;
    if (rc != eQCWWAN_ERR_NONE) return rc;
    if (t_result.seen && t_result.result != 0)
        return static_cast<eQCWWANError>(eQCWWAN_ERR_QMI_OFFSET + t_result.error);
    return eQCWWAN_ERR_NONE;
}

eQCWWANError qmUnpackTlvResultCode(BYTE *, BYTE *pResp) { return unpackResult(pResp); }
eQCWWANError qm_result_code_tlv_unpack(BYTE *, BYTE *pResp) { return unpackResult(pResp); }

eQCWWANError qmQmiVerifyResponseTLVlength(BYTE *, WORD expected) {
    if (!t_read.active) return eQCWWAN_ERR_INTERNAL;
    const qmReadSpan &r = t_read.span;
    return r.end - r.value == expected ? eQCWWAN_ERR_NONE : eQCWWAN_ERR_MALFORMED_QMI_RSP;
}

WORD qmQmiGetResponseTLVlength(BYTE *) {
    return t_read.active ? static_cast<WORD>(t_read.span.end - t_read.span.value) : 0;
}

WORD qmQmiGetResponseTLVremaining(BYTE *) {
    return t_read.active ? static_cast<WORD>(t_read.span.end - t_read.span.at) : 0;
}



eQCWWANError qmQmiExtractStringN(BYTE *, CHAR *pDest, nuv_uint32 size) {
    if (!t_read.active) return eQCWWAN_ERR_INTERNAL;
    if (!pDest) return eQCWWAN_ERR_INVALID_ARG;
    if (size == 0) return eQCWWAN_ERR_BUFFER_SZ;
    qmReadSpan &r = t_read.span;
    const BYTE *from = r.at;
    std::size_t n = static_cast<std::size_t>(r.end - from);
    if (n > size - 1) n = size - 1;
    r.at = r.end; // the text takes the rest of the value
    pDest[copyText(pDest, from, n)] = '\0';
    return eQCWWAN_ERR_NONE;
}

eQCWWANError qmQmiExtractString(BYTE *pTlvData, CHAR *pDest, BYTE size) {
    return qmQmiExtractStringN(pTlvData, pDest, size);
}

// A free slot lent to the calling thread, or null; under g_poolLock.
PoolSlot *lendFreeSlot() {
    for (auto &s : g_pool) {
        if (!s.lent) {
            s.lent = true;
            if (t_heldCount < kHeldMax) t_held[t_heldCount++] = &s;
            return &s;
        }
    }
    return nullptr;
}

BYTE *qmgetreqbkp(void) {
    pthread_once(&g_poolOnce, initPool);
    pthread_mutex_lock(&g_poolLock);
    PoolSlot *slot = nullptr;
    while (!(slot = lendFreeSlot())) pthread_cond_wait(&g_poolFreed, &g_poolLock);
    pthread_mutex_unlock(&g_poolLock);
    return slot->request;
}

BYTE *qmgetreqbkpwithin(nuv_uint32 *pMsLeft) {
    if (!pMsLeft) return nullptr;
    pthread_once(&g_poolOnce, initPool);
    const timespec start = monotonicNow();
    timespec deadline = start;
    deadline.tv_sec += static_cast<time_t>(*pMsLeft / 1000);
    deadline.tv_nsec += static_cast<long>(*pMsLeft % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    pthread_mutex_lock(&g_poolLock);
    PoolSlot *slot = lendFreeSlot();
    if (slot) { // lent at once: the caller's time is untouched
        pthread_mutex_unlock(&g_poolLock);
        return slot->request;
    }
    while (!(slot = lendFreeSlot())) {
        const int rc = pthread_cond_timedwait(&g_poolFreed, &g_poolLock, &deadline);
        if (rc == ETIMEDOUT) {
            slot = lendFreeSlot();
            break;
        }
    }
    pthread_mutex_unlock(&g_poolLock);
    const long long waited = msBetween(start, monotonicNow());
    *pMsLeft = waited >= static_cast<long long>(*pMsLeft) ? 0 : *pMsLeft - static_cast<nuv_uint32>(waited);
    return slot ? slot->request : nullptr;
}

void qmrelreqbkpbuf(BYTE *pReqBuf) {
    PoolSlot *slot = nullptr;
    for (auto &s : g_pool) {
        if (s.request == pReqBuf) slot = &s;
    }
    if (!slot) return;
    for (unsigned i = 0; i < t_heldCount; ++i) {
        if (t_held[i] == slot) {
            for (unsigned j = i + 1; j < t_heldCount; ++j) t_held[j - 1] = t_held[j];
            --t_heldCount;
            break;
        }
    }
    pthread_once(&g_poolOnce, initPool);
    pthread_mutex_lock(&g_poolLock);
    slot->lent = false;
    // Every waiter looks again: one whose time ran out must not swallow the only wake-up.
    pthread_cond_broadcast(&g_poolFreed);
    pthread_mutex_unlock(&g_poolLock);
}

void qmrelreqbkp(void) {
    if (t_heldCount == 0) return;
    qmrelreqbkpbuf(t_held[t_heldCount - 1]->request);
}

BYTE *qmreqbkresparea(BYTE *pReqBuf, nuv_uint32 *pRoom) {
    for (auto &s : g_pool) {
        if (s.request == pReqBuf) {
            if (pRoom) *pRoom = kRespAreaSize;
            return s.response;
        }
    }
    return nullptr;
}

eQCWWANError PutByte(BYTE *, BYTE value) { return putLe(value, 1); }
eQCWWANError PutWord(BYTE *, WORD value) { return putLe(value, 2); }
eQCWWANError PutLong(BYTE *, ULONG value) { return putLe(value, 4); }
eQCWWANError Put64(BYTE *, ULONGLONG value) { return putLe(value, 8); }

eQCWWANError PutEmptyValue(BYTE *) {
    WriteCursor &w = t_write;
    if (!w.active) return eQCWWAN_ERR_INTERNAL;
    if (w.off > w.cap) return eQCWWAN_ERR_BUFFER_SZ; // no room for the TLV's own header
    w.sendEmpty = true;
    return eQCWWAN_ERR_NONE;
}

eQCWWANError PutBytes(BYTE *, const BYTE *pData, nuv_uint32 n) {
    WriteCursor &w = t_write;
    if (!w.active) return eQCWWAN_ERR_INTERNAL;
    if (w.off > w.cap || w.cap - w.off < n) return eQCWWAN_ERR_BUFFER_SZ;
    if (n != 0) std::memcpy(w.base + w.off, pData, n);
    w.off += n;
    return eQCWWAN_ERR_NONE;
}

eQCWWANError GetByte(BYTE *, BYTE *pValue) { return getLe(pValue); }
eQCWWANError GetWord(BYTE *, WORD *pValue) { return getLe(pValue); }
eQCWWANError GetLong(BYTE *, ULONG *pValue) { return getLe(pValue); }
eQCWWANError GetLongLong(BYTE *, ULONGLONG *pValue) { return getLe(pValue); }

eQCWWANError GetWordBe(BYTE *, WORD *pValue) {
    if (!pValue) return eQCWWAN_ERR_INVALID_ARG;
    const BYTE *at = nullptr;
    if (eQCWWANError rc = getBytes(&at, 2)) return rc;
    *pValue = static_cast<WORD>((at[0] << 8) | at[1]);
    return eQCWWAN_ERR_NONE;
}

void *slmemset(void *pDest, int value, nuv_uint32 count) { return std::memset(pDest, value, count); }
void *slmemcpy(void *pDest, const void *pSrc, nuv_uint32 count) { return std::memcpy(pDest, pSrc, count); }
nuv_uint32 slstrlen(const CHAR *pStr) { return static_cast<nuv_uint32>(std::strlen(pStr)); }
CHAR *slstrncpy(CHAR *pDest, const CHAR *pSrc, nuv_uint32 count) { return std::strncpy(pDest, pSrc, count); }

#define QM_CORE_ALIASES(prefix)                                                                        \
    QM_EXPORT_ALIAS(prefix, qmbuild)                                                                   \
    QM_EXPORT_ALIAS(prefix, qmunpackresp)                                                              \
    QM_EXPORT_ALIAS(prefix, qmUnpackTlvResultCode)                                                     \
    QM_EXPORT_ALIAS(prefix, qm_result_code_tlv_unpack)                                                 \
    QM_EXPORT_ALIAS(prefix, qmQmiVerifyResponseTLVlength)                                              \
    QM_EXPORT_ALIAS(prefix, qmQmiGetResponseTLVlength)                                                 \
    QM_EXPORT_ALIAS(prefix, qmQmiExtractString)                                                        \
    QM_EXPORT_ALIAS(prefix, qmgetreqbkp)                                                               \
    QM_EXPORT_ALIAS(prefix, qmrelreqbkp)                                                               \
    QM_EXPORT_ALIAS(prefix, PutByte)                                                                   \
    QM_EXPORT_ALIAS(prefix, PutWord)                                                                   \
    QM_EXPORT_ALIAS(prefix, PutLong)                                                                   \
    QM_EXPORT_ALIAS(prefix, Put64)                                                                     \
    QM_EXPORT_ALIAS(prefix, PutBytes)                                                                  \
    QM_EXPORT_ALIAS(prefix, GetByte)                                                                   \
    QM_EXPORT_ALIAS(prefix, GetWord)                                                                   \
    QM_EXPORT_ALIAS(prefix, GetLong)                                                                   \
    QM_EXPORT_ALIAS(prefix, GetLongLong)                                                               \
    QM_EXPORT_ALIAS(prefix, GetWordBe)                                                                 \
    QM_EXPORT_ALIAS(prefix, slmemset)                                                                  \
    QM_EXPORT_ALIAS(prefix, slmemcpy)                                                                  \
    QM_EXPORT_ALIAS(prefix, slstrlen)                                                                  \
    QM_EXPORT_ALIAS(prefix, slstrncpy)
QM_CORE_ALIASES(NUVSDKLITE_)
QM_CORE_ALIASES(NUVSDKLITEFW_)
QM_CORE_ALIASES(NUVSDKLITELIBSDP_)

} // extern "C"
