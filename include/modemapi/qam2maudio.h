/*
 * M2M audio service: receive volume and speaker gain per profile, mute states, audio and voice
 * configuration with PCM parameters, loopback and the audio defaults.
 *
 * The service puts its result where the message says, not always in TLV 0x02: get volume and get
 * speaker gain in 0x02, get mute in 0x04 (its 0x02 is the microphone mute), every set, the NV
 * defaults and the configuration in 0x01. A failure there is reported as eQCWWAN_ERR_QMI_OFFSET
 * plus the error.
 *
 * Every function is exported under the NUVSDKLITE_ prefix too, except those of the configuration
 * message. A packer refuses a null request structure (eQCWWAN_ERR_INVALID_ARG, nothing packed); a
 * null destination structure in a response makes its TLVs skipped.
 */
#ifndef MODEMAPI_QAM2MAUDIO_H
#define MODEMAPI_QAM2MAUDIO_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageNUVAUDIO {
    eQMI_NUVAUDIO_ENUM_BEGIN = -1,
    eQMI_NUVAUDIO_GET_PROFILE = 0x01,
    eQMI_NUVAUDIO_SET_PROFILE = 0x02,
    eQMI_NUVAUDIO_GET_VOLUME = 0x03,
    eQMI_NUVAUDIO_SET_VOLUME = 0x04,
    eQMI_NUVAUDIO_SET_LPBK = 0x09,
    eQMI_NUVAUDIO_SET_NV_DEF = 0x0C,
    eQMI_NUVAUDIO_GET_SPKRGAIN = 0x12,
    eQMI_NUVAUDIO_SET_SPKRGAIN = 0x13,
    eQMI_NUVAUDIO_SET_AVCFG = 0x1B,
    eQMI_NUVAUDIO_GET_AVMUTE = 0x1C,
    eQMI_NUVAUDIO_SET_AVMUTE = 0x1D,
    eQMI_NUVAUDIO_ENUM_END = 0x1E
} eQMIMessageNUVAUDIO;

/* Request TLVs. */
typedef enum eQMI_AUDIO_ZEKA_GET_M2M_AUDIO_VOLUME_REQ {
    eTLV_GET_M2M_AUDIO_VOLUME_PROFILE = 0x01,
    eTLV_GET_M2M_AUDIO_VOLUME_GENERATOR = 0x02
} eQMI_AUDIO_ZEKA_GET_M2M_AUDIO_VOLUME_REQ;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_VOLUME_REQ {
    eTLV_SET_M2M_AUDIO_VOLUME_PROFILE = 0x01,
    eTLV_SET_M2M_AUDIO_VOLUME_GENERATOR = 0x02,
    eTLV_SET_M2M_AUDIO_VOLUME_LEVEL = 0x03
} eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_VOLUME_REQ;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_LPBK_REQ {
    eTLV_SET_M2M_AUDIO_ENABLE = 0x01
} eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_LPBK_REQ;

typedef enum eQMI_AUDIO_ZEKA_GET_M2M_SPKRGAIN_REQ {
    eTLV_GET_M2M_SPKRGAIN_PROFILE = 0x01
} eQMI_AUDIO_ZEKA_GET_M2M_SPKRGAIN_REQ;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_SPKRGAIN_REQ {
    eTLV_SET_M2M_SPKRGAIN_PROFILE = 0x01,
    eTLV_SET_M2M_SPKRGAIN_VALUE = 0x02
} eQMI_AUDIO_ZEKA_SET_M2M_SPKRGAIN_REQ;

typedef enum eQMI_AUDIO_ZEKA_GET_M2M_AVMUTE_REQ {
    eTLV_GET_M2M_AVMUTE_PROFILE = 0x01
} eQMI_AUDIO_ZEKA_GET_M2M_AVMUTE_REQ;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AVMUTE_REQ {
    eTLV_SET_M2M_AVMUTE_PROFILE = 0x01,
    eTLV_SET_M2M_AVMUTE_EARMUTE = 0x02,
    eTLV_SET_M2M_AVMUTE_MICMUTE = 0x03,
    eTLV_SET_M2M_AVMUTE_CWTMUTE = 0x10
} eQMI_AUDIO_ZEKA_SET_M2M_AVMUTE_REQ;

/* Response TLVs, the result TLV of each message included. */
typedef enum eQMI_AUDIO_ZEKA_GET_M2M_AUDIO_VOLUME_RESP {
    eTLV_GET_M2M_AUDIO_RX_VOLUME_LEVEL = 0x01
} eQMI_AUDIO_ZEKA_GET_M2M_AUDIO_VOLUME_RESP;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_VOLUME_RESP {
    eTLV_SET_M2M_AUDIO_VOLUME_EC = 0x01
} eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_VOLUME_RESP;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_LPBK_RESP {
    eTLV_SET_M2M_AUDIO_LPBK_EC = 0x01
} eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_LPBK_RESP;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_NV_DEF_RESP {
    eTLV_SET_M2M_AUDIO_NVDEF_EC = 0x01
} eQMI_AUDIO_ZEKA_SET_M2M_AUDIO_NV_DEF_RESP;

