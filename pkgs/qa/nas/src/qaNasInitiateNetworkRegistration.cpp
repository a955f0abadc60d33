// NAS network registration (0x22): TLV 0x01 carries the register action's low 8 bits; TLV 0x10
// (MCC, MNC, radio access technology) goes with every action other than automatic registration (1).
// The response is the result only.
#include "modemapi/qanas.h"
#include "qaTlv.hpp"

namespace {
constexpr ULONG kAutomaticRegistration = 1;
}

extern "C" {

eQCWWANError BuildTlvRegisterAction(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QmiNasInitiateNetworkRegistrationReq>(pParam)->regAction);
}

// The whole action is compared: 0x101 goes as 0x01 in TLV 0x01 but is not automatic registration.
eQCWWANError BuildTlvManualRegisterInformation(BYTE *pBuf, BYTE *pParam) {
    const auto *req = qa::as<QmiNasInitiateNetworkRegistrationReq>(pParam);
    if (req->regAction == kAutomaticRegistration) return eQCWWAN_ERR_NONE;
    return qa::Writer(pBuf).put<WORD>(req->mcc).put<WORD>(req->mnc).put<BYTE>(req->rat).status();
}

eQCWWANError PkQmiNasInitiateNetworkRegistration(WORD *pMlength, BYTE *pParamField, ULONG regAction, WORD mcc,
                                                 WORD mnc, ULONG rat) {
    static const qmTlvBuilderItem map[] = {
        {eTLV_NAS_REGISTER_ACTION, BuildTlvRegisterAction},
        {eTLV_NAS_MANUAL_REGISTER_INFO, BuildTlvManualRegisterInformation},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QmiNasInitiateNetworkRegistrationReq req;
    slmemset(&req, 0, sizeof(req));
    req.regAction = regAction;
    req.mcc = mcc;
    req.mnc = mnc;
    req.rat = rat;
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&req), map, eQMI_NAS_REGISTER_NET, pMlength);
}

eQCWWANError UpkQmiNasInitiateNetworkRegistration(BYTE *pMdmResp, QmiNasInitiateNetworkRegistrationResp *pApiResp) {
    return qa::unpackResultOnly(pMdmResp, pApiResp, eQMI_NAS_REGISTER_NET);
}

} // extern "C"
