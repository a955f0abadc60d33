/*
 * The QMI message core: frames request bodies from builder maps, walks response bodies through
 * unpacker maps, lends request buffers, and offers the bounded Put and Get operations that codec
 * modules use.
 *
 * A QMI message starts with a 4-byte header, message id then TLV-run length (both little-endian),
 * followed by the TLVs: type (1 byte), value length (16 bits, little-endian), value.
 *
 * The core keeps the write or read position; the BYTE * that builders and unpackers pass to Put and
 * Get only names the message. Every Get is bounded by the value of the TLV being unpacked, every Put
 * by the room of the request buffer, so no module has to re-check a length against the message.
 */
#ifndef MODEMAPI_QMCORE_H
#define MODEMAPI_QMCORE_H

#include "qmerrno.h"
#include "qmtypes.h"

QM_BEGIN_DECLS

/* TLV types common to every message. */
typedef enum eQMITlvCommon {
    eTLV_RESULT_CODE = 0x02,
    eTLV_TYPE_INVALID = 0xFF
} eQMITlvCommon;

/* One row of a request map: the builder writes the value of TLV tlvType, or nothing to leave it out. */
typedef struct qmTlvBuilderItem {
    nuv_uint8 tlvType;
    eQCWWANError (*Builder)(BYTE *pBuf, BYTE *pParam);
} qmTlvBuilderItem;

/* One row of a response or indication map: the unpacker reads the value of TLV tlvType. */
typedef struct qmTlvUnpackerItem {
    nuv_uint8 tlvType;
    eQCWWANError (*Unpacker)(BYTE *pTlvData, BYTE *pResp);
} qmTlvUnpackerItem;

/* The decoded result TLV, first member of every response structure. */
typedef struct qmTlvResult {
    nuv_ulong TlvResultCode; /* 1 once a result TLV was read */
    nuv_uint16 DeviceResult; /* 0 success, 1 failure */
    nuv_uint16 DeviceError;  /* QMI error code */
} qmTlvResult;

/* The result record of the SDK-internal services: the same layout as qmTlvResult. */
typedef struct qm_qmi_result_tlv_values {
    nuv_ulong validresponse;
    nuv_uint16 result;
    nuv_uint16 error;
} qm_qmi_result_tlv_values;

/* Size of the QMI message header in front of the TLVs: message id and TLV-run length. */
#define QM_MSG_HEADER_SIZE 4u
/* Size of a TLV header: type and value length. */
#define QM_TLV_HEADER_SIZE 3u

/*
 * Writes at pParamField the message header and, for each map row up to eTLV_TYPE_INVALID, the TLV
 * its builder produces (a builder that writes nothing leaves its TLV out, unless it called
 * PutEmptyValue). *pMlength receives the length of the TLV run, so the whole message is
 * *pMlength + 4 bytes. pParamField must lie in a
 * buffer lent by qmgetreqbkp: its end bounds every write (eQCWWAN_ERR_BUFFER_SZ when reached).
 * A builder's error is returned as is.
 */
QM_CHECKRETURN eQCWWANError qmbuild(BYTE *pParamField, BYTE *pReqStruct, const qmTlvBuilderItem *pMap,
                                    WORD messageId, WORD *pMlength);

/*
 * Unpacks the message at pMdmResp into pResp through pMap. The message must have been accepted by
 * qmQmiCheckRxMessage (the receiving side does that); the walk never leaves the announced TLV run.
 *  - a message id other than messageId: eQCWWAN_ERR_INVALID_QMI_RSP, nothing unpacked;
 *  - a TLV whose length runs past the run: eQCWWAN_ERR_MALFORMED_QMI_RSP, nothing unpacked;
 *  - each map row gets the first TLV of its type (a later TLV of the same type is ignored);
 *    rows whose TLV is absent are not called; TLVs without a row are skipped;
 *  - the first unpacker error is returned at once;
 *  - otherwise, when a result unpacker ran and read a failure, eQCWWAN_ERR_QMI_OFFSET + its error
 *    code (the other TLVs are unpacked all the same); a message without result TLV is a success.
 */
QM_CHECKRETURN eQCWWANError qmunpackresp(BYTE *pMdmResp, BYTE *pResp, const qmTlvUnpackerItem *pMap,
                                         WORD messageId);

