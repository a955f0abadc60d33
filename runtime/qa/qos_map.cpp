// The runtime's packers and unpackers of the SDK process's QoS map messages (DCS service): map a
// DSCP value to a QoS flow (0x08), unmap it (0x09) and dump the map (0x0D). Their layouts:
//   map request        TLV 0x01: DSCP (1), QoS id (4)
//   unmap request      TLV 0x01: DSCP (1)
//   dump map request   no TLV
//   map, unmap answer  TLV 0x10: the entry
//   dump map answer    TLV 0x10: count (1), then count entries
// An entry is DSCP (1), QoS id (4), state (1). Every answer carries the result in TLV 0x02, read
// into qmiresult; the values are written only when their TLV arrived, each entry only once read
// whole.
#include "modemapi/qadcs.h"
#include "modemrt/sdkmessages.h"
#include "qaTlv.hpp"

namespace {

struct QosMapKey {
    BYTE dscp;
    ULONG qosId;
};

qm_qmi_dcs_tlv_values &dcs(BYTE *pResp) {
    return qa::as<qm_qmi_response_tlvs_values>(pResp)->tlvvalues.qmdcstlvs;
}

// One entry, stored at *pEntry once its three fields were read.
eQCWWANError readEntry(qa::Reader &reader, qm_dcs_qos_map_tlv_values *pEntry) {
    qm_dcs_qos_map_tlv_values entry{};
    reader.get<BYTE>(&entry.dscp).get<ULONG>(&entry.qos_id).get<BYTE>(&entry.state);
    if (reader.status() == eQCWWAN_ERR_NONE) *pEntry = entry;
    return reader.status();
}

eQCWWANError buildDscpAndId(BYTE *pBuf, BYTE *pParam) {
    const QosMapKey *key = qa::as<QosMapKey>(pParam);
    return qa::Writer(pBuf).put<BYTE>(key->dscp).put<ULONG>(key->qosId).status();
}

eQCWWANError buildDscp(BYTE *pBuf, BYTE *pParam) {
    return qa::putValue<BYTE>(pBuf, qa::as<QosMapKey>(pParam)->dscp);
}

eQCWWANError unpackEntry(BYTE *pTlvData, BYTE *pResp) {
    qa::Reader reader(pTlvData);
    return readEntry(reader.length(6), &dcs(pResp).qosMap);
}

// The map as the SDK process holds it. qosMaps has room for QM_DCS_QOS_MAP_MAX entries: those past
// the count are cleared; a count above the room fills the room and is eQCWWAN_ERR_BUFFER_SZ.
eQCWWANError unpackEntries(BYTE *pTlvData, BYTE *pResp) {
    qm_dcs_qos_map_tlv_values *entries = dcs(pResp).qosMaps;
    qa::Reader reader(pTlvData);
    BYTE count = 0;
    if (reader.get<BYTE>(&count).status() != eQCWWAN_ERR_NONE) return reader.status();
    slmemset(entries, 0, sizeof(qm_dcs_qos_map_tlv_values) * QM_DCS_QOS_MAP_MAX);
    for (nuv_uint32 i = 0; i < count && i < QM_DCS_QOS_MAP_MAX; ++i) {
        if (readEntry(reader, &entries[i]) != eQCWWAN_ERR_NONE) return reader.status();
    }
    return count > QM_DCS_QOS_MAP_MAX ? eQCWWAN_ERR_BUFFER_SZ : eQCWWAN_ERR_NONE;
}

template <eQCWWANError (*Values)(BYTE *, BYTE *)>
eQCWWANError unpackAnswer(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp, WORD messageId) {
    static const qmTlvUnpackerItem map[] = {
        {eTLV_RESULT_CODE, qm_result_code_tlv_unpack},
        {SDKMSG_DCS_QOS_MAP_ENTRIES, Values},
        {eTLV_TYPE_INVALID, nullptr},
    };
    return qmunpackresp(pMdmResp, reinterpret_cast<BYTE *>(pApiResp), map, messageId);
}

} // namespace

extern "C" {

eQCWWANError qm_dcs_qos_map_pack(BYTE dscp, ULONG qos_id, BYTE *pParamField, WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_DCS_QOS_MAP_KEY, buildDscpAndId},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QosMapKey key{dscp, qos_id};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&key), map, eQMI_DCS_QOS_MAP, pMlength);
}

eQCWWANError qm_dcs_qos_unmap_pack(BYTE dscp, BYTE *pParamField, WORD *pMlength) {
    static const qmTlvBuilderItem map[] = {
        {SDKMSG_DCS_QOS_MAP_KEY, buildDscp},
        {eTLV_TYPE_INVALID, nullptr},
    };
    QosMapKey key{dscp, 0};
    return qmbuild(pParamField, reinterpret_cast<BYTE *>(&key), map, eQMI_DCS_QOS_UNMAP, pMlength);
}

eQCWWANError qm_dcs_qos_dump_map_pack(BYTE *pParamField, WORD *pMlength) {
    return qa::buildWithoutTlvs(pParamField, eQMI_DCS_QOS_DUMP_MAP, pMlength);
}

eQCWWANError qm_dcs_qos_map_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return unpackAnswer<unpackEntry>(pMdmResp, pApiResp, eQMI_DCS_QOS_MAP);
}

eQCWWANError qm_dcs_qos_unmap_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return unpackAnswer<unpackEntry>(pMdmResp, pApiResp, eQMI_DCS_QOS_UNMAP);
}

eQCWWANError qm_dcs_qos_dump_map_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp) {
    return unpackAnswer<unpackEntries>(pMdmResp, pApiResp, eQMI_DCS_QOS_DUMP_MAP);
}

QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_qos_map_pack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_qos_unmap_pack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_qos_dump_map_pack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_qos_map_response_unpack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_qos_unmap_response_unpack)
QM_EXPORT_ALIAS(NUVSDKLITE_, qm_dcs_qos_dump_map_response_unpack)

} // extern "C"
