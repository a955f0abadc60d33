/*
 * AUDIO service: the audio profile (profile number, earpiece and microphone mute, generator,
 * volume) and single entries of the volume table. Every function is exported under the
 * NUVSDKLITE_ prefix too. A packer refuses a null request structure (eQCWWAN_ERR_INVALID_ARG,
 * nothing packed); a null destination structure in a response makes its TLVs skipped.
 */
#ifndef MODEMAPI_QAAUDIO_H
#define MODEMAPI_QAAUDIO_H

#include "qmcore.h"

QM_BEGIN_DECLS

typedef enum eQMIMessageAUDIO {
    /* The two bounds are not messages: every message number of the service lies strictly between
       them (-1 and 0x68), and 0x62 and 0x63 have no entry here. */
    eQMI_AUDIO_ENUM_BEGIN = -1,
    eQMI_AUDIO_GET_PROFILE = 0x60,
    eQMI_AUDIO_SET_PROFILE = 0x61,
    eQMI_AUDIO_GET_AUDIO_PATH_CONFIG = 0x64,
    eQMI_AUDIO_SET_AUDIO_PATH_CONFIG = 0x65,
    eQMI_AUDIO_GET_AUDIO_VOL_TLB_CONFIG = 0x66,
    eQMI_AUDIO_SET_AUDIO_VOL_TLB_CONFIG = 0x67,
    eQMI_AUDIO_ENUM_END = 0x68
} eQMIMessageAUDIO;

/* Request TLVs. */
typedef enum eQMI_AUDIO_ZEKA_GET_AUDIO_PROFILE_REQ {
    /* The get profile request's only TLV, 0x13, is the same number the set profile request calls
       eTLV_AUD_GENERATOR; the two names stand for one TLV in different messages. */
    eTLV_AUDIO_GENERATOR = 0x13
} eQMI_AUDIO_ZEKA_GET_AUDIO_PROFILE_REQ;

/* Each of the five TLVs carries one byte, taken in order from the five members of
   SetAudioProfileReq. */
typedef enum eQMI_AUDIO_ZEKA_SET_AUDIO_PROFILE_REQ {
    eTLV_AUDIO_PROFILE_NUM = 0x10,
    eTLV_EAR_MUTE = 0x11,
    eTLV_MIC_MUTE = 0x12,
    eTLV_AUD_GENERATOR = 0x13,
    eTLV_AUDIO_VOLUME = 0x14
} eQMI_AUDIO_ZEKA_SET_AUDIO_PROFILE_REQ;

/* Shared by get and set volume table entry. */
typedef enum eQMI_AUDIO_ZEKA_GET_SET_AUDIO_VOL_TLB_CONFIG {
    eTLV_AUDIO_TLB_PROFILE = 0x10,
    eTLV_AUDIO_TLB_GENERATOR = 0x13,
    eTLV_AUDIO_TLB_VOLUME = 0x14,
    eTLV_AUDIO_TLB_ITEM = 0x20
} eQMI_AUDIO_ZEKA_GET_SET_AUDIO_VOL_TLB_CONFIG;

typedef enum eQMI_AUDIO_ZEKA_SET_AUDIO_VOL_TLB_CONFIG {
    /* Only the set request carries 0x21; the responses of both table messages reuse 0x21 for the
       value they return. */
    eTLV_AUDIO_TLB_VOL_TABLE = 0x21
} eQMI_AUDIO_ZEKA_SET_AUDIO_VOL_TLB_CONFIG;

/* Response TLVs (the result is TLV 0x02 throughout). */
typedef enum eQMI_AUDIO_ZEKA_GET_AUDIO_PROFILE_RESP {
    /* No 0x13 comes back: the get profile response does not echo the generator the request named. */
    eTLV_AUDIO_PROFILE = 0x10,
    eTLV_EAR_MUTE_SETTING = 0x11,
    eTLV_MIC_MUTE_SETTING = 0x12,
    eTLV_AUDIO_VOL_LEVEL = 0x14
} eQMI_AUDIO_ZEKA_GET_AUDIO_PROFILE_RESP;

typedef enum eQMI_AUDIO_ZEKA_GET_AUDIO_VOL_TLB_CONFIG_RESP {
    /* The value of the requested table entry arrives here as a WORD and lands in
       GetAudioVolTLBConfigResp.ResCode. */
    eTLV_AUDIO_VOL_TLB_VALUE = 0x21
} eQMI_AUDIO_ZEKA_GET_AUDIO_VOL_TLB_CONFIG_RESP;

typedef enum eQMI_AUDIO_ZEKA_SET_AUDIO_VOL_TLB_CONFIG_RESP {
    /* The set response echoes a WORD in 0x21 into SetAudioVolTLBConfigResp.ResCode. */
    eTLV_AUDIO_TLB_CFG_VALUE = 0x21
} eQMI_AUDIO_ZEKA_SET_AUDIO_VOL_TLB_CONFIG_RESP;

