// The API end of an IPC channel: its control block stands for its IPC record.
#include "modemapi/ciipc.h"

extern "C" {

nuv_bool icinitapihndl(icipccb *icipccbp, nuv_uint16 channel, nuv_uint8 *channelnamep) {
    icipccbp->icipcindex = channel;
    return nuv_osapiipcopen(&icipccbp->icipcip, channel, channelnamep);
}

nuv_osipcresult icapi_send(icipccb *icipccbp, nuv_uint8 *buf, nuv_uint32 length) {
    return nuv_osapiipcwrite(&icipccbp->icipcip, buf, length);
}

nuv_osipcresult icapi_rcv(icipccb *icipccbp, nuv_uint8 *buf, nuv_uint32 *pLength, nuv_uint32 timeout) {
    return nuv_osapiipcread(&icipccbp->icipcip, buf, pLength, timeout);
}

} // extern "C"
