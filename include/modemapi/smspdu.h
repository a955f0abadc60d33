/*
 * SMS PDUs (GSM/WCDMA point to point): text to SMS-SUBMIT PDUs and received or stored PDUs back to
 * text, as WMS raw send, raw read and the new-message indication carry them (message format 6).
 *
 * A raw buffer is the SMS centre's address field (a length byte counting the octets that follow;
 * 0 = the modem's default centre) followed by the transfer PDU. No function allocates: the caller
 * gives every buffer, and every length read from a PDU is checked against the bytes given before a
 * byte is read, so a PDU whose lengths run past its end is refused, never read past.
 *
 * Texts are UTF-8. A text goes out in the GSM 7-bit default alphabet (with its extension table)
 * when every character has a code there, in UCS-2 otherwise (characters beyond U+FFFF as surrogate
 * pairs). A text too long for one message is split into concatenated parts, each with a user-data
 * header carrying the caller's 8-bit reference, the part count and the part's number: 153 septets or
 * 67 UCS-2 units per part (160 and 70 without a header); an escaped character or a surrogate pair is
 * never cut between parts.
 */
#ifndef MODEMAPI_SMSPDU_H
#define MODEMAPI_SMSPDU_H

#include "qmtypes.h"

QM_BEGIN_DECLS

typedef enum eSmsPduResult {
    eSMS_PDU_OK = 0,
    eSMS_PDU_BAD_ARGUMENT = 1,  /* a null pointer, a number that is not [+]1-20 digits, text not UTF-8 */
    eSMS_PDU_TRUNCATED = 2,     /* a length in the PDU runs past the bytes given */
    eSMS_PDU_MALFORMED = 3,     /* a field holds a value no PDU may hold (an address of 21+ digits,
                                   a user-data length above 160 septets or 140 octets, ...) */
    eSMS_PDU_UNSUPPORTED = 4,   /* a message type this codec does not read (reserved type 3) */
    eSMS_PDU_NO_ROOM = 5,       /* the caller's array or buffer is too small (the count needed is given) */
    eSMS_PDU_TOO_LONG = 6,      /* the text needs more than 255 parts */
    eSMS_PDU_INCOMPLETE = 7     /* joining: a part is missing, repeated or from another message */
} eSmsPduResult;

/* A short English description of a result, for messages to people. Never null. */
const char *smsPduResultText(eSmsPduResult result);

/* Room of one part's raw buffer: the longest centre field (12) and SMS-SUBMIT (158). */
#define SMS_PDU_RAW_ROOM 176
/* Most parts a text may be split into (the part count is one octet). */
#define SMS_PDU_MAX_PARTS 255

/* ---- Encoding SMS-SUBMIT ---------------------------------------------------------------------- */
typedef struct smsSubmitParams {
    const char *pNumber;        /* "+447700900123" (international) or "07700900123": 1 to 20 digits */
    const char *pSmsc;          /* the SMS centre in the same form, or null: the modem's default */
    const char *pText;          /* UTF-8; need not be terminated */
    ULONG textLength;           /* bytes of pText */
    ULONG validityMinutes;      /* 0: no validity period; else the shortest relative period that is
                                   at least this long, at most 63 weeks */
    BYTE reference;             /* the concatenation reference of a text sent in parts */
    BYTE statusReport;          /* nonzero: ask the network for a status report */
} smsSubmitParams;

typedef struct smsPduPart {
    BYTE raw[SMS_PDU_RAW_ROOM]; /* centre field, then the SMS-SUBMIT */
    WORD rawLength;             /* bytes of raw to send (WMS raw send's message) */
    WORD tpduLength;            /* bytes of the SMS-SUBMIT alone (what AT+CMGS counts) */
} smsPduPart;

/* Encodes the text as *pCount parts into pParts (room for `room` parts). With too little room the
 * result is eSMS_PDU_NO_ROOM, *pCount is the count needed and nothing is written: room 0 asks the
 * count. *pUcs2 (may be null) tells whether the text goes in UCS-2. */
QM_CHECKRETURN eSmsPduResult smsPduEncodeSubmit(const smsSubmitParams *pParams, smsPduPart *pParts, ULONG room,
                                                ULONG *pCount, BYTE *pUcs2);