/* The caller's requests: every member is sent, one byte each unless WORD. */
typedef struct GetAudioProfileReq {
    /* This one byte is the whole get profile request; it goes out as TLV 0x13. */
    BYTE Generator;
} GetAudioProfileReq;

typedef struct SetAudioProfileReq {
    /* Members map to TLVs 0x10 to 0x14 in declaration order, so reordering them changes nothing on
       the wire but moving a TLV number does. */
    BYTE Profile;
    BYTE EarMute;
    BYTE MicMute;
    BYTE Generator;
    BYTE Volume;
} SetAudioProfileReq;

typedef struct GetAudioVolTLBConfigReq {
    /* Profile goes in 0x10, Generator in 0x13, Volume (the volume step) in 0x14 and Item in 0x20;
       all four are sent on every request. */
    BYTE Profile;
    BYTE Generator;
    BYTE Volume;
    BYTE Item;
} GetAudioVolTLBConfigReq;

typedef struct SetAudioVolTLBConfigReq {
    BYTE Profile;
    BYTE Generator;
    BYTE Volume;
    BYTE Item;
    /* The only two-byte member of the audio requests; it is sent in TLV 0x21 after the four
       one-byte TLVs shared with the get request. */
    WORD VolValue;
} SetAudioVolTLBConfigReq;

/* The records the packers hand to the message core. */
typedef struct QmiAudioZEKAGetProfileReq {
    /* The record only wraps the caller's pointer; the caller's structure must stay valid until
       packing finishes, and a null pointer makes the packer return eQCWWAN_ERR_INVALID_ARG. */
    GetAudioProfileReq *pGetAudioProfileReq;
} QmiAudioZEKAGetProfileReq;
typedef struct QmiAudioZEKASetProfileReq {
    SetAudioProfileReq *pSetAudioProfileReq;
} QmiAudioZEKASetProfileReq;
typedef struct QmiAudioZEKAGetVolTLBConfigReq {
    GetAudioVolTLBConfigReq *pGetAudioVolTLBConfigReq;
} QmiAudioZEKAGetVolTLBConfigReq;
typedef struct QmiAudioZEKASetVolTLBConfigReq {
    SetAudioVolTLBConfigReq *pSetAudioVolTLBConfigReq;
} QmiAudioZEKASetVolTLBConfigReq;

/* Destinations: a member is written only when its TLV arrived whole. */
typedef struct GetAudioProfileResp {
    /* A member the modem leaves out keeps whatever the caller stored; if the response carries only
       0x10 and 0x14, EarMute and MicMute are untouched, so presetting sentinel values lets the
       caller tell missing TLVs apart. */
    BYTE Profile;
    BYTE EarMute;
    BYTE MicMute;
    BYTE Volume;
} GetAudioProfileResp;

typedef struct GetAudioVolTLBConfigResp {
    /* Written from TLV 0x21 only when that TLV arrived whole. */
    WORD ResCode;
} GetAudioVolTLBConfigResp;

typedef struct SetAudioVolTLBConfigResp {
    WORD ResCode;
} SetAudioVolTLBConfigResp;

typedef struct QmiAudioZEKAGetProfileResp {
    /* results receives the result TLV 0x02; with pGetAudioProfileResp null the TLVs 0x10 to 0x14
       are skipped but results is still filled. */
    qmTlvResult results;
    GetAudioProfileResp *pGetAudioProfileResp;
} QmiAudioZEKAGetProfileResp;

typedef struct QmiAudioZEKASetProfileResp {
    /* Set profile returns no data, so results is the only thing unpacked. */
    qmTlvResult results;
} QmiAudioZEKASetProfileResp;

typedef struct QmiAudioZEKAGetVolTLBConfigResp {
    qmTlvResult results;
    /* A null destination pointer skips TLV 0x21 while results is still read. */
    GetAudioVolTLBConfigResp *pGetAudioVolTLBConfigResp;
} QmiAudioZEKAGetVolTLBConfigResp;

typedef struct QmiAudioZEKASetVolTLBConfigResp {
    qmTlvResult results;
    /* As for the get response: a null pointer skips 0x21, results is still read. */
    SetAudioVolTLBConfigResp *pSetAudioVolTLBConfigResp;
} QmiAudioZEKASetVolTLBConfigResp;

