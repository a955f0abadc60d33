// WDS call end reasons: libqmi's name of each reason a host meets, and what it does about it (retry
// at once, when registered, with back-off, or stop: permanent). Lookups in small constant tables.
#include "modemapi/qawds.h"

namespace {

using Action = eQaWdsCallEndAction;
// Maps a modem's call end reason to a name and an action through two constant tables. kGeneric is
// matched on reason alone, with type 0, and kVerbose on verbose type and reason together. The find
// template scans a table in row order and returns the first matching row's info, or null when none
// matches. The other entry points turn verbose types and actions into names and tell which actions
// are permanent. Every pointer returned refers to a static constant table or a string literal, so
// it stays valid and must not be freed.
constexpr Action kAtOnce = eQA_WDS_CALL_END_RETRY_AT_ONCE, kRegistered = eQA_WDS_CALL_END_RETRY_WHEN_REGISTERED,
                 kBackOff = eQA_WDS_CALL_END_BACK_OFF, kBadApn = eQA_WDS_CALL_END_BAD_APN,
                 kAuth = eQA_WDS_CALL_END_AUTHENTICATION, kSubscription = eQA_WDS_CALL_END_SUBSCRIPTION,
                 kFamily = eQA_WDS_CALL_END_FAMILY, kPolicy = eQA_WDS_CALL_END_LOCAL_POLICY,
                 kClientEnd = eQA_WDS_CALL_END_CLIENT_END;

// Lookups compare type and reason both, so one reason number can stand for different causes: in
// kVerbose, 31 is activation-reject under k3gpp but pap-failure under kPpp.
struct Row {
    WORD type; // the verbose type; 0 in the generic table
    // An int, so that both the WORD of the generic lookup and the int16_t of the verbose lookup
    // widen into it without change.
    int reason;
    QaWdsCallEndReason info;
};

// Only the reasons listed here are known; any other, such as 12 or 1004, finds no row and yields
// null rather than a default action.
constexpr Row kGeneric[] = {
    {0, 1, {"generic-unspecified", kBackOff}},
    {0, 2, {"generic-client-end", kClientEnd}},
    {0, 3, {"generic-no-service", kRegistered}},
    {0, 4, {"generic-fade", kAtOnce}},
    {0, 5, {"generic-release-normal", kAtOnce}},
    {0, 6, {"generic-access-attempt-in-progress", kBackOff}},
    {0, 7, {"generic-access-failure", kBackOff}},
    {0, 8, {"generic-redirection-or-handoff", kAtOnce}},
    {0, 9, {"generic-close-in-progress", kBackOff}},
    {0, 10, {"generic-authentication-failed", kAuth}},
    {0, 11, {"generic-internal-error", kBackOff}},
    {0, 1002, {"gsm-wcdma-no-service", kRegistered}},
    {0, 1003, {"gsm-wcdma-network-end", kAtOnce}},
    {0, 1005, {"gsm-wcdma-insufficient-resources", kBackOff}},
    {0, 1006, {"gsm-wcdma-option-temporarily-out-of-order", kBackOff}},
    {0, 1008, {"gsm-wcdma-regular-deactivation", kAtOnce}},
    {0, 1009, {"gsm-wcdma-network-failure", kBackOff}},
    {0, 1012, {"gsm-wcdma-operator-determined-barring", kSubscription}},
    {0, 1013, {"gsm-wcdma-unknown-apn", kBadApn}},
    {0, 1014, {"gsm-wcdma-unknown-pdp", kFamily}},
    {0, 1015, {"gsm-wcdma-ggsn-reject", kBackOff}},
    {0, 1016, {"gsm-wcdma-activation-reject", kBackOff}},
    {0, 1017, {"gsm-wcdma-option-not-supported", kSubscription}},
    {0, 1018, {"gsm-wcdma-option-unsubscribed", kSubscription}},
};

constexpr WORD kInternal = QA_WDS_VERBOSE_INTERNAL, kCm = QA_WDS_VERBOSE_CM, k3gpp = QA_WDS_VERBOSE_3GPP,
               kPpp = QA_WDS_VERBOSE_PPP, kEhrpd = QA_WDS_VERBOSE_EHRPD;

// Rows are grouped by type but not sorted by reason, which the linear scan does not need.
constexpr Row kVerbose[] = {
    {kCm, 2000, {"client-end", kClientEnd}},
    {kCm, 2001, {"no-service", kRegistered}},
    {kCm, 2002, {"fade", kAtOnce}},
    {kCm, 2003, {"release-normal", kAtOnce}},
    {kCm, 2006, {"redirection-or-handoff", kAtOnce}},
    {kCm, 1026, {"drb-released-at-rrc", kAtOnce}},
    {kCm, 1027, {"nas-signal-connection-released", kAtOnce}},
    {kCm, 1062, {"lrrc-connection-release-rlf", kAtOnce}},
    {kCm, 1028, {"emm-detached", kRegistered}},
    {kCm, 1015, {"congestion", kBackOff}},
    {kCm, 524, {"call-origination-throttled", kBackOff}},
    {k3gpp, 8, {"operator-determined-barring", kSubscription}},
    {k3gpp, 26, {"insufficient-resources", kBackOff}},
    {k3gpp, 27, {"unknown-apn", kBadApn}},
    {k3gpp, 28, {"unknown-pdp", kFamily}},
    {k3gpp, 29, {"authentication-failed", kAuth}},
    {k3gpp, 30, {"ggsn-reject", kBackOff}},
    {k3gpp, 31, {"activation-reject", kBackOff}},
    {k3gpp, 32, {"option-not-supported", kSubscription}},
    {k3gpp, 33, {"option-unsubscribed", kSubscription}},
    {k3gpp, 34, {"option-temporarily-out-of-order", kBackOff}},
    {k3gpp, 36, {"regular-deactivation", kAtOnce}},
    {k3gpp, 38, {"network-failure", kBackOff}},
    {k3gpp, 39, {"reattach-required", kAtOnce}},
    {k3gpp, 50, {"ipv4-only-allowed", kFamily}},
    {k3gpp, 51, {"ipv6-only-allowed", kFamily}},
    {k3gpp, 52, {"single-address-bearer-only", kFamily}},
    {kInternal, 202, {"call-ended", kAtOnce}},
    {kInternal, 204, {"unknown-cause", kAtOnce}},
    {kInternal, 206, {"network-initiated-termination", kAtOnce}},
    {kInternal, 209, {"pdn-ipv4-call-throttled", kBackOff}},
    {kInternal, 211, {"pdn-ipv6-call-throttled", kBackOff}},
    {kInternal, 212, {"modem-restart", kRegistered}},
    {kInternal, 219, {"lpm-or-power-down", kRegistered}},
    {kInternal, 220, {"apn-disabled", kBadApn}},
    {kInternal, 227, {"pdn-inactivity-timer-expired", kAtOnce}},
    {kInternal, 230, {"apn-mismatch", kBadApn}},
    {kInternal, 233, {"invalid-profile", kPolicy}},
    {kInternal, 235, {"invalid-profile-id", kPolicy}},
    {kInternal, 239, {"apn-disallowed-on-roaming", kPolicy}},
    {kInternal, 242, {"null-apn-disallowed", kBadApn}},
    {kInternal, 245, {"data-settings-disabled", kPolicy}},
    {kInternal, 246, {"data-roaming-settings-disabled", kPolicy}},
    {kInternal, 247, {"apn-format-invalid", kBadApn}},
    {kPpp, 2, {"authentication-failure", kAuth}},
    {kPpp, 31, {"pap-failure", kAuth}},
    {kPpp, 32, {"chap-failure", kAuth}},
    {kEhrpd, 7, {"vsncp-3gpp2-unauthenticated-apn", kAuth}},
};

// N is deduced from the array, so rows can be added to a table without keeping a count.
template <unsigned N>
const QaWdsCallEndReason *find(const Row (&rows)[N], WORD type, int reason) {
    // The first match wins; a later row with the same type and reason would never be returned.
    for (const Row &r : rows)
        if (r.type == type && r.reason == reason) return &r.info;
    return nullptr;
}

} // namespace