/* The relative validity octet for a period of at least `minutes` (capped at 63 weeks, 0xFF). */
BYTE smsPduRelativeValidity(ULONG minutes);

/* ---- Decoding --------------------------------------------------------------------------------- */
typedef enum eSmsPduType {
    eSMS_PDU_DELIVER = 0,       /* a received message */
    eSMS_PDU_SUBMIT = 1,        /* a message to send, as stored in the outbox */
    eSMS_PDU_STATUS_REPORT = 2  /* the network's report on a sent message */
} eSmsPduType;

typedef enum eSmsPduCoding {
    eSMS_PDU_GSM7 = 0,          /* the text is the 7-bit text converted to UTF-8 */
    eSMS_PDU_8BIT = 1,          /* the text is the data as upper-case hexadecimal */
    eSMS_PDU_UCS2 = 2           /* the text is the UTF-16 text converted to UTF-8 */
} eSmsPduCoding;

/* A time stamp as the PDU gives it: the year as four digits (two-digit years above 70 read as 19YY,
 * the others as 20YY) and the offset from UTC in quarters of an hour. */
typedef struct smsPduTime {
    WORD year;
    BYTE month, day, hour, minute, second;
    signed char zoneQuarters;
} smsPduTime;

/* Most UTF-16 units in one PDU's user data (140 octets). */
#define SMS_PDU_MAX_UNITS 70
/* Longest decoded text of one PDU, with its terminator: 160 septets of 2-byte characters. */
#define SMS_PDU_TEXT_ROOM 324

typedef struct smsPduMessage {
    BYTE type;                  /* eSmsPduType */
    char smsc[24];              /* the centre, "+digits" or "digits"; empty when the field is empty */
    char address[48];           /* sender (DELIVER), destination (SUBMIT), recipient (status report):
                                   digits with '+' when international, or the alphanumeric sender */
    BYTE addressType;           /* the type-of-address octet (0x91 international, 0xD0 alphanumeric) */
    BYTE messageReference;      /* SUBMIT and status report */
    BYTE protocolId;
    BYTE dataCoding;            /* the data coding scheme octet as sent */
    BYTE coding;                /* eSmsPduCoding */
    BYTE hasTimestamp;          /* DELIVER and status report: the centre's time stamp */
    smsPduTime timestamp;
    BYTE hasValidity;           /* SUBMIT with a relative validity */
    BYTE validity;              /* the relative validity octet */
    BYTE status;                /* status report: TP-ST */
    smsPduTime dischargeTime;   /* status report */
    BYTE isPart;                /* a part of a concatenated message: the three below are set */
    WORD partReference;         /* 8- or 16-bit reference */
    BYTE partCount, partNumber;
    char text[SMS_PDU_TEXT_ROOM]; /* UTF-8, terminated; UCS-2 text may hold U+0000 before the end */
    WORD textLength;            /* bytes of text (the terminator stands at text[textLength]) */
    WORD unitCount;             /* UCS-2 text: its UTF-16 units as sent (a surrogate alone at either
                                   end shows as U+FFFD in text; smsPduJoin joins the units of the
                                   parts, so a character split between two parts comes back whole) */
    WORD units[SMS_PDU_MAX_UNITS];
} smsPduMessage;

/* Decodes one raw buffer (centre field first). On any result but eSMS_PDU_OK *pMessage holds no
 * meaning. */
QM_CHECKRETURN eSmsPduResult smsPduDecode(const BYTE *pRaw, ULONG length, smsPduMessage *pMessage);

/* Joins the texts of the parts of one concatenated message (same sender, reference and count; each
 * number from 1 to the count exactly once, in any order) into pText, terminated; UCS-2 parts are
 * joined as UTF-16 units before they are converted. A single message
 * that is not a part joins to its own text. eSMS_PDU_INCOMPLETE when a part is missing; with too
 * little room eSMS_PDU_NO_ROOM and *pLength the bytes needed besides the terminator. */
QM_CHECKRETURN eSmsPduResult smsPduJoin(const smsPduMessage *pParts, ULONG count, char *pText, ULONG room,
                                        ULONG *pLength);

QM_END_DECLS

#endif
