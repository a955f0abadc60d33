// The modem qmuxsim plays: its identities, the PIN codes of its card, the service versions it
// announces and the QMI error codes it answers with. The tests include this header to compare
// what they read with what the emulator holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qmuxsim::profile {

// DMS identities, each a text TLV of a DMS response.
constexpr const char *kManufacturer = "Emulated Modems Ltd";   // 0x0021 TLV 0x01
constexpr const char *kModel = "QMUXSIM-1";                    // 0x0022 TLV 0x01
constexpr const char *kRevision = "QS1.0.0 2026-12-01";        // 0x0023 TLV 0x01
constexpr const char *kMsisdn = "+15550100123";                // 0x0024 TLV 0x01
constexpr const char *kMin = "5550100123";                     // 0x0024 TLV 0x10
constexpr const char *kEsn = "80A1B2C3";                       // 0x0025 TLV 0x10
constexpr const char *kImei = "356938035643809";               // 0x0025 TLV 0x11
constexpr const char *kMeid = "A1000049ACB1E2";                // 0x0025 TLV 0x12
constexpr const char *kHardwareRevision = "1.0";               // 0x002C TLV 0x01
constexpr const char *kIccid = "89014103211118510720";         // 0x003C TLV 0x01
// CDMA provisioning: the PRL version (0x0030 TLV 0x01) and the activation state (0x0031 TLV 0x01,
// 2 bytes: 1 activated).
constexpr std::uint16_t kPrlVersion = 10245;
constexpr std::uint16_t kActivationState = 1;
constexpr const char *kNmeaSentence = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// Operating modes (DMS 0x002D/0x002E).
constexpr std::uint8_t kModeOnline = 0, kModeLowPower = 1, kModeFactoryTest = 2, kModeOffline = 3, kModeReset = 4,
                       kModeShuttingDown = 5, kModePersistentLowPower = 6, kModeOnlyLowPower = 7;
constexpr std::uint8_t kInitialOperatingMode = kModeOnline;

// The card: PIN status values, codes and retry counts.
constexpr std::uint8_t kPinNotInitialized = 0, kPinEnabledNotVerified = 1, kPinEnabledVerified = 2, kPinDisabled = 3,
                       kPinBlocked = 4, kPinPermanentlyBlocked = 5;
constexpr const char *kPin1 = "1234";
constexpr const char *kPin2 = "5678";
constexpr const char *kPuk1 = "12345678";
constexpr const char *kPuk2 = "87654321";
constexpr std::uint8_t kVerifyRetries = 3;
constexpr std::uint8_t kUnblockRetries = 10;
constexpr std::uint8_t kUimStateInitialized = 0x00; // DMS 0x0044 TLV 0x01
// UIM (service 0x0B) shows the same card: one USIM, whose PIN1 and PIN2 are the codes above, with
// its ICCID (EF 2FE2 under the MF) and IMSI (EF 6F07 under the USIM's ADF, 7FFF).
constexpr const char *kImsi = "001010123456789";
constexpr std::uint8_t kUsimAid[16] = {0xA0, 0x00, 0x00, 0x00, 0x87, 0x10, 0x02, 0xFF,
                                      0xFF, 0xFF, 0xFF, 0x89, 0x06, 0x19, 0x00, 0x00};
constexpr std::uint16_t kFileIccid = 0x2FE2, kFileImsi = 0x6F07, kFileMf = 0x3F00, kFileAdf = 0x7FFF;

// PDS: the GPS service (get 0x0020 / set 0x0021, enabled 0 or 1, with the tracking session state
// 0 unknown, 1 inactive, 2 active), automatic tracking (get 0x0030 / set 0x0031, 0 or 1) and the
// default tracking session (get 0x0029 / set 0x002A: operation, fix timeout in s, fix interval in
// ms, accuracy threshold in m). Starting a session (0x0022) makes tracking active, ending it
// (0x0025) inactive; a session needs the GPS service enabled.
constexpr std::uint8_t kTrackingUnknown = 0, kTrackingInactive = 1, kTrackingActive = 2;
constexpr std::uint8_t kInitialGpsEnabled = 1, kInitialAutoTracking = 0;
// Automatic tracking on the NMEA port (get 0x0032 / set 0x0033, 0 or 1).
constexpr std::uint8_t kInitialPortTracking = 1;
constexpr std::uint8_t kOperationStandalone = 0, kOperationMsBased = 1, kOperationMsAssisted = 2;
struct TrackingSession {
    std::uint8_t operation, fixTimeout;
    std::uint32_t fixInterval, fixAccuracy;
};
constexpr TrackingSession kInitialDefaultSession = {kOperationMsBased, 30, 1000, 50};