extern "C" {

// Passes type 0, the type every generic row carries; for example, 1013 finds gsm-wcdma-unknown-apn
// with the bad-APN action.
const QaWdsCallEndReason *QaWdsGenericCallEndReason(WORD reason) { return find(kGeneric, 0, reason); }

// Type 0 returns null before scanning, so the generic rows' type can never match here. The reason
// widens from int16_t, so a negative one finds nothing, as every table reason is positive. For
// example, the 3GPP type with reason 27 gives unknown-apn.
const QaWdsCallEndReason *QaWdsVerboseCallEndReason(WORD type, int16_t reason) {
    return type == 0 ? nullptr : find(kVerbose, type, reason);
}

// Returns null for an unlisted type, so callers must check; the MIP and IPv6 types have names here
// though kVerbose has no rows for them.
const CHAR *QaWdsVerboseCallEndTypeName(WORD type) {
    switch (type) {
    case QA_WDS_VERBOSE_MIP: return "mip";
    case QA_WDS_VERBOSE_INTERNAL: return "internal";
    case QA_WDS_VERBOSE_CM: return "cm";
    case QA_WDS_VERBOSE_3GPP: return "3gpp";
    case QA_WDS_VERBOSE_PPP: return "ppp";
    case QA_WDS_VERBOSE_EHRPD: return "ehrpd";
    case QA_WDS_VERBOSE_IPV6: return "ipv6";
    default: return nullptr;
    }
}

// Never returns null: any value outside the nine named actions gives unknown.
const CHAR *QaWdsCallEndActionName(eQaWdsCallEndAction action) {
    switch (action) {
    case eQA_WDS_CALL_END_RETRY_AT_ONCE: return "retry-at-once";
    case eQA_WDS_CALL_END_RETRY_WHEN_REGISTERED: return "retry-when-registered";
    case eQA_WDS_CALL_END_BACK_OFF: return "back-off";
    case eQA_WDS_CALL_END_BAD_APN: return "bad-apn";
    case eQA_WDS_CALL_END_AUTHENTICATION: return "authentication";
    case eQA_WDS_CALL_END_SUBSCRIPTION: return "subscription";
    case eQA_WDS_CALL_END_FAMILY: return "ip-family";
    case eQA_WDS_CALL_END_LOCAL_POLICY: return "local-policy";
    case eQA_WDS_CALL_END_CLIENT_END: return "client-end";
    default: return "unknown";
    }
}

// Gives 1 for bad APN, authentication, subscription, IP family and local policy, and 0 for the
// other four named actions and any other value; for example, gsm-wcdma-unknown-pdp maps to the
// family action, so it gives 1.
int QaWdsCallEndIsPermanent(eQaWdsCallEndAction action) {
    return action == eQA_WDS_CALL_END_BAD_APN || action == eQA_WDS_CALL_END_AUTHENTICATION ||
           action == eQA_WDS_CALL_END_SUBSCRIPTION || action == eQA_WDS_CALL_END_FAMILY ||
           action == eQA_WDS_CALL_END_LOCAL_POLICY;
}

} // extern "C"
