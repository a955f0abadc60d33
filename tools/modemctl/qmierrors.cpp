// The names of the QMI error codes a modem reports (the library returns them as
// eQCWWAN_ERR_QMI_OFFSET + code, named eQCWWAN_ERR_QMI_<NAME> in qmerrno.h).
#include "modemctl.hpp"

namespace modemctl {

namespace {

// One QMI error code with its name. The name is the suffix after eQCWWAN_ERR_QMI_.
struct QmiErrorName {
    unsigned code;
    const char *name;
};

// Codes ascend with gaps; 18, 20, 21 and 86 to 89 have no entry. Lookup is a linear scan, so order
// carries no meaning. If a code appeared twice, only its first entry would ever be returned.
constexpr QmiErrorName kQmiErrors[] = {
    {0, "NONE"},
    {1, "MALFORMED_MSG"},
    {2, "NO_MEMORY"},
    {3, "INTERNAL"},
    {4, "ABORTED"},
    {5, "CLIENT_IDS_EXHAUSTED"},
    {6, "UNABORTABLE_TRANSACTION"},
    {7, "INVALID_CLIENT_ID"},
    {8, "NO_THRESHOLDS"},
    {9, "INVALID_HANDLE"},
    {10, "INVALID_PROFILE"},
    {11, "INVALID_PINID"},
    {12, "INCORRECT_PIN"},
    {13, "NO_NETWORK_FOUND"},
    {14, "CALL_FAILED"},
    {15, "OUT_OF_CALL"},
    {16, "NOT_PROVISIONED"},
    {17, "MISSING_ARG"},
    {19, "ARG_TOO_LONG"},
    {22, "INVALID_TX_ID"},
    {23, "DEVICE_IN_USE"},
    {24, "OP_NETWORK_UNSUPPORTED"},
    {25, "OP_DEVICE_UNSUPPORTED"},
    {26, "NO_EFFECT"},
    {27, "NO_FREE_PROFILE"},
    {28, "INVALID_PDP_TYPE"},
    {29, "INVALID_TECH_PREF"},
    {30, "INVALID_PROFILE_TYPE"},
    {31, "INVALID_SERVICE_TYPE"},
    {32, "INVALID_REGISTER_ACTION"},
    {33, "INVALID_PS_ATTACH_ACTION"},
    {34, "AUTHENTICATION_FAILED"},
    {35, "PIN_BLOCKED"},
    {36, "PIN_PERM_BLOCKED"},
    {37, "SIM_NOT_INITIALIZED"},
    {38, "MAX_QOS_REQUESTS_IN_USE"},
    {39, "INCORRECT_FLOW_FILTER"},
    {40, "NETWORK_QOS_UNAWARE"},
    {41, "INVALID_ID"},
    {42, "REQUESTED_NUM_UNSUPPORTED"},
    {43, "INTERFACE_NOT_FOUND"},
    {44, "FLOW_SUSPENDED"},
    {45, "INVALID_DATA_FORMAT"},
    {46, "GENERAL"},
    {47, "UNKNOWN"},
    {48, "INVALID_ARG"},
    {49, "INVALID_INDEX"},
    {50, "NO_ENTRY"},
    {51, "DEVICE_STORAGE_FULL"},
    {52, "DEVICE_NOT_READY"},
    {53, "NETWORK_NOT_READY"},
    {54, "CAUSE_CODE"},
    {55, "MESSAGE_NOT_SENT"},
    {56, "MESSAGE_DELIVERY_FAILURE"},
    {57, "INVALID_MESSAGE_ID"},
    {58, "ENCODING"},
    {59, "AUTHENTICATION_LOCK"},
    {60, "INVALID_TRANSITION"},
    {61, "NOT_A_MCAST_IFACE"},
    {62, "MAX_MCAST_REQUESTS_IN_USE"},
    {63, "INVALID_MCAST_HANDLE"},
    {64, "INVALID_IP_FAMILY_PREF"},
    {65, "SESSION_INACTIVE"},
    {66, "SESSION_INVALID"},
    {67, "SESSION_OWNERSHIP"},
    {68, "INSUFFICIENT_RESOURCES"},
    {69, "DISABLED"},
    {70, "INVALID_OPERATION"},
    {71, "INVALID_QMI_CMD"},
    {72, "TPDU_TYPE"},
    {73, "SMSC_ADDR"},
    {74, "INFO_UNAVAILABLE"},
    {75, "SEGMENT_TOO_LONG"},
    {76, "SEGMENT_ORDER"},
    {77, "BUNDLING_NOT_SUPPORTED"},
    {78, "OP_PARTIAL_FAILURE"},
    {79, "POLICY_MISMATCH"},
    {80, "SIM_FILE_NOT_FOUND"},
    {81, "EXTENDED_INTERNAL"},
    {82, "ACCESS_DENIED"},
    {83, "HARDWARE_RESTRICTED"},
    {84, "ACK_NOT_SENT"},
    {85, "INJECT_TIMEOUT"},
    {90, "INCOMPATIBLE_STATE"},
    {91, "FDN_RESTRICT"},
    {92, "SUPS_FAILURE_CAUSE"},
    {93, "NO_RADIO"},
    {94, "NOT_SUPPORTED"},
    {95, "NO_SUBSCRIPTION"},
    {96, "CARD_CALL_CONTROL_FAILED"},
    {97, "NETWORK_ABORTED"},
    {98, "MSG_BLOCKED"},
};

} // namespace

// Linear scan for the matching code; the result is always a static string, never null. A code with
// no entry, such as 18 or anything above 98, yields "UNKNOWN", the same text listed for code 47,
// so the name alone does not tell the two apart.
const char *qmiErrorName(unsigned code) {
    for (const QmiErrorName &e : kQmiErrors) {
        if (e.code == code) return e.name;
    }
    return "UNKNOWN";
}

} // namespace modemctl
