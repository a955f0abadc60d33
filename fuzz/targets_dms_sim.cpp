/*
 * Registers the DMS SIM unpackers for PIN protection, verification and unblocking, control-key
 * status, protection and unblocking, and card state. All seven go through allGiven, which
 * value-initializes the response and points each pointer-to-member listed in its template
 * arguments at its own zeroed ULONG, so the table entry alone says which destinations are given.
 * The using aliases only shorten those argument lists.
 */
#include "modemapi/qadmssim.h"
#include "unpack_targets.hpp"

namespace {

// Every destination of these responses is a ULONG; all of them are given.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *), ULONG *Resp::*...Members>
eQCWWANError allGiven(BYTE *m) {
    ULONG values[sizeof...(Members)] = {};
    Resp resp{};
    // The comma fold runs left to right, so i++ assigns the members in the order listed: for
    // CkStatus, pFacilityStatus gets values[0], pVerifyRetriesLeft values[1] and
    // pUnblockRetriesLeft values[2]; values has exactly one slot per member.
    unsigned i = 0;
    ((resp.*Members = &values[i++]), ...);
    return Upk(m, &resp);
}

using SetPin = QmiDmsUIMSetPINProtectionResp;
using VerifyPin = QmiDmsUIMVerifyPINResp;
using UnblockPin = QmiDmsUIMUnblockPINResp;
using CkStatus = QmiDmsUIMGetCkStatusResp;
using SetCk = QmiDmsUIMSetCkProtectionResp;
using UnblockCk = QmiDmsUIMUnblockCkResp;
using CardState = QmiDmsUIMGetStateResp;

const fuzzreg::Register dmsSim{
    {"DmsUIMSetPINProtection", eQMI_DMS_UIM_SET_PIN_PROT,
     allGiven<SetPin, UpkQmiDmsUIMSetPINProtection, &SetPin::pVerifyRetriesLeft, &SetPin::pUnblockRetriesLeft>},
    {"DmsUIMVerifyPIN", eQMI_DMS_UIM_PIN_VERIFY,
     allGiven<VerifyPin, UpkQmiDmsUIMVerifyPIN, &VerifyPin::pVerifyRetriesLeft, &VerifyPin::pUnblockRetriesLeft>},
    {"DmsUIMUnblockPIN", eQMI_DMS_UIM_PIN_UNBLOCK,
     allGiven<UnblockPin, UpkQmiDmsUIMUnblockPIN, &UnblockPin::pVerifyRetriesLeft,
              &UnblockPin::pUnblockRetriesLeft>},
    {"DmsUIMGetCkStatus", eQMI_DMS_UIM_GET_CK_STATUS,
     allGiven<CkStatus, UpkQmiDmsUIMGetCkStatus, &CkStatus::pFacilityStatus, &CkStatus::pVerifyRetriesLeft,
              &CkStatus::pUnblockRetriesLeft>},
    {"DmsUIMSetCkProtection", eQMI_DMS_UIM_SET_CK_PROT,
     allGiven<SetCk, UpkQmiDmsUIMSetCkProtection, &SetCk::pVerifyRetriesLeft>},
    {"DmsUIMUnblockCk", eQMI_DMS_UIM_UNBLOCK_CK,
     allGiven<UnblockCk, UpkQmiDmsUIMUnblockCk, &UnblockCk::pUnblockRetriesLeft>},
    {"DmsUIMGetState", eQMI_DMS_UIM_GET_STATE, allGiven<CardState, UpkQmiDmsUIMGetState, &CardState::pUIMState>},
};

} // namespace
