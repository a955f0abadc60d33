// The supplementary-service status queries (COLR, COLP, CNAP) answer with the same TLVs into query
// results of the same shape. Each query's module names its map rows; these read the values.
#pragma once

#include "modemapi/qavoice.h"
#include "qaTlv.hpp"

namespace qavoice {

// Resp: the message's response structure; Result: its member that points at the query result;
// Status: the result's member that points at the status pair.
template <class Resp, auto Result, auto Status>
struct SupsQuery {
    // The query result; null when the caller gave none, and then every value is skipped.
    static auto *result(BYTE *pResp) { return qa::as<Resp>(pResp)->*Result; }

    // Active status, then provision status; each is stored once read.
    static eQCWWANError status(BYTE *pTlvData, BYTE *pResp) {
        auto *r = result(pResp);
        auto *pair = r ? r->*Status : nullptr;
        if (!pair) return eQCWWAN_ERR_NONE;
        return qa::getTogether<BYTE>(pTlvData, &pair->ActiveStatus, &pair->ProvisionStatus);
    }

    static eQCWWANError failureCause(BYTE *pTlvData, BYTE *pResp) {
        auto *r = result(pResp);
        return r ? qa::getLeading<WORD>(pTlvData, r->pFailCause) : eQCWWAN_ERR_NONE;
    }

    static eQCWWANError alphaIdentifier(BYTE *pTlvData, BYTE *pResp) {
        auto *r = result(pResp);
        return r ? NUVSDKLITE_UnpackTlvCommonAlphaIdentifier(pTlvData, r->pAlphaIDInfo) : eQCWWAN_ERR_NONE;
    }

    static eQCWWANError controlResultType(BYTE *pTlvData, BYTE *pResp) {
        auto *r = result(pResp);
        return r ? qa::getLeading<BYTE>(pTlvData, r->pCCResType) : eQCWWAN_ERR_NONE;
    }

    static eQCWWANError callId(BYTE *pTlvData, BYTE *pResp) {
        auto *r = result(pResp);
        return r ? qa::getLeading<BYTE>(pTlvData, r->pCallID) : eQCWWAN_ERR_NONE;
    }

    static eQCWWANError serviceTypeAfterCallControl(BYTE *pTlvData, BYTE *pResp) {
        auto *r = result(pResp);
        return r ? NUVSDKLITE_UnpackTlvCommonccSupsType(pTlvData, r->pCCSUPSType) : eQCWWAN_ERR_NONE;
    }
};

} // namespace qavoice
