/*
 * Device connectivity (DCS), a service the SDK process answers itself: enumerating, connecting and
 * disconnecting the modem, USB port names, device mode, starting SDK services and the QoS map.
 * Most modules hand their work to the runtime's packers and unpackers (qmsdksvc.h). The start-
 * service and QoS map modules are exported under the NUVSDKLITE_ prefix too.
 */
#ifndef MODEMAPI_QADCS_H
#define MODEMAPI_QADCS_H

#include "qmsdksvc.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageDCS {
    eQMI_DCS_ENUM_BEGIN = -1,
    eQMI_DCS_ENUMERATE_DEVICES = 0x00,
    eQMI_DCS_CONNECT = 0x01,
    eQMI_DCS_DISCONNECT = 0x02,
    eQMI_DCS_GET_CONNECTED_DEVICE_ID = 0x03,
    eQMI_DCS_CANCEL = 0x04,
    eQMI_DCS_GET_USB_PORT_NAMES = 0x05,
    eQMI_DCS_GET_DEVICE_MODE = 0x06,
    eQMI_DCS_START_SRV = 0x07,
    eQMI_DCS_QOS_MAP = 0x08,
    eQMI_DCS_QOS_UNMAP = 0x09,
    eQMI_DCS_QOS_EDIT_MAP = 0x0A,
    eQMI_DCS_QOS_READ_MAP = 0x0B,
    eQMI_DCS_QOS_CLEAR_MAP = 0x0C,
    eQMI_DCS_QOS_DUMP_MAP = 0x0D,
    eQMI_DCS_SET_NET_CHANGE = 0x0E,
    eQMI_DCS_SET_LOGGING_MASK = 0x0F,
    eQMI_DCS_GET_NET_STATS = 0x10,
    eQMI_DCS_ENUM_END = 0x11
} eQMIMessageDCS;

/* Responses that carry the result only. */
typedef struct QmiDcsQCWWAN2kConnectResp {
    qmTlvResult results;
} QmiDcsQCWWAN2kConnectResp;

typedef struct QmiDcsQCWWANDisconnectResp {
    qmTlvResult results;
} QmiDcsQCWWANDisconnectResp;

/* Start SDK services (0x07): action and mask; status and mask into StartSrv. */
QM_CHECKRETURN eQCWWANError PkQmiDcsZEKAStartSrv(WORD *pMlength, BYTE *pParamField, BYTE action, BYTE mask);
QM_CHECKRETURN eQCWWANError UpkQmiDcsZEKAStartSrv(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* Connect (0x01): two pointer-sized values, passed on as they are. */
QM_CHECKRETURN eQCWWANError PkQmiDcsQCWWAN2kConnect(WORD *pMlength, BYTE *pParamField, uintptr_t first,
                                                    uintptr_t second);
QM_CHECKRETURN eQCWWANError UpkQmiDcsQCWWAN2kConnect(BYTE *pMdmResp, QmiDcsQCWWAN2kConnectResp *pApiResp);

/* Disconnect (0x02): no request TLV; the result only. */
QM_CHECKRETURN eQCWWANError PkQmiDcsQCWWANDisconnect(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDcsQCWWANDisconnect(BYTE *pMdmResp, QmiDcsQCWWANDisconnectResp *pApiResp);

/* Enumerate devices (0x00): into enumerate.dev. */
QM_CHECKRETURN eQCWWANError PkQmiDcsQCWWAN2kEnumerateDevices(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDcsQCWWAN2kEnumerateDevices(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* Connected device id (0x03): into the record connecteddevid.pdevice points at. */
QM_CHECKRETURN eQCWWANError PkQmiDcsQCWWAN2kGetConnectedDeviceID(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDcsQCWWAN2kGetConnectedDeviceID(BYTE *pMdmResp,
                                                                  qm_qmi_response_tlvs_values *pApiResp);

/* USB port names (0x05): into portnames.usbportnames. */
QM_CHECKRETURN eQCWWANError PkQmiDcsZEKAGetUsbPortNames(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDcsZEKAGetUsbPortNames(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* Device mode (0x06): into devicestate.devstate. */
QM_CHECKRETURN eQCWWANError PkQmiDcsZEKAGetDeviceMode(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDcsZEKAGetDeviceMode(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

/* QoS map: map a DSCP value to a QoS flow (0x08), unmap it (0x09), dump the map (0x0D, into
 * qosMaps, 8 entries at most). */
QM_CHECKRETURN eQCWWANError PkQmiDcsZEKAQosMap(WORD *pMlength, BYTE *pParamField, BYTE dscp, ULONG qos_id);
QM_CHECKRETURN eQCWWANError UpkQmiDcsZEKAQosMap(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError PkQmiDcsZEKAQosUnmap(WORD *pMlength, BYTE *pParamField, BYTE dscp);
QM_CHECKRETURN eQCWWANError UpkQmiDcsZEKAQosUnmap(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);
QM_CHECKRETURN eQCWWANError PkQmiDcsZEKAQosDumpMap(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiDcsZEKAQosDumpMap(BYTE *pMdmResp, qm_qmi_response_tlvs_values *pApiResp);

QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiDcsZEKAStartSrv)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiDcsZEKAStartSrv)
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiDcsZEKAQosMap)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiDcsZEKAQosMap)
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiDcsZEKAQosUnmap)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiDcsZEKAQosUnmap)
QM_DECLARE_PREFIXED(NUVSDKLITE_, PkQmiDcsZEKAQosDumpMap)
QM_DECLARE_PREFIXED(NUVSDKLITE_, UpkQmiDcsZEKAQosDumpMap)

QM_END_DECLS

#endif
