/*
 * HDLC packet layer: queues packets for framed transmission and hands every complete received
 * packet to the caller. The framing itself (flags, escapes, frame check) is the runtime's HDLC
 * engine's; its blocks and operations are declared here as the layer uses them.
 */
#ifndef MODEMAPI_HDLC_H
#define MODEMAPI_HDLC_H

#include "qmtypes.h"

QM_BEGIN_DECLS

/* Longest packet the receive side keeps; the store of byte 1025 ends a packet as an overflow, so
 * the engine's packet buffer holds at least HD_RX_PACKET_ROOM bytes. */
#define HD_RX_PACKET_MAX 1024
#define HD_RX_PACKET_ROOM (HD_RX_PACKET_MAX + 1)

/* Header of a block of the engine's buffer pool. */
typedef struct mmbufhdr {
    struct mmbufhdr *mmnextp;
} mmbufhdr;

/* The engine's pool of fixed-size blocks: a free list. */
typedef struct mmpool {
    mmbufhdr *mmfreep;
    nuv_uint16 mmfree;  /* blocks on the free list */
    nuv_uint16 mmtotal; /* blocks the pool owns */
} mmpool;

/* A transmit request: the six values of hdTxPacket, in order, after the pool's header. What each
 * value means is the engine's. */
typedef struct hdtxreqbk {
    mmbufhdr txhdr;
    nuv_uint32 txarg1;
    nuv_uint16 txarg2;
    nuv_uint32 txarg3;
    nuv_uint32 txarg4;
    nuv_uint32 txarg5;
    nuv_uint16 txarg6;
} hdtxreqbk;

/* Transmit control block: the request pool (the engine keeps the rest of its state to itself). */
typedef struct hdtxctlbk {
    mmpool txpool;
} hdtxctlbk;

/* Receive control block. */
typedef struct hdrxctlbk {
    nuv_uint32 rxcontext;    /* first argument of every delivery */
    nuv_uint8 *rxstartp;     /* packet buffer, HD_RX_PACKET_ROOM bytes at least */
    nuv_uint8 *rxcurp;       /* next free byte of the packet buffer */
    nuv_uint32 rxcollecting; /* the byte just decoded belongs to the packet */
    nuv_uint32 rxcomplete;   /* the packet has ended */
    nuv_uint16 rxdeliver;    /* the ended packet is to be delivered (0: dropped) */
} hdrxctlbk;

/* Delivery of one received packet: length bytes at packetp (the engine's buffer, valid during the
 * call), overflow 1 when the packet ran past HD_RX_PACKET_MAX and was cut at HD_RX_PACKET_ROOM. */
typedef void (*hdrxdeliverfp)(nuv_uint32 rxcontext, nuv_uint8 *packetp, nuv_uint16 length, int overflow);

/*
 * Queues one transmit request with the engine, the six values copied unchanged. No request block
 * free in the engine's pool is a defect of the caller's pacing: reported through erAbort, which
 * does not return.
 */
void hdTxPacket(nuv_uint32 txarg1, nuv_uint16 txarg2, nuv_uint32 txarg3, nuv_uint32 txarg4, nuv_uint32 txarg5,
                nuv_uint16 txarg6);

/*
 * Feeds count received bytes through the engine's receive state machine and calls deliverfp with
 * every packet that ends among them and that the engine marks for delivery; the others are
 * dropped. A packet still open after the last byte continues with the next call. The overflow
 * indication of a delivery is that packet's own. A null rxbytesp with a count above 0, or a null
 * deliverfp: nothing is fed.
 */
void hdRxPacket(nuv_uint8 *rxbytesp, nuv_uint16 count, hdrxdeliverfp deliverfp);

/* Starts both directions of the engine: hdTxInit(arg), then hdRxInit(arg). Called once, before
 * either direction is used. */
void hdinit(nuv_uint32 arg);

/* The runtime's HDLC engine. */
hdtxctlbk *hdGetTxCtlBk(void);
hdrxctlbk *hdGetRxCtlBk(void);
void hdTxInit(nuv_uint32 arg);
void hdRxInit(nuv_uint32 arg);
/* A request block from the pool, or null when none is free. */
hdtxreqbk *mmbufget(mmpool *poolp);
/* Queues a request block for transmission; the engine returns it to its pool once sent. */
void hdsend(hdtxreqbk *reqp);
/* Decodes the raw byte at rawp: returns the decoded byte and sets rxcollecting, rxcomplete and
 * rxdeliver of the receive control block. */
nuv_uint8 hdrxdllstate(nuv_uint8 *rawp);
/* Begins the next packet: rxcurp back to rxstartp, rxcomplete and rxcollecting cleared. delivered
 * is 1 after a delivery, 0 after a drop. */
void hdrxreset(hdrxctlbk *rxp, int delivered);

QM_END_DECLS

#endif
