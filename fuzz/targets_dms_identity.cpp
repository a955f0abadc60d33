// DMS device identity and state unpackers, every destination given and sized exactly, so that a
// write past the room the caller declared is caught.
#include "modemapi/qadms.h"
#include "unpack_targets.hpp"

namespace {

// Room, in bytes, for every text destination below; each buffer is declared with it and its size
// field set to sizeof the buffer, so each one declares 40.
constexpr BYTE kRoom = 40;
// Number of CurrImageInfo entries given to the current-firmware list, and the numEntries that list
// declares.
constexpr BYTE kImages = 3;

// Responses with one text destination, in stringSize and pString.
template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError oneText(BYTE *m) {
    // Left uninitialized; stringSize, set to its 40 bytes, is the room declared for it.
    CHAR s[kRoom];
    // Value-initialized first, so every member other than the two set below starts at zero or
    // null.
    Resp r{};
    r.stringSize = sizeof s;
    r.pString = s;
    return Upk(m, &r);
}

template <class Resp, eQCWWANError (*Upk)(BYTE *, Resp *)> eQCWWANError resultOnly(BYTE *m) {
    Resp r{};
    return Upk(m, &r);
}

// Text responses go through oneText, those with no destination through resultOnly, and the rest
// through lambdas that give each field their response has.
const fuzzreg::Register dmsIdentity{
    {"DmsGetDeviceMfr", eQMI_DMS_GET_MANUFACTURER, oneText<QmiDmsGetDeviceMfrResp, UpkQmiDmsGetDeviceMfr>},
    {"DmsGetDeviceModelID", eQMI_DMS_GET_MODEL_ID, oneText<QmiDmsGetDeviceModelIDResp, UpkQmiDmsGetDeviceModelID>},
    {"DmsGetDeviceRevID", eQMI_DMS_GET_REV_ID,
     [](BYTE *m) {
         // Each of the three revision strings gets its own 40-byte buffer and its own size field.
         CHAR amss[kRoom], boot[kRoom], pri[kRoom];
         QmiDmsGetDeviceRevIDResp r{};
         r.amssSize = sizeof amss;
         r.pAMSSString = amss;
         r.bootSize = sizeof boot;
         r.pBootString = boot;
         r.priSize = sizeof pri;
         r.pPRIString = pri;
         return UpkQmiDmsGetDeviceRevID(m, &r);
     }},
    {"DmsGetMSISDN", eQMI_DMS_GET_MSISDN,
     [](BYTE *m) {
         CHAR voice[kRoom], min[kRoom];
         QmiDmsGetMSISDNResp r{};
         r.voiceNumberSize = sizeof voice;
         r.pVoiceNumber = voice;
         r.minSize = sizeof min;
         r.pMIN = min;
         return UpkQmiDmsGetMSISDN(m, &r);
     }},
    {"DmsGetDeviceSerialNumbers", eQMI_DMS_GET_IDS,
     [](BYTE *m) {
         CHAR esn[kRoom], imei[kRoom], meid[kRoom];
         QmiDmsGetDeviceSerialNumbersResp r{};
         r.esnSize = sizeof esn;
         r.pESNString = esn;
         r.imeiSize = sizeof imei;
         r.pIMEIString = imei;
         r.meidSize = sizeof meid;
         r.pMEIDString = meid;
         return UpkQmiDmsGetDeviceSerialNumbers(m, &r);
     }},
    {"DmsGetDeviceHardwareRev", eQMI_DMS_GET_HARDWARE_REV,
     oneText<QmiDmsGetDeviceHardwareRevResp, UpkQmiDmsGetDeviceHardwareRev>},
    {"DmsGetOperatingMode", eQMI_DMS_GET_OPERATING_MODE,
     [](BYTE *m) {
         // All three destinations are given, each starting at 0.
         ULONG mode = 0, reason = 0, hw = 0;
         QmiDmsGetOperatingModeResp r{};
         r.pOperatingMode = &mode;
         r.pOfflineReason = &reason;
         r.pHardwareControlledMode = &hw;
         return UpkQmiDmsGetOperatingMode(m, &r);
     }},
    {"DmsSetOperatingMode", eQMI_DMS_SET_OPERATING_MODE,
     resultOnly<QmiDmsSetOperatingModeResp, UpkQmiDmsSetOperatingMode>},
    {"DmsGetTime", eQMI_DMS_GET_TIME,
     [](BYTE *m) {
         // The timestamp destination is a 64-bit ULONGLONG.
         ULONGLONG stamp = 0;
         QmiDmsGetTimeResp r{};
         r.pTimeStamp = &stamp;
         return UpkQmiDmsGetTime(m, &r);
     }},
    {"DmsGetPRLVersion", eQMI_DMS_GET_PRL_VERSION,
     [](BYTE *m) {
         WORD version = 0;
         QmiDmsGetPRLVersionResp r{};
         r.pPRLVersion = &version;
         return UpkQmiDmsGetPRLVersion(m, &r);
     }},
    {"DmsGetActivationState", eQMI_DMS_GET_ACTIVATED_STATE,
     [](BYTE *m) {
         ULONG state = 0;
         QmiDmsGetActivationStateResp r{};
         r.pActivationState = &state;
         return UpkQmiDmsGetActivationState(m, &r);
     }},
    {"DmsActivateAutomatic", eQMI_DMS_ACTIVATE_AUTOMATIC,
     resultOnly<QmiDmsActivateAutomaticResp, UpkQmiDmsActivateAutomatic>},
    {"DmsZEKAGetERIFile", eQMI_DMS_READ_ERI_FILE,
     [](BYTE *m) {
         BYTE file[kRoom];
         // The file size is passed by pointer and starts at 40, the room in file; ERIFileparams
         // takes the size pointer first, then the buffer.
         WORD size = sizeof file;
         ERIFileparams eri{&size, file};
         QmiDmsZEKAGetERIFileResp r{};
         r.pERIFileparams = &eri;
         return UpkQmiDmsZEKAGetERIFile(m, &r);
     }},
    {"DmsRestoreFactoryDefaults", eQMI_DMS_FACTORY_DEFAULTS,
     resultOnly<QmiDmsRestoreFactoryDefaultsResp, UpkQmiDmsRestoreFactoryDefaults>},
    {"DmsValSerProgramCode", eQMI_DMS_VALIDATE_SPC,
     resultOnly<QmiDmsValSerProgramCodeResp, UpkQmiDmsValSerProgramCode>},
    {"DmsUIMGetICCID", eQMI_DMS_UIM_GET_ICCID, oneText<QmiDmsUIMGetICCIDResp, UpkQmiDmsUIMGetICCID>},
    {"DmsUIMGetIMSI", eQMI_DMS_GET_IMSI, oneText<QmiDmsUIMGetIMSIResp, UpkQmiDmsUIMGetIMSI>},
    {"DmsZEKAGetCurrentPRLInfo", eQMI_DMS_GET_CURRENT_PRL_INFO,
     [](BYTE *m) {
         WORD version = 0;
         BYTE preference = 0;
         // CurrentPRLInfo is built positionally: version pointer first, then preference.
         CurrentPRLInfo info{&version, &preference};
         QmiDmsZEKAGetCurrentPRLInfoResp r{};
         r.pCurrentPRLInfo = &info;
         return UpkQmiDmsZEKAGetCurrentPRLInfo(m, &r);
     }},
    {"DmsZEKANuvGetCurrFw", eQMI_DMS_NUV_GET_FIRMWARE_CURR,
     [](BYTE *m) {
         CurrImageInfo images[kImages];
         CurrentImgList list{};
         // numEntries is set to 3, the length of images, so the declared room matches the array.
         list.numEntries = kImages;
         list.pCurrImgInfo = images;
         QmiDmsGetFirmwareCurrResp r{};
         r.pCurrentImgList = &list;
         return UpkQmiDmsZEKANuvGetCurrFw(m, &r);
     }},
    {"DmsZEKANuvGetFSN", eQMI_DMS_GET_FSN,
     [](BYTE *m) {
         // fsn is not initialized; it is given only as the FSN destination.
         FactorySequenceNumber fsn;
         QmiDmsZEKANuvGetFSNResp r{};
         r.pFSNumber = &fsn;
         return UpkQmiDmsZEKANuvGetFSN(m, &r);
     }},
};

} // namespace
