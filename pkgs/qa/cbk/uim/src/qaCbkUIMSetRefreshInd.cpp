// UIM refresh indication (0x0033), TLV 0x10: stage, mode, session type and AID length (1 byte
// each), the AID, the number of files (2 bytes), then per file its id (2 bytes), the path length
// in bytes (1 byte) and the path as little-endian 16-bit file ids (a path of the master file and
// one directory, 00 3F FF 7F, has length 4). Members are stored in order as they are read.
//
// The record has room for 255 files: a larger count stores the first 255, sets numOfFiles to 255
// and returns eQCWWAN_ERR_BUFFER_SZ, so the record stays consistent for whoever walks it. An odd
// path length cannot be a run of file ids: eQCWWAN_ERR_MALFORMED_QMI_RSP. A value that ends
// inside a file leaves numOfFiles at the files read whole: the application is handed the record
// whatever the decoder returned, and entries past a short read hold an earlier indication's files.
// Exported under the
// NUVSDKLITE_ prefix too, and calls the message core under that prefix.
#include "modemapi/qacbkuim.h"
#include "modemapi/qauim.h"
#include "qaTlv.hpp"

namespace {

eQCWWANError readFile(qa::Reader &in, fileInfo &file) {
    BYTE pathBytes = 0;
    in.get<WORD>(&file.fileID).get<BYTE>(&pathBytes);
    if (eQCWWANError rc = in.status()) return rc;
    if (pathBytes % 2 != 0) return eQCWWAN_ERR_MALFORMED_QMI_RSP;
    file.pathLen = static_cast<BYTE>(pathBytes / 2);
    for (BYTE i = 0; i < file.pathLen; ++i) in.get<WORD>(&file.path[i]);
    return in.status();
}

} // namespace

extern "C" {

eQCWWANError UnpackCbkTlvRefreshEvent(BYTE *pTlvData, BYTE *pResp) {
    UIMRefreshEvent *event = qa::as<UIMRefreshEvent>(pResp);
    qa::Reader in(pTlvData);
    in.get<BYTE>(&event->stage).get<BYTE>(&event->mode).get<BYTE>(&event->sessionType).get<BYTE>(&event->aidLength);
    if (eQCWWANError rc = in.status()) return rc;
    WORD files = 0;
    in.bytes(event->aid, event->aidLength).get<WORD>(&files);
    if (eQCWWANError rc = in.status()) return rc;
    const bool tooMany = files > QA_UIM_MAX_FILES;
    event->numOfFiles = tooMany ? static_cast<WORD>(QA_UIM_MAX_FILES) : files;
    for (WORD i = 0; i < event->numOfFiles; ++i) {
        if (eQCWWANError rc = readFile(in, event->arrfileInfo[i])) {
            event->numOfFiles = i;
            return rc;
        }
    }
    return tooMany ? eQCWWAN_ERR_BUFFER_SZ : eQCWWAN_ERR_NONE;
}

eQCWWANError UpkQmiCbkUIMSetRefreshInd(BYTE *pMdmResp, UIMRefreshEvent *pInd) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_CBK_REFRESH_EVENT, UnpackCbkTlvRefreshEvent},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qa::unpackIndication<NUVSDKLITE_qmunpackresp>(pMdmResp, pInd, map, eQMI_UIM_REFRESH_IND);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, UnpackCbkTlvRefreshEvent)
QM_EXPORT_ALIAS(NUVSDKLITE_, UpkQmiCbkUIMSetRefreshInd)

} // extern "C"