// SAR: the RF state (get 0x0002 TLV 0x10, set 0x0001 TLV 0x01, 4 bytes): 0 the default, 1 to 8
// the device's back-off states.
constexpr std::uint32_t kInitialRfState = 0, kLargestRfState = 8;

// WMS: the SMS centre (get 0x0034: TLV 0x01 of 3 type characters, a length and the address; set
// 0x0035: TLV 0x01 the address, TLV 0x10 the type, as bare characters), the message protocol
// (0x0030 TLV 0x01: 0 CDMA, 1 WCDMA), the message stores' sizes (0x0036: request TLV 0x01 storage
// 0 UIM or 1 NV; response TLV 0x01 maximum, TLV 0x10 free slots) and the indication registration
// per client (set 0x0047 / get 0x004D: TLVs 0x10, 0x11, 0x12, one byte each, 0 or 1).
constexpr const char *kInitialSmscAddress = "+447785016005";
constexpr const char *kInitialSmscType = "145";
constexpr std::size_t kLargestSmscAddress = 21;
constexpr std::uint8_t kMessageProtocolWcdma = 1;
constexpr std::uint8_t kStorageUim = 0, kStorageNv = 1;
struct Store {
    std::uint8_t storage;
    std::uint32_t maximum, freeSlots;
};
constexpr Store kStores[] = {{kStorageUim, 30, 27}, {kStorageNv, 255, 250}};
// The routes of received messages (set 0x0032 / get 0x0033: TLV 0x01 a 16-bit count and 4 bytes per
// route: message type 0 point to point, class 0 to 5 (4 none, 5 CDMA), storage 0 UIM, 1 NV or
// 0xFF none, receipt action 0 discard, 1 store and notify, 2 transfer only, 3 transfer and
// acknowledge; TLV 0x10 the transfer of status reports, 0 or 1). A set replaces the whole list.
struct Route {
    std::uint8_t type, messageClass, storage, action;
};
constexpr Route kInitialRoutes[] = {{0, 0, kStorageNv, 1}, {0, 1, kStorageNv, 1}};
constexpr std::size_t kLargestRouteList = 10;
// Messages waiting (0x0043 TLV 0x01: a count, then per kind its type (0 voicemail, 1 fax, 2 email,
// 3 other, 4 videomail), whether the indication is active and the number of messages).
struct Waiting {
    std::uint8_t type, active, count;
};
constexpr Waiting kMessagesWaiting[] = {{0, 1, 3}, {2, 0, 0}};
// The transport for messages over IP (0x0048: TLV 0x10 registered, TLV 0x11 type 0 IMS and
// capability 0 CDMA or 1 GW) and its network registration (0x004A TLV 0x10: 0 no service, 1 in
// progress, 2 failed, 3 limited, 4 full service).
constexpr std::uint8_t kTransportRegistered = 1, kTransportTypeIms = 0, kTransportCapabilityGw = 1;
constexpr std::uint8_t kTransportFullService = 4;
constexpr std::uint8_t kStorageNone = 0xFF;
constexpr std::uint8_t kLargestMessageClass = 5, kLargestReceiptAction = 3;

// Time source reported with the time count (DMS 0x002F): the device's own clock.
constexpr std::uint16_t kTimeSource = 0;
// Seconds from 1970-01-01 to 1980-01-06 00:00:00 UTC, where the time count starts.
constexpr std::int64_t kTimeEpochUnix = 315964800;