typedef enum eQMI_AUDIO_ZEKA_GET_M2M_SPKRGAIN_RESP {
    eTLV_GET_M2M_SPKRGAIN_VALUE = 0x01
} eQMI_AUDIO_ZEKA_GET_M2M_SPKRGAIN_RESP;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_SPKRGAIN_RESP {
    eTLV_SET_M2M_SPKRGAIN_EC = 0x01
} eQMI_AUDIO_ZEKA_SET_M2M_SPKRGAIN_RESP;

typedef enum eQMI_AUDIO_ZEKA_GET_M2M_AVMUTE_RESP {
    eTLV_GET_M2M_AVMUTE_EARMUTE = 0x01,
    eTLV_GET_M2M_AVMUTE_MICMUTE = 0x02,
    eTLV_GET_M2M_AVMUTE_CWTMUTE = 0x03,
    eTLV_GET_M2M_AVMUTE_EC = 0x04
} eQMI_AUDIO_ZEKA_GET_M2M_AVMUTE_RESP;

typedef enum eQMI_AUDIO_ZEKA_SET_M2M_AVMUTE_RESP {
    eTLV_SET_M2M_AVMUTE_EC = 0x01
} eQMI_AUDIO_ZEKA_SET_M2M_AVMUTE_RESP;

/* The caller's requests: one byte each unless WORD. */
typedef struct GetM2MAudioVolumeReq {
    BYTE Profile;
    BYTE Generator;
} GetM2MAudioVolumeReq;

typedef struct SetM2MAudioVolumeReq {
    BYTE Profile;
    BYTE Generator;
    BYTE Level;
} SetM2MAudioVolumeReq;

typedef struct GetM2MSpkrGainReq {
    BYTE Profile;
} GetM2MSpkrGainReq;

typedef struct SetM2MSpkrGainReq {
    BYTE Profile;
    WORD Value;
} SetM2MSpkrGainReq;

typedef struct SetM2MAudioLPBKReq {
    BYTE Enable;
} SetM2MAudioLPBKReq;

/* PCM parameters: the first PCMParamsLen bytes are sent (the count is a byte, so 255 at most). */
typedef struct M2MAudioPCMParams {
    BYTE PCMParamsLen;
    BYTE PCMParams[255];
} M2MAudioPCMParams;

typedef struct SetM2MAudioAVCFGReq {
    BYTE Profile;
    BYTE Device;
    BYTE PIFACEId;
    M2MAudioPCMParams *pPCMParams; /* optional */
} SetM2MAudioAVCFGReq;

typedef struct GetM2MAVMuteReq {
    BYTE Profile;
} GetM2MAVMuteReq;

typedef struct SetM2MAVMuteReq {
    BYTE Profile;
    BYTE EarMute;
    BYTE MicMute;
    BYTE *pCwtMute; /* optional call-waiting-tone mute */
} SetM2MAVMuteReq;

/* The records the packers hand to the message core. */
typedef struct QmiAudioZEKAGetM2MAudioVolumeReq {
    GetM2MAudioVolumeReq *pGetM2MAudioVolumeReq;
} QmiAudioZEKAGetM2MAudioVolumeReq;
typedef struct QmiAudioZEKASetM2MAudioVolumeReq {
    SetM2MAudioVolumeReq *setM2MAudioVolumeReq;
} QmiAudioZEKASetM2MAudioVolumeReq;
typedef struct QmiAudioZEKAGetM2MSpkrGainReq {
    GetM2MSpkrGainReq *pSpkrGainReq;
} QmiAudioZEKAGetM2MSpkrGainReq;
typedef struct QmiAudioZEKASetM2MSpkrGainReq {
    SetM2MSpkrGainReq *pSpkrGainReq;
} QmiAudioZEKASetM2MSpkrGainReq;
typedef struct QmiAudioZEKASetM2MAudioLPBKReq {
    SetM2MAudioLPBKReq *pSetM2MAudioLPBKReq;
} QmiAudioZEKASetM2MAudioLPBKReq;
typedef struct QmiAudioZEKASetM2MAudioAVCFGReq {
    SetM2MAudioAVCFGReq *pSetM2MAudioAVCFGReq;
} QmiAudioZEKASetM2MAudioAVCFGReq;
typedef struct QmiAudioZEKAGetM2MAVMuteReq {
    GetM2MAVMuteReq *pGetM2MAVMuteReq;
} QmiAudioZEKAGetM2MAVMuteReq;
typedef struct QmiAudioZEKASetM2MAVMuteReq {
    SetM2MAVMuteReq *setM2MAVMuteReq;
} QmiAudioZEKASetM2MAVMuteReq;