/* Get profile (0x60): sends only the generator (0x13); the response carries profile, mutes and
 * volume in 0x10, 0x11, 0x12 and 0x14. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKAGetAudioProfile(WORD *pMlength, BYTE *pParamField,
                                                          GetAudioProfileReq *pGetAudioProfileReq);
/* Four unpackers follow the one builder, one for each TLV of the get profile response (0x10, 0x11,
   0x12, 0x14). */
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKAGetAudioProfile(BYTE *pMdmResp, QmiAudioZEKAGetProfileResp *pApiResp);
QM_CHECKRETURN eQCWWANError BuildTlvAudioGenerator(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvAudioProfile(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvEarMute(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvMicMute(BYTE *pTlvData, BYTE *pResp);
QM_CHECKRETURN eQCWWANError UnpackTlvAudioVol(BYTE *pTlvData, BYTE *pResp);

/* Set profile (0x61): five one-byte TLVs 0x10 to 0x14. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetAudioProfile(WORD *pMlength, BYTE *pParamField,
                                                          SetAudioProfileReq *pSetAudioProfileReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetAudioProfile(BYTE *pMdmResp, QmiAudioZEKASetProfileResp *pApiResp);
/* Five builders, one for each TLV 0x10 to 0x14 of the set profile request. */
QM_CHECKRETURN eQCWWANError BuildTlvProfileNum(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvEarMute(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvMicMute(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudGenerator(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudVolume(BYTE *pBuf, BYTE *pParam);

/* Get volume table entry (0x66): profile, generator, volume step and item; the value comes back
 * as a WORD in 0x21. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKAGetAudioVolTLBConfig(WORD *pMlength, BYTE *pParamField,
                                                               GetAudioVolTLBConfigReq *pGetAudioVolTLBConfigReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKAGetAudioVolTLBConfig(BYTE *pMdmResp,
                                                                QmiAudioZEKAGetVolTLBConfigResp *pApiResp);
/* These builders are separate functions from the set volume table builders below even though both
   sets write the same TLV numbers, so changing one message's layout leaves the other's alone. */
QM_CHECKRETURN eQCWWANError BuildTlvAudioProfile(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioGen(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioVolume(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioTLBItem(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvAudioTLBValue(BYTE *pTlvData, BYTE *pResp);

/* Set volume table entry (0x67): as get, plus the WORD value in 0x21; the response echoes a WORD
 * in 0x21. */
QM_CHECKRETURN eQCWWANError PkQmiAudioZEKASetAudioVolTLBConfig(WORD *pMlength, BYTE *pParamField,
                                                               SetAudioVolTLBConfigReq *pSetAudioVolTLBConfigReq);
QM_CHECKRETURN eQCWWANError UpkQmiAudioZEKASetAudioVolTLBConfig(BYTE *pMdmResp,
                                                                QmiAudioZEKASetVolTLBConfigResp *pApiResp);
/* The fifth builder, BuildTlvAudioVolTable, adds the WORD TLV 0x21 that the get request lacks. */
QM_CHECKRETURN eQCWWANError BuildTlvAudioProf(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioGenerate(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioVol(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioTLBItm(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError BuildTlvAudioVolTable(BYTE *pBuf, BYTE *pParam);
QM_CHECKRETURN eQCWWANError UnpackTlvAudioTLBVal(BYTE *pTlvData, BYTE *pResp);

/* One QM_DECLARE_PREFIXED per function declared above, 29 in all; a function added to this header
   gets no prefixed export until it is listed here as well. */
#define QM_AUDIO_PREFIXED(prefix)                                                                      \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKAGetAudioProfile)                                         \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKAGetAudioProfile)                                        \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioGenerator)                                                \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvAudioProfile)                                                 \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvEarMute)                                                      \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvMicMute)                                                      \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvAudioVol)                                                     \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetAudioProfile)                                         \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetAudioProfile)                                        \
    QM_DECLARE_PREFIXED(prefix, BuildTlvProfileNum)                                                    \
    QM_DECLARE_PREFIXED(prefix, BuildTlvEarMute)                                                       \
    QM_DECLARE_PREFIXED(prefix, BuildTlvMicMute)                                                       \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudGenerator)                                                  \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudVolume)                                                     \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKAGetAudioVolTLBConfig)                                    \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKAGetAudioVolTLBConfig)                                   \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioProfile)                                                  \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioGen)                                                      \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioVolume)                                                   \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioTLBItem)                                                  \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvAudioTLBValue)                                                \
    QM_DECLARE_PREFIXED(prefix, PkQmiAudioZEKASetAudioVolTLBConfig)                                    \
    QM_DECLARE_PREFIXED(prefix, UpkQmiAudioZEKASetAudioVolTLBConfig)                                   \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioProf)                                                     \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioGenerate)                                                 \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioVol)                                                      \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioTLBItm)                                                   \
    QM_DECLARE_PREFIXED(prefix, BuildTlvAudioVolTable)                                                 \
    QM_DECLARE_PREFIXED(prefix, UnpackTlvAudioTLBVal)
/* Expanding the list with NUVSDKLITE_ gives every audio function its second, prefixed name. */
QM_AUDIO_PREFIXED(NUVSDKLITE_)

QM_END_DECLS

#endif
