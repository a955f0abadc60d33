// QOS unpackers and the SDK process's QoS map answers, every destination given.
#include "modemapi/qadcs.h"
#include "modemapi/qaqos.h"
#include "unpack_targets.hpp"

namespace {

// Runs an unpacker whose response gets no destinations: the {} initializer zeroes every member, so
// any pointer in it stays null, and the unpacker's error code is returned as is.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    Resp resp{};
    return Upk(m, &resp);
}

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError status(BYTE *m) {
    BYTE value = 0;
    Resp resp{};
    // The status byte is the one destination, so a flow or network status TLV has somewhere to
    // land.
    resp.pStatus = &value;
    return Upk(m, &resp);
}

// The three DCS map unpackers share one response type, so only the unpacker varies.
template <eQCWWANError (*Upk)(BYTE *, qm_qmi_response_tlvs_values *)>
eQCWWANError qosMap(BYTE *m) {
    qm_qmi_response_tlvs_values resp{};
    return Upk(m, &resp);
}

// Constructed during static initialization; its constructor appends these entries to the one
// shared vector that fuzzreg::targets() returns.
const fuzzreg::Register qos{
    {"QosReset", eQMI_QOS_RESET, resultOnly<QmiQosResetResp, UpkQmiQosReset>},
    {"QosRel", eQMI_QOS_REL, resultOnly<QmiQosRelResp, UpkQmiQosRel>},
    {"QosSuspend", eQMI_QOS_SUSPEND, resultOnly<QmiQosSuspendResp, UpkQmiQosSuspend>},
    {"QosResume", eQMI_QOS_RESUME, resultOnly<QmiQosResumeResp, UpkQmiQosResume>},
    {"QosGetFlowStatus", eQMI_QOS_GET_FLOW_STATUS, status<QmiQosGetFlowStatusResp, UpkQmiQosGetFlowStatus>},
    {"QosGetNWStatus", eQMI_QOS_GET_NW_STATUS, status<QmiQosGetNWStatusResp, UpkQmiQosGetNWStatus>},
    {"DcsZEKAQosMap", eQMI_DCS_QOS_MAP, qosMap<UpkQmiDcsZEKAQosMap>},
    {"DcsZEKAQosUnmap", eQMI_DCS_QOS_UNMAP, qosMap<UpkQmiDcsZEKAQosUnmap>},
    {"DcsZEKAQosDumpMap", eQMI_DCS_QOS_DUMP_MAP, qosMap<UpkQmiDcsZEKAQosDumpMap>},
};

} // namespace
