/*
 * QOS service: reset, release, suspend and resume QoS flows, the status of one flow and the
 * network's QoS support. Every function is exported under the NUVSDKLITE_ prefix too; the shared
 * identifier builders under both names. (The QoS map requests of the SDK process are in qadcs.h.)
 *
 * A null nuvQosIds, or a null pIds with sz above 0, is eQCWWAN_ERR_INVALID_ARG (nothing packed); a
 * null pStatus makes its TLV skipped.
 */
#ifndef MODEMAPI_QAQOS_H
#define MODEMAPI_QAQOS_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageQOS {
    eQMI_QOS_ENUM_BEGIN = -1,
    eQMI_QOS_RESET = 0x00,
    eQMI_QOS_SET_EVENT = 0x01,
    eQMI_QOS_EVENT_IND = 0x01,
    eQMI_QOS_REQ = 0x20,
    eQMI_QOS_REL = 0x21,
    eQMI_QOS_SUSPEND = 0x22,
    eQMI_QOS_RESUME = 0x23,
    eQMI_QOS_GET_GRANTED = 0x25,
    eQMI_QOS_GET_FLOW_STATUS = 0x26,
    eQMI_QOS_FLOW_STATUS_IND = 0x26,
    eQMI_QOS_GET_NW_STATUS = 0x27,
    eQMI_QOS_NETWORK_STATUS_IND = 0x27,
    eQMI_QOS_GET_NW_PROFILES = 0x28,
    eQMI_QOS_PRIMARY_QOS_EVENT_IND = 0x29,
    eQMI_QOS_NUV_READ_DATA_STATS = 0x5556,
    eQMI_QOS_NUV_READ_APN_PARAMS = 0x5557,
    eQMI_QOS_ENUM_END = 0x5558
} eQMIMessageQOS;

/* Request TLVs: release and get flow status share eTLV_QOS_IDS. */
typedef enum eQMI_QOS_IDS_REQ {
    eTLV_QOS_IDS = 0x01
} eQMI_QOS_IDS_REQ;

typedef enum eQOS_SUSPEND_QOS_REQ {
    eTLV_QOS_SUSPEND_QOS = 0x01
} eQOS_SUSPEND_QOS_REQ;

typedef enum eQOS_RESUME_QOS_REQ {
    eTLV_QOS_RESUME_QOS = 0x01
} eQOS_RESUME_QOS_REQ;

/* Response TLVs. */
typedef enum eQMI_QOS_GET_FLOW_STATUS_RESP {
    eTLV_FLOW_STATUS = 0x01
} eQMI_QOS_GET_FLOW_STATUS_RESP;

typedef enum eQMI_QOS_GET_NW_STATUS_RESP {
    eTLV_NW_STATUS = 0x01
} eQMI_QOS_GET_NW_STATUS_RESP;

/* The flows of release, suspend and resume: sz identifiers at pIds (255 at most). */
typedef struct nuvQosIds {
    BYTE sz;
    ULONG *pIds;
} nuvQosIds;

typedef struct QmiQosResetResp {
    qmTlvResult results;
} QmiQosResetResp;
typedef struct QmiQosRelResp {
    qmTlvResult results;
} QmiQosRelResp;
typedef struct QmiQosSuspendResp {
    qmTlvResult results;
} QmiQosSuspendResp;
typedef struct QmiQosResumeResp {
    qmTlvResult results;
} QmiQosResumeResp;

typedef struct QmiQosGetFlowStatusResp {
    qmTlvResult results;
    BYTE *pStatus;
} QmiQosGetFlowStatusResp;

typedef struct QmiQosGetNWStatusResp {
    qmTlvResult results;
    BYTE *pStatus;
} QmiQosGetNWStatusResp;

/* The shared builders: a count byte and the identifiers (4 bytes each); one identifier. */
QM_CHECKRETURN eQCWWANError mBuildTlvQosIds(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError mBuildTlvId(BYTE *pBuf, BYTE *pParam);

/* Reset (0x00): no request TLV. */
QM_CHECKRETURN eQCWWANError PkQmiQosReset(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiQosReset(BYTE *pMdmResp, QmiQosResetResp *pApiResp);

/* Release (0x21), suspend (0x22), resume (0x23): the identifiers in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiQosRel(WORD *pMlength, BYTE *pParamField, nuvQosIds *pQosIds);
QM_CHECKRETURN eQCWWANError UpkQmiQosRel(BYTE *pMdmResp, QmiQosRelResp *pApiResp);
QM_CHECKRETURN eQCWWANError PkQmiQosSuspend(WORD *pMlength, BYTE *pParamField, nuvQosIds *pQosIds);
QM_CHECKRETURN eQCWWANError UpkQmiQosSuspend(BYTE *pMdmResp, QmiQosSuspendResp *pApiResp);
QM_CHECKRETURN eQCWWANError PkQmiQosResume(WORD *pMlength, BYTE *pParamField, nuvQosIds *pQosIds);
QM_CHECKRETURN eQCWWANError UpkQmiQosResume(BYTE *pMdmResp, QmiQosResumeResp *pApiResp);

/* Get flow status (0x26): the one identifier in 0x01 (no count); the status comes back in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiQosGetFlowStatus(WORD *pMlength, BYTE *pParamField, ULONG id);
QM_CHECKRETURN eQCWWANError UpkQmiQosGetFlowStatus(BYTE *pMdmResp, QmiQosGetFlowStatusResp *pApiResp);

/* Get network status (0x27): no request TLV; the QoS support status comes back in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiQosGetNWStatus(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiQosGetNWStatus(BYTE *pMdmResp, QmiQosGetNWStatusResp *pApiResp);
QM_CHECKRETURN eQCWWANError UnpackTlvNWStatus(BYTE *pTlvData, BYTE *pResp);

#define QM_QOS_PREFIXED(prefix)                                                                        \
    QM_DECLARE_PREFIXED(prefix, mBuildTlvQosIds)                                                       \
    QM_DECLARE_PREFIXED(prefix, mBuildTlvId)                                                           \
    QM_DECLARE_PREFIXED(prefix, PkQmiQosReset)                                                         \
    QM_DECLARE_PREFIXED(prefix, UpkQmiQosReset)                                                        \
    QM_DECLARE_PREFIXED(prefix, PkQmiQosRel)                                                           \
    QM_DECLARE_PREFIXED(prefix, UpkQmiQosRel)                                                          \
    QM_DECLARE_PREFIXED(prefix, PkQmiQosSuspend)                                                       \
    QM_DECLARE_PREFIXED(prefix, UpkQmiQosSuspend)                                                      \
    QM_DECLARE_PREFIXED(prefix, PkQmiQosResume)                                                        \
    QM_DECLARE_PREFIXED(prefix, UpkQmiQosResume)                                                       \
    QM_DECLARE_PREFIXED(prefix, PkQmiQosGetFlowStatus)                                                 \
    QM_DECLARE_PREFIXED(prefix, UpkQmiQosGetFlowStatus)                                                \
    QM_DECLARE_PREFIXED(prefix, PkQmiQosGetNWStatus)                                                   \
    QM_DECLARE_PREFIXED(prefix, UpkQmiQosGetNWStatus)                                                  \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvNWStatus)
QM_QOS_PREFIXED(NUVSDKLITE_)

QM_END_DECLS

#endif