/*
 * Accepts a received QMI message of `received` bytes when its header fits and its announced TLV
 * run lies within what was received. Whatever receives messages calls it before handing them to
 * an unpacker. eQCWWAN_ERR_MALFORMED_QMI_RSP otherwise.
 */
QM_CHECKRETURN eQCWWANError qmQmiCheckRxMessage(const BYTE *pMsg, nuv_uint32 received);

/* Result unpackers: fill the leading qmTlvResult (resp. qm_qmi_result_tlv_values) of pResp. */
QM_CHECKRETURN eQCWWANError qmUnpackTlvResultCode(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError qm_result_code_tlv_unpack(BYTE *pTlvData, BYTE *pResp);

/* Non-zero (eQCWWAN_ERR_MALFORMED_QMI_RSP) when the current TLV's value length is not `expected`. */
QM_CHECKRETURN eQCWWANError qmQmiVerifyResponseTLVlength(BYTE *pTlvData, WORD expected);
/* Value length of the current TLV (0 outside an unpacker). */
QM_CHECKRETURN WORD qmQmiGetResponseTLVlength(BYTE *pTlvData);
/* Bytes of the current TLV's value not consumed yet (0 outside an unpacker). */
QM_CHECKRETURN WORD qmQmiGetResponseTLVremaining(BYTE *pTlvData);

/*
 * Copies the rest of the current value into pDest as NUL-terminated text: at most size - 1
 * characters, stopping at an embedded NUL; the rest of the value is consumed. Truncation is not an
 * error. size 0 writes nothing and returns eQCWWAN_ERR_BUFFER_SZ. qmQmiExtractStringN takes a
 * 32-bit size for destinations larger than 255 bytes.
 */
QM_CHECKRETURN eQCWWANError qmQmiExtractString(BYTE *pTlvData, CHAR *pDest, BYTE size);
QM_CHECKRETURN eQCWWANError qmQmiExtractStringN(BYTE *pTlvData, CHAR *pDest, nuv_uint32 size);

/*
 * The request buffer: the caller's alone from qmgetreqbkp to qmrelreqbkp, released exactly once.
 * Several threads may each hold one; qmgetreqbkp waits while every buffer is lent. Never null.
 */
BYTE *qmgetreqbkp(void);
/*
 * The request buffer with a bounded wait: *pMsLeft is the time the caller may wait on entry and
 * what is left of it on return. Null when no buffer was released within that time (nothing is
 * lent then). API functions take their buffer this way, inside their own time-out.
 */
BYTE *qmgetreqbkpwithin(nuv_uint32 *pMsLeft);
void qmrelreqbkp(void);
/* Releases the buffer with that address (qmrelreqbkp releases the calling thread's latest one). */
void qmrelreqbkpbuf(BYTE *pReqBuf);
/* Total size of one request buffer, headers included. */
#define QM_REQBUF_SIZE 8192u

/*
 * The response area that travels with a lent request buffer: where the request path stores the
 * received message, valid until the buffer is released. Null when pReqBuf is not a lent buffer.
 */
BYTE *qmreqbkresparea(BYTE *pReqBuf, nuv_uint32 *pRoom);

/* Appends 1, 2, 4 or 8 bytes (little-endian) at the write position of the TLV being built. */
QM_CHECKRETURN eQCWWANError PutByte(BYTE *pBuf, BYTE value);
QM_CHECKRETURN eQCWWANError PutWord(BYTE *pBuf, WORD value);
QM_CHECKRETURN eQCWWANError PutLong(BYTE *pBuf, ULONG value);
QM_CHECKRETURN eQCWWANError Put64(BYTE *pBuf, ULONGLONG value);
/* Sends the TLV being built even when its builder writes no bytes, as a TLV of length 0 (a text the
 * caller cleared); without it a builder that writes nothing leaves its TLV out. */
QM_CHECKRETURN eQCWWANError PutEmptyValue(BYTE *pBuf);

/*
 * Consumes 1, 2, 4, 8 bytes (little-endian) or 2 bytes (big-endian) of the current TLV's value.
 * Too few bytes left: eQCWWAN_ERR_MALFORMED_QMI_RSP and *pValue untouched.
 */
QM_CHECKRETURN eQCWWANError GetByte(BYTE *pTlvData, BYTE *pValue);
QM_CHECKRETURN eQCWWANError GetWord(BYTE *pTlvData, WORD *pValue);
QM_CHECKRETURN eQCWWANError GetLong(BYTE *pTlvData, ULONG *pValue);
QM_CHECKRETURN eQCWWANError GetLongLong(BYTE *pTlvData, ULONGLONG *pValue);
QM_CHECKRETURN eQCWWANError GetWordBe(BYTE *pTlvData, WORD *pValue);

/*
 * The value being unpacked as the span the codec helpers (qaTlv.hpp's Reader) read in place: it
 * starts at `value`, [at, end) is still to be read. Whoever advances `at` keeps it within `end`;
 * the Get operations above and the helpers share it. qm_readSpan points at the calling thread's
 * span while an unpacker runs and is null otherwise (a variable, not a call: it is read once per
 * field group on the hot path).
 */
typedef struct qmReadSpan {
    const BYTE *value;
    const BYTE *at;
    const BYTE *end;
} qmReadSpan;
extern __thread qmReadSpan *qm_readSpan;

/*
 * Appends n bytes as they are at the write position of the TLV being built: all of them, or none
 * and eQCWWAN_ERR_BUFFER_SZ when the request buffer has no room for them.
 */
QM_CHECKRETURN eQCWWANError PutBytes(BYTE *pBuf, const BYTE *pData, nuv_uint32 n);

/* Memory and string operations with 32-bit counts. */
void *slmemset(void *pDest, int value, nuv_uint32 count);
void *slmemcpy(void *pDest, const void *pSrc, nuv_uint32 count);
nuv_uint32 slstrlen(const CHAR *pStr);
CHAR *slstrncpy(CHAR *pDest, const CHAR *pSrc, nuv_uint32 count);

/* The same operations under the names that prefixed module groups call. */
#define QM_CORE_PREFIXED(prefix)                                                                       \
    QM_DECLARE_PREFIXED(prefix, qmbuild)                                                               \
    QM_DECLARE_PREFIXED(prefix, qmunpackresp)                                                          \
    QM_DECLARE_PREFIXED(prefix, qmUnpackTlvResultCode)                                                 \
    QM_DECLARE_PREFIXED(prefix, qm_result_code_tlv_unpack)                                             \
    QM_DECLARE_PREFIXED(prefix, qmQmiVerifyResponseTLVlength)                                          \
    QM_DECLARE_PREFIXED(prefix, qmQmiGetResponseTLVlength)                                             \
    QM_DECLARE_PREFIXED(prefix, qmQmiExtractString)                                                    \
    QM_DECLARE_PREFIXED_UNCHECKED(prefix, qmgetreqbkp)                                                 \
    QM_DECLARE_PREFIXED_UNCHECKED(prefix, qmrelreqbkp)                                                 \
    QM_DECLARE_PREFIXED(prefix, PutByte)                                                               \
    QM_DECLARE_PREFIXED(prefix, PutWord)                                                               \
    QM_DECLARE_PREFIXED(prefix, PutLong)                                                               \
    QM_DECLARE_PREFIXED(prefix, Put64)                                                                 \
    QM_DECLARE_PREFIXED(prefix, PutBytes)                                                              \
    QM_DECLARE_PREFIXED(prefix, GetByte)                                                               \
    QM_DECLARE_PREFIXED(prefix, GetWord)                                                               \
    QM_DECLARE_PREFIXED(prefix, GetLong)                                                               \
    QM_DECLARE_PREFIXED(prefix, GetLongLong)                                                           \
    QM_DECLARE_PREFIXED(prefix, GetWordBe)                                                             \
    QM_DECLARE_PREFIXED_UNCHECKED(prefix, slmemset)                                                    \
    QM_DECLARE_PREFIXED_UNCHECKED(prefix, slmemcpy)                                                    \
    QM_DECLARE_PREFIXED_UNCHECKED(prefix, slstrlen)                                                    \
    QM_DECLARE_PREFIXED_UNCHECKED(prefix, slstrncpy)
QM_CORE_PREFIXED(NUVSDKLITE_)
QM_CORE_PREFIXED(NUVSDKLITEFW_)
QM_CORE_PREFIXED(NUVSDKLITELIBSDP_)

QM_END_DECLS

#endif