// WDS: the modem starts with no data session (as one without automatic connection comes out of
// the box); --session-up starts it with an IPv4 session up under this packet data handle.
constexpr std::uint8_t kConnectionDisconnected = 1, kConnectionConnected = 2;   // 0x0022 TLV 0x01
constexpr std::uint32_t kPacketDataHandle = 0x8A2B4C10;                           // 2318093328
constexpr std::uint32_t kGlobalHandle = 0xFFFFFFFF; // 0x0021: with TLV 0x10, whatever session there is
constexpr std::uint32_t kRequestedIpAddress = 0x0100; // 0x002D TLV 0x10: the bit asking for addresses
constexpr std::uint32_t kIPv4Address = 0x0A401705;                                // 10.64.23.5, TLV 0x1E
constexpr std::uint16_t kIPv6Address[8] = {0x2001, 0x0DB8, 0x0001, 0x0002, 0, 0, 0, 0x0005}; // TLV 0x25
constexpr std::uint8_t kIPv6PrefixLength = 64;
// Current settings (0x002D) of a session: the IPv4 one in a /30 with its gateway, the IPv6 one's
// gateway, the DNS servers of each family, the MTU. With --new-address-each-session the nth
// session (from 0) of a family gets the address n*4 (IPv4) or n (IPv6) past these.
constexpr std::uint32_t kIPv4Gateway = 0x0A401706, kIPv4SubnetMask = 0xFFFFFFFC; // 10.64.23.6, /30
constexpr std::uint32_t kIPv4Dns[2] = {0x0A400001, 0x0A400002};                  // 10.64.0.1, 10.64.0.2
constexpr std::uint16_t kIPv6Gateway[8] = {0x2001, 0x0DB8, 0x0001, 0x0002, 0, 0, 0, 0x0001};
constexpr std::uint16_t kIPv6Dns[2][8] = {{0x2001, 0x0DB8, 0, 0, 0, 0, 0, 0x0053}, {0x2001, 0x0DB8, 0, 0, 0, 0, 0, 0x0054}};
constexpr std::uint32_t kMtu = 1430;
constexpr unsigned kAddressesPerFamily = 60; // --new-address-each-session goes round after these
// Set IP family (0x004D) and start network's 0x19: 4 IPv4, 6 IPv6, 8 unspecified (IPv4 here).
constexpr std::uint8_t kFamilyIpv4 = 4, kFamilyIpv6 = 6, kFamilyUnspecified = 8;
// A session dropped by the network (SIGUSR2, --drop-after-ms): generic reason unspecified, verbose
// internal 204 "unknown cause"; an IPv6 session refused with --refuse-ipv6: generic 1014 "unknown
// PDP", verbose 3GPP 50 "IPv4 only allowed".
constexpr std::uint16_t kCallEndUnspecified = 1, kVerboseTypeInternal = 2, kVerboseUnknownCause = 204;
constexpr std::uint16_t kCallEndUnknownPdp = 1014, kVerboseIpv4OnlyAllowed = 50;
// Default profile number (0x0049): the 3GPP default profile; other types are refused with the
// extended error "invalid profile type".
constexpr std::uint8_t kDefaultProfileIndex = 1;
constexpr std::uint16_t kExtendedInvalidProfileType = 4;

// WDA data format (set 0x0020, get 0x0021): the modem starts in 802.3 without aggregation and
// applies what it is asked, the downlink aggregation limits capped at these.
constexpr std::uint32_t kLinkLayer8023 = 1, kLinkLayerRawIp = 2, kLargestAggregation = 9;
constexpr std::uint32_t kLargestDlDatagrams = 32, kLargestDlSize = 32768;
constexpr std::uint8_t kDormancyDormant = 1, kDormancyActive = 2;                 // 0x0030 TLV 0x01
constexpr std::uint8_t kDataBearerLte = 0x0A;                                     // 0x0037 TLV 0x01
// Current data bearer (0x0044): network type (2: 3GPP), radio access technology mask, service
// option mask; TLV 0x01 the current bearer (only in a call), TLV 0x10 the last call's.
struct Bearer {
    std::uint8_t network;
    std::uint32_t rat, so;
};
constexpr Bearer kCurrentBearer = {2, 0x00000020, 0};  // 3GPP, LTE
constexpr Bearer kLastCallBearer = {2, 0x00000040, 0}; // 3GPP, HSDPA+
// Automatic connection (get 0x0034, set 0x0051): 0 disabled, 1 enabled, 2 paused; roaming 0
// allowed, 1 home only.
constexpr std::uint8_t kAutoconnectDisabled = 0, kAutoconnectEnabled = 1, kAutoconnectPaused = 2;
constexpr std::uint8_t kRoamingAllowed = 0, kRoamingHomeOnly = 1;
constexpr std::uint8_t kInitialAutoconnect = kAutoconnectEnabled, kInitialRoaming = kRoamingAllowed;

