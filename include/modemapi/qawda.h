/* WDA service (wireless data administration, 0x1A): the data format the modem uses on its network
 * interface (link-layer protocol, aggregation, endpoint), and its codec modules. */
#ifndef MODEMAPI_QAWDA_H
#define MODEMAPI_QAWDA_H

#include "qmcore.h"

QM_BEGIN_DECLS

/* Message ids. */
typedef enum eQMIMessageWDA {
    eQMI_WDA_ENUM_BEGIN = -1,
    eQMI_WDA_SET_DATA_FORMAT = 0x0020,
    eQMI_WDA_GET_DATA_FORMAT = 0x0021,
    eQMI_WDA_ENUM_END
} eQMIMessageWDA;

/* Link-layer protocol. */
#define QA_WDA_LINK_LAYER_UNKNOWN 0u
#define QA_WDA_LINK_LAYER_802_3 1u
#define QA_WDA_LINK_LAYER_RAW_IP 2u
/* Data aggregation protocol (uplink and downlink). */
#define QA_WDA_AGGREGATION_DISABLED 0u
#define QA_WDA_AGGREGATION_TLP 1u
#define QA_WDA_AGGREGATION_QC_NCM 2u
#define QA_WDA_AGGREGATION_MBIM 3u
#define QA_WDA_AGGREGATION_RNDIS 4u
#define QA_WDA_AGGREGATION_QMAP 5u
#define QA_WDA_AGGREGATION_QMAPV2 6u
#define QA_WDA_AGGREGATION_QMAPV3 7u
#define QA_WDA_AGGREGATION_QMAPV4 8u
#define QA_WDA_AGGREGATION_QMAPV5 9u
/* Data endpoint type. */
#define QA_WDA_ENDPOINT_UNKNOWN 0u
#define QA_WDA_ENDPOINT_HSIC 1u
#define QA_WDA_ENDPOINT_HSUSB 2u
#define QA_WDA_ENDPOINT_PCIE 3u
#define QA_WDA_ENDPOINT_EMBEDDED 4u
#define QA_WDA_ENDPOINT_BAM_DMUX 5u
#define QA_WDA_ENDPOINT_UNDEFINED 0xFFu

/* Which data endpoint a request is about: its type and, for a USB modem, the USB interface number of
 * the QMI/network function. */
typedef struct WdaEndpoint {
    ULONG endpointType; /* QA_WDA_ENDPOINT_ */
    ULONG interfaceNumber;
} WdaEndpoint;

/* Set data format (0x20): every request TLV optional (null leaves it out). The uplink limits are
 * TLVs 0x1B/0x1C in the request, and TLV 0x17 is the endpoint. */
typedef enum eQMI_WDA_SET_DATA_FORMAT_REQ {
    eTLV_WDA_SET_QOS_FORMAT = 0x10,
    eTLV_WDA_SET_LINK_LAYER_PROTOCOL = 0x11,
    eTLV_WDA_SET_UL_AGGREGATION_PROTOCOL = 0x12,
    eTLV_WDA_SET_DL_AGGREGATION_PROTOCOL = 0x13,
    eTLV_WDA_SET_NDP_SIGNATURE = 0x14,
    eTLV_WDA_SET_DL_MAX_DATAGRAMS = 0x15,
    eTLV_WDA_SET_DL_MAX_SIZE = 0x16,
    eTLV_WDA_SET_ENDPOINT = 0x17,
    eTLV_WDA_SET_UL_MAX_DATAGRAMS = 0x1B,
    eTLV_WDA_SET_UL_MAX_SIZE = 0x1C
} eQMI_WDA_SET_DATA_FORMAT_REQ;

typedef struct QmiWdaSetDataFormatReq {
    BYTE *pQosFormat; /* 1: a QoS flow header on data packets */
    ULONG *pLinkLayerProtocol; /* QA_WDA_LINK_LAYER_ */
    ULONG *pUlAggregationProtocol; /* QA_WDA_AGGREGATION_ */
    ULONG *pDlAggregationProtocol;
    ULONG *pNdpSignature;
    ULONG *pDlMaxDatagrams;
    ULONG *pDlMaxSize; /* bytes */
    WdaEndpoint *pEndpoint;
    ULONG *pUlMaxDatagrams;
    ULONG *pUlMaxSize; /* bytes */
} QmiWdaSetDataFormatReq;

/* Get data format (0x21): request TLV 0x10, the endpoint (optional). */
typedef enum eQMI_WDA_GET_DATA_FORMAT_REQ {
    eTLV_WDA_GET_ENDPOINT = 0x10
} eQMI_WDA_GET_DATA_FORMAT_REQ;

/* The responses of both messages: the format in force (which may differ from the one asked for: the
 * host configures its side from this). The uplink limits are TLVs 0x17/0x18 here. */
typedef enum eQMI_WDA_DATA_FORMAT_RESP {
    eTLV_WDA_QOS_FORMAT = 0x10,
    eTLV_WDA_LINK_LAYER_PROTOCOL = 0x11,
    eTLV_WDA_UL_AGGREGATION_PROTOCOL = 0x12,
    eTLV_WDA_DL_AGGREGATION_PROTOCOL = 0x13,
    eTLV_WDA_NDP_SIGNATURE = 0x14,
    eTLV_WDA_DL_MAX_DATAGRAMS = 0x15,
    eTLV_WDA_DL_MAX_SIZE = 0x16,
    eTLV_WDA_UL_MAX_DATAGRAMS = 0x17,
    eTLV_WDA_UL_MAX_SIZE = 0x18,
    eTLV_WDA_DL_MIN_PADDING = 0x1A,
    eTLV_WDA_FLOW_CONTROL = 0x1B
} eQMI_WDA_DATA_FORMAT_RESP;

/* Every pointer optional: null skips the value; a value the response does not carry leaves its
 * destination as the caller set it. */
typedef struct QmiWdaDataFormatResp {
    qmTlvResult results;
    BYTE *pQosFormat;
    ULONG *pLinkLayerProtocol;
    ULONG *pUlAggregationProtocol;
    ULONG *pDlAggregationProtocol;
    ULONG *pNdpSignature;
    ULONG *pDlMaxDatagrams;
    ULONG *pDlMaxSize;
    ULONG *pUlMaxDatagrams;
    ULONG *pUlMaxSize;
    ULONG *pDlMinPadding;
    BYTE *pFlowControl;
} QmiWdaDataFormatResp;

/* A null request is eQCWWAN_ERR_INVALID_ARG; a request of null members is the empty body. */
QM_CHECKRETURN eQCWWANError PkQmiWdaSetDataFormat(WORD *pMlength, BYTE *pParamField, QmiWdaSetDataFormatReq *pReq);
QM_CHECKRETURN eQCWWANError UpkQmiWdaSetDataFormat(BYTE *pMdmResp, QmiWdaDataFormatResp *pApiResp);
/* A null endpoint sends the empty request. */
QM_CHECKRETURN eQCWWANError PkQmiWdaGetDataFormat(WORD *pMlength, BYTE *pParamField, WdaEndpoint *pEndpoint);
QM_CHECKRETURN eQCWWANError UpkQmiWdaGetDataFormat(BYTE *pMdmResp, QmiWdaDataFormatResp *pApiResp);

QM_END_DECLS

#endif
