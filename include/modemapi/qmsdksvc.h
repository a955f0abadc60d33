/*
 * The services that the SDK process answers itself, firmware management (FMS) and device
 * connectivity (DCS): their response record, and the runtime's packers and unpackers of their
 * messages.
 *
 * Their messages have the QMI layout (message id, TLV-run length, TLVs, little-endian) and travel
 * over the request path as SDK-internal requests (NuvSdkSendnWait) to the service numbers below.
 * Every response carries the result in TLV 0x02. The values of each message:
 *
 *   FMS set image path (0x00)      request 0x01 path (its characters, at most 511; none for an
 *                                  empty path), 0x02 isMDM9x15 (4), 0x03 image mask (2)
 *   FMS KEX package info (0x01)    request 0x01 path, 0x02 image type (1); response 0x10 to 0x15
 *                                  model id, firmware version, SKU, package id, carrier, PRI
 *                                  version (texts, each cut to 20 characters)
 *   FMS MBN info (0x02)            request 0x01 path, 0x02 image type (1); response 0x10 firmware
 *                                  id (4), 0x11 firmware id text (15), 0x12 version text (31)
 *   FMS firmware preference (0x48) no request TLV
 *   DCS enumerate (0x00) and
 *   connected device id (0x03)     response 0x10 device node text (255), 0x11 device key text (14)
 *   DCS connect (0x01)             request 0x01 the two connect values, 8 bytes each
 *   DCS USB port names (0x05)      response 0x10 AT command, 0x11 NMEA, 0x12 DM port (texts, 31)
 *   DCS device mode (0x06)         response 0x10 device state (1)
 *   DCS start service (0x07)       request 0x01 action (1), mask (1); response 0x10 service
 *                                  status (1), mask (1)
 *   DCS QoS map (0x08)             request 0x01 DSCP (1), QoS id (4); response 0x10 the entry
 *   DCS QoS unmap (0x09)           request 0x01 DSCP (1); response 0x10 the entry
 *   DCS QoS dump map (0x0D)        response 0x10 count (1), then count entries
 *   (an entry: DSCP (1), QoS id (4), state (1))
 *
 * On the wire a text is its characters, without terminator (one stops at an embedded NUL). Into
 * the record a text is written NUL-terminated and cut to its field; a device node's and key's
 * sizes receive the characters stored. A QoS map dump clears the qosMaps entries past its count;
 * one that dumps more entries than qosMaps holds (8) fills the 8 and returns eQCWWAN_ERR_BUFFER_SZ.
 */
#ifndef MODEMAPI_QMSDKSVC_H
#define MODEMAPI_QMSDKSVC_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Service numbers of the SDK-internal services in the transaction header. */
typedef enum eQMISdkService {
    eQMI_SDK_SVC_DCS = 0x01,
    eQMI_SDK_SVC_FMS = 0x02,
    eQMI_SDK_SVC_RADIO = 0x04 /* the band lock's rollback guard (qaradio.h) */
} eQMISdkService;

/* The number of QoS map entries a dump holds at most. */
#define QM_DCS_QOS_MAP_MAX 8

/* DCS. */
typedef struct qm_dcs_deviceinfo {
    nuv_char devnode[256];
    nuv_char devkey[15];
    nuv_uint16 devnodestrsize; /* characters in devnode */
    nuv_uint16 devkeystrsize;  /* characters in devkey */
} qm_dcs_deviceinfo;

typedef struct qm_dcs_enumerate_tlv_values {
    qm_dcs_deviceinfo dev;
} qm_dcs_enumerate_tlv_values;

typedef struct qm_dcs_connect_tlv_values {
    qm_dcs_deviceinfo dev;
    nuv_uint32 sdk_pid;
} qm_dcs_connect_tlv_values;

/* The caller points pdevice at its own record before unpacking (null: not wanted). */
typedef struct qm_dcs_connected_devid_tlv_values {
    qm_dcs_deviceinfo *pdevice;
} qm_dcs_connected_devid_tlv_values;

/* Disconnect and cancel carry no value (the member only keeps the structure plain C). */
typedef struct qm_qmi_empty_tlv_values {
    nuv_uint8 reserved;
} qm_qmi_empty_tlv_values;

typedef struct qm_dcs_devstate_tlv_values {
    nuv_uint8 devstate;
} qm_dcs_devstate_tlv_values;

typedef struct qm_dcs_usb_port_names {
    nuv_char AtCmdPort[32];
    nuv_char NmeaPort[32];
    nuv_char DmPort[32];
} qm_dcs_usb_port_names;

typedef struct qm_dcs_portnames_tlv_values {
    qm_dcs_usb_port_names usbportnames;
} qm_dcs_portnames_tlv_values;

