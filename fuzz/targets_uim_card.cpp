// UIM card status, PIN operation and read transparent unpackers, every destination given and sized
// exactly, so that a write past the room the caller declared is caught.
#include "modemapi/qauim.h"
#include "unpack_targets.hpp"

namespace {

// Shared by the verify, unblock and change PIN targets, which all take QmiUimPinOperationResp:
// retries left, token and card result each get a zeroed local.
eQCWWANError pinOperation(BYTE *m, eQCWWANError (*upk)(BYTE *, QmiUimPinOperationResp *)) {
    remainingRetries left{};
    ULONG token = 0;
    UIMCardResult sw{};
    QmiUimPinOperationResp r{};
    r.pRetriesLeft = &left;
    r.pToken = &token;
    r.pCardResult = &sw;
    return upk(m, &r);
}

const fuzzreg::Register uimCard{
    {"UimGetCardStatus", eQMI_UIM_GET_CARD_STATUS,
     [](BYTE *m) {
         UIMCard card[1];
         UIMCardStatusInfo status{};
         // cardRoom is 1, the length of card, so the declared room and the real array agree.
         status.cardRoom = 1;
         status.pCards = card;
         QmiUimGetCardStatusResp r{};
         r.pCardStatus = &status;
         return UpkQmiUimGetCardStatus(m, &r);
     }},
    {"UimVerifyPin", eQMI_UIM_VERIFY_PIN, [](BYTE *m) { return pinOperation(m, UpkQmiUimVerifyPin); }},
    {"UimUnblockPin", eQMI_UIM_UNBLOCK_PIN, [](BYTE *m) { return pinOperation(m, UpkQmiUimUnblockPin); }},
    {"UimChangePin", eQMI_UIM_CHANGE_PIN, [](BYTE *m) { return pinOperation(m, UpkQmiUimChangePin); }},
    {"UimReadTransparent", eQMI_UIM_READ_TRANSPARENT,
     [](BYTE *m) {
         UIMCardResult sw{};
         BYTE content[16];
         WORD length = 0;
         ULONG token = 0;
         BYTE encrypted = 0;
         QmiUimReadTransparentResp r{};
         r.pCardResult = &sw;
         // contentRoom is sizeof content, 16 bytes, which matches the array that pContent points
         // at; pContentLength gets its own WORD.
         r.contentRoom = sizeof content;
         r.pContentLength = &length;
         r.pContent = content;
         r.pToken = &token;
         r.pEncrypted = &encrypted;
         return UpkQmiUimReadTransparent(m, &r);
     }},
};

} // namespace