// WDS data sessions (start 0x0020): a new session's handles count up from here; an APN the
// emulator is told to refuse fails with CALL_FAILED, call end reason 1013 (unknown APN) and the
// verbose reason 3GPP (6) 27. While a session is up its byte counters (statistics 0x0024) grow by
// these many bytes a second, and by one packet per kBytesPerPacket.
constexpr std::uint32_t kFirstStartedHandle = 0x8A2B4C11;
constexpr std::uint16_t kCallEndUnknownApn = 1013, kCallEndClientEnd = 2;
constexpr std::uint16_t kVerboseType3gpp = 6, kVerboseUnknownApn = 27;
constexpr std::uint64_t kTxBytesPerSecond = 12000, kRxBytesPerSecond = 48000, kBytesPerPacket = 1000;
constexpr std::uint16_t kTechnologyEpc = 0x8880; // packet service status TLV 0x34
// Stored profiles (0x0027 create, 0x0028 modify, 0x002A list, 0x002B settings), 3GPP (type 0).
struct Profile {
    std::uint8_t type, index;
    const char *name;
    std::uint8_t pdpType;
    const char *apn, *username, *password;
    std::uint8_t authentication;
};
constexpr Profile kInitialProfiles[] = {{0, 1, "internet", 3, "internet", "", "", 0}, {0, 3, "ims", 2, "ims", "", "", 0}};
constexpr std::uint8_t kLargestProfileIndex = 24;
constexpr std::uint16_t kExtendedContextNotDefined = 1003, kExtendedOutOfProfiles = 1006; // TLV 0xE0

// NAS: the serving system and the networks a scan finds. The signal strength is set with
// --signal (dBm, LTE); SIGUSR1 lowers it by kSignalStep, wrapping to the start below kWeakest.
constexpr int kInitialSignalDbm = -71, kSignalStep = 6, kWeakestSignalDbm = -110;
constexpr int kRsrqDb = -9, kLteSnrTenths = 125, kRsrpBelowRssi = 27, kWcdmaBelowLte = 12, kWcdmaEcio = 14;
constexpr std::int8_t kRadioLte = 8, kRadioUmts = 5, kRadioGsm = 4;
struct Network {
    std::uint16_t mcc, mnc;
    std::uint8_t status; // bits: 0 serving, 1 available, 2 home, 3 roaming, 4 forbidden, 5 not forbidden, 6/7 (not) preferred
    const char *description;
    std::int8_t radio;
};
constexpr Network kHomeNetwork = {234, 15, 0x65, "Emulated Net", kRadioLte};
constexpr Network kScanNetworks[] = {kHomeNetwork, {234, 30, 0xAA, "Other Net", kRadioUmts}, {234, 20, 0x1A, "Barred Net", kRadioGsm}};
constexpr long kScanMs = 2000; // the default of --scan-ms
constexpr std::uint16_t kLac = 0x1A2B, kTac = 0x3344;
constexpr std::uint32_t kCellId = 0x01234567;
constexpr std::uint32_t kNetworkNameSourceMccMnc = 5;

// NAS: technology preference (get 0x002B, set 0x002A), a mask of 0x01 3GPP2, 0x02 3GPP, 0x04 AMPS
// or GSM, 0x08 CDMA or WCDMA, 0x10 HDR, 0x20 LTE (0: automatic), with a duration (0 permanent,
// 1 until power cycle).
constexpr std::uint16_t kTechPrefMask = 0x003F;
constexpr std::uint16_t kInitialTechPref = 0x0022; // 3GPP and LTE
constexpr std::uint8_t kDurationPermanent = 0, kDurationPowerCycle = 1;
// Access overload class (get 0x002C, set 0x002D, 0 to 15); setting it takes the service
// programming code.
constexpr std::uint8_t kInitialAccolc = 7, kLargestAccolc = 15;
constexpr const char *kSpc = "000000";
// Packet-service attach (0x0023 TLV 0x10: 1 attach, 2 detach); the modem starts attached.
constexpr std::uint8_t kPsAttach = 1, kPsDetach = 2;
// Network registration (0x0022 TLV 0x01: 1 automatic, 2 manual with TLV 0x10).
constexpr std::uint8_t kRegisterAutomatic = 1, kRegisterManual = 2;