typedef struct qm_dcs_sdktermination_tlv_values {
    nuv_char reason[128];
} qm_dcs_sdktermination_tlv_values;

typedef struct qm_dcs_start_srv_tlv_values {
    nuv_uint8 srvStatus;
    nuv_uint8 mask;
} qm_dcs_start_srv_tlv_values;

typedef struct qm_dcs_net_notif_tlv_values {
    nuv_ulong q_depth;
    nuv_uint8 isThrottle;
    nuv_uint8 instanceId;
} qm_dcs_net_notif_tlv_values;

typedef struct qm_dcs_qos_map_tlv_values {
    nuv_uint8 dscp;
    nuv_uint32 qos_id;
    nuv_uint8 state;
} qm_dcs_qos_map_tlv_values;

typedef struct qm_dcs_net_change_tlv_values {
    nuv_uint32 hiMark;
    nuv_uint32 loMark;
    nuv_uint32 period;
} qm_dcs_net_change_tlv_values;

typedef struct qm_dcs_logging_mask_tlv_values {
    nuv_uint8 level;
} qm_dcs_logging_mask_tlv_values;

typedef struct qm_dcs_net_stats_tlv_values {
    nuv_uint32 rx_packets;
    nuv_uint32 tx_packets;
    nuv_uint64 rx_bytes;
    nuv_uint64 tx_bytes;
    nuv_uint32 rx_errors;
    nuv_uint32 tx_errors;
    nuv_uint32 rx_overflows;
    nuv_uint32 tx_overflows;
} qm_dcs_net_stats_tlv_values;

typedef union qm_qmi_dcs_tlv_values {
    qm_dcs_enumerate_tlv_values enumerate;
    qm_dcs_connect_tlv_values connect;
    qm_dcs_connected_devid_tlv_values connecteddevid;
    qm_qmi_empty_tlv_values disconnect;
    qm_qmi_empty_tlv_values cancel;
    qm_dcs_devstate_tlv_values devstatechgnotif;
    qm_dcs_devstate_tlv_values devicestate;
    qm_dcs_portnames_tlv_values portnames;
    qm_dcs_sdktermination_tlv_values sdktermination;
    qm_dcs_start_srv_tlv_values StartSrv;
    qm_dcs_net_notif_tlv_values netNotif;
    qm_dcs_qos_map_tlv_values qosMap;
    qm_dcs_qos_map_tlv_values qosMaps[QM_DCS_QOS_MAP_MAX];
    qm_dcs_net_change_tlv_values netChange;
    qm_dcs_logging_mask_tlv_values setloggingmask;
    qm_dcs_net_stats_tlv_values netStats;
} qm_qmi_dcs_tlv_values;

/* FMS. */
typedef struct qm_fms_set_image_path_req_values {
    nuv_char path[512];
    nuv_uint32 isMDM9x15;
    nuv_uint16 imgMask;
} qm_fms_set_image_path_req_values;

typedef struct qm_fms_kex_spkgs_req_values {
    nuv_char path[512];
    nuv_uint8 imgType;
} qm_fms_kex_spkgs_req_values;

typedef struct qm_fms_kex_spkgs_rsp_values {
    nuv_char modelid_str[21];
    nuv_char fwversion_str[21];
    nuv_char sku_str[21];
    nuv_char packageid_str[21];
    nuv_char carrier_str[21];
    nuv_char priversion_str[21];
} qm_fms_kex_spkgs_rsp_values;

typedef struct qm_fms_mbn_req_values {
    nuv_char path[512];
    nuv_uint8 imgtype;
} qm_fms_mbn_req_values;

typedef struct qm_fms_mbn_rsp_values {
    nuv_uint32 firmwareid;
    nuv_char fwidstr[16];
    nuv_char fwversionstr[32];
} qm_fms_mbn_rsp_values;

typedef struct qm_fms_fwdld_notif_values {
    nuv_ulong fwdldstatus;
} qm_fms_fwdld_notif_values;

typedef union qm_qmi_fms_tlv_values {
    qm_fms_set_image_path_req_values set_image_path_req;
    qm_qmi_empty_tlv_values set_image_path_rsp;
    qm_fms_kex_spkgs_req_values kex_spkgs_req;
    qm_fms_kex_spkgs_rsp_values kex_spkgs_rsp;
    qm_fms_mbn_req_values mbn_req;
    qm_fms_mbn_rsp_values mbn_rsp;
    qm_fms_fwdld_notif_values fwdldnotif;
} qm_qmi_fms_tlv_values;

