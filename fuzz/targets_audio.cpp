/*
 * Pairs each audio response unpacker with a name and the message id it expects, and gives it a
 * runner that unpacks a received message into zeroed response storage. Responses that carry data
 * get a destination struct; those that carry only a result go through resultOnly.
 */
#include "modemapi/qaaudio.h"
#include "modemapi/qam2maudio.h"
#include "unpack_targets.hpp"

namespace {

// A response that carries its result alone.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)>
eQCWWANError resultOnly(BYTE *m) {
    // Value-initialized, so any field the unpacker leaves untouched reads as zero instead of an
    // indeterminate value.
    Resp resp{};
    // The unpacker's error code is returned unchanged; the harness discards it and only watches
    // for crashes and out-of-bounds reads.
    return Upk(m, &resp);
}

// Each entry holds a name, the id that the harness writes into the first two message bytes when it
// forces the id, and the runner.
const fuzzreg::Register audio{
    {"AudioZEKAGetAudioProfile", eQMI_AUDIO_GET_PROFILE,
     [](BYTE *m) {
         // The response only points at where the payload goes, so dest gives the unpacker real
         // zeroed storage on this frame to write into.
         GetAudioProfileResp dest{};
         QmiAudioZEKAGetProfileResp resp{};
         resp.pGetAudioProfileResp = &dest;
         return UpkQmiAudioZEKAGetAudioProfile(m, &resp);
     }},
    {"AudioZEKASetAudioProfile", eQMI_AUDIO_SET_PROFILE,
     resultOnly<QmiAudioZEKASetProfileResp, UpkQmiAudioZEKASetAudioProfile>},
    {"AudioZEKAGetAudioVolTLBConfig", eQMI_AUDIO_GET_AUDIO_VOL_TLB_CONFIG,
     [](BYTE *m) {
         GetAudioVolTLBConfigResp dest{};
         QmiAudioZEKAGetVolTLBConfigResp resp{};
         resp.pGetAudioVolTLBConfigResp = &dest;
         return UpkQmiAudioZEKAGetAudioVolTLBConfig(m, &resp);
     }},
    {"AudioZEKASetAudioVolTLBConfig", eQMI_AUDIO_SET_AUDIO_VOL_TLB_CONFIG,
     [](BYTE *m) {
         // This Set response also takes a destination struct, unlike the Set entries handled by
         // resultOnly.
         SetAudioVolTLBConfigResp dest{};
         QmiAudioZEKASetVolTLBConfigResp resp{};
         resp.pSetAudioVolTLBConfigResp = &dest;
         return UpkQmiAudioZEKASetAudioVolTLBConfig(m, &resp);
     }},
    {"AudioZEKAGetM2MAudioVolume", eQMI_NUVAUDIO_GET_VOLUME,
     [](BYTE *m) {
         GetM2MAudioVolumeResp dest{};
         QmiAudioZEKAGetM2MAudioVolumeResp resp{};
         resp.pGetM2MAudioVolumeResp = &dest;
         return UpkQmiAudioZEKAGetM2MAudioVolume(m, &resp);
     }},
    {"AudioZEKASetM2MAudioVolume", eQMI_NUVAUDIO_SET_VOLUME,
     resultOnly<QmiAudioZEKASetM2MAudioVolumeResp, UpkQmiAudioZEKASetM2MAudioVolume>},
    {"AudioZEKASetM2MAudioLPBK", eQMI_NUVAUDIO_SET_LPBK,
     resultOnly<QmiAudioZEKASetM2MAudioLPBKResp, UpkQmiAudioZEKASetM2MAudioLPBK>},
    {"AudioZEKASetM2MAudioNVDef", eQMI_NUVAUDIO_SET_NV_DEF,
     resultOnly<QmiAudioZEKASetM2MAudioNVDefResp, UpkQmiAudioZEKASetM2MAudioNVDef>},
    {"AudioZEKAGetM2MSpkrGain", eQMI_NUVAUDIO_GET_SPKRGAIN,
     [](BYTE *m) {
         GetM2MSpkrGainResp dest{};
         QmiAudioZEKAGetM2MSpkrGainResp resp{};
         resp.pSpkrGainResp = &dest;
         return UpkQmiAudioZEKAGetM2MSpkrGain(m, &resp);
     }},
    {"AudioZEKASetM2MSpkrGain", eQMI_NUVAUDIO_SET_SPKRGAIN,
     resultOnly<QmiAudioZEKASetM2MSpkrGainResp, UpkQmiAudioZEKASetM2MSpkrGain>},
    {"AudioZEKASetM2MAudioAVCFG", eQMI_NUVAUDIO_SET_AVCFG,
     resultOnly<QmiAudioZEKASetM2MAudioAVCFGResp, UpkQmiAudioZEKASetM2MAudioAVCFG>},
    {"AudioZEKAGetM2MAVMute", eQMI_NUVAUDIO_GET_AVMUTE,
     [](BYTE *m) {
         GetM2MAVMuteResp dest{};
         QmiAudioZEKAGetM2MAVMuteResp resp{};
         resp.pGetM2MAVMuteResp = &dest;
         return UpkQmiAudioZEKAGetM2MAVMute(m, &resp);
     }},
    {"AudioZEKASetM2MAVMute", eQMI_NUVAUDIO_SET_AVMUTE,
     resultOnly<QmiAudioZEKASetM2MAVMuteResp, UpkQmiAudioZEKASetM2MAVMute>},
};

} // namespace