// NAS radio control: the modes and bands the modem supports (DMS band capabilities 0x0045) and the
// cells around it. System selection preference (set 0x0033, get 0x0034) starts with every
// supported mode and band allowed. The modem serves on the first cell; a preference that leaves
// out its mode or band loses service after --lock-loss-ms, and one that allows them again regains
// it at once. The cell lists (cell location info 0x0043) and RF band information (0x0031) show
// the cells of the allowed bands only.
constexpr std::int8_t kRadioNr = 12;
constexpr std::uint16_t kModeGsm = 0x04, kModeUmts = 0x08, kModeLte = 0x10, kModeNr = 0x40;
constexpr std::uint16_t kSupportedModes = kModeGsm | kModeUmts | kModeLte | kModeNr;
// GSM 1800/900E/900P/850/1900, WCDMA 2100/1900/850/900 (the band preference's bits).
constexpr std::uint64_t kBandCapability = 0x0002000004E80380ull;
constexpr std::uint16_t kLteBands[] = {1, 3, 7, 8, 20, 28, 38, 66};
constexpr std::uint16_t kNrBands[] = {1, 3, 28, 78};
constexpr long kLockLossMs = 5000; // the default of --lock-loss-ms
struct Cell {
    std::int8_t radio;
    std::uint16_t band;       // E-UTRA or NR band number
    std::uint16_t bandClass;  // the band as RF band information numbers it
    std::uint32_t channel;    // EARFCN or NR-ARFCN
    std::uint16_t pci;
    std::int16_t rsrq, rsrp, rssi; // 0.1 dB
};
// The first cell serves; the NR cell is the LTE cell's secondary (non-standalone) carrier.
constexpr Cell kCells[] = {
    {kRadioLte, 3, 122, 1300, 101, -90, -980, -710},  {kRadioLte, 3, 122, 1300, 102, -140, -1050, -760},
    {kRadioLte, 7, 126, 3100, 210, -120, -1010, -730}, {kRadioLte, 20, 145, 6300, 300, -110, -1020, -700},
    {kRadioLte, 28, 158, 9260, 410, -150, -1120, -820}, {kRadioNr, 78, 269, 636666, 500, -110, -900, -650},
};
constexpr std::uint32_t kLteGlobalCellId = 27440068, kLteTimingAdvanceUs = 2;
constexpr std::uint64_t kNrGlobalCellId = 4886718345ull;
constexpr std::uint8_t kLteBandwidth20MHz = 5;

// Services and the versions announced by the control service's version information (0x0021).
struct ServiceVersion {
    std::uint8_t service;
    std::uint16_t major, minor;
};
constexpr ServiceVersion kVersions[] = {{0x00, 1, 5}, {0x01, 1, 12}, {0x02, 1, 14}, {0x03, 1, 25},
                                       {0x05, 1, 10}, {0x06, 1, 12}, {0x0B, 1, 14}, {0x10, 2, 0},
                                       {0x11, 1, 0},  {0x1A, 1, 10}};

// Client ids handed out per service.
constexpr std::uint8_t kFirstClientId = 1, kLastClientId = 254;

// QMI errors in the result TLV (0x02: result LE16, error LE16).
namespace error {
constexpr std::uint16_t kNone = 0x0000;
constexpr std::uint16_t kMalformedMessage = 0x0001;
constexpr std::uint16_t kClientIdsExhausted = 0x0005;
constexpr std::uint16_t kInvalidClientId = 0x0007;
constexpr std::uint16_t kInvalidHandle = 0x0009;
constexpr std::uint16_t kInvalidPinId = 0x000B;
constexpr std::uint16_t kIncorrectPin = 0x000C;
constexpr std::uint16_t kOutOfCall = 0x000F;
constexpr std::uint16_t kMissingArgument = 0x0011;
constexpr std::uint16_t kNoEffect = 0x001A;
constexpr std::uint16_t kAuthenticationFailed = 0x0022;
constexpr std::uint16_t kPinBlocked = 0x0023;
constexpr std::uint16_t kPinPermanentlyBlocked = 0x0024;
constexpr std::uint16_t kInvalidArgument = 0x0030;
constexpr std::uint16_t kDeviceNotReady = 0x0034;
constexpr std::uint16_t kInvalidQmiCommand = 0x0047;
constexpr std::uint16_t kCallFailed = 0x000E;
constexpr std::uint16_t kExtendedInternal = 0x0051;
constexpr std::uint16_t kSimFileNotFound = 0x0050;
} // namespace error

} // namespace qmuxsim::profile