/* WDS session bookkeeping of the SDK process. */
typedef struct qm_wds_set_session_id_req_values {
    nuv_uint32 sessionID;
    nuv_uint8 instanceID;
} qm_wds_set_session_id_req_values;

typedef struct qm_wds_get_instance_id_req_values {
    nuv_uint32 sessionID;
} qm_wds_get_instance_id_req_values;

typedef struct qm_wds_get_instance_id_resp_values {
    nuv_uint8 instanceID;
    nuv_uint8 IPFamily;
} qm_wds_get_instance_id_resp_values;

typedef struct qm_wds_get_session_id_req_values {
    nuv_uint8 instanceID;
} qm_wds_get_session_id_req_values;

typedef struct qm_wds_get_session_id_resp_values {
    nuv_ulong sessionIDv4;
    nuv_ulong sessionIDv6;
} qm_wds_get_session_id_resp_values;

typedef union qm_qmi_wds_tlv_values {
    qm_wds_set_session_id_req_values set_session_id_req;
    qm_wds_get_instance_id_req_values get_instance_id_req;
    qm_wds_get_instance_id_resp_values get_instance_id_resp;
    qm_wds_get_session_id_req_values get_session_id_req;
    qm_wds_get_session_id_resp_values get_session_id_resp;
} qm_qmi_wds_tlv_values;

typedef union qm_qmi_tlv_values {
    qm_qmi_dcs_tlv_values qmdcstlvs;
    qm_qmi_fms_tlv_values qmfmstlvs;
    qm_qmi_wds_tlv_values qmwdstlvs;
} qm_qmi_tlv_values;

/* The response record: the result first (the layout of qmTlvResult), then the values. An unpacker
 * writes only the members whose TLVs arrived. */
typedef struct qm_qmi_response_tlvs_values {
    qm_qmi_result_tlv_values qmiresult;
    qm_qmi_tlv_values tlvvalues;
} qm_qmi_response_tlvs_values;

/*
 * The runtime's packers (body area and length out last, as qmbuild takes them) and unpackers.
 * A null path, or one of more than 511 characters, is eQCWWAN_ERR_INVALID_ARG with nothing packed;
 * otherwise the codes of qmbuild and qmunpackresp.
 */
QM_CHECKRETURN eQCWWANError qm_fms_set_image_path_request_pack(WORD imgMask, ULONG isMDM9x15, const CHAR *path,
                                                               BYTE *pParamField, WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_fms_get_kex_spkgs_info_request_pack(BYTE imgType, const CHAR *path, BYTE *pParamField,
                                                                   WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_fms_get_mbn_info_request_pack(const CHAR *path, BYTE imgType, BYTE *pParamField,
                                                             WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_fms_set_firmware_preference_request_pack(BYTE *pParamField, WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_dcs_connect_request_pack(uintptr_t first, uintptr_t second, BYTE *pParamField,
                                                        WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_dcs_start_srv_pack(BYTE action, BYTE mask, BYTE *pParamField, WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_dcs_qos_map_pack(BYTE dscp, ULONG qos_id, BYTE *pParamField, WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_dcs_qos_unmap_pack(BYTE dscp, BYTE *pParamField, WORD *pMlength);
QM_CHECKRETURN eQCWWANError qm_dcs_qos_dump_map_pack(BYTE *pParamField, WORD *pMlength);

/* The runtime's unpackers of those messages' responses into the caller's record: the codes of
 * qmunpackresp. */
QM_CHECKRETURN eQCWWANError qm_fms_get_kex_spkgs_info_response_unpack(BYTE *pMdmResp,
                                                                      qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_fms_get_mbn_info_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_start_srv_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_enumerate_devices_response_unpack(BYTE *pMdmResp,
                                                                     qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_get_connected_device_id_response_unpack(BYTE *pMdmResp,
                                                                           qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_get_device_mode_response_unpack(BYTE *pMdmResp,
                                                                   qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_get_usb_port_names_response_unpack(BYTE *pMdmResp,
                                                                      qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_qos_map_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_qos_unmap_response_unpack(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError qm_dcs_qos_dump_map_response_unpack(BYTE *pMdmResp,
                                                                qm_qmi_response_tlvs_values *pApiResp);

/* The names that prefixed modules call. */
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_fms_set_image_path_request_pack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_fms_get_kex_spkgs_info_request_pack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_fms_get_kex_spkgs_info_response_unpack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_start_srv_pack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_start_srv_response_unpack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_qos_map_pack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_qos_unmap_pack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_qos_dump_map_pack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_qos_map_response_unpack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_qos_unmap_response_unpack)
QM_DECLARE_PREFIXED(NUVSDKLITE_, qm_dcs_qos_dump_map_response_unpack)

QM_END_DECLS

#endif
