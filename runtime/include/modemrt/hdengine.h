/*
 * The runtime's HDLC engine, beyond what the library calls (modemapi/hdlc.h).
 *
 * Frames: the escaped packet, then its frame check (CRC-16/X-25 of the packet, low byte first,
 * escaped too), then a closing flag 0x7E. The escape 0x7D goes before any 0x7E or 0x7D of the
 * frame, which is then sent XOR 0x20. A frame may also open with a flag; runs of flags are idle.
 *
 * Transmit requests (the six values of hdTxPacket):
 *   txarg1  packet address, low 32 bits
 *   txarg2  packet length in bytes
 *   txarg3  packet address, high 32 bits (0 where addresses are 32 bits)
 *   txarg4  the caller's token, handed back when the frame has been written
 *   txarg5  options (HD_TXOPT_...)
 *   txarg6  the caller's tag, handed back with the token
 * Requests wait in the engine's queue, each holding one of HD_TX_POOL_BLOCKS request blocks,
 * until hdtxtake writes them out. The packet must stay in place until then.
 *
 * Receive: bytes up to a flag are one frame. A frame of at least one packet byte whose check holds
 * is marked for delivery; a shorter one, one whose check fails and one aborted by 0x7D 0x7E are
 * dropped. The two check bytes are held back, so only packet bytes are stored. While a frame is
 * collected its bytes are marked for delivery, so a packet cut short by the layer's limit is
 * delivered (flagged as an overflow); the rest of that frame is skipped up to its flag.
 * The receive context (first argument of every delivery) is hdinit's argument.
 */
#ifndef MODEMRT_HDENGINE_H
#define MODEMRT_HDENGINE_H

#include <stdint.h>

#include "modemapi/hdlc.h"

QM_BEGIN_DECLS

#define HD_FLAG 0x7E
#define HD_ESCAPE 0x7D
#define HD_ESCAPE_XOR 0x20

/* Transmit request blocks in the pool. */
#define HD_TX_POOL_BLOCKS 8
/* Options (txarg5). */
#define HD_TXOPT_OPENFLAG 0x1u /* open the frame with a flag as well */

/* The halves of a packet address, for txarg1 and txarg3. */
static inline nuv_uint32 hdtxaddrlo(const void *packetp) { return (nuv_uint32)(uintptr_t)packetp; }
static inline nuv_uint32 hdtxaddrhi(const void *packetp) {
    return (nuv_uint32)((uint64_t)(uintptr_t)packetp >> 32);
}

/* Bytes a packet takes on the wire at most: every byte and check byte escaped, two flags. */
#define HD_FRAMED_MAX(length) (2u * ((length) + 2u) + 2u)

/* The transmit task: writes queued frames, oldest first, into outp while the whole frame fits in
 * what is left of room; returns the bytes written. Each frame written returns its block to the
 * pool and hands its token and tag to the completion function, if one is set. */
nuv_uint32 hdtxtake(nuv_uint8 *outp, nuv_uint32 room);
typedef void (*hdtxdonefp)(nuv_uint32 token, nuv_uint16 tag);
void hdtxsetdone(hdtxdonefp donefp);
/* Request blocks free in the pool. */
nuv_uint16 hdtxfree(void);

/* Told of every hdrxreset, with its argument (null: nobody). */
typedef void (*hdrxresetfp)(int delivered);
void hdrxsetresetobserver(hdrxresetfp observerfp);

/*
 * The scripted engine, for tests of the layer: while a script is set, hdrxdllstate returns each raw
 * byte unchanged and sets the receive flags from the next step; past the last step all three are
 * 0. hdrxscript(NULL, 0), hdinit or hdRxInit return to the framing engine. The steps must stay in
 * place while the script runs.
 */
typedef struct hdrxstep {
    nuv_uint32 collecting;
    nuv_uint32 complete;
    nuv_uint16 deliver;
} hdrxstep;
void hdrxscript(const hdrxstep *stepsp, nuv_uint32 count);

QM_END_DECLS

#endif
