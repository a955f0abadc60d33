/*
 * Registers the OMA-DM and vendor OMA-DM session unpackers for start, cancel, selection and
 * settings, each decoded through one resultOnly template into a value-initialized response that is
 * given no destination of its own.
 */
#include "modemapi/qaomadm.h"
#include "modemapi/qaomadmvendor.h"
#include "unpack_targets.hpp"

namespace {

// Every response of these services carries the result only.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp resp{};
    return Upk(m, &resp);
}

// All six session entries go through resultOnly.
const fuzzreg::Register omadm{
    {"OmaDmStartSession", eQMI_OMADM_START_SESSION, resultOnly<QmiOmaDmStartSessionResp, UpkQmiOmaDmStartSession>},
    {"OmaDmCancelSession", eQMI_OMADM_CANCEL_SESSION,
     resultOnly<QmiOmaDmCancelSessionResp, UpkQmiOmaDmCancelSession>},
    {"NuvOmaDmSessionStart", eQMI_NUV_OMADM_SESSION_START,
     resultOnly<QmiNuvOmaDmSessionStartResp, UpkQmiNuvOmaDmSessionStart>},
    {"NuvOmaDmSessionCancel", eQMI_NUV_OMADM_SESSION_CANCEL,
     resultOnly<QmiNuvOmaDmSessionCancelResp, UpkQmiNuvOmaDmSessionCancel>},
    {"NuvOmaDmSelection", eQMI_NUV_OMADM_SELECTION, resultOnly<QmiNuvOmaDmSelectionResp, UpkQmiNuvOmaDmSelection>},
    {"NuvOmaDmSetSettings", eQMI_NUV_OMADM_SET_SETTINGS,
     resultOnly<QmiNuvOmaDmSetSettingsResp, UpkQmiNuvOmaDmSetSettings>},
};

} // namespace