/* Destinations: a member is written only when its TLV arrived whole. */
typedef struct GetM2MAudioVolumeResp {
    BYTE Level;
} GetM2MAudioVolumeResp;

typedef struct GetM2MSpkrGainResp {
    WORD Value;
} GetM2MSpkrGainResp;

typedef struct GetM2MAVMuteResp {
    BYTE EarMute;
    BYTE MicMute;
    BYTE CwtMute;
} GetM2MAVMuteResp;

typedef struct QmiAudioZEKAGetM2MAudioVolumeResp {
    qmTlvResult results;
    GetM2MAudioVolumeResp *pGetM2MAudioVolumeResp;
} QmiAudioZEKAGetM2MAudioVolumeResp;

typedef struct QmiAudioZEKAGetM2MSpkrGainResp {
    qmTlvResult results;
    GetM2MSpkrGainResp *pSpkrGainResp;
} QmiAudioZEKAGetM2MSpkrGainResp;

typedef struct QmiAudioZEKAGetM2MAVMuteResp {
    qmTlvResult results;
    GetM2MAVMuteResp *pGetM2MAVMuteResp;
} QmiAudioZEKAGetM2MAVMuteResp;

typedef struct QmiAudioZEKASetM2MAudioVolumeResp {
    qmTlvResult results;
} QmiAudioZEKASetM2MAudioVolumeResp;
typedef struct QmiAudioZEKASetM2MSpkrGainResp {
    qmTlvResult results;
} QmiAudioZEKASetM2MSpkrGainResp;
typedef struct QmiAudioZEKASetM2MAudioLPBKResp {
    qmTlvResult results;
} QmiAudioZEKASetM2MAudioLPBKResp;
typedef struct QmiAudioZEKASetM2MAudioNVDefResp {
    qmTlvResult results;
} QmiAudioZEKASetM2MAudioNVDefResp;
typedef struct QmiAudioZEKASetM2MAudioAVCFGResp {
    qmTlvResult results;
} QmiAudioZEKASetM2MAudioAVCFGResp;
typedef struct QmiAudioZEKASetM2MAVMuteResp {
    qmTlvResult results;
} QmiAudioZEKASetM2MAVMuteResp;

