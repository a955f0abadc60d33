// SAR set RF state (0x0001): TLV 0x01 carries the state (4 bytes); the response is the result only.
#include "modemapi/qasar.h"
#include "qaTlv.hpp"

extern "C" {

// Builds the SAR set-RF-state request and reads its reply: the packer zeroes a request struct,
// stores the state, and passes it to qmbuild with a map pairing the state TLV with this builder,
// which writes the 4-byte value; the unpacker maps only the result code.
eQCWWANError BuildTlvSarRFState(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<ULONG>(pBuf, qa::as<QmiSarZEKASetRFStateReq>(pParam)->RFSarState);
}

eQCWWANError PkQmiSarZEKASetRFState(WORD *pMlength, BYTE *pParamField, ULONG RFSarState) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_SAR_RF_STATE, BuildTlvSarRFState},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiSarZEKASetRFStateReq req;
    // Zeroing first leaves any request field not set below at 0 when the builder reads the struct.
    slmemset(&req, 0, sizeof(req));
    req.RFSarState = RFSarState;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_SAR_ZEKA_SET_RF_STATE, pMlength);
}

eQCWWANError UpkQmiSarZEKASetRFState(BYTE *pMdmResp, QmiSarZEKASetRFStateResp *pApiResp) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qmUnpackTlvResultCode},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, eQMI_SAR_ZEKA_SET_RF_STATE);
}

} // extern "C"