/* Get volume (0x03): profile 0x01, generator 0x02; the level comes back in 0x01, the result in 0x02. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKAGetM2MAudioVolume(WORD *pMlength, BYTE *pParamField,
                                                            GetM2MAudioVolumeReq *pGetM2MAudioVolumeReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKAGetM2MAudioVolume(BYTE *pMdmResp,
                                                             QmiAudioZEKAGetM2MAudioVolumeResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvGetProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvGetGenerator(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTLVM2MAudioVolumeLevel(BYTE *pTlvData, BYTE *pResp);

/* Set volume (0x04): profile, generator, level in 0x01 to 0x03; result in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetM2MAudioVolume(WORD *pMlength, BYTE *pParamField,
                                                            SetM2MAudioVolumeReq *pSetM2MAudioVolumeReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetM2MAudioVolume(BYTE *pMdmResp,
                                                             QmiAudioZEKASetM2MAudioVolumeResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetVolumeProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetGenerator(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetLevel(BYTE *pBuf, BYTE *pParam);

/* Set loopback (0x09): enable in 0x01; result in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetM2MAudioLPBK(WORD *pMlength, BYTE *pParamField,
                                                          SetM2MAudioLPBKReq *pSetM2MAudioLPBKReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetM2MAudioLPBK(BYTE *pMdmResp,
                                                           QmiAudioZEKASetM2MAudioLPBKResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetEnable(BYTE *pBuf, BYTE *pParam);

/* Set NV defaults (0x0C): no request TLV; result in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetM2MAudioNVDef(WORD *pMlength, BYTE *pParamField);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetM2MAudioNVDef(BYTE *pMdmResp,
                                                            QmiAudioZEKASetM2MAudioNVDefResp *pApiResp);

/* Get speaker gain (0x12): profile in 0x01; the gain comes back as a WORD in 0x01, the result in 0x02. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKAGetM2MSpkrGain(WORD *pMlength, BYTE *pParamField,
                                                         GetM2MSpkrGainReq *pSpkrGainReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKAGetM2MSpkrGain(BYTE *pMdmResp, QmiAudioZEKAGetM2MSpkrGainResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvGetSpkrGainProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTLVM2MSpkrGainValue(BYTE *pTlvData, BYTE *pResp);

/* Set speaker gain (0x13): profile 0x01, WORD gain 0x02; result in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetM2MSpkrGain(WORD *pMlength, BYTE *pParamField,
                                                         SetM2MSpkrGainReq *pSpkrGainReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetM2MSpkrGain(BYTE *pMdmResp, QmiAudioZEKASetM2MSpkrGainResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetSpkrGainProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetSpkrgainValue(BYTE *pBuf, BYTE *pParam);

/* Set audio and voice configuration (0x1B): profile, device, PCM interface id in 0x01 to 0x03, the
 * PCM parameter bytes in 0x10 without a count byte (left out when there are none); result in 0x01.
 * Plain names only. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetM2MAudioAVCFG(WORD *pMlength, BYTE *pParamField,
                                                           SetM2MAudioAVCFGReq *pSetM2MAudioAVCFGReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetM2MAudioAVCFG(BYTE *pMdmResp,
                                                            QmiAudioZEKASetM2MAudioAVCFGResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetAVCFGProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetDevice(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetPIFACEId(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvPCMParams(BYTE *pBuf, BYTE *pParam);

/* Get mute (0x1C): profile in 0x01; earpiece, microphone and call-waiting-tone mute come back in
 * 0x01, 0x02 and 0x03, the result in 0x04. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKAGetM2MAVMute(WORD *pMlength, BYTE *pParamField,
                                                       GetM2MAVMuteReq *pGetM2MAVMuteReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKAGetM2MAVMute(BYTE *pMdmResp, QmiAudioZEKAGetM2MAVMuteResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvGetAVMuteProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTLVM2MAVMuteEarMute(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTLVM2MAVMuteMicMute(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTLVM2MAVMuteCwtMute(BYTE *pTlvData, BYTE *pResp);

/* Set mute (0x1D): profile, earpiece and microphone mute in 0x01 to 0x03, the call-waiting-tone
 * mute in 0x10 when given; result in 0x01. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetM2MAVMute(WORD *pMlength, BYTE *pParamField,
                                                       SetM2MAVMuteReq *pSetM2MAVMuteReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetM2MAVMute(BYTE *pMdmResp, QmiAudioZEKASetM2MAVMuteResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvSetAVMuteProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetAVMuteEarMute(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetAVMuteMicMute(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvSetAVMuteCWTMute(BYTE *pBuf, BYTE *pParam);

#define QM_M2MAUDIO_PREFIXED(prefix)                                                                   \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKAGetM2MAudioVolume)                                       \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKAGetM2MAudioVolume)                                      \
    QM_DECLARE_PREFIXED(prefix, BuildTlvGetProfile)                                                    \
    QM_DECLARE_PREFIXED(prefix, BuildTlvGetGenerator)                                                  \
    QM_DECLARE_PREFIXED(prefix, UnpackTLVM2MAudioVolumeLevel)                                          \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetM2MAudioVolume)                                       \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetM2MAudioVolume)                                      \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetVolumeProfile)                                              \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetGenerator)                                                  \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetLevel)                                                      \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetM2MAudioLPBK)                                         \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetM2MAudioLPBK)                                        \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetEnable)                                                     \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetM2MAudioNVDef)                                        \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetM2MAudioNVDef)                                       \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKAGetM2MSpkrGain)                                          \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKAGetM2MSpkrGain)                                         \
    QM_DECLARE_PREFIXED(prefix, BuildTlvGetSpkrGainProfile)                                            \
    QM_DECLARE_PREFIXED(prefix, UnpackTLVM2MSpkrGainValue)                                             \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetM2MSpkrGain)                                          \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetM2MSpkrGain)                                         \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetSpkrGainProfile)                                            \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetSpkrgainValue)                                              \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKAGetM2MAVMute)                                            \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKAGetM2MAVMute)                                           \
    QM_DECLARE_PREFIXED(prefix, BuildTlvGetAVMuteProfile)                                              \
    QM_DECLARE_PREFIXED(prefix, UnpackTLVM2MAVMuteEarMute)                                             \
    QM_DECLARE_PREFIXED(prefix, UnpackTLVM2MAVMuteMicMute)                                             \
    QM_DECLARE_PREFIXED(prefix, UnpackTLVM2MAVMuteCwtMute)                                             \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetM2MAVMute)                                            \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetM2MAVMute)                                           \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetAVMuteProfile)                                              \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetAVMuteEarMute)                                              \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetAVMuteMicMute)                                              \
    QM_DECLARE_PREFIXED(prefix, BuildTlvSetAVMuteCWTMute)
QM_M2MAUDIO_PREFIXED(NUVSDKLITE_)

QM_END_DECLS

#endif
